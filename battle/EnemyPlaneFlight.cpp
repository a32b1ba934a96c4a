// EnemyPlane flight: the start of each numbered path (beziers, crossings) and the 1/30 s flight
// tick (leaving the screen, entry stages and their stop rules, hover, settling, circles,
// crossings, dives).
#include <cmath>

#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

constexpr float kRadians = 0.017453292f;

// The shudder of a hovering aircraft: 4 then 2 design units up and back, then a rest.
Action* hover() {
    // Each move is followed by its opposite, so a cycle of 0.7 s ends where it began and the
    // aircraft does not drift however long it hovers.
    const float big = getY(796), small = getY(798);
    return RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(0, big)), MoveBy::create(0.1f, Vec2(0, -big)),
                         MoveBy::create(0.1f, Vec2(0, small)), MoveBy::create(0.1f, Vec2(0, -small)),
                         DelayTime::create(0.3f)));
}

// These are the entries that end with the aircraft staying in place. Only they lead to settle(),
// which restarts the shooting timer.
bool settles(int action) {
    return action == 1 || action == 2 || action == 21 || action == 22 || action == 29;
}

} // namespace

// Gives the movement of one flight tick for entry actions. When it returns false, *step is left
// untouched and the action belongs to another branch of the tick. With v at 4, action 5 moves by
// (6, -4) and action 7 by (-0.8, -4).
bool EnemyPlane::entryStep(int action, float v, Vec2* step) {
    switch (action) {
    case 1:
    case 2:
    case 21:
    case 22:
    case 29:
    case 13:
    case 30:
    case 55:
        *step = Vec2(0, -v);
        return true;
    case 5:
    case 53:
    case 11:
        *step = Vec2(1.5f * v, -v);
        return true;
    case 6:
    case 54:
    case 12:
        *step = Vec2(-1.5f * v, -v);
        return true;
    case 7:
    case 14:
        *step = Vec2(-0.2f * v, -v);
        return true;
    case 8:
    case 15:
        *step = Vec2(0.2f * v, -v);
        return true;
    default:
        return false;
    }
}

void EnemyPlane::runFlyingAction(int iActionNo) {
    m_iActionNo = iActionNo;
    const int a = iActionNo;
    if (a == 3 || a == 4 || a == 9) m_iTick = 0;
    // This shortens the distance set at creation, so the enemy must be initialised first. An
    // initial 300 becomes 200, and a second call with 11 or 12 would shorten it again.
    if (a == 11 || a == 12) m_fEntryDistance = m_fEntryDistance * 2 / 3;
    if (!m_pSprite) return;
    const float W = winSize.width;
    const Vec2 p = m_pSprite->getPosition();
    const float w = m_pSprite->boundingBox().size.width;
    if (a >= 25 && a <= 28) {
        struct Path {
            Vec2 c, e;
        };
        // The targets are screen points, while the curve is relative, so the sprite's position p
        // is subtracted from them below. A target at x 300 with the sprite at 50 becomes an offset
        // of 250. Action 25 uses entry 0 and action 28 entry 3.
        const Path paths[4] = {
            {{getX(100), getY(550)}, {W / 2 - 0.75f * w, getY(250)}},
            {{getX(420), getY(300)}, {W / 2 + 0.75f * w, getY(200)}},
            {{getX(420), getY(500)}, {W / 2 + 0.75f * w, getY(200)}},
            {{getX(100), getY(500)}, {W / 2 - 0.75f * w, getY(200)}},
        };
        const Path& path = paths[a - 25];
        runAction(BezierBy::create(3.0f, BezierConfig{getPosition(), path.c - p, path.e - p}));
        return;
    }
    const float v = static_cast<float>(m_iFlySpeed);
    // The durations below divide by the speed, so a speed of zero or less starts no crossing. The
    // action number is already stored by then, and the flight tick still acts on it.
    if (v <= 0) return;
    switch (a) {
    case 23:
        // A crossing covers two screen widths at 10 * v units per second. With W at 480 and v at 4
        // it takes 24 s, while action 56 takes 8 s at three times the speed.
        m_pSprite->runAction(MoveBy::create(2 * W / (10 * v), Vec2(-2 * W, 0)));
        break;
    case 56:
        m_pSprite->runAction(MoveBy::create(2 * W / (30 * v), Vec2(-2 * W, 0)));
        break;
    case 24:
        m_pSprite->runAction(MoveBy::create(2 * W / (10 * v), Vec2(2 * W, 0)));
        break;
    case 57:
        m_pSprite->runAction(MoveBy::create(2 * W / (30 * v), Vec2(2 * W, 0)));
        break;
    default:
        break;
    }
}

void EnemyPlane::onTimerEnemyFlying(float) {
    if (!m_pSprite) return;
    const float W = winSize.width, H = winSize.height;
    const Vec2 pos = aircraftPosition();
    const Size box = m_pSprite->boundingBox().size;
    // The aircraft may be up to a screen width beyond either side before it is removed. Nothing
    // tests the top, because enemies may still be waiting above the screen to enter.
    if (pos.y < -box.height || pos.x < -box.width - W || pos.x > 2 * W + box.width) {
        leaveBattle();
        return;
    }

    const int a = m_iActionNo;
    const float v = static_cast<float>(m_iFlySpeed);
    Vec2 step;
    if (entryStep(a, v, &step)) {
        if (!m_bStopped) {
            if (m_iPlaneNo > 100 && m_pScene) {
                // A boss freezes the scene on each tick of its entry, which makes fireHeld() true
                // for all enemies. onStartBossShooting lifts this after the boss has settled.
                m_pScene->m_bFreeze = true;
                m_pScene->m_bStateLock = true;
            }
            setPosition(getPosition() + step);
            // Only the vertical speed is counted, so slanted entries take as long as straight
            // ones. A distance of 300 at speed 4 lasts 75 ticks, or 2.5 s.
            m_fEntryDistance -= v;
            if (m_fEntryDistance <= 0) {
                // Setting the flag first ends the entry movement and ensures the stop rule runs
                // only once.
                m_bStopped = true;
                runStopRule();
            }
        }
        if (settles(a) && m_bStopped && !m_bEntered) settle();
        return;
    }

    if (a == 3 || a == 4 || a == 9) {
        // Each tick turns the aircraft by 3 degrees, so a full circle takes 120 ticks, or 4 s. The
        // position is computed afresh from the tick count, so rounding errors do not build up.
        const int t = ++m_iTick;
        const float r = getY(585);
        Vec2 centre;
        float angle = 0, rotation = 0;
        if (a == 3) {
            centre = Vec2(getX(-43), getY(335));
            angle = 3.0f * static_cast<float>(90 - t);
            rotation = 3.0f * static_cast<float>(t) + 90;
        } else if (a == 4) {
            centre = Vec2(getX(562), getY(335));
            angle = 3.0f * static_cast<float>(t + 90);
            rotation = 270 - 3.0f * static_cast<float>(t);
        } else {
            // The centre lies one radius below the start, and the angle begins at 810, which
            // equals 90 degrees, the top of the circle. The path therefore starts at m_ptStart
            // without a jump.
            centre = Vec2(m_ptStart.x, m_ptStart.y - r);
            angle = 3.0f * static_cast<float>(270 - t);
            rotation = 3.0f * static_cast<float>(t) + 270;
        }
        m_pSprite->setPosition(centre + Vec2(r * std::cos(angle * kRadians), r * std::sin(angle * kRadians)));
        m_pSprite->setRotation(rotation);
        return;
    }
    if (a == 23 || a == 56) {
        // The crossing action moves the sprite inside the node. Once the sprite is past the left
        // edge, the node moves too, which carries the aircraft out faster.
        if (!m_bStopped && m_pSprite->getPositionX() < 0) setPosition(getPosition() + Vec2(-3 * v, 0));
        return;
    }
    if (a == 24 || a == 57) {
        if (m_pSprite->getPositionX() > W) setPosition(getPosition() + Vec2(3 * v, 0));
        return;
    }
    if (a == 51 || a == 52) {
        // The flag stays set once the aircraft is below 80 percent of the height, at 640 on a
        // screen 800 high. From then on it dives at three times its speed.
        if (pos.y < 0.8f * H) m_bFastDive = true;
        setPosition(getPosition() + Vec2(0, m_bFastDive ? -3 * v : -v));
    }
}

void EnemyPlane::runStopRule() {
    const float W = winSize.width, H = winSize.height;
    switch (m_iActionNo) {
    case 1:
    case 2:
    case 21:
    case 22:
    case 29:
        // Bosses get no hover here, because settle() gives them their own sway.
        if (m_iPlaneNo < 100) runAction(hover());
        break;
    case 53:
    case 54:
        runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(0, -H))));
        break;
    case 7:
    case 8: {
        const float dx = m_iActionNo == 7 ? -W / 3 : W / 3;
        runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(dx, 0))));
        break;
    }
    case 14:
    case 15: {
        const float dx = m_iActionNo == 14 ? -W / 3 : W / 3;
        // After the sideways slide, a descent of two screen heights is enough to pass the lower
        // limit at which the flight tick removes the enemy.
        runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(2.0f, Vec2(dx, 0)),
                                   DelayTime::create(1.0f), MoveBy::create(3.0f, Vec2(0, -2 * H))));
        break;
    }
    case 11:
    case 12:
    case 55:
        runAction(hover());
        break;
    case 13:
        // Both actions are relative moves on the same node, so the shudder is added to the climb
        // of a quarter screen.
        runAction(MoveBy::create(2.0f, Vec2(0, H / 4)));
        runAction(hover());
        break;
    case 30:
        runAction(Sequence::create(DelayTime::create(2.0f), MoveBy::create(1.0f, Vec2(0, -H))));
        runAction(hover());
        break;
    default:
        break;
    }
}

void EnemyPlane::settle() {
    // The flag is set first because the flight tick keeps asking whether to settle, and a second
    // pass would stack another sway.
    m_bEntered = true;
    schedule(&EnemyPlane::onTimerEnemyShooting, 1.0f);
    // The release comes 1.5 s after settling. A boss's first shooting tick, at 1 s, is therefore
    // still held, and its fire can begin with the next one.
    runAction(
        Sequence::create(DelayTime::create(1.5f), CallFunc::create(this, &EnemyPlane::onStartBossShooting)));
    if (m_iPlaneNo <= 100) return;
    // The boss sway: odd bosses sweep sideways, even bosses fly a diamond.
    const float dx = getX(100), dy = getY(770);
    // The moves of either path add up to zero over 8 s, so the sway can repeat without drifting.
    // Boss 101 sweeps sideways and boss 102 flies the diamond.
    if (m_iPlaneNo % 2 == 1) {
        runAction(RepeatForever::create(Sequence::create(MoveBy::create(2, Vec2(dx, 0)),
                                                         MoveBy::create(4, Vec2(-2 * dx, 0)),
                                                         MoveBy::create(2, Vec2(dx, 0)))));
    } else {
        runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(2, Vec2(dx, dy)), MoveBy::create(2, Vec2(-dx, dy)),
                             MoveBy::create(2, Vec2(-dx, -dy)), MoveBy::create(2, Vec2(dx, -dy)))));
    }
}

void EnemyPlane::onStartBossShooting() {
    if (!m_pScene) return;
    m_pScene->m_bFreeze = false;
    m_pScene->m_bStateLock = false;
}

void EnemyPlane::leaveBattle() {
    // Erasing the list entry may release the last other reference, and this object is still used
    // afterwards. Leaving gives no score and counts no kill.
    RefPtr<EnemyPlane> self(this); // keeps the node alive until the removal is done
    unschedule(&EnemyPlane::onTimerEnemyShooting);
    if (m_pScene) {
        m_pScene->m_bNoEscape = false;
        std::erase_if(m_pScene->m_arrEnemies,
                      [this](const RefPtr<EnemyPlane>& e) { return e.get() == this; });
    }
    removeFromParent();
}

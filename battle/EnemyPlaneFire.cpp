// EnemyPlane fire: the volley of every ordinary type, the burst timers, and the bullets they
// put on screen. A volley is computed as a list of shots from explicit inputs (type, level,
// aircraft position and box, the player's position), then turned into sprites.
#include <cmath>

#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

constexpr float kRadians = 0.017453292f;

// Which burst timer a type's volley starts in a sprite set: 45, 6, 7, 9, or 0 for none.
int burstOf(int planeNo, int s) {
    // Both the shooting timer and volley() ask this function, so the timer that is started and the
    // pattern it fires agree. Type 6 bursts only in set 2 and fires a plain aimed volley in the
    // other sets.
    switch (planeNo) {
    case 4:
    case 5:
    case 8:
        return 45;
    case 6:
        return s == 2 ? 6 : 0;
    case 7:
        return 7;
    case 9:
        return 9;
    default:
        return 0;
    }
}

// Appends shots to a vector owned by the caller, which must outlive the builder. D is the length
// of the path each shot travels.
struct VolleyBuilder {
    std::vector<EnemyShot>& out;
    Vec2 target;
    float D;

    // Aimed at the player from `from`, turned by `offset` degrees.
    void aimed(Vec2 from, float offset, int k, const std::string& frame) {
        // The angle is used counterclockwise from the positive x axis. Straight down is 270, which
        // gives a rotation of 0, so the bullet art is treated as pointing down when unrotated.
        const float a = static_cast<float>(getDegreeTwoPoints(from, target)) + offset;
        out.push_back(
            {from, Vec2(D * std::cos(a * kRadians), D * std::sin(a * kRadians)), k, 270 - a, frame, 0});
    }
    // A fixed heading in degrees: 0 up, 90 right, 180 down.
    void heading(Vec2 from, float k, const std::string& frame, int speed = 30) {
        // Sine and cosine are swapped compared with aimed(), because headings count clockwise from
        // up. Heading 90 gives (D, 0), and heading 180 gives (0, -D) with rotation 0.
        out.push_back(
            {from, Vec2(D * std::sin(k * kRadians), D * std::cos(k * kRadians)), speed, k - 180, frame, 0});
    }
};

} // namespace

// No two points on the screen are farther apart than its diagonal, so it serves as the travel
// length of a shot. A 480 by 800 screen gives 932 after rounding down.
float EnemyPlane::screenDiagonal() {
    return std::floor(std::sqrt(winSize.width * winSize.width + winSize.height * winSize.height));
}

// Works from its arguments alone and changes no enemy state. The list is empty when a type has no
// pattern for the given burst flag, and fire() accepts that.
std::vector<EnemyShot> EnemyPlane::volley(int planeNo, int level, bool burst, Vec2 p, Size box, Vec2 target,
                                          float diagonal) {
    std::vector<EnemyShot> shots;
    VolleyBuilder b{shots, target, diagonal};
    const int s = (level - 1) % 3;
    const float w = box.width, h = box.height;
    const float D = diagonal;
    if (!burst) {
        switch (planeNo) {
        case 0:
        case 10:
            b.aimed(p - Vec2(0, h / 2), 0, 30, bulletFrame(0, level));
            break;
        case 3: {
            // The two shots leave 20 degrees to either side of straight down and spin in opposite
            // directions. With D at 1000 they travel about 342 sideways and 940 down.
            const float sn = std::sin(20 * kRadians), cs = std::cos(20 * kRadians);
            shots.push_back({p, Vec2(D * sn, -D * cs), 30, 0, bulletFrame(3, level), -360});
            shots.push_back({p, Vec2(-D * sn, -D * cs), 30, 0, bulletFrame(3, level), 360});
            break;
        }
        case 6:
            if (s == 2) break;
            for (float side : {0.25f, -0.25f}) {
                // Three speeds from the same muzzle make the shots string out along one line
                // instead of overlapping.
                for (int k : {30, 35, 40})
                    b.aimed(p + Vec2(side * w, -0.3f * h), 0, k, bulletFrame(6, level));
            }
            break;
        default:
            break;
        }
        return shots;
    }
    switch (burstOf(planeNo, s)) {
    case 45:
        if (s == 2) {
            const float headings[7] = {230, 220, 180, 180, 180, 140, 130};
            const Vec2 centres[3] = {p + Vec2(w / 5, -h / 2), p + Vec2(0, -h / 2), p + Vec2(-w / 5, -h / 2)};
            for (int i = 0; i < 7; ++i) {
                // Entries 2 to 4 all head straight down but start from three muzzles a fifth of
                // the width apart. The other four fan out from the middle of the lower edge.
                b.heading(i >= 2 && i <= 4 ? centres[i - 2] : p - Vec2(0, h / 2), headings[i],
                          bulletFrame(4, level));
            }
        } else {
            for (float k : {250, 240, 190, 180, 170, 120, 110})
                b.heading(p - Vec2(0, h / 2), k, bulletFrame(4, level));
            for (float k : {220, 210, 150, 140})
                b.heading(p - Vec2(0, 0.3f * h), k, bulletFrame(4, level));
        }
        break;
    case 6:
        // The offsets turn around the line to the player, so the middle shot is aimed directly and
        // the outer two go 70 degrees wide.
        for (float o : {70, 20, 10, 0, -10, -20, -70})
            b.aimed(p, o, 30, bulletFrame(7, level));
        break;
    case 7:
        if (s == 0) {
            for (int j = -1; j <= 1; ++j) {
                shots.push_back({p - Vec2(static_cast<float>(j) * w / 5, h / 3), Vec2(0, -D), 50, 0,
                                 bulletFrame(7, level), 0});
            }
        } else {
            // No offset is 0, so the nearest shots pass 5 degrees to either side of the player's
            // position.
            for (float o : {40, 35, 5, -5, -35, -40})
                b.aimed(p, o, 30, bulletFrame(7, level));
        }
        break;
    case 9:
        if (s == 2) {
            // Steps of 30 degrees make a full ring of 12 shots. In the other two sets, type 9
            // fires nothing.
            for (int k = 0; k < 360; k += 30)
                b.heading(p - Vec2(0, h / 2), static_cast<float>(k), bulletFrame(7, level));
        }
        break;
    default:
        break;
    }
    return shots;
}

// A missing scene counts as held, so code that runs after this test may use m_pScene without
// checking it again.
bool EnemyPlane::fireHeld() const {
    return !m_pScene || m_pScene->m_bFreeze || m_pScene->m_bPlaneAbsent || m_pScene->m_bStateLock;
}

void EnemyPlane::fire(const std::vector<EnemyShot>& shots) {
    if (shots.empty() || !m_pScene) return;
    for (const EnemyShot& shot : shots) {
        Sprite* bullet = battle::makeSprite(shot.frame);
        CommonUtiles::setAdjustScale(bullet);
        bullet->setPosition(shot.from);
        bullet->setRotation(shot.rotation);
        // The tag carries the bullet's power, taken from the enemy when the shot is fired.
        bullet->setTag(m_iBulletPower);
        // The lower bound of 1 keeps a zero bullet speed from causing a division by zero. With
        // factor 30 and bullet speed 10, a path of 900 takes 3 s.
        const float speed = static_cast<float>(shot.speedFactor * std::max(m_iBulletSpeed, 1));
        bullet->runAction(MoveBy::create(shot.delta.length() / speed, shot.delta));
        // A spin of 360 or -360 makes one full turn every quarter second, on top of the movement.
        if (shot.spin != 0) bullet->runAction(RepeatForever::create(RotateBy::create(0.25f, shot.spin)));
        m_pScene->m_pEnemyBulletBatch->addChild(bullet);
        m_pScene->m_arrEnemyBullets.emplace_back(bullet);
        ++m_pScene->m_iEnemyBulletsFired;
    }
}

void EnemyPlane::onTimerEnemyShooting(float) {
    if (fireHeld() || !m_pSprite) return;
    if (m_iPlaneNo > 100) {
        onBossShootingStep(); // the boss patterns (BossAttacks.cpp)
        return;
    }
    const int s = (m_iWorldLevel - 1) % 3;
    // Burst types fire nothing on this tick. They only start their burst timer, and the shots come
    // from fireBurst().
    switch (burstOf(m_iPlaneNo, s)) {
    case 45:
        schedule(&EnemyPlane::onPlane45Shooting, 0.15f, 2);
        return;
    case 6:
        schedule(&EnemyPlane::onPlane6Shooting, 0.1f, 2);
        return;
    case 7:
        schedule(&EnemyPlane::onPlane7Shooting, 0.1f, 1);
        return;
    case 9:
        schedule(&EnemyPlane::onPlane9Shooting, 0.0f, 0);
        return;
    default:
        break;
    }
    fire(volley(m_iPlaneNo, m_iWorldLevel, false, aircraftPosition(), m_pSprite->boundingBox().size,
                m_pScene->playerPosition(), screenDiagonal()));
}

// The four burst timers share one body: the burst volley depends on the type alone.
void EnemyPlane::fireBurst() {
    // The hold is tested again because the scene can freeze after the burst was scheduled.
    // Positions are also read anew, so aimed bursts follow a player who moves between volleys.
    if (fireHeld() || !m_pSprite) return;
    fire(volley(m_iPlaneNo, m_iWorldLevel, true, aircraftPosition(), m_pSprite->boundingBox().size,
                m_pScene->playerPosition(), screenDiagonal()));
}

void EnemyPlane::onPlane45Shooting(float) {
    fireBurst();
}
void EnemyPlane::onPlane6Shooting(float) {
    fireBurst();
}
void EnemyPlane::onPlane7Shooting(float) {
    fireBurst();
}
void EnemyPlane::onPlane9Shooting(float) {
    fireBurst();
}

// The player's other weapons: the wingmen's guns, the missile pods, the main missile launcher
// of aircraft 2 and 4, the max-mode countdown and its end, and the support squadron's fire and
// departure. The first three fire into a WeaponHost (battle/PlayerWeapons.h): the battle, or the
// hangar's preview.
#include <algorithm>
#include <cmath>

#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "battle/PlayerWeapons.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

// Fires the player's secondary weapons in two stages. The timer handlers drop a tick while the
// battle is frozen or the plane is missing, then pass the scene as host to the battle::fire
// functions. Those read the plane's type and levels, build each sprite or particle missile at its
// start point and hand it back through the host's launch methods, which set its flight, choose a
// target, attach it and register it as a player shot. The max-mode and support timers instead
// count down their own remaining time and unschedule themselves at the end. The support squadron's
// departure holds the battle through the same freeze flag that the handlers test.
constexpr float kDegToRad = 0.017453292f;

// Launcher missiles per volley by power level 1..5.
constexpr int kLauncherMissiles[5] = {4, 4, 6, 8, 8};

// Missile pods by aircraft type: particle trails of which kinds, and sprite missiles.
struct PodLoadout {
    bool trail;  // "BattleScene/missile.plist" pairs from level 2
    bool plasma; // "BattleScene/missile3.plist" pairs from level 2
    bool sprite; // "plane1_bullet1.png" pairs from level 1
};
// Indexed directly by aircraft type, so entry 0 is only a filler and firePodMissiles checks for
// 1..6 before it looks here.
constexpr PodLoadout kPods[7] = {
    {false, false, false}, // no type 0
    {true, false, false},  // 1
    {false, false, true},  // 2
    {false, true, false},  // 3
    {true, true, true},    // 4
    {false, true, false},  // 5
    {false, false, false}, // 6
};

} // namespace

void BossBattleScene::onTimerChildShooting(float) {
    if (m_bFreeze || m_bPlaneAbsent || !m_pMyPlane) return;
    battle::fireChildGuns(*this);
}

// The unnamed argument is the aircraft type, which the battle does not need. A delayed bullet is
// attached and registered at once and waits at its start point until the delay has run out.
void BossBattleScene::launchChildBullet(Sprite* bullet, int, const battle::Flight& flight) {
    ActionInterval* move = EaseIn::create(MoveBy::create(flight.seconds, flight.by), 1.0f);
    bullet->runAction(flight.delay > 0 ? Sequence::create(DelayTime::create(flight.delay), move) : move);
    m_pMyBulletBatch->addChild(bullet, 0);
    addPlayerShot(m_arrChildBullets, bullet);
}

void BossBattleScene::onTimerChildMissileShooting(float) {
    if (m_bFreeze || m_bPlaneAbsent || !m_pMyPlane) return;
    battle::firePodMissiles(*this);
}

// The target is chosen once, from the launch position, before the missile swings out. It then
// flies to that fixed point and does not follow an enemy that moves away.
void BossBattleScene::launchPodMissile(Node* missile, battle::PodMissile kind, Vec2 out) {
    // Particle missiles are slower than sprite ones; max mode halves their flight times.
    const bool particle = kind != battle::PodMissile::Sprite;
    const float speed = particle ? 15.0f : 30.0f;
    const float speedUp = m_pMyPlane->m_pMainPlane->m_iLevel == 5 ? 0.5f : 1.0f;
    const float unitX = getX(1), H = winSize.height;
    // The result packs two values: x is the enemy's position in m_arrEnemies plus one, so that 0
    // can mean no enemy, and y serves as the distance to it.
    const Vec2 nearest = findNearestEnemy(missile->getPosition());
    const bool hasTarget = nearest.x > 0;
    missile->setTag(particle && hasTarget ? 2 : 1);
    FiniteTimeAction* on = nullptr;
    if (hasTarget) {
        const Vec2 target = enemyAimPoint(m_arrEnemies[static_cast<size_t>(nearest.x) - 1].get(), false);
        // Time is distance over speed. With unitX at 1 and a distance of 300, a sprite missile
        // takes 10 s and a particle missile 20 s; level 5 makes that 5 s and 10 s.
        on = MoveTo::create(nearest.y / (speed * unitX) * speedUp, target);
    } else {
        on = MoveBy::create(H / (speed * unitX) * speedUp, Vec2(0, H));
    }
    // The swing outward takes 0.5 s at every level, since speedUp applies only to the second leg.
    // MoveTo has an absolute destination, so the missile still arrives at the target from its
    // displaced position.
    missile->runAction(Sequence::create(MoveBy::create(0.5f, out), on));
    // Particle systems are not sprites and cannot join the bullet batch, so they hang directly on
    // the scene and have their own list. Sprite missiles share m_arrChildMissiles with the
    // launcher's.
    if (particle) {
        addChild(missile, 21);
        addPlayerShot(m_arrMissiles, missile);
    } else {
        m_pMyBulletBatch->addChild(missile, 0);
        addPlayerShot(m_arrChildMissiles, missile);
    }
}

void BossBattleScene::onTimerMainMissileShooting(float) {
    if (m_bFreeze || m_bPlaneAbsent || !m_pMyPlane) return;
    battle::fireLauncher(*this);
}

// Sends one missile of the ring outward for 0.2 s, then to the nearest enemy's aim point as it was
// at launch, or onward in its own direction when there is no enemy.
void BossBattleScene::launchLauncherMissile(Sprite* missile, float radians, Vec2 out) {
    const float W = winSize.width, H = winSize.height;
    const Vec2 nearest = findNearestEnemy(missile->getPosition());
    missile->setTag(1);
    FiniteTimeAction* on = nullptr;
    if (nearest.x > 0) {
        CommonUtiles::setAdjustScale(missile);
        const Vec2 target = enemyAimPoint(m_arrEnemies[static_cast<size_t>(nearest.x) - 1].get(), false);
        on = MoveTo::create(nearest.y / (60 * getX(1)), target);
    } else {
        CommonUtiles::setNormalScale(missile);
        const float duration = H / (60 * getX(1)) * (m_pMyPlane->m_pMainPlane->m_iLevel == 5 ? 0.5f : 1.0f);
        // The ring angle is kept, stretched to the screen: an angle of 0 travels one width to the
        // right, 90 degrees one height up. The duration is the same for all directions.
        on = MoveBy::create(duration, Vec2(W * std::cos(radians), H * std::sin(radians)));
    }
    missile->runAction(Sequence::create(MoveBy::create(0.2f, out), on));
    m_pMyBulletBatch->addChild(missile, 2);
    addPlayerShot(m_arrChildMissiles, missile);
}

namespace battle {

void fireChildGuns(WeaponHost& host) {
    const MyPlane* group = host.firingPlane();
    if (!group) return;
    const float H = winSize.height;
    const int type = group->m_pMainPlane->m_iType;
    for (int i = 0; i < MyPlane::kSlotCount; ++i) {
        ChildPlane* child = group->m_pChildPlanes[static_cast<size_t>(i)];
        // In battle a wingman fires only if its slot is also switched on in g_bChildPlayer; the
        // plane selection scene lets every wingman present fire.
        if (!child || !(g_bChildPlayer[i] || bSelectPlaneScene)) continue;
        // Bullets do not hang under the plane, so the nested offsets of group, wingman and sprite
        // are added up here, plus a little height to start ahead of the gun.
        const Vec2 start = child->getPosition() + child->m_pSprite->getPosition() + Vec2(0, getX(20)) +
                           group->getPosition();
        auto fire = [&](const std::string& image, float phi, float delay, float duration) {
            Sprite* bullet = Sprite::createWithSpriteFrameName(image);
            CommonUtiles::setAdjustScale(bullet);
            bullet->setPosition(start);
            bullet->setRotation(phi);
            // The tag carries the wingman's own level, which can differ from the main plane's.
            bullet->setTag(child->m_iLevel);
            const float radians = phi * kDegToRad;
            // Angles run clockwise from straight up, hence sine for x and cosine for y. An angle
            // of 0 gives (0, 2H), and 10 degrees gives about (0.35H, 1.97H).
            host.launchChildBullet(bullet, type,
                                   Flight{delay, duration, Vec2(2 * H * std::sin(radians), 2 * H * std::cos(radians))});
        };
        fx::flashMuzzle(child->m_pMuzzleFlash);
        switch (type) {
        case 1:
        case 2:
        case 3:
            // Image numbers start at 0, so aircraft type 1 uses plane0_child_bullet.png.
            fire(format("plane%d_child_bullet.png", type - 1), 0, 0, 2);
            break;
        case 4:
            // Neighbouring slots share an image: 0 and 1 use plane0, 2 and 3 use plane1.
            fire(format("plane%d_child_bullet.png", i / 2), 0, 0, 2);
            break;
        case 5:
            // A fan opening outward: each bullet a little later, wider and slower.
            for (int k = 0; k < 10; ++k) {
                // Odd slots fan to the right and even ones to the left. The first bullet goes
                // straight up; the last, k = 9, leaves at 72 degrees after 0.09 s and flies for
                // 3.8 s.
                const float phi = static_cast<float>(i % 2 == 1 ? 8 * k : -8 * k);
                fire("plane4_child_bullet.png", phi, 0.01f * static_cast<float>(k),
                     2 + 0.2f * static_cast<float>(k));
            }
            break;
        case 6:
            fire("plane5_child_bullet.png", i % 2 == 0 ? 10.0f : -10.0f, 0, 2);
            break;
        default:
            break;
        }
    }
}

void firePodMissiles(WeaponHost& host) {
    const MyPlane* group = host.firingPlane();
    if (!group) return;
    const MainPlane* plane = group->m_pMainPlane;
    if (plane->m_iType < 1 || plane->m_iType > 6) return;
    const PodLoadout& pods = kPods[plane->m_iType];
    const int level = plane->m_iLevel;
    const float unitX = getX(1), unitY = winSize.height / 800;
    const Vec2 origin = group->planeWorldPosition();

    // Pair p of a kind: first sideways, from the second pair on also up.
    auto launch = [&](PodMissile kind, int pairs) {
        // Two pairs make four missiles, with outward steps of (-100, 0), (100, 0), (-100, 100) and
        // (100, 100) in scaled units.
        for (int p = 0; p < pairs; ++p) {
            for (float side : {-1.0f, 1.0f}) {
                Node* missile = nullptr;
                if (kind == PodMissile::Sprite)
                    missile = Sprite::createWithSpriteFrameName("plane1_bullet1.png");
                else
                    missile = ParticleSystem::create(kind == PodMissile::Trail ? "BattleScene/missile.plist"
                                                                                : "BattleScene/missile3.plist");
                CommonUtiles::setNormalScale(missile);
                missile->setPosition(origin);
                host.launchPodMissile(missile, kind, Vec2(side * 100 * unitX, p == 0 ? 0.0f : 100 * unitY));
            }
        }
    };
    const int trailPairs = level >= 4 ? 2 : level >= 2 ? 1 : 0;
    // The flash is shown only when something is launched: type 1 at level 1 has no trail pair yet
    // and stays dark, while type 2 flashes at every level.
    if (((pods.trail || pods.plasma) && trailPairs > 0) || pods.sprite) fx::flashMuzzle(plane->m_pLaunchFlash);
    if (pods.trail) launch(PodMissile::Trail, trailPairs);
    if (pods.plasma) launch(PodMissile::Plasma, trailPairs);
    if (pods.sprite) launch(PodMissile::Sprite, level >= 4 ? 2 : 1);
}

void fireLauncher(WeaponHost& host) {
    const MyPlane* group = host.firingPlane();
    if (!group) return;
    const MainPlane* plane = group->m_pMainPlane;
    if (plane->m_iType != 2 && plane->m_iType != 4) return;
    // The clamp keeps the table index within 0..4 whatever level the plane holds.
    const int level = std::clamp(plane->m_iLevel, 1, 5);
    const int count = kLauncherMissiles[level - 1];
    const Vec2 origin = group->planeWorldPosition();
    fx::flashMuzzle(plane->m_pLaunchFlash);
    for (int i = 0; i < count; ++i) {
        // Spreads the volley evenly over a full circle, starting at the right: 6 missiles at level
        // 3 stand 60 degrees apart. The angle is also passed on, so that the host can continue in
        // that direction.
        const float a = static_cast<float>(i) * (360.0f / static_cast<float>(count)) * kDegToRad;
        Sprite* missile = Sprite::createWithSpriteFrameName("plane1_bullet0.png");
        missile->setPosition(origin);
        host.launchLauncherMissile(missile, a, Vec2(getX(100) * std::cos(a), getY(700) * std::sin(a)));
    }
}

} // namespace battle

void BossBattleScene::onTimerBestShooting(float) {
    // The plane may be gone while max mode runs, so the type then comes from the global choice;
    // the background below still depends on it.
    const int type = m_pMyPlane ? m_pMyPlane->m_pMainPlane->m_iType : g_iPlayerType;
    // Frozen ticks do not count: max mode lasts its full time of unfrozen play.
    if (m_bFreeze) {
        if (type <= 4 && m_pBestShootingBg) m_pBestShootingBg->setVisible(false);
        return;
    }
    // A fixed step that ignores the measured frame time, so the mode lasts a set number of
    // unfrozen ticks.
    m_fBestStateTime -= 0.1f;
    if (m_pFlameSprite) m_pFlameSprite->setVisible(true);
    if (type <= 4 && m_pBestShootingBg) m_pBestShootingBg->setVisible(true);
    // Seconds of max mode: a g_iLevel_BestState of 2 gives 5 s, or 50 ticks, and the bar stands at
    // 50 when 2.5 s are left.
    const float full = static_cast<float>(g_iLevel_BestState + 3);
    m_pBestStateBar->setPercentage(m_fBestStateTime / full * 100);
    // Compared with a little slack: 0.1 s steps summed in float do not land on 0 exactly.
    if (m_fBestStateTime > 0.05f) return;

    rescheduleChildMissiles(12);
    unschedule(&BossBattleScene::onTimerBestShooting);
    // Refilled now, so the next max mode starts with its full time.
    m_fBestStateTime = full;
    for (size_t i = 0; i < m_arrMainBullets.size(); ++i) {
        // Removes only the main bullets tagged above 99. The support squadron's bullets are in the
        // same list but carry tag 1, so they fly on.
        if (m_arrMainBullets[i]->getTag() <= 99) continue;
        m_arrMainBullets[i]->removeFromParent();
        m_arrMainBullets.erase(m_arrMainBullets.begin() + static_cast<std::ptrdiff_t>(i));
        // Steps back because the next bullet has moved into this place. At i = 0 the unsigned
        // index wraps around and the loop's increment brings it back to 0.
        --i;
    }
    if (m_pMyPlane && type <= 3) {
        Sprite* sprite = m_pMyPlane->m_pMainPlane->m_pSprite;
        sprite->stopAllActions();
        sprite->runAction(Sequence::create(Animate::create(AnimationCache::getInstance().animationByName(
                                               format("MyPlane%d Reverse Transform Animation", type))),
                                           DelayTime::create(0.45f),
                                           CallFunc::create(this, &BossBattleScene::endTransformAnimation1)));
    }
    if (type <= 4 && m_pBestShootingBg) m_pBestShootingBg->setVisible(false);
    if (m_pFlameSprite) m_pFlameSprite->setVisible(false);
    // Leaving level 5 also ends the halved flight times in the missile launch methods.
    if (m_pMyPlane) m_pMyPlane->m_pMainPlane->m_iLevel = 4;
    m_pBestStateFrame->setVisible(false);
}

// Turns m_fSupportTime into a number of volleys, so that value must be set before the call.
void BossBattleScene::startSupportShooting() {
    // In double with a hair of slack, so that 3 s gives 30 volleys and not 29.
    m_iSupportTicks = static_cast<int>(static_cast<double>(m_fSupportTime) / 0.1 + 1e-6);
    schedule(&BossBattleScene::onTimerSupportShooting, 0.1f);
}

namespace {

// A support aircraft's gun flash, made at its first shot (the tag marks it among its children).
void flashSupportMuzzle(Node* plane) {
    constexpr int kMuzzleTag = 2104;
    Node* flash = plane->getChildByTag(kMuzzleTag);
    if (!flash) {
        const Size size = plane->getContentSize();
        flash = battle::fx::makeMuzzleFlash(plane, "muzzle_flash.png", Vec2(size.width / 2, size.height * 0.9f), 0.7f);
        // Without a flash the aircraft still fires, and creation is tried again at its next shot.
        if (!flash) return;
        flash->setTag(kMuzzleTag);
    }
    battle::fx::flashMuzzle(flash->asSprite());
}

} // namespace

void BossBattleScene::onTimerSupportShooting(float) {
    // A held tick returns before the counter is lowered, so the squadron's volleys are postponed
    // and not lost.
    if (m_bFreeze || m_bStateLock || m_bPlaneAbsent) return;
    const float W = winSize.width, H = winSize.height;
    for (auto& plane : m_arrSupportPlanes) {
        Sprite* bullet = Sprite::createWithSpriteFrameName("support_bullet.png");
        CommonUtiles::setNormalScale(bullet);
        bullet->setPosition(plane->getPosition());
        bullet->setTag(1);
        flashSupportMuzzle(plane.get());
        bullet->runAction(EaseIn::create(MoveBy::create(2, Vec2(0, 2 * H)), 1.0f));
        m_pMyBulletBatch->addChild(bullet, 2);
        addPlayerShot(m_arrMainBullets, bullet);
    }
    // Counted after firing, so even a count of 0 gives one volley.
    if (--m_iSupportTicks > 0) return;

    // The squadron leaves while every gun holds; they are gone when the last one is removed.
    unschedule(&BossBattleScene::onTimerSupportShooting);
    m_bSupportActive = false;
    m_bFreeze = true;
    m_bStateLock = true;
    const int D = static_cast<int>(std::sqrt(W * W + H * H));
    for (auto& plane : m_arrSupportPlanes) {
        const Vec2 from = plane->getPosition();
        const Vec2 nearest = findNearestEnemy(from);
        // CallFuncN hands over the node it runs on, which tells onRemoveSupportPlane which
        // aircraft has finished.
        FiniteTimeAction* leave = CallFuncN::create(this, &BossBattleScene::onRemoveSupportPlane);
        if (nearest.x > 0) {
            const Vec2 aim = enemyAimPoint(m_arrEnemies[static_cast<size_t>(nearest.x) - 1].get(), true);
            const int e = getDegreeTwoPoints(from, aim);
            const float radians = static_cast<float>(e) * kDegToRad;
            // The angle e runs counterclockwise from the right, while rotation runs clockwise from
            // straight up: e = 90 gives 0, e = 60 gives 30 and e = 0 gives 90.
            plane->setRotation(static_cast<float>(90 - e));
            const float d = static_cast<float>(D);
            // The path is a whole screen diagonal along the line to the enemy, so the aircraft
            // does not stop at the aim point.
            plane->runAction(Sequence::create(
                MoveBy::create(d / (100 * getX(5)), Vec2(d * std::cos(radians), d * std::sin(radians))),
                leave));
        } else {
            plane->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1, Vec2(0, H)), leave));
        }
    }
    for (auto& bullet : m_arrEnemyBullets)
        bullet->removeFromParent();
    m_arrEnemyBullets.clear();
}

// Last step of each leaving aircraft's sequence. The first to arrive releases both holds, and
// later ones set the same values again.
void BossBattleScene::onRemoveSupportPlane(Node* plane) {
    m_bFreeze = false;
    m_bStateLock = false;
    // The list and the parent both let go of the node below; this reference keeps it alive until
    // the method ends.
    RefPtr<Node> keep(plane);
    std::erase_if(m_arrSupportPlanes, [plane](const RefPtr<Node>& p) { return p.get() == plane; });
    plane->removeFromParent();
}

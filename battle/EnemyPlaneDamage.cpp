// EnemyPlane damage: creation with the level's statistics, the life bar, the hit flash and the
// destruction of an ordinary enemy (kill count, explosion, score, diamonds, item, removal, the
// end of the level).
#include <cstdlib> // lrand48

#include "app/Counters.h"
#include "app/Flashes.h"
#include "app/RunStats.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Marks the running tint action, so hitEvent can tell whether a flash is still in progress.
constexpr int kFlashTag = 2000;

// Plays a named animation on `sprite` forever; a missing animation leaves the sprite still.
void loopAnimation(Sprite* sprite, const std::string& name, int tag = kInvalidTag) {
    Animate* animate = Animate::create(AnimationCache::getInstance().animationByName(name));
    if (!animate) return;
    Action* action = sprite->runAction(RepeatForever::create(animate));
    if (tag != kInvalidTag) action->setTag(tag);
}

// A uniform value in [-0.5, 0.5) from the game's random source.
float centredUnit() {
    // lrand48 yields 0 to 2^31 - 1, so a draw of 2^30 becomes 0.5 and then exactly 0.
    return static_cast<float>(lrand48()) / 2147483648.0f - 0.5f;
}

} // namespace

// Fills in the level-dependent fields, art, statistics and life bar, then starts the timers. The
// result is nullptr for a type without a frame, so callers have to check it. The enemy is not put
// into the scene or m_arrEnemies here; it only stores the pointer to the scene.
EnemyPlane* EnemyPlane::initEnemyPlane(int iPlaneNo, Vec2 pos, BossBattleScene* scene) {
    const float H = winSize.height;
    EnemyPlane* enemy = create();
    enemy->m_pScene = scene;
    enemy->m_iWorldLevel = g_iBossWorldLevel;
    enemy->m_iPlaneNo = iPlaneNo;
    enemy->m_fEntryDistance = H / 3;
    const int L = enemy->m_iWorldLevel;
    // Level 1 gives 3, level 2 gives 4, and from level 3 on the power stays at 5.
    enemy->m_iBulletPower = std::min(L + 2, 5);
    // Types above 100 and type 10 carry an item for certain, the other types from 3 to 99 on one
    // draw in ten. Types 1, 2 and 100 match neither branch and keep the member's default.
    if (iPlaneNo > 100 || iPlaneNo == 10) {
        enemy->m_bDropItem = true;
    } else if (iPlaneNo >= 3 && iPlaneNo <= 99) {
        enemy->m_bDropItem = lrand48() % 10 == 1;
    }

    const EnemyLook look = lookFor(iPlaneNo, L);
    if (look.frame.empty()) return nullptr; // a type without art (no wave sends one)
    enemy->m_pSprite = battle::makeSprite(look.frame);
    Sprite* body = enemy->m_pSprite;
    if (!look.animation.empty()) {
        if (look.loop) {
            loopAnimation(body, look.animation, iPlaneNo > 100 ? 400 : kInvalidTag);
        } else {
            Animate* animate = Animate::create(AnimationCache::getInstance().animationByName(look.animation));
            constexpr void (EnemyPlane::*kMorphs[])() = {
                &EnemyPlane::onPlane3Transform, &EnemyPlane::onPlane4Transform,
                &EnemyPlane::onPlane5Transform, &EnemyPlane::onPlane6Transform};
            // The table starts at morph 3, so look.morph must be 3 to 6 for an animation that does
            // not loop: morph 5 picks index 2, onPlane5Transform. The callback comes last so that
            // the final frame is set once the animation has played.
            body->runAction(Sequence::create(DelayTime::create(2.0f), animate,
                                             CallFunc::create(enemy, kMorphs[look.morph - 3])));
        }
    }
    if (iPlaneNo > 100) {
        body->setAnchorPoint(Vec2(0.5f, 0));
        enemy->m_fEntryDistance = H;
        enemy->m_iShotCount = enemy->m_iShotPhase = 0;
    }

    const EnemyStats stats = classStats(iPlaneNo, L, winSize.width);
    enemy->m_iMaxLife = enemy->m_iLife = stats.maxLife;
    enemy->m_iScore = stats.score;
    enemy->m_iCrashDamage = stats.crashDamage;
    enemy->m_iFlySpeed = stats.flySpeed;
    enemy->m_iBulletSpeed = stats.bulletSpeed;
    // The size class is kept as the sprite's tag: hitEvent reads it to decide whether to show the
    // life bar, destroy to pick the sound and break-up. Giving the sprite another tag would change
    // both.
    body->setTag(stats.sizeTag);

    CommonUtiles::setAdjustScale(body);
    body->setPosition(pos);
    enemy->addChild(body);
    enemy->m_ptStart = pos;

    // The life bar just below the aircraft, hidden until the first hit.
    const Size bodySize = body->getContentSize();
    enemy->m_pLifeFrame = battle::makeSprite("enemylife_frame.png");
    Sprite* frame = enemy->m_pLifeFrame;
    // The frame is a child of the body and inherits its scale, so unscaled content sizes are
    // compared: a body 120 wide and a frame 60 wide give a factor of 2. The test avoids dividing
    // by zero.
    if (frame->getContentSize().width > 0) frame->setScaleX(bodySize.width / frame->getContentSize().width);
    frame->setPosition(0.5f * bodySize.width, -0.1f * bodySize.height);
    body->addChild(frame, 1);
    enemy->m_pLifeBarSprite = battle::makeSprite("enemylife_bar.png");
    const float barWidth = enemy->m_pLifeBarSprite->boundingBox().size.width;
    if (barWidth > 0) enemy->m_pLifeBarSprite->setScaleX(body->boundingBox().size.width / barWidth);
    enemy->m_pLifeBar = ProgressTimer::create(enemy->m_pLifeBarSprite);
    enemy->m_pLifeBar->setType(ProgressTimer::Type::Bar);
    enemy->m_pLifeBar->setMidpoint(Vec2(0, 0));
    enemy->m_pLifeBar->setBarChangeRate(Vec2(1, 0));
    enemy->m_pLifeBar->setPercentage(100);
    const Size frameSize = frame->getContentSize();
    enemy->m_pLifeBar->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    frame->addChild(enemy->m_pLifeBar, 2);
    // The bar is a child of the frame, so this one flag hides and shows both.
    frame->setVisible(false);

    if (iPlaneNo <= 99) enemy->schedule(&EnemyPlane::onTimerEnemyShooting, 1.5f);
    // Movement ticks 30 times a second; types above 100 wait 1.5 s before the first tick.
    if (iPlaneNo < 101) {
        enemy->schedule(&EnemyPlane::onTimerEnemyFlying, 1.0f / 30);
    } else {
        enemy->schedule(&EnemyPlane::onTimerEnemyFlying, 1.0f / 30, kRepeatForever, 1.5f);
    }
    return enemy;
}

void EnemyPlane::morphTo(int morph) {
    // Final frames repeat every three levels: level 4 gives index 0, the same as level 1.
    if (m_pSprite) m_pSprite->setDisplayFrameWithName(morphFinalFrame(morph, (m_iWorldLevel - 1) % 3));
}

void EnemyPlane::onPlane3Transform() {
    morphTo(3);
}
void EnemyPlane::onPlane4Transform() {
    morphTo(4);
}
void EnemyPlane::onPlane5Transform() {
    morphTo(5);
}
void EnemyPlane::onPlane6Transform() {
    morphTo(6);
}

void EnemyPlane::hideLifeBar(float) {
    if (m_pLifeFrame) m_pLifeFrame->setVisible(false);
}

// Shows the effects of damage and does not subtract any: m_iLife must already be lowered when this
// is called. Once the break-up has begun, further hits are ignored.
void EnemyPlane::hitEvent() {
    if (!m_pSprite || m_bBreakingUp) return;
    const int sizeClass = m_pSprite->getTag();
    if ((sizeClass == 2 || sizeClass == 3) && m_pLifeFrame) {
        m_pLifeFrame->setVisible(true);
        unschedule(&EnemyPlane::hideLifeBar); // every hit re-arms the 3 s
        scheduleOnce(&EnemyPlane::hideLifeBar, 3.0f);
        // With 30 of 120 life left the bar stands at 25 percent; the casts keep the division from
        // truncating to 0.
        m_pLifeBar->setPercentage(static_cast<float>(m_iLife) / static_cast<float>(m_iMaxLife) * 100.0f);
    }

    // A hit during a flash starts no second one. The tint is computed from the current colour,
    // which in mid-flash would be the tinted one, and the changes would pile up.
    if (!m_pSprite->getActionByTag(kFlashTag)) {
        const Color3B c = m_pSprite->getColor();
        // With fewer flashes: half the tint and the dip, the flash lasting 1/3 s or more.
        const int share = app::fewerFlashes() ? 2 : 1;
        const float part = app::flashSeconds(0.1f, 0.3f);
        // The deltas lead to pure red: a white sprite gets (0, -255, -255) at full strength and
        // (0, -127, -127) at half. The reversed action later takes the same amounts back.
        TintBy* tint = TintBy::create(part, (255 - c.r) / share, -c.g / share, -c.b / share);
        Action* flash =
            m_pSprite->runAction(Sequence::create(tint, DelayTime::create(part), tint->reverse()));
        flash->setTag(kFlashTag);
        // The opacity dips to 200, or to 228 with fewer flashes, in step with the tint. It needs
        // no tag because both sequences last three parts.
        m_pSprite->runAction(Sequence::create(FadeTo::create(part, static_cast<uint8_t>(255 - 55 / share)),
                                              DelayTime::create(part), FadeTo::create(part, 255)));
    }
    battle::fx::enemyHitFlash(this); // the white glow and the life bar's jolt
    if (m_pScene) battle::fx::playHitTick();

    // Types above 100 leave here whatever their life, so they never reach the destroy call below.
    if (m_iPlaneNo > 100) {
        onBossHit(); // life bars, support fire, transformation and break-up
        return;
    }
    if (m_iLife > 0) return;
    destroy();
}

void EnemyPlane::destroy() {
    RefPtr<EnemyPlane> self(this); // the scene's list holds the last reference
    BossBattleScene* scene = m_pScene;
    const Vec2 P = aircraftPosition();

    // The kill is counted before the scene check, so it counts even for an enemy without a scene,
    // which gets no explosion, score or drops.
    app::changeCounter(g_iKilledEnemyCount, 1);
    ++runStats().kills;
    constexpr struct { int index, bound; } kKillAchievements[] = {{10, 500}, {11, 1000}, {12, 2000}};
    for (const auto& a : kKillAchievements) {
        // The comparison is strict, so the first notification comes with kill 501. The flag keeps
        // later kills from repeating it.
        if (g_iAchievementItemFlag[a.index] == 0 && g_iKilledEnemyCount > a.bound) {
            g_iAchievementItemFlag[a.index] = 1;
            if (scene) scene->appearNotification(a.index);
        }
    }
    if (!scene) {
        removeFromParent();
        return;
    }

    // Explosion.
    const bool big = m_iPlaneNo >= 3 && m_iPlaneNo <= 9; // medium and large types
    Sprite* blast = battle::makeSprite(big ? "explosion2_0.png" : "explosion1_0.png");
    playEffectSound("sound/explosion_02.mp3", false);
    const int sizeClass = m_pSprite->getTag();
    if (sizeClass >= 2) playEffectSound("sound/explosion_heavy.ogg", false); // the low layer of a big one
    battle::fx::enemyBreakUp(scene, scene->m_pCommonBatch, P, m_pSprite->boundingBox().size, sizeClass);
    CommonUtiles::setAdjustScale(blast);
    blast->setPosition(P);
    scene->m_pCommonBatch->addChild(blast, 1);
    // The blast belongs to the scene's batch, not to the enemy, so it plays on after the enemy is
    // gone and then removes itself.
    blast->runAction(Sequence::create(
        Animate::create(AnimationCache::getInstance().animationByName(big ? "Explosion1" : "Explosion0")),
        RemoveSelf::create()));

    // Score.
    app::changeCounter(g_iScore, m_iScore);
    scene->removeTagRange(700, 798);
    scene->DrawNum(g_iScore, Vec2(getX(75), getY(37)), true, 50, 700, 1);

    // Diamonds: one plus the upgrade level, flying out and collectable after a short delay.
    const int look = m_iPlaneNo >= 6 && m_iPlaneNo <= 9 ? 1 : 0;
    // The bound is inclusive: level 0 drops one diamond, level 3 drops four, with delays of 0.35,
    // 0.37, 0.39 and 0.41 s.
    for (int i = 0; i <= g_iLevel_GetCoin; ++i) {
        const Vec2 at = P + Vec2(fScaleX * 100 * centredUnit(), fScaleY * 100 * centredUnit());
        scene->addDiamond(look, at, 0.35f + 0.02f * static_cast<float>(i));
    }

    if (m_bDropItem) {
        // Without a player aircraft the item is drawn as for gun level 1.
        const int gunLevel = scene->m_pMyPlane ? scene->m_pMyPlane->m_pMainPlane->m_iLevel : 1;
        scene->addItem(drawItemDrop(m_iPlaneNo, m_iWorldLevel, gunLevel), P);
    }

    setVisible(false);
    // This shortens the list, so a loop over m_arrEnemies that calls hitEvent must allow for an
    // entry vanishing.
    std::erase_if(scene->m_arrEnemies, [this](const RefPtr<EnemyPlane>& e) { return e.get() == this; });
    removeFromParent();

    // Has to follow the erase above, or the list would still hold this enemy and the last kill
    // would not end the level. The kill total is written to the settings here, not on every kill.
    if (scene->m_bWavesDone && scene->m_arrEnemies.empty()) {
        scene->m_bLevelClearPending = true;
        SettingsStore::shared().setInteger("KilledEnemyCount", g_iKilledEnemyCount);
        SettingsStore::shared().flush();
    }
}

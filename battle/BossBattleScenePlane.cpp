// The player's aircraft in the battle: the entry of each new aircraft, power-ups and the start
// of max mode with its transform, the shield burst, the loss of an aircraft and the spare-life
// icons.
#include <algorithm>
#include <cstdlib>

#include "app/Counters.h"
#include "app/Flashes.h"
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

// Digit tags must stay under 1000, because onShieldBurst removes the whole range 900..998 on each
// redraw while the life icons start at 1000 and reach at most 1007.
constexpr int kShieldTag = 900;    // shield stock digits 900..998
constexpr int kLifeIconTag = 1000; // life icons 1000 + i

// The power level an aircraft starts with for a gun upgrade level.
int startLevel(int gunLevel) {
    // The result stays within 1..4, so no aircraft enters in max mode: upgrade 3 or 4 gives level
    // 3, and 5 or more gives 4.
    if (gunLevel <= 0) return 1;
    if (gunLevel <= 2) return 2;
    if (gunLevel <= 4) return 3;
    return 4;
}

Animate* namedAnimation(const std::string& name) {
    return Animate::create(AnimationCache::getInstance().animationByName(name));
}

} // namespace

// Builds the aircraft group and starts its fly-in with the battle held. onTimerMainShooting
// returns while any of the three flags below is set, so the gun waits for both the arrival and
// onResumeStateVariable.
void BossBattleScene::createNewLife() {
    const float H = winSize.height;
    // These two go back to zero together because the type-6 wave turns by shot count modulo 40.
    // From 0 the angle climbs to 9, falls to -11 and is back at 0 on shot 40; resetting only one
    // would leave the wave off centre.
    m_iWaveAngle = 0;
    m_iMainShotCount = 0;
    m_bStateLock = true;
    m_bFreeze = true;
    m_bPlaneAbsent = true; // until the fly-in ends

    m_pMyPlane = MyPlane::create();
    addChild(m_pMyPlane, 40);
    MainPlane* plane = m_pMyPlane->m_pMainPlane;
    Sprite* sprite = plane->m_pSprite;
    if (Animate* idle = namedAnimation(format("MyPlane%d Stop Animation", plane->m_iType)))
        sprite->runAction(RepeatForever::create(idle));

    // The group rises from below the screen; the finger takes over when it arrives.
    m_pMyPlane->runAction(Sequence::create(MoveBy::create(1, Vec2(0, H * 0.4f)),
                                           CallFunc::create(this, &BossBattleScene::startTouchEnable)));
    if (!g_bTutorial0) showTutorial0Dialog();
    // Must be set before the flame sprite below reads it. As startLevel gives at most 4, the flame
    // begins hidden and endTransformAnimation shows it.
    plane->m_iLevel = startLevel(g_iLevel_Gun);
    playEffectSound("sound/entry.ogg", false);

    m_pShieldSprite = Sprite::createWithSpriteFrameName("shield.png");
    CommonUtiles::setAdjustScale(m_pShieldSprite);
    m_pShieldSprite->setPosition(sprite->getPosition());
    m_pMyPlane->addChild(m_pShieldSprite, 10);
    // The bubble counts as on during the entry even with an empty stock; onResumeStateVariable
    // then sets the flag from the real stock.
    m_bShieldOn = true;
    m_pShieldSprite->setVisible(true);

    const Size size = sprite->getContentSize();
    m_pFlameSprite = Sprite::createWithSpriteFrameName(format("plane%d_fly.png", plane->m_iType - 1));
    m_pFlameSprite->setPosition(size.width * 0.5f, size.height * 0.6f);
    m_pFlameSprite->setVisible(plane->m_iLevel == 5);
    sprite->addChild(m_pFlameSprite, 1);

    // Stays null for types 5 and 6, so users of this pointer must test it. Type 4 shares picture 0
    // with type 1.
    m_pBestShootingBg = nullptr;
    if (plane->m_iType <= 4) {
        m_pBestShootingBg = Sprite::createWithSpriteFrameName(
            format("best_shooting_bg%d.png", plane->m_iType == 4 ? 0 : plane->m_iType - 1));
        m_pBestShootingBg->setFlipY(true);
        m_pBestShootingBg->setPosition(size.width * 0.5f, size.height * 0.8f);
        m_pBestShootingBg->setScale(0.8f);
        m_pBestShootingBg->setVisible(false);
        sprite->addChild(m_pBestShootingBg, -1);
    }

    // Without shields in stock the bubble blinks out while the battle holds for 1.5 s.
    if (g_iShields < 1) {
        // Five fades of 0.3 s make the 1.5 s, and the last one leaves the bubble invisible. This
        // outlasts the 1 s fly-in, whereas with shields in stock the lock and freeze end at once
        // and only the fly-in holds the gun back.
        m_pShieldSprite->runAction(Sequence::create(
            FadeOut::create(0.3f), FadeIn::create(0.3f), FadeOut::create(0.3f), FadeIn::create(0.3f),
            FadeOut::create(0.3f), CallFunc::create(this, &BossBattleScene::onResumeStateVariable)));
    } else {
        onResumeStateVariable();
    }
    onResumeEnemyShooting();
}

void BossBattleScene::onResumeStateVariable() {
    m_bStateLock = false;
    m_bFreeze = false;
    m_bShieldOn = g_iShields > 0;
}

void BossBattleScene::onResumeEnemyShooting() {
    for (auto& enemy : m_arrEnemies)
        enemy->schedule(&EnemyPlane::onTimerEnemyShooting, 1.5f);
}

// Draws one icon per spare aircraft, as g_iLife includes the one in flight: 4 lives give 3 icons.
// Clearing as many tags as there are lives now is enough when one life is lost: 5 lives showed
// tags 1000..1003, and with 4 left exactly those are removed.
void BossBattleScene::dispPlaneLife() {
    // Up to ten tags are ever used (eight icons, or an icon and the count); a huge stored life
    // count must not make this walk the children two billion times.
    for (int i = 0; i < std::min(g_iLife, 10); ++i)
        removeChildByTag(kLifeIconTag + i);
    const std::string frame = format("plane%d_life.png", g_iPlayerType - 1);
    if (g_iLife < 10) {
        for (int i = 0; i <= g_iLife - 2; ++i) {
            Sprite* icon = Sprite::createWithSpriteFrameName(frame);
            CommonUtiles::setNormalScale(icon);
            // Measured after the scaling, so the icons step by 1.1 of their width on screen.
            const float w = icon->boundingBox().size.width;
            icon->setPosition(getX(28) + static_cast<float>(i) * w * 1.1f, getY(100));
            addChild(icon, 50, kLifeIconTag + i);
        }
        return;
    }
    Sprite* icon = Sprite::createWithSpriteFrameName(frame);
    CommonUtiles::setNormalScale(icon);
    const float w = icon->boundingBox().size.width;
    icon->setPosition(getX(28), getY(100));
    addChild(icon, 50, kLifeIconTag);
    Label* count = Label::create(format("X %d", g_iLife), "Arial", 30, Size(getX(100), getY(700)),
                                 TextHAlignment::Center);
    CommonUtiles::setNormalScale(count);
    count->setPosition(getX(28) + 2 * w * 1.1f, getY(100));
    addChild(count, 50, kLifeIconTag + 1);
}

// Below level 5 only the level changes, since fireMainVolley reads it anew for each volley.
// Reaching 5, or collecting another power-up while there, starts max mode afresh with a full
// m_fBestStateTime.
void BossBattleScene::onPowerUp(bool maxItem) {
    if (!m_pMyPlane) return;
    MainPlane* plane = m_pMyPlane->m_pMainPlane;
    Sprite* sprite = plane->m_pSprite;
    plane->m_iLevel = maxItem ? 5 : std::min(plane->m_iLevel + 1, 5);
    if (plane->m_iLevel != 5) return;

    if (maxItem && m_bMaxTransformed) {
        playPlaneAnimation("", format("MyPlane%d Max Stop Animation", plane->m_iType), true);
        // Zero tells returnToLevelFlight that the aircraft is already level, so it does not start
        // the same animation again.
        m_iBankState = 0;
    }
    playEffectSound("sound/best_shooting.ogg", false);
    // fireMainVolley turns the sweep round only at exactly 0 and 45, in steps of 5. Starting from
    // 0 keeps it on those values; a start at 2 would step past 45 and never turn.
    m_fSweepAngle = 0;
    m_fBestStateTime = static_cast<float>(g_iLevel_BestState + 3);
    m_pBestStateFrame->setVisible(true);
    // Types 1 to 3 play a transform first. Until it ends the level is 5 but m_bMaxTransformed may
    // still be false, and then neither branch of returnToLevelFlight applies, so levelling out
    // cannot cut the transform short.
    if (plane->m_iType <= 3) {
        sprite->stopAllActions();
        sprite->runAction(
            Sequence::create(namedAnimation(format("MyPlane%d Transform Animation", plane->m_iType)),
                             CallFunc::create(this, &BossBattleScene::endTransformAnimation)));
    } else {
        playPlaneAnimation("", format("MyPlane%d Stop Animation", plane->m_iType), true);
        m_iBankState = 0;
    }
    rescheduleChildMissiles(6);
    schedule(&BossBattleScene::onTimerBestShooting, 0.1f);
}

// The interval is given in frames of 1/60 s: with m_iShootFrames at 10, max mode's 6 gives 1 s and
// the normal 12 gives 2 s.
void BossBattleScene::rescheduleChildMissiles(int frames) {
    schedule(&BossBattleScene::onTimerChildMissileShooting,
             static_cast<float>(m_iShootFrames * frames) / 60.0f);
}

// Setting the flag here, not in onPowerUp, is what lets returnToLevelFlight use the max
// animations. Frame names count types from zero, so type 2 shows max_plane1_2.png.
void BossBattleScene::endTransformAnimation() {
    m_bMaxTransformed = true;
    if (m_pFlameSprite) m_pFlameSprite->setVisible(true);
    if (m_pBestShootingBg) m_pBestShootingBg->setVisible(true);
    if (m_pMyPlane)
        m_pMyPlane->m_pMainPlane->m_pSprite->setDisplayFrameWithName(
            format("max_plane%d_2.png", m_pMyPlane->m_pMainPlane->m_iType - 1));
}

// Restores the normal frame and flag only; the flame and the background sprite keep their
// visibility.
void BossBattleScene::endTransformAnimation1() {
    m_bMaxTransformed = false;
    if (m_pMyPlane)
        m_pMyPlane->m_pMainPlane->m_pSprite->setDisplayFrameWithName(
            format("plane%d_2.png", m_pMyPlane->m_pMainPlane->m_iType - 1));
}

void BossBattleScene::onShieldBurst() {
    if (!m_pMyPlane) return;
    // The new stock is stored at once, before any effect runs. The stock is not tested here, so
    // callers must have a shield to spend.
    app::changeCounter(g_iShields, -1);
    SettingsStore& store = SettingsStore::shared();
    store.setInteger("ShieldItemCount", g_iShields);
    store.flush();
    if (g_iShields == 0) m_bShieldOn = false;

    removeTagRange(kShieldTag, kShieldTag + 98);
    DrawNum(g_iShields, Vec2(getX(425), getY(775)), false, 50, kShieldTag, 1);

    // The ripple and rings are children of the group, so they take the sprite's position within
    // it, not playerPosition().
    const Vec2 at = m_pMyPlane->m_pMainPlane->m_pSprite->getPosition();
    battle::fx::shieldRipple(m_pMyPlane, at);
    // The three rings start 0.1 s apart and grow tenfold over 0.5, 0.6 and 0.7 s. Each then waits
    // its spread once more before removal, so the last goes after 0.2 + 0.7 + 0.7 = 1.6 s.
    for (int i = 0; i < 3; ++i) {
        const float delay = static_cast<float>(i) * 0.1f;
        const float spread = delay + 0.5f;
        Sprite* ring = Sprite::create("BattleScene/shield_explode.png");
        ring->setScale(fScaleN * 0.3f);
        ring->setPosition(at);
        m_pMyPlane->addChild(ring, 1);
        ring->runAction(Sequence::create(
            DelayTime::create(delay), Spawn::create(ScaleBy::create(spread, 10), FadeOut::create(spread)),
            DelayTime::create(spread), CallFuncN::create(this, &BossBattleScene::onEffectDisappear)));
        // Each shake moves the whole scene out and back in 0.1 s, so the three follow one another
        // and the scene ends where it began.
        if (!app::fewerFlashes()) // the shake
            runAction(Sequence::create(DelayTime::create(delay), MoveBy::create(0.05f, Vec2(getX(5), 0)),
                                       MoveBy::create(0.05f, Vec2(getX(-5), 0))));
    }
    app::runOverlayFlash(m_pRedFlash, 0.2f, 0.2f);
    playEffectSound("sound/player_hurt.ogg", false);
}

// Everything that reads the old aircraft, such as its position, level and type, has to come before
// the group is removed. After that the method either schedules the game over or spends a life and
// calls createNewLife.
void BossBattleScene::onMyPlaneDestroyed(bool byBullet) {
    if (!m_pMyPlane) return;
    const float W = winSize.width, H = winSize.height;
    MainPlane* plane = m_pMyPlane->m_pMainPlane;
    playEffectSound("sound/explosion_01.mp3", false);
    playEffectSound("sound/explosion_heavy.ogg", false); // the low layer under the aircraft's blast

    Sprite* explosion = Sprite::createWithSpriteFrameName("explosion2_0.png");
    CommonUtiles::setAdjustScale(explosion);
    explosion->setPosition(playerPosition());
    m_pCommonBatch->addChild(explosion, 40);
    explosion->runAction(Sequence::create(namedAnimation("Explosion1"),
                                          CallFuncN::create(this, &BossBattleScene::hideMyPlaneExplosion)));
    battle::fx::playerBreakUp(this, playerPosition());
    shakeScreen(0.4f, getX(10));

    // Ends max mode by hand, since its timer would otherwise run on into the next aircraft's life.
    if (plane->m_iLevel == 5) {
        unschedule(&BossBattleScene::onTimerBestShooting);
        rescheduleChildMissiles(12);
        m_pBestStateFrame->setVisible(false);
        m_fBestStateTime = 0;
    }
    // The next aircraft starts with normal frames, so banking must not wait for a reverse
    // transform that will never come.
    m_bMaxTransformed = false;

    if (byBullet) {
        reachAchievement(6);
        if (plane->m_iType == 3) reachAchievement(9);
    }
    if (byBullet && plane->m_iLevel > 1) {
        // Gives back the levels gained in flight as items: level 5 with gun upgrade 3 started at
        // 3, so two drop. They land on a 5 by 7 grid from W/4 to 3W/4 across and 0.3H to 0.7H up.
        for (int i = plane->m_iLevel - startLevel(g_iLevel_Gun); i > 0; --i) {
            const long r5 = lrand48() % 5;
            const long r7 = lrand48() % 7;
            addPowerUpItem(Vec2(W * 0.5f + W * 0.125f * static_cast<float>(r5 - 2),
                                H * 0.5f + H / 15 * static_cast<float>(r7 - 3)));
        }
    }

    m_bPlaneAbsent = true;
    m_pMyPlane->removeFromParent();
    m_pMyPlane = nullptr;
    // These sprites were children of the removed group, so the pointers are cleared with it; the
    // effect callbacks test for null.
    m_pShieldSprite = nullptr;
    m_pFlameSprite = nullptr;
    m_pBestShootingBg = nullptr;
    if (!byBullet && g_iBossWorldLevel == 1) reachAchievement(6);

    // Bullets are detached before the list is cleared, because the list is what leads to them.
    for (auto& bullet : m_arrMainBullets)
        bullet->removeFromParent();
    m_arrMainBullets.clear();

    // A count of 1 means the aircraft just lost was the last, and the counter is left as it is.
    if (g_iLife < 2) {
        scheduleOnce(&BossBattleScene::onShowGameOver, 1.0f);
        return;
    }
    app::changeCounter(g_iLife, -1);
    dispPlaneLife();
    // createNewLife schedules this timer again, so the enemies' 1.5 s interval starts afresh with
    // the new aircraft.
    for (auto& enemy : m_arrEnemies)
        enemy->unschedule(&EnemyPlane::onTimerEnemyShooting);
    setTouchEnabled(false);
    createNewLife();
}

void BossBattleScene::addPowerUpItem(Vec2 point) {
    ++m_iPowerUpItemCount;
    Sprite* item = Sprite::createWithSpriteFrameName("item_up.png");
    CommonUtiles::setAdjustScale(item);
    item->setPosition(point);
    addChild(item, 10);
    // pauseGame reaches items through this list; one left out would go on blinking during a pause.
    m_arrPowerUpItems.emplace_back(item);
    item->runAction(RepeatForever::create(app::blinkCycle(0.1f, 0.1f, 0.3f)));
    // One value serves the whole scene, so when several items drop together the last draw decides
    // it.
    m_fPowerUpItemDX = (lrand48() % 2 == 1) ? getX(1) : -getX(1);
}

// EnemyPlane as a boss: the two life bars, the support rain below half of the second bar, the
// transformation when the first life runs out (with the second-life animations, and the fire
// sequences of bosses 1, 3, 5, 7 and 9), and the break-up when the second runs out: three
// seconds of blasts, then the score, the diamond shower, the removal and the level-clear flag.
#include <cstdlib> // lrand48
#include <span>

#include "app/Counters.h"
#include "app/Buzz.h"
#include "app/Flashes.h"
#include "battle/BattleEffects.h"
#include "battle/BattleEnv.h"
#include "battle/BossArt.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

constexpr int kLoopTag = 400; // the boss sprite's looping animation (or fire sequence)

// A second-life sequence entry: an animation of the boss played once, or a call-back.
enum class Cue { A2, Left2, Right2, Call };
// `call` is set only for Cue::Call entries; for the animation cues it stays null and is not read.
struct Beat {
    Cue cue;
    void (EnemyPlane::*call)() = nullptr;
};
constexpr Beat kA{Cue::A2}, kL{Cue::Left2}, kR{Cue::Right2};
constexpr Beat on(void (EnemyPlane::*call)()) {
    return {Cue::Call, call};
}

// The call-backs, named by what they start.
constexpr Beat k1_3 = on(&EnemyPlane::onBoss1Shooting3), k1_4 = on(&EnemyPlane::onBoss1Shooting4),
               k1_5 = on(&EnemyPlane::onBoss1Shooting5);
constexpr Beat k3_1 = on(&EnemyPlane::callBoss3Shooting2_1), k3_2 = on(&EnemyPlane::callBoss3Shooting2_2),
               k3_3 = on(&EnemyPlane::callBoss3Shooting2_3), k3_4 = on(&EnemyPlane::callBoss3Shooting2_4),
               k3_5 = on(&EnemyPlane::callBoss3Shooting2_5), k3_6 = on(&EnemyPlane::callBoss3Shooting2_6);
constexpr Beat k5_1 = on(&EnemyPlane::callBoss5Shooting2_1), k5_2 = on(&EnemyPlane::callBoss5Shooting2_2),
               k5_3 = on(&EnemyPlane::callBoss5Shooting2_3);

// clang-format off
// Bosses 1 and 7.
constexpr Beat kBoss1Sequence[] = {
    k1_3, kL, k1_4, kR, kA, kA,
    k1_3, kL, k1_4, kR, kA, kA,
    k1_5, kA, kA, kA};
// Bosses 3 and 9.
constexpr Beat kBoss3Sequence[] = {
    k3_1, kA, kA, kA, kA, kA, kA,
    k3_2, kA, kA, kA, kA, kA, kA,
    k3_3, kL, kA, k3_4, kR, kA,
    k3_3, kL, kA, k3_4, kR, kA,
    k3_5, kA, kA,
    k3_5, kA, kA,
    k3_5, kA, kA,
    k3_6, kA, kA, kA,
    k3_3, kL, kA, k3_4, kR, kA};
// Boss 5.
constexpr Beat kBoss5Sequence[] = {
    k5_1, kL, kA, kA, k5_2, kR, kA, kA,
    k5_1, kL, kA, kA, k5_2, kR, kA, kA,
    k5_3, kA, kA, kA, kA, kA, kA, kA, kA};
// clang-format on

// The second-life frame of the bosses that keep firing from their shooting timer, by boss
// number (the others play their fire sequences).
// clang-format off
constexpr const char* kSecondLifeFrame[] = {
    nullptr,
    nullptr, "boss1_transform1_6.png", nullptr, "boss3_transform1_2.png",         // 1-4
    nullptr, "boss5_transform1_10.png", nullptr, "boss7_transform1_5.png",        // 5-8
    nullptr, "boss9_transform1_7.png", "boss9_transform1_7.png", "boss11_transform1_10.png"}; // 9-12
// clang-format on

Animate* animation(const std::string& name) {
    return Animate::create(AnimationCache::getInstance().animationByName(name));
}

// The largest draws round up to 2^31 when turned into a float, so the result runs from 0 to 1 with
// 1 itself possible.
float unit() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// Each bullet is detached from its parent before the list is emptied; clearing the list alone
// would leave the nodes on screen with nothing tracking them.
void clearEnemyBullets(BossBattleScene* scene) {
    for (auto& bullet : scene->m_arrEnemyBullets)
        bullet->removeFromParent();
    scene->m_arrEnemyBullets.clear();
}

// A blast picture on the boss: grows by `growth` over `grow` s while fading out over 0.6 s.
void blast(EnemyPlane* boss, int variants, float sx, float sy, float rotation, float growth, float grow) {
    Sprite* picture = battle::makeSprite(
        format("BattleScene/boss_explosion%d.png", static_cast<int>(lrand48() % variants)));
    picture->setScaleX(sx);
    picture->setScaleY(sy);
    picture->setRotation(rotation);
    Sprite* body = boss->m_pSprite;
    // The picture is a child of the boss node, so the body's position within that node is used
    // directly. The box height is read anew for each blast and so follows the body while the
    // break-up scales it.
    picture->setPosition(body->getPosition() + Vec2(0, body->boundingBox().size.height / 2));
    boss->addChild(picture, 11);
    // The two effects run side by side, and the picture removes itself only when the longer one
    // has ended. A growth of 4 takes a scale of 0.5 to 2.
    picture->runAction(Sequence::create(Spawn::create(ScaleBy::create(grow, growth), FadeOut::create(0.6f)),
                                        RemoveSelf::create()));
}

} // namespace

void EnemyPlane::onBossHit() {
    BossBattleScene* scene = m_pScene;
    if (!scene || m_bBreakingUp) return;
    const float percent = static_cast<float>(m_iLife) / static_cast<float>(m_iMaxLife) * 100.0f;
    // The bar of the life being hit jolts (the HUD's place of both bars).
    battle::fx::joltBar(scene->m_iBossStage == 2 ? scene->m_pBossHPFrame2 : scene->m_pBossHPFrame,
                        Vec2(getX(260), getY(60)));
    if (scene->m_iBossStage == 1 && scene->m_pBossHPBar) scene->m_pBossHPBar->setPercentage(percent);
    if (scene->m_iBossStage == 2 && scene->m_pBossHPBar2) {
        scene->m_pBossHPBar2->setPercentage(percent);
        if (scene->m_pBossHPBar2->getPercentage() < 50 && !m_bSupportStarted) {
            m_bSupportStarted = true;
            const int L = m_iWorldLevel;
            if (L == 7 || L == 8) {
                schedule(&EnemyPlane::onTimerBossSupportShooting, 0, 0);
            } else if (L == 9 || L == 10) {
                schedule(&EnemyPlane::onTimerBossSupportShooting, 3.0f, 1);
            } else if (L >= 11) {
                schedule(&EnemyPlane::onTimerBossSupportShooting, 3.0f);
            }
        }
    }
    if (m_iLife <= 0) onBossLifeOut();
}

// Stage 2 is tested first because the code below moves stage 1 to stage 2. In any other stage,
// running out of life has no effect here.
void EnemyPlane::onBossLifeOut() {
    BossBattleScene* scene = m_pScene;
    if (scene->m_iBossStage == 2) {
        startBreakUp();
        return;
    }
    if (scene->m_iBossStage != 1) return;

    // The transformation.
    if (!g_bBossBattle) scene->addPowerUpItem(aircraftPosition());
    unschedule(&EnemyPlane::onTimerEnemyShooting);
    // Holds fire until onBossResumeShooting clears the flag. The bullets already in flight are
    // removed as well, so the screen is empty during the transformation.
    scene->m_bFreeze = true;
    clearEnemyBullets(scene);
    // From here on hits count against the second bar, even while the transformation is still
    // playing. The same value is copied to the run statistics, so the two must change together.
    scene->m_iBossStage = 2;
    runStats().bossStage = 2;
    if (scene->m_pBossHPFrame) scene->m_pBossHPFrame->setVisible(false);
    if (scene->m_pBossHPFrame2) scene->m_pBossHPFrame2->setVisible(true);
    // The second life is as long as the first: a boss with a maximum of 1000 takes 2000 points of
    // damage in all.
    m_iLife = m_iMaxLife;
    // The looping animation must end first, or it would go on setting frames over those of the
    // transformation.
    m_pSprite->stopActionByTag(kLoopTag);
    playEffectSound("sound/transform.ogg", false);
    const int b = m_iPlaneNo - 100;
    // Fire stays held for 2.5 s plus the length of the transform animation. The new body frame is
    // set as soon as that animation ends, and the attacks start 1.5 s later.
    m_pSprite->runAction(Sequence::create(DelayTime::create(1.0f), animation(format("Boss%dTransform1", b)),
                                          CallFunc::create(this, &EnemyPlane::onBossTransformSprite),
                                          DelayTime::create(1.5f),
                                          CallFunc::create(this, &EnemyPlane::onBossResumeShooting)));
}

void EnemyPlane::onBossTransformSprite() {
    // Frame files count bosses from 0 while animations count from 1: boss 103 shows boss2_2_0.png
    // but plays Boss3 animations.
    if (m_pSprite) m_pSprite->setDisplayFrameWithName(format("boss%d_2_0.png", m_iPlaneNo - 101));
}

void EnemyPlane::onBossResumeShooting() {
    if (!m_pScene || !m_pSprite || m_bBreakingUp) return;
    m_pScene->m_bFreeze = false;

    // The damaged boss trails smoke.
    if (ParticleSystem* smoke = ParticleSystem::create("BattleScene/missile.plist")) {
        const Size size = m_pSprite->getContentSize();
        smoke->setPosition(size.width / 2, size.height / 2);
        smoke->setScale(smoke->getScale() * 3);
        m_pSprite->addChild(smoke, 21);
    }

    const int b = m_iPlaneNo - 100;
    if (b % 2 == 1 && b <= 9) {
        runSecondLifeSequence(b);
        return;
    }
    if (b < 1 || b > 12) return;
    m_pSprite->setDisplayFrameWithName(bossSecondLifeFrame(b));
    if (Animate* loop = animation(format("Boss%dAnimation2", b))) {
        m_pSprite->runAction(RepeatForever::create(loop))->setTag(kLoopTag);
    }
    m_iShotCount = 0;
    schedule(&EnemyPlane::onTimerEnemyShooting, 1.5f);
}

// Turns the boss's table into one endless action on the body. The animations set the pace and the
// call-backs between them fire, so changing an animation's length also shifts the attacks. Bosses
// 3 and 9 take the last choice.
void EnemyPlane::runSecondLifeSequence(int b) {
    std::span<const Beat> beats = b == 1 || b == 7 ? std::span<const Beat>(kBoss1Sequence)
                                  : b == 5         ? std::span<const Beat>(kBoss5Sequence)
                                                   : std::span<const Beat>(kBoss3Sequence);
    std::vector<FiniteTimeAction*> actions;
    float length = 0;
    for (const Beat& beat : beats) {
        FiniteTimeAction* action = nullptr;
        switch (beat.cue) {
        case Cue::A2:
            action = animation(format("Boss%dAnimation2", b));
            break;
        case Cue::Left2:
            action = animation(format("Boss%dLeftTransform2", b));
            break;
        case Cue::Right2:
            action = animation(format("Boss%dRightTransform2", b));
            break;
        case Cue::Call:
            action = CallFunc::create(this, beat.call);
            break;
        }
        if (!action) continue;
        // Call-backs last no time, so the sum counts animations only: boss 1 has 16 entries, of
        // which 5 are call-backs and 11 give the length.
        length += action->getDuration();
        actions.push_back(action);
    }
    if (length <= 0) return; // without its animations the sequence would have no pace
    m_pSprite->runAction(RepeatForever::create(makeAutoreleased<Sequence>(std::move(actions))))
        ->setTag(kLoopTag);
}

void EnemyPlane::onTimerBossSupportShooting(float) {
    // A rain that falls due while fire is held is dropped, not postponed.
    if (fireHeld() || m_bBreakingUp) return;
    const float W = winSize.width, H = winSize.height;
    for (int i = 0; i < 10; ++i) {
        Sprite* bullet = battle::makeSprite("boss_support_bullet_0.png");
        CommonUtiles::setAdjustScale(bullet);
        // Bullets start at a random x, a fifth of the screen height above the top edge. The move
        // of -2 * H ends at -0.8 * H, well below the screen, at one screen height per second.
        bullet->setPosition(unit() * W, 1.2f * H);
        bullet->setTag(m_iBulletPower);
        // The waits string the ten bullets out: the first leaves at once, the last after 0.9 s,
        // ending its fall at 2.9 s.
        bullet->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)),
                                           MoveBy::create(2.0f, Vec2(0, -2 * H))));
        if (Animate* spin = animation("BossSupportShootingAnimation"))
            bullet->runAction(RepeatForever::create(spin));
        m_pScene->m_pEnemyBulletBatch->addChild(bullet);
        // The batch draws the bullet, while this list is what clearEnemyBullets goes through; a
        // bullet missing from it would survive the transformation and the break-up.
        m_pScene->m_arrEnemyBullets.emplace_back(bullet);
        ++m_pScene->m_iEnemyBulletsFired;
    }
}

// --- the break-up ---

void EnemyPlane::startBreakUp() {
    BossBattleScene* scene = m_pScene;
    m_bBreakingUp = true;
    clearEnemyBullets(scene);
    unschedule(&EnemyPlane::onTimerBossSupportShooting);
    if (scene->m_pBossHPFrame2) scene->m_pBossHPFrame2->setVisible(false);
    // A dying boss fires nothing more: its timer, its bursts and its sequence call-backs stop.
    unschedule(&EnemyPlane::onTimerEnemyShooting);
    stopBursts();

    onBossExplosion0(0);
    schedule(&EnemyPlane::onBossExplosion0, 0.5f, 0);
    schedule(&EnemyPlane::onBossExplosion1, 0.5f, 3, 1.0f);
    scheduleOnce(&EnemyPlane::onBossExplosion, 3.0f);
    m_pSprite->runAction(RotateBy::create(3.0f, 45));
    m_pSprite->runAction(ScaleTo::create(3.0f, 0));

    // The added looks of the three seconds: the breaking sound, blasts running over the body
    // and wreckage falling away from it.
    playEffectSound("sound/boss_break.ogg", false);
    schedule(&EnemyPlane::onBossChainBlast, 0.2f, 12, 0.1f);
    const Vec2 middle = m_pSprite->getPosition() + Vec2(0, m_pSprite->boundingBox().size.height / 2);
    if (ParticleSystem* wreckage = battle::fx::burst(this, "BattleScene/boss_wreckage.plist", middle, fScaleN, 12)) {
        const Size box = m_pSprite->boundingBox().size;
        wreckage->setPosVar(Vec2(box.width * 0.3f, box.height * 0.3f) / fScaleN);
    }
}

const char* EnemyPlane::bossSecondLifeFrame(int b) {
    return b >= 1 && b <= 12 ? kSecondLifeFrame[b] : nullptr;
}

void EnemyPlane::onBossExplosion0(float) {
    blast(this, 2, 0.5f * fScaleN, 0.5f * fScaleN, 0, 4, 0.5f);
    if (m_pScene) m_pScene->shakeScreen(0.3f, getX(6));
}

void EnemyPlane::onBossExplosion1(float) {
    blast(this, 3, 0.5f * fScaleX, 0.5f * fScaleY, static_cast<float>(lrand48() % 12 * 30), 2, 0.6f);
    if (m_pScene) m_pScene->shakeScreen(0.3f, getX(5));
}

void EnemyPlane::onBossChainBlast(float) {
    if (!m_pScene || !m_pSprite) return;
    // Somewhere on what is left of the body (it shrinks away over the three seconds).
    const Size box = m_pSprite->boundingBox().size;
    const Vec2 middle = aircraftPosition() + Vec2(0, box.height / 2);
    const Vec2 at = middle + Vec2(0.45f * box.width * battle::fx::signedUnit(), 0.45f * box.height * battle::fx::signedUnit());
    const bool large = battle::fx::unit() < 0.5f;
    battle::fx::explosionAfter(m_pScene->m_pCommonBatch, large ? "explosion2_0.png" : "explosion1_0.png",
                               large ? "Explosion1" : "Explosion0", at, large ? 0.8f : 1.0f, 0, 10);
    if (!large) battle::fx::burst(m_pScene, "BattleScene/explosion_sparks.plist", at, fScaleN, 21);
}

void EnemyPlane::addFinalBlastLooks(Vec2 at) {
    BossBattleScene* scene = m_pScene;
    const float W = winSize.width;
    // A white-hot core that swells over the three fireballs and fades.
    Sprite* core = battle::makeSprite("BattleScene/blast_core.png");
    core->setBlendFunc(BlendFunc{blend::one, blend::one});
    core->setPosition(at);
    const float coreSize = core->getContentSize().width > 0 ? core->getContentSize().width : 1;
    core->setScale(0.3f * W / coreSize);
    core->setOpacity(app::flashPeak(255));
    scene->addChild(core, 31);
    core->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.45f, 1.0f * W / coreSize),
                                                   Sequence::create(DelayTime::create(0.15f), FadeTo::create(0.5f, 0))),
                                     RemoveSelf::create()));
    // A shock ring running out over the screen.
    Sprite* ring = battle::makeSprite("BattleScene/boss_explosion1.png");
    ring->setBlendFunc(BlendFunc{blend::one, blend::one});
    ring->setPosition(at);
    const float ringSize = ring->getContentSize().width > 0 ? ring->getContentSize().width : 1;
    ring->setScale(0.2f * W / ringSize);
    scene->addChild(ring, 31);
    ring->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.55f, 1.5f * W / ringSize), FadeTo::create(0.55f, 0)),
                                     RemoveSelf::create()));
    battle::fx::burst(scene, "BattleScene/boss_debris.plist", at, fScaleN, 21);
    battle::fx::burst(scene, "BattleScene/explosion_smoke.plist", at, fScaleN * 1.6f, 21);
    battle::fx::burst(scene, "BattleScene/explosion_sparks.plist", at, fScaleN * 2.2f, 21);
    scene->shakeScreen(0.5f, getX(16));
}

void EnemyPlane::onBossExplosion(float) {
    RefPtr<EnemyPlane> self(this); // the scene's list holds the last reference
    BossBattleScene* scene = m_pScene;
    if (!scene) return;
    const float W = winSize.width, H = winSize.height;
    const Vec2 P = aircraftPosition();

    playEffectSound("sound/explosion_02.mp3", false);
    playEffectSound("sound/explosion_03.mp3", false); // the long rolling layer of the level's biggest blast
    app::buzz(app::kBossExplosionBuzzMilliseconds);
    addFinalBlastLooks(P);
    struct Blast {
        Vec2 offset;
        float delay;
        int z;
    };
    const Blast blasts[] = {
        {Vec2(), 0, 1}, {Vec2(-W / 5, H / 15), 0.25f, 1}, {Vec2(W / 5, H / 15), 0.5f, 10}};
    for (const Blast& b : blasts) {
        Sprite* fire = battle::makeSprite("explosion3_0.png");
        CommonUtiles::setAdjustScale(fire);
        fire->setPosition(P + b.offset);
        scene->m_pCommonBatch->addChild(fire, b.z);
        if (b.delay > 0) fire->setVisible(false);
        fire->runAction(Sequence::create(DelayTime::create(b.delay), Show::create(), animation("Explosion2"),
                                         RemoveSelf::create()));
    }

    setVisible(false);
    app::changeCounter(g_iScore, m_iScore);
    scene->removeTagRange(700, 798);
    scene->DrawNum(g_iScore, Vec2(getX(75), getY(37)), true, 50, 700, 1);

    // The diamond shower.
    const float D = screenDiagonal();
    const int count = 5 * m_iWorldLevel + 80;
    for (int k = 0; k < count; ++k) {
        const int look = static_cast<int>(lrand48() % 3);
        Sprite* diamond = battle::makeSprite(format("diamond%d_0.png", look));
        CommonUtiles::setAdjustScale(diamond);
        const float u1 = unit(), u2 = unit();
        diamond->setPosition(P + Vec2(W * (u1 - 0.5f), 0.5f * H * (u2 - 0.5f)));
        scene->m_pCommonBatch->addChild(diamond, 10);
        if (Animate* shine = animation(format("Diamond Animation%d", look)))
            diamond->runAction(RepeatForever::create(shine));
        scene->m_arrDiamonds.emplace_back(diamond);
        const float sx = lrand48() % 2 ? 1.0f : -1.0f;
        const float sy = lrand48() % 2 ? 1.0f : -1.0f;
        diamond->runAction(MoveBy::create(D / (15 * getX(1)), Vec2(sx * D, sy * D)));
        diamond->setTag(0);
        diamond->runAction(Sequence::create(DelayTime::create(static_cast<float>(k - 1) * 0.02f + 0.5f),
                                            CallFuncN::create(scene, &BossBattleScene::onChangeDiamondTag)));
    }

    // Both bars full again for a later boss of the battle (boss rush, level 12).
    if (scene->m_pBossHPBar) scene->m_pBossHPBar->setPercentage(100);
    if (scene->m_pBossHPBar2) scene->m_pBossHPBar2->setPercentage(100);
    if (scene->m_bWavesDone) {
        // The last boss: no more firing of any kind; the level flow takes over.
        scene->m_bStateLock = scene->m_bFreeze = true;
        scene->m_bLevelClearPending = true;
        SettingsStore::shared().setInteger("KilledEnemyCount", g_iKilledEnemyCount);
        SettingsStore::shared().flush();
    } else {
        // More waves or bosses follow: they are fought by the ordinary rules until the next boss.
        scene->m_bBossMode = false;
    }
    std::erase_if(scene->m_arrEnemies, [this](const RefPtr<EnemyPlane>& e) { return e.get() == this; });
    removeFromParent();
    battle::releaseBossArt(m_iPlaneNo - 100); // nothing draws from it any more
}

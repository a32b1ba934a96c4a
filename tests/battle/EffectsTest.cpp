// The battle's added looks: the screen shake (the battlefield only, off with fewer flashes), a
// hit's white glow and life-bar jolt, gun flashes, the nodes an explosion and a boss's break-up
// add and take away again, their layered sounds, and that none of it draws from lrand48.
#include <cstdlib>
#include <cstring>

#include "app/Flashes.h"
#include "battle/BattleEffects.h"
#include "battle/MyPlane.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/battle/BossFixture.h"

namespace {

using engine::Vec2;

// lrand48's state, read without changing it (as the state hash reads it).
struct RandomState {
    // The 48 bits that the whole rand48 family shares, as three 16-bit words.
    unsigned short s[3];
    // seed48 is the only standard way to see this state, and it replaces the state as it reads: it
    // installs the probe and returns a pointer to a static buffer holding the old words. They must
    // be copied out before the second seed48, which puts them back but also overwrites that same
    // buffer.
    static RandomState now() {
        unsigned short probe[3] = {0, 0, 0};
        RandomState r;
        std::memcpy(r.s, seed48(probe), sizeof r.s);
        seed48(r.s);
        return r;
    }
    bool operator==(const RandomState& o) const { return std::memcmp(s, o.s, sizeof s) == 0; }
};

// Adds the recorded sound calls and a known flash setting to the boss fixture. Tests that loop
// over cases call TearDown and SetUp themselves, so both must work several times within one test.
class Effects : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        // Looked up again at each SetUp, after the base one. The cast must succeed because
        // played() reads the call log that only NullAudio offers.
        audio = dynamic_cast<engine::NullAudio*>(&engine::Audio::get());
        ASSERT_NE(audio, nullptr);
        bOptionMusic = true;
        g_bReduceFlashes = false;
    }
    void TearDown() override {
        g_bReduceFlashes = false;
        BossTest::TearDown();
    }
    // The largest shake offset over `steps` steps.
    static float largestShake(BossBattleScene* battle, int steps) {
        // Takes the larger of the two axis offsets, not the length of the vector, and samples
        // after each step. It moves the battle on, so successive calls measure successive
        // stretches of time.
        float most = 0;
        for (int i = 0; i < steps; ++i) {
            step(1);
            const Vec2 o = battle->screenShake().offset();
            most = std::max({most, std::fabs(o.x), std::fabs(o.y)});
        }
        return most;
    }
    // Counts exact log entries since the last clearCalls, so a test clears the log just before the
    // event it wants to measure.
    int played(const std::string& file) const {
        return static_cast<int>(std::count(audio->calls().begin(), audio->calls().end(), "playEffect " + file));
    }
    engine::NullAudio* audio = nullptr;
};

TEST_F(Effects, TheAircraftsLossAndABossBlastShakeTheBattlefieldUnlessFlashesAreReduced) {
    for (bool fewer : {false, true}) {
        SCOPED_TRACE(fewer ? "ReduceFlashes true" : "ReduceFlashes false");
        // Set on each pass before the battle starts, since SetUp has put it back to false.
        g_bReduceFlashes = fewer;
        BossBattleScene* battle = startQuiet(1);
        g_iShields = 0;
        g_iLife = 3;
        battle->onMyPlaneDestroyed(true);
        const float loss = largestShake(battle, 30);
        EXPECT_FALSE(battle->screenShake().isActive()) << "over within half a second";
        EnemyPlane* boss = placeBoss(battle, 1);
        engine::RefPtr<EnemyPlane> keep(boss);
        // placeBoss leaves the boss on its first life, where running out of life would start the
        // transformation. Stage 2 makes the next fatal hit the break-up.
        battle->m_iBossStage = 2;
        hit(boss, boss->m_iLife); // the break-up: blasts from the first step, the last one at 3 s
        const float blasts = largestShake(battle, 170);
        // The two windows part the chain from the final blast: the first covers steps 1 to 170,
        // the second 171 to 210, and 3 s is step 180. The loss shake has already been checked to
        // be over, so it cannot leak into either.
        const float last = largestShake(battle, 40);
        if (fewer) {
            EXPECT_EQ(loss, 0);
            EXPECT_EQ(blasts, 0);
            EXPECT_EQ(last, 0);
        } else {
            EXPECT_GT(loss, getX(4));
            EXPECT_GT(blasts, getX(2));
            EXPECT_GT(last, blasts) << "the boss's end shakes hardest";
        }
        EXPECT_EQ(battle->getPosition(), Vec2()) << "a drawing offset: the layer itself stays put";
        TearDown();
        SetUp();
    }
}

TEST_F(Effects, TheShakeMovesTheBattlefieldButNotTheGroundTheHudOrTheOverlays) {
    BossBattleScene* battle = startQuiet(1);
    EnemyPlane* enemy = spawn(battle, 4, Vec2(W / 2, H / 2));
    for (engine::Node* still : {static_cast<engine::Node*>(battle->m_pTopPad), static_cast<engine::Node*>(battle->m_pHudMenu),
                                static_cast<engine::Node*>(battle->m_pRedFlash), static_cast<engine::Node*>(battle->m_pBossHPFrame),
                                battle->m_arrBackground.front().get()})
        EXPECT_FALSE(battle->shakesWithBattlefield(still));
    for (engine::Node* moving : {static_cast<engine::Node*>(enemy), static_cast<engine::Node*>(battle->m_pMyPlane),
                                 static_cast<engine::Node*>(battle->m_pCommonBatch),
                                 static_cast<engine::Node*>(battle->m_pEnemyBulletBatch)})
        EXPECT_TRUE(battle->shakesWithBattlefield(moving));
    // The same jolt twice is the same offsets step by step: no random draw.
    battle::ScreenShake a, b;
    a.start(0.4f, 10);
    b.start(0.4f, 10);
    // 24 steps are 0.4 s at 60 steps a second. The offsets are compared before the first step too,
    // so the starting jolt counts.
    for (int i = 0; i < 24; ++i, a.step(), b.step())
        EXPECT_EQ(a.offset(), b.offset());
}

TEST_F(Effects, AHitGlowsWhiteAtMostFourTimesASecondAndJoltsTheLifeBarBackHome) {
    BossBattleScene* battle = startQuiet(1);
    holdFire(battle);
    EnemyPlane* enemy = spawn(battle, 4, Vec2(W / 2, H * 0.7f));
    engine::RefPtr<EnemyPlane> keep(enemy);
    const Vec2 home = enemy->m_pLifeFrame->getPosition();
    int glows = 0;
    bool wasLit = false;
    float farthest = 0;
    for (int i = 0; i < 60; ++i) { // a hit every step for a second
        // Life is refilled before each hit, so a full second of hits never destroys the enemy.
        enemy->m_iLife = enemy->m_iMaxLife;
        enemy->hitEvent();
        step(1);
        ASSERT_NE(enemy->m_pHitGlow, nullptr);
        const bool lit = enemy->m_pHitGlow->isVisible() && enemy->m_pHitGlow->getOpacity() > 0;
        // Counts changes from dark to lit, so a glow that stays up for several steps counts once.
        // The lower bound of 3 below shows that the glow does come back under steady fire.
        if (lit && !wasLit) ++glows;
        wasLit = lit;
        farthest = std::max(farthest, (enemy->m_pLifeFrame->getPosition() - home).length());
    }
    EXPECT_GE(glows, 3);
    EXPECT_LE(glows, 4) << "a boss under fire does not glow without pause";
    EXPECT_EQ(enemy->m_pHitGlow->getBlendFunc().dst, engine::blend::one) << "additive";
    EXPECT_GT(farthest, 0) << "the bar jolts";
    // No hits arrive in these steps, so the last jolt can run out and the bar must land exactly on
    // its old place.
    step(10);
    EXPECT_EQ(enemy->m_pLifeFrame->getPosition(), home);
}

TEST_F(Effects, EachGunFlashesWhenItFiresAndOnlyThen) {
    struct Case {
        int planeType, level;
        bool mainFlash, launchFlash;
    };
    // Aircraft 1 at level 2 has to light the launch flash without the main missile timer being
    // called by hand; that call is made for aircraft 2 alone.
    for (const Case c : {Case{1, 1, true, false}, Case{2, 1, false, true}, Case{1, 2, true, true}}) {
        SCOPED_TRACE(testing::Message() << "aircraft " << c.planeType << " level " << c.level);
        // Set before startFlying, because the test later reads the first child plane of the battle
        // it builds.
        g_bChildPlayer[0] = true;
        BossBattleScene* battle = startFlying(c.planeType);
        MainPlane* main = plane(battle);
        main->m_iLevel = c.level;
        battle->onTimerMainShooting(0);
        if (c.planeType == 2) battle->onTimerMainMissileShooting(0);
        battle->onTimerChildMissileShooting(0);
        battle->onTimerChildShooting(0);
        EXPECT_EQ(main->m_pMuzzleFlash->isVisible(), c.mainFlash);
        EXPECT_EQ(main->m_pLaunchFlash->isVisible(), c.launchFlash);
        EXPECT_TRUE(battle->m_pMyPlane->m_pChildPlanes[0]->m_pMuzzleFlash->isVisible());
        step(6);
        EXPECT_FALSE(main->m_pMuzzleFlash->isVisible()) << "a flash lasts a few frames";
        g_bChildPlayer[0] = false;
        TearDown();
        SetUp();
    }
}

TEST_F(Effects, ExplosionsLayerTheirLooksAndSoundsBySizeAndTakeNoRandomFromTheGame) {
    struct Case {
        int planeNo;
        int chained; // blasts added over the body
        bool heavy;  // the low sound layer
    };
    for (const Case c : {Case{0, 0, false}, Case{4, 2, true}, Case{7, 3, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.planeNo);
        BossBattleScene* battle = startQuiet(1);
        holdFire(battle);
        EnemyPlane* enemy = spawn(battle, c.planeNo, Vec2(W / 2, H * 0.7f));
        // Both counts are taken after the spawn, so the enemy's own nodes are part of the baseline
        // and only what the explosion adds is measured.
        const size_t blastsBefore = battle->m_pCommonBatch->getChildrenCount();
        const size_t sceneBefore = battle->getChildrenCount();
        audio->clearCalls();
        // The looks alone take nothing from lrand48.
        const RandomState before = RandomState::now();
        battle::fx::enemyBreakUp(battle, battle->m_pCommonBatch, Vec2(W / 2, H / 2), engine::Size(60, 60),
                                 enemy->m_pSprite->getTag());
        EXPECT_TRUE(RandomState::now() == before);
        const size_t chained = battle->m_pCommonBatch->getChildrenCount() - blastsBefore;
        EXPECT_EQ(static_cast<int>(chained), c.chained);
        EXPECT_EQ(battle->getChildrenCount() - sceneBefore, c.chained ? 2u : 1u) << "sparks, and wreckage from medium up";
        // 120 steps are two seconds. Both counts must return to the baseline exactly, or each
        // explosion would leave nodes behind.
        step(120); // every look has played and removed itself
        EXPECT_EQ(battle->m_pCommonBatch->getChildrenCount(), blastsBefore);
        EXPECT_EQ(battle->getChildrenCount(), sceneBefore);
        // Now the enemy is destroyed through its own hit handling. The log was cleared before the
        // direct enemyBreakUp call, so the counts below cover both: a single explosion_02 in all.
        enemy->m_iLife = 0;
        enemy->hitEvent();
        EXPECT_EQ(played("sound/explosion_02.mp3"), 1);
        EXPECT_EQ(played("sound/explosion_heavy.ogg"), c.heavy ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(Effects, ABossBreaksUpInAChainOfBlastsWithItsOwnSoundAndEndsInTheBiggestBlast) {
    BossBattleScene* battle = startSilent(12);
    EnemyPlane* boss = placeBoss(battle, 12);
    engine::RefPtr<EnemyPlane> keep(boss);
    transform(boss);
    // A hit jolts the bar of the second life, which comes back to its place.
    const Vec2 barHome = battle->m_pBossHPFrame2->getPosition();
    // One point of damage jolts the bar without ending the second life. The bar is away from home
    // after one step and back after nine.
    hit(boss, 1);
    step(1);
    EXPECT_NE(battle->m_pBossHPFrame2->getPosition(), barHome);
    step(8);
    EXPECT_EQ(battle->m_pBossHPFrame2->getPosition(), barHome);
    audio->clearCalls();
    const size_t batchBefore = battle->m_pCommonBatch->getChildrenCount();
    // Exactly the remaining life, so the second life ends here. The wreckage is looked for at
    // once, while the boss is still in the battle.
    hit(boss, boss->m_iLife);
    EXPECT_EQ(played("sound/boss_break.ogg"), 1);
    bool wreckage = false;
    for (engine::Node* n : boss->getChildren())
        wreckage = wreckage || dynamic_cast<engine::ParticleSystem*>(n);
    EXPECT_TRUE(wreckage) << "wreckage falls away from the body";
    size_t mostBlasts = 0;
    // Runs 179 steps and stops one short of 3 s, so the peak belongs to the chain alone. The
    // single step after the loop is the 180th, which brings the final blast.
    for (int i = 0; i < secondsToSteps(3.0f) - 1; ++i) {
        step(1);
        mostBlasts = std::max(mostBlasts, battle->m_pCommonBatch->getChildrenCount() - batchBefore);
    }
    EXPECT_GE(mostBlasts, 2u) << "blasts run over the body, more than one at a time";
    step(1);
    // Counted since before the fatal hit, so the chain that ran for three seconds must not have
    // played this sound as well.
    EXPECT_EQ(played("sound/explosion_02.mp3"), 1);
    EXPECT_EQ(played("sound/explosion_03.mp3"), 1) << "the long rolling layer of the last blast";
    EXPECT_TRUE(battle->screenShake().isActive());
}

} // namespace

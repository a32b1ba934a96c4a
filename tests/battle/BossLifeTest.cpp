// A boss's life cycle on a running battle: the two bars, the transformation, the support rain of
// the second life, the break-up with its diamond shower and the level-clear flag, boss rush.
#include <algorithm>

#include "engine/scene/ParticleSystem.h"
#include "tests/battle/BossFixture.h"

using engine::Vec2;

using BossLife = BossTest;

TEST_F(BossLife, FirstLifeOutTransformsIntoTheSecondWithAFullBar) {
    struct Case {
        int boss, level;
        bool rush;
        bool timerFire; // the second life fires from the shooting timer (else from the sequence)
    };
    const Case cases[] = {
        {2, 1, false, true}, {1, 1, true, false}, {11, 11, false, true}, {9, 9, false, false}};
    for (const Case& c : cases) {
        g_bBossBattle = c.rush;
        BossBattleScene* battle = startSilent(c.level);
        EnemyPlane* boss = placeBoss(battle, c.boss);
        const int max = 200 * (c.level - 1) + 1000;
        ASSERT_EQ(boss->m_iMaxLife, max);
        hit(boss, max / 4);
        EXPECT_FLOAT_EQ(battle->m_pBossHPBar->getPercentage(), 75) << c.boss;
        EXPECT_EQ(battle->m_iBossStage, 1);
        boss->schedule(&EnemyPlane::onTimerEnemyShooting, 1.0f);
        for (int i = 0; i < 5; ++i)
            boss->onTimerEnemyShooting(0); // something on screen to clear
        step(30);
        ASSERT_FALSE(battle->m_arrEnemyBullets.empty()) << c.boss;

        hit(boss, boss->m_iLife);
        EXPECT_EQ(battle->m_iBossStage, 2);
        EXPECT_EQ(runStats().bossStage, 2);
        EXPECT_EQ(boss->m_iLife, max) << "the second life is as long as the first";
        EXPECT_FALSE(battle->m_pBossHPFrame->isVisible());
        EXPECT_TRUE(battle->m_pBossHPFrame2->isVisible());
        EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
        EXPECT_TRUE(battle->m_bFreeze);
        EXPECT_FALSE(boss->isScheduled(&EnemyPlane::onTimerEnemyShooting));
        EXPECT_EQ(battle->m_arrPowerUpItems.size(), c.rush ? 0u : 1u) << c.boss;

        step(secondsToSteps(1.0f) + transformSteps(boss) + 2);
        EXPECT_TRUE(shows(boss->m_pSprite, engine::format("boss%d_2_0.png", c.boss - 1).c_str())) << c.boss;
        EXPECT_TRUE(battle->m_bFreeze);
        step(secondsToSteps(1.5f) + 2);
        EXPECT_FALSE(battle->m_bFreeze) << c.boss;
        EXPECT_EQ(boss->isScheduled(&EnemyPlane::onTimerEnemyShooting), c.timerFire) << c.boss;
        EXPECT_NE(boss->m_pSprite->getActionByTag(400), nullptr) << "second-life loop of boss " << c.boss;
        const bool smoke =
            std::any_of(boss->m_pSprite->getChildren().begin(), boss->m_pSprite->getChildren().end(),
                        [](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n); });
        EXPECT_TRUE(smoke) << c.boss;
        TearDown();
        SetUp();
    }
}

TEST_F(BossLife, SupportRainStartsOnceWhenTheSecondBarFallsBelowHalf) {
    struct Case {
        int level;
        int bullets; // rained in the 10 s after the trigger
    };
    for (const Case c : {Case{6, 0}, Case{8, 10}, Case{10, 20}, Case{12, 30}}) {
        BossBattleScene* battle = startSilent(c.level);
        EnemyPlane* boss = placeBoss(battle, 2);
        hit(boss, boss->m_iMaxLife * 6 / 10); // below half of the first bar: no rain
        EXPECT_FALSE(boss->m_bSupportStarted);
        transform(boss);
        boss->unschedule(&EnemyPlane::onTimerEnemyShooting); // only the rain fires
        const long long before = battle->m_iEnemyBulletsFired;
        hit(boss, boss->m_iMaxLife / 2 - 1);
        EXPECT_FALSE(boss->m_bSupportStarted) << "just above half";
        hit(boss, 2);
        EXPECT_TRUE(boss->m_bSupportStarted);
        hit(boss, 10); // a later hit does not start it again
        step(600);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, c.bullets) << "level " << c.level;
        TearDown();
        SetUp();
    }
}

TEST_F(BossLife, BreakUpTakesNoMoreHitsThenShowersDiamondsAndClearsTheLevel) {
    struct Case {
        int level;
        bool lastWave;
        int diamonds;
    };
    for (const Case c : {Case{1, true, 85}, Case{12, true, 140}, Case{12, false, 140}}) {
        BossBattleScene* battle = startSilent(c.level);
        battle->m_bWavesDone = c.lastWave;
        EnemyPlane* boss = placeBoss(battle, 12);
        engine::RefPtr<EnemyPlane> keep(boss);
        transform(boss);
        g_iScore = 0;
        const int kills = g_iKilledEnemyCount;
        for (int i = 0; i < 3; ++i)
            boss->onTimerEnemyShooting(0);
        step(10);
        hit(boss, boss->m_iLife);
        EXPECT_TRUE(boss->m_bBreakingUp);
        EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
        EXPECT_FALSE(battle->m_pBossHPFrame2->isVisible());
        hit(boss, 50); // the wreck takes no more hits
        EXPECT_EQ(boss->m_iLife, -50);
        EXPECT_EQ(battle->m_iBossStage, 2);
        for (int i = 0; i < 3; ++i)
            boss->onTimerEnemyShooting(0); // and fires nothing
        step(secondsToSteps(3.0f) - 1);
        EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
        EXPECT_EQ(battle->m_arrEnemies.size(), 1u) << "three seconds of blasts first";
        EXPECT_TRUE(battle->m_arrDiamonds.empty());
        EXPECT_FALSE(battle->m_bLevelClearPending);

        step(1);
        EXPECT_TRUE(battle->m_arrEnemies.empty());
        EXPECT_EQ(boss->getParent(), nullptr);
        ASSERT_EQ(static_cast<int>(battle->m_arrDiamonds.size()), c.diamonds);
        const engine::RefPtr<engine::Node> first = battle->m_arrDiamonds.front();
        EXPECT_EQ(first->getTag(), 0);
        EXPECT_EQ(g_iScore, boss->m_iScore);
        EXPECT_EQ(g_iKilledEnemyCount, kills) << "a boss is not counted as a kill";
        EXPECT_EQ(battle->m_bLevelClearPending, c.lastWave);
        EXPECT_EQ(runStats().result, "running") << "won once the level-up has run";
        EXPECT_EQ(battle->m_bFreeze && battle->m_bStateLock, c.lastWave);
        EXPECT_EQ(battle->m_bBossMode, c.lastWave) << "waves after a boss are fought by the ordinary rules";
        step(secondsToSteps(0.5f) + 1);
        EXPECT_EQ(first->getTag(), 1) << "collectable after half a second";
        TearDown();
        SetUp();
    }
}

TEST_F(BossLife, BossRushSendsTheNextBossOnceTheLastIsDestroyed) {
    g_bBossBattle = true;
    g_iBestBossWorldLevel = 4; // bosses 101 to 103
    BossBattleScene* battle = startSilent(1);
    battle->schedule(&BossBattleScene::onTimerEnemyAppear, 1.5f);
    for (int b = 1; b <= 3; ++b) {
        step(secondsToSteps(1.5f) + 1);
        ASSERT_EQ(battle->m_arrEnemies.size(), 1u) << "boss " << b;
        EnemyPlane* boss = battle->m_arrEnemies[0].get();
        EXPECT_EQ(boss->m_iPlaneNo, 100 + b);
        EXPECT_EQ(battle->m_iBossStage, 1);
        EXPECT_TRUE(battle->m_pBossHPFrame->isVisible());
        EXPECT_FLOAT_EQ(battle->m_pBossHPBar->getPercentage(), 100);
        transform(boss);
        hit(boss, boss->m_iLife);
        step(secondsToSteps(3.0f) + 1);
        EXPECT_TRUE(battle->m_arrEnemies.empty());
        EXPECT_EQ(battle->m_bLevelClearPending, b == 3) << "boss " << b;
    }
    step(secondsToSteps(3.0f));
    EXPECT_TRUE(battle->m_arrEnemies.empty()) << "the rush ends with the last boss unlocked";
}

TEST_F(BossLife, EnemiesAfterBossSixOfLevelTwelveAreHitByTheOrdinaryRules) {
    BossBattleScene* battle = startSilent(12);
    EnemyPlane* boss = placeBoss(battle, 6);
    transform(boss);
    hit(boss, boss->m_iLife);
    step(secondsToSteps(3.0f) + 1);
    ASSERT_TRUE(battle->m_arrEnemies.empty());
    EXPECT_FALSE(battle->m_bBossMode);
    EXPECT_FALSE(battle->m_bLevelClearPending) << "the waves go on";

    // A bullet in the lower half of the body: inside the ordinary box, below the boss box.
    EnemyPlane* enemy = spawn(battle, 3, Vec2(W / 2, H * 0.7f));
    const Vec2 T = battle->enemyAimPoint(enemy, false);
    const float h = enemy->m_pSprite->boundingBox().size.height;
    const int life = enemy->m_iLife;
    shot(battle, battle->m_arrMainBullets, T - Vec2(0, h / 4), 1);
    step(1);
    EXPECT_EQ(enemy->m_iLife, life - 1);
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
}

using BossFight = EnemyBattleTest;

// The whole fight as a player has it: the level-1 boss brought on by the wave timer, against
// aircraft 6 with its gun at level 10 held under the boss. Its guns alone end both lives within
// 20 s of the warning (about 14 s here; the desktop game at this screen size, its bot dodging
// under the same boss, ends the first life 9 s after the warning and wins the level after 23 s).
TEST_F(BossFight, AircraftSixAtGunLevelTenBringsTheLevelOneBossDown) {
    g_iLevel_Gun = 10;
    BossBattleScene* battle = startFlying(6);
    battle->m_bSupportActive = true; // boss fire cannot end the aircraft: only its guns are tested
    const auto& level1 = waves::kLevelWaves[0];
    battle->m_iWaveIndex = static_cast<int>(std::find(level1.begin(), level1.end(), 0) - level1.begin()) - 1;
    battle->schedule(&BossBattleScene::onTimerEnemyAppear, 0.1f);
    step(7); // one tick of the wave timer
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    engine::RefPtr<EnemyPlane> boss(battle->m_arrEnemies[0].get());
    ASSERT_EQ(boss->m_iPlaneNo, 101);
    ASSERT_TRUE(battle->m_bWavesDone);

    int firstLifeOut = -1, brokenUp = -1;
    for (int s = 1; s <= 20 * 60 && brokenUp < 0; ++s) {
        // Held at a quarter of the screen's height, right under the boss.
        const Vec2 under(boss->aircraftPosition().x, H / 4);
        battle->m_pMyPlane->setPosition(battle->m_pMyPlane->getPosition() + under - battle->playerPosition());
        step(1);
        if (firstLifeOut < 0 && battle->m_iBossStage == 2) firstLifeOut = s;
        if (boss->m_bBreakingUp) brokenUp = s;
    }
    EXPECT_GT(firstLifeOut, 0) << "the first life did not run out; life " << boss->m_iLife;
    EXPECT_GT(brokenUp, firstLifeOut) << "the second life did not run out; life " << boss->m_iLife;
    step(3 * 60 + 1); // the break-up
    EXPECT_TRUE(battle->m_arrEnemies.empty());
    EXPECT_TRUE(battle->m_bLevelClearPending) << "the boss was the last wave";
}

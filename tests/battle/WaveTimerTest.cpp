// The wave timer on a running battle: release of the next group, the boss and boss rush.
#include "tests/battle/EnemyFixture.h"

using engine::Vec2;

class WaveTimer : public EnemyBattleTest {
protected:
    // A battle with the aircraft in place and the wave timer running from its first group.
    BossBattleScene* startWaves(int level = 1) {
        BossBattleScene* battle = startQuiet(level);
        holdFire(battle);
        battle->m_bWaveReady = true;
        battle->m_iWaveIndex = 0;
        battle->schedule(&BossBattleScene::onTimerEnemyAppear, 0.1f);
        return battle;
    }
    static void killAll(BossBattleScene* battle) {
        while (!battle->m_arrEnemies.empty()) {
            EnemyPlane* e = battle->m_arrEnemies.front().get();
            e->m_iLife = 0;
            e->hitEvent();
        }
    }
};

TEST_F(WaveTimer, NextGroupWaitsForTheFinalMemberToSpawnAndGo) {
    BossBattleScene* battle = startWaves();
    step(7); // first tick: group 1 starts; its first plane spawns on the next step
    ASSERT_EQ(battle->m_iWaveIndex, 1);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    const EnemyPlane* first = battle->m_arrEnemies[0].get();
    EXPECT_EQ(first->m_iPlaneNo, 0);
    EXPECT_EQ(first->m_iActionNo, 1);
    EXPECT_NEAR(first->aircraftPosition().x, getX(150), 0.01f);
    EXPECT_NEAR(first->aircraftPosition().y, getY(-37), 0.01f);
    // The early members are shot down as they come: the list is empty, but the group is not done.
    for (int i = 0; i < 120 && !battle->m_bWaveReady; ++i) {
        killAll(battle);
        step(1);
        EXPECT_EQ(battle->m_iWaveIndex, 1) << "step " << i;
    }
    ASSERT_TRUE(battle->m_bWaveReady);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    EXPECT_EQ(battle->m_arrEnemies[0]->m_iPlaneNo, 10);
    step(12);
    EXPECT_EQ(battle->m_iWaveIndex, 1); // the final member is still flying
    killAll(battle);
    step(7);
    EXPECT_EQ(battle->m_iWaveIndex, 2);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    EXPECT_EQ(battle->m_arrEnemies[0]->m_iActionNo, 11);
    EXPECT_EQ(runStats().waveIndex, 2);
}

TEST_F(WaveTimer, TheBossCodeBringsTheBossAndStopsTheTimer) {
    BossBattleScene* battle = startWaves(12);
    battle->m_iWaveIndex = 21; // level 12's last code, its own boss
    step(6);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    EXPECT_EQ(battle->m_arrEnemies[0]->m_iPlaneNo, 112);
    EXPECT_TRUE(battle->m_bWavesDone);
    EXPECT_FALSE(battle->isScheduled(&BossBattleScene::onTimerEnemyAppear));
    EXPECT_TRUE(battle->m_pWarningSprite->isVisible());
    EXPECT_TRUE(battle->m_pBossHPFrame->isVisible());
    EXPECT_EQ(battle->m_iBossScore, 6500);
    EXPECT_EQ(battle->m_arrEnemies[0]->m_iMaxLife, 3200);
}

TEST_F(WaveTimer, BossRushFightsBossesInOrderUpToTheBestLevel) {
    g_bBossBattle = true;
    g_iBestBossWorldLevel = 5;
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    battle->m_bWaveReady = true;
    battle->schedule(&BossBattleScene::onTimerEnemyAppear, 1.5f);
    std::vector<int> bosses;
    for (int i = 0; i < 10 && battle->isScheduled(&BossBattleScene::onTimerEnemyAppear); ++i) {
        step(90);
        ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
        bosses.push_back(battle->m_arrEnemies[0]->m_iPlaneNo);
        if (i == 0) { // the aircraft starts at power level 1
            EXPECT_EQ(battle->m_iPowerUpItemCount, 2);
        }
        battle->m_arrEnemies[0]->removeFromParent();
        battle->m_arrEnemies.clear();
    }
    EXPECT_EQ(bosses, (std::vector<int>{101, 102, 103, 104}));
    EXPECT_TRUE(battle->m_bWavesDone);
}

TEST_F(WaveTimer, BonusFlyoverPatternsLayOutTheirColumns) {
    BossBattleScene* battle = startQuiet();
    battle->generateBonusWaveGroup(63);
    int planes = 0;
    for (int n : waves::kBonusColumns[2])
        planes += n;
    ASSERT_EQ(battle->m_arrBonusEnemies.size(), static_cast<size_t>(planes));
    // Column 2 has five planes at x 140..380, 280 units above the top edge.
    for (int k = 0; k < 5; ++k) {
        const EnemyPlane* p = battle->m_arrBonusEnemies[static_cast<size_t>(4 + k)].get();
        EXPECT_NEAR(p->getPositionX(), getX(140 + 60 * k), 0.01f);
        EXPECT_NEAR(p->getPositionY(), getY(-280), 0.01f);
    }
    // A bullet through a bonus plane destroys it and leaves three diamonds; no score.
    EnemyPlane* target = battle->m_arrBonusEnemies[0].get();
    target->setPosition(W / 2, H / 2); // on screen, so that its diamonds are not lost at once
    shot(battle, battle->m_arrMainBullets, target->getPosition(), 3);
    step(1);
    EXPECT_EQ(battle->m_arrBonusEnemies.size(), static_cast<size_t>(planes - 1));
    EXPECT_EQ(battle->m_arrDiamonds.size(), 3u);
    EXPECT_EQ(g_iScore, 0);
}

// A battle for the enemy-side tests: the whole battle of BattleFixture.h with a clean kill and
// achievement record, and helpers to stop the waves and the guns so a test places every enemy,
// bullet and item itself.
#pragma once
#include "battle/EnemyPlane.h"
#include "battle/WaveTables.h"
#include "tests/battle/BattleFixture.h"

class EnemyBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        g_iKilledEnemyCount = 0;
        for (int& flag : g_iAchievementItemFlag)
            flag = 0;
        g_iLevel_GetCoin = 0;
        g_iDiamonds = 0;
        g_iScore = 0;
        g_iSupports = 1;
        g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
        g_bBossBattle = false;
        srand48(11);
    }

    // A battle of `level` with the aircraft in place and no enemy.
    BossBattleScene* startQuiet(int level = 1) {
        g_iBossWorldLevel = level;
        BossBattleScene* battle = startFlying(1); // the wave timer is stopped before its first tick
        EXPECT_TRUE(battle->m_arrEnemies.empty());
        return battle;
    }

    // Stops every gun (player and enemies) and clears the projectiles in flight.
    static void holdFire(BossBattleScene* battle) {
        battle->m_bFreeze = battle->m_bStateLock = true;
        for (auto* list : {&battle->m_arrMainBullets, &battle->m_arrChildBullets, &battle->m_arrMissiles,
                           &battle->m_arrChildMissiles, &battle->m_arrEnemyBullets}) {
            for (auto& node : *list)
                node->removeFromParent();
            list->clear();
        }
    }

    // An enemy of a type flying action `action` (99: stays where it is) at a screen point.
    static EnemyPlane* spawn(BossBattleScene* battle, int planeNo, engine::Vec2 at, int action = 99) {
        return battle->spawnEnemy(planeNo, at, action);
    }

    // A plain sprite put into one of the scene's projectile lists with a damage tag.
    static engine::Sprite* shot(BossBattleScene* battle, BossBattleScene::NodeList& list, engine::Vec2 at,
                                int tag, const char* frame = "plane0_bullet0.png") {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(at);
        s->setTag(tag);
        battle->addChild(s, 20);
        list.emplace_back(s);
        return s;
    }
};

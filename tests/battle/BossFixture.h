// A battle for the boss tests: the enemy battle of EnemyFixture.h with helpers that place a
// boss on screen without its descent, keep the player's guns quiet (so only the test lowers the
// boss's life) and end a boss life.
#pragma once
#include "battle/BossAttacks.h"
#include "engine/assets/Animation.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Scheduler.h"
#include "tests/battle/EnemyFixture.h"

class BossTest : public EnemyBattleTest {
protected:
    void SetUp() override {
        EnemyBattleTest::SetUp();
        m_iBestLevelBefore = g_iBestBossWorldLevel;
    }
    void TearDown() override {
        g_iBestBossWorldLevel = m_iBestLevelBefore; // boss rush tests change it
        g_bBossBattle = false;
        EnemyBattleTest::TearDown();
    }

    // A battle of `level` whose aircraft flies on but fires nothing (no shot is left in flight)
    // and cannot be hit (the support-call screen), so the boss loses life only by the test's
    // hits and every bullet it fires stays counted.
    BossBattleScene* startSilent(int level) {
        BossBattleScene* battle = startQuiet(level);
        battle->unschedule(&BossBattleScene::onTimerMainShooting);
        battle->unschedule(&BossBattleScene::onTimerChildShooting);
        battle->unschedule(&BossBattleScene::onTimerChildMissileShooting);
        battle->unschedule(&BossBattleScene::onTimerMainMissileShooting);
        battle->m_bSupportActive = true;
        for (auto* list : {&battle->m_arrMainBullets, &battle->m_arrChildBullets, &battle->m_arrMissiles,
                           &battle->m_arrChildMissiles}) {
            for (auto& node : *list)
                node->removeFromParent();
            list->clear();
        }
        return battle;
    }

    // Boss b on its first life, settled in the upper half with fire released; its shooting
    // timer is not running (tests run it by hand).
    static EnemyPlane* placeBoss(BossBattleScene* battle, int b) {
        EnemyPlane* boss = battle->spawnEnemy(100 + b, engine::Vec2(W / 2, H / 2), 99);
        battle->m_iBossStage = 1;
        battle->m_bBossMode = true;
        battle->m_pBossHPFrame->setVisible(true);
        return boss;
    }

    // Lowers the boss's life by `damage` as a hit does.
    static void hit(EnemyPlane* boss, int damage) {
        engine::RefPtr<EnemyPlane> keep(boss);
        boss->m_iLife -= damage;
        boss->hitEvent();
    }

    // Ends the first life and waits for the second-life attacks to begin.
    static void transform(EnemyPlane* boss) {
        hit(boss, boss->m_iLife);
        step(secondsToSteps(2.5f) + transformSteps(boss) + 2);
    }
    static int transformSteps(const EnemyPlane* boss) {
        engine::Animation* a = engine::AnimationCache::getInstance().animationByName(
            engine::format("Boss%dTransform1", boss->m_iPlaneNo - 100));
        return a ? secondsToSteps(a->getDuration()) : 0;
    }

    int m_iBestLevelBefore = 1;

    static int secondsToSteps(float s) {
        return static_cast<int>(engine::Scheduler::secondsToSteps(s) + 0.5);
    }
};

// Enemy-side battle costs, headless (null renderer, null audio), on the desktop's default
// 405 x 720 screen:
//   BM_EnemyLevel12Heaviest  one fixed step of level 12's heaviest ordinary moment: nineteen
//                            enemies of groups 30 and 9 on screen firing their volleys, the
//                            aircraft 6 in max mode with six class-6 wingmen hitting them, and
//                            every 120 steps a screen clear turning 100 enemy bullets into
//                            diamonds that then home in. Enemies and aircraft do not die, so the
//                            moment lasts. Target: below 250 us per step.
//   BM_Boss12SecondLife      one fixed step of the heaviest boss moment: boss 12 on its second
//                            life cycling through its attacks from the shooting timer, with the
//                            level-12 support rain every 3 s, and the aircraft 6 in max mode with
//                            six class-6 wingmen hitting it. Neither dies.
//   BM_Level1AutoplayRun     a whole level-1 battle flown by the autoplay bot, from the entry to
//                            the boss's arrival; the counter is game time over wall time.
// Needs the generated assets next to the build (../assets from the benchmark binary).
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleBenchSupport.h"

#include "app/GameGlobals.h"
#include "bot/Autoplay.h"
#include "bot/Fingers.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "battle/WaveTables.h"
#include "engine/core/Director.h"

namespace {

// A battle of `level` for aircraft `type`; the wave timer runs only when `waves` is set.
BossBattleScene* startBattle(int level, int type, bool waves) {
    benchsupport::prepareBattleView();
    engine::Director* director = engine::Director::getInstance();
    srand48(1);
    bOptionMusic = false;
    g_iPlayerType = type;
    g_iLevel_Gun = type == 6 ? 5 : 0;
    g_iLevel_GetCoin = 0;
    g_iShields = 1;
    g_iSupports = 1;
    g_iPlaneLife = 3; // the lives the battle starts with
    g_iScore = g_iDiamonds = 0;
    g_iBossWorldLevel = level;
    g_bBossBattle = false;
    for (int i = 0; i < kWingmanSlots; ++i) {
        g_bChildPlayer[i] = type == 6;
        g_iChildPlayerLevel[i] = 6;
    }
    engine::Scene* scene = BossBattleScene::scene();
    director->runWithScene(scene);
    director->step();
    auto* battle = static_cast<BossBattleScene*>(scene->getChildren().front());
    if (!waves) battle->unschedule(&BossBattleScene::onTimerEnemyAppear);
    for (int i = 0; i < 61; ++i)
        director->step(); // the entry
    return battle;
}

void refillEnemyBullets(BossBattleScene* battle, size_t count) {
    const float W = winSize.width, H = winSize.height;
    for (size_t i = battle->m_arrEnemyBullets.size(); i < count; ++i) {
        engine::Sprite* bullet = engine::Sprite::createWithSpriteFrameName("level8_enemy_plane0_bullet.png");
        bullet->setPosition(W * static_cast<float>(i % 10 + 1) / 11,
                            H * (0.35f + 0.05f * static_cast<float>(i / 10)));
        bullet->setTag(5);
        battle->m_pEnemyBulletBatch->addChild(bullet);
        battle->m_arrEnemyBullets.emplace_back(bullet);
    }
}

void BM_EnemyLevel12Heaviest(benchmark::State& state) {
    BossBattleScene* battle = startBattle(12, 6, false);
    engine::Director* director = engine::Director::getInstance();
    battle->onPowerUp(true);
    battle->unschedule(&BossBattleScene::onTimerBestShooting); // max mode for the whole run
    battle->m_pMyPlane->m_pMainPlane->m_iHP = 1 << 30;         // hits cost nothing
    g_iShields = 0;
    // Nineteen enemies spread over the upper half, holding their places and firing.
    const float W = winSize.width, H = winSize.height;
    int n = 0;
    for (int code : {30, 9}) {
        for (const waves::Spawn& s : waves::waveGroup(code)) {
            const engine::Vec2 at(W * static_cast<float>(n % 7 + 1) / 8,
                                  H * (0.55f + 0.1f * static_cast<float>(n / 7)));
            EnemyPlane* enemy = battle->spawnEnemy(s.planeNo, at, 99);
            enemy->m_iLife = enemy->m_iMaxLife = 1 << 30;
            ++n;
        }
    }
    for (int i = 0; i < 600; ++i)
        director->step(); // the lists fill to their steady size
    long steps = 0;
    for (auto _ : state) {
        if (steps++ % 120 == 0) {
            state.PauseTiming();
            refillEnemyBullets(battle, 100);
            state.ResumeTiming();
            battle->onRemoveAllBulletInScreen();
        }
        director->step();
    }
    state.counters["enemies"] = static_cast<double>(battle->m_arrEnemies.size());
    state.counters["diamonds"] = static_cast<double>(battle->m_arrDiamonds.size());
    state.counters["shots_on_screen"] = static_cast<double>(
        battle->m_arrMainBullets.size() + battle->m_arrChildBullets.size() + battle->m_arrMissiles.size() +
        battle->m_arrChildMissiles.size() + battle->m_arrEnemyBullets.size());
    director->reset();
}
BENCHMARK(BM_EnemyLevel12Heaviest)->Unit(benchmark::kMicrosecond);

void BM_Boss12SecondLife(benchmark::State& state) {
    BossBattleScene* battle = startBattle(12, 6, false);
    engine::Director* director = engine::Director::getInstance();
    battle->onPowerUp(true);
    battle->unschedule(&BossBattleScene::onTimerBestShooting); // max mode for the whole run
    battle->m_pMyPlane->m_pMainPlane->m_iHP = 1 << 30;         // hits cost nothing
    g_iShields = 0;
    const float W = winSize.width, H = winSize.height;
    EnemyPlane* boss = battle->spawnEnemy(112, engine::Vec2(W / 2, H / 2), 99);
    battle->m_iBossStage = 1;
    battle->m_bBossMode = true;
    boss->m_iLife = 0;
    boss->hitEvent(); // the transformation
    for (int i = 0; i < 300; ++i)
        director->step(); // until the second life fires
    // A life that lasts, just below half of the bar so the support rain runs.
    boss->m_iMaxLife = 1 << 30;
    boss->m_iLife = (1 << 29) - 1;
    boss->hitEvent();
    for (int i = 0; i < 600; ++i)
        director->step();
    for (auto _ : state)
        director->step();
    state.counters["enemy_bullets"] = static_cast<double>(battle->m_arrEnemyBullets.size());
    state.counters["shots_on_screen"] = static_cast<double>(
        battle->m_arrMainBullets.size() + battle->m_arrChildBullets.size() + battle->m_arrMissiles.size() +
        battle->m_arrChildMissiles.size() + battle->m_arrEnemyBullets.size());
    state.counters["boss_stage"] = battle->m_iBossStage;
    director->reset();
}
BENCHMARK(BM_Boss12SecondLife)->Unit(benchmark::kMicrosecond);

void BM_Level1AutoplayRun(benchmark::State& state) {
    double gameSeconds = 0;
    int reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BossBattleScene* battle = startBattle(1, 1, true);
        bot::AutoplayPilot pilot;
        bot::Fingers fingers;
        std::mt19937 random(1);
        engine::Director* director = engine::Director::getInstance();
        state.ResumeTiming();
        int steps = 0;
        while (battle->m_iBossStage == 0 && steps < 40000) {
            pilot.step(battle, fingers, random);
            director->step();
            ++steps;
        }
        gameSeconds += steps / 60.0;
        reached += battle->m_iBossStage > 0 ? 1 : 0;
        state.PauseTiming();
        director->reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["reached_boss"] = reached;
}
BENCHMARK(BM_Level1AutoplayRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

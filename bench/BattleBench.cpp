// Frame-step cost of the heaviest player-side battle scenes, headless (null renderer, null
// audio), in microseconds per fixed step, measured after the scene has reached its steady state:
//   BM_BattleMaxModeType6   aircraft 6 in max mode (14 bullets per volley, 12 volleys a second)
//                           with six class-6 wingmen
//   BM_BattleMissilesType4  aircraft 4 at power level 4: both main-gun rows, the wingmen, twelve
//                           pod missiles and eight launcher missiles per volley, all homing
// No enemy waves fly: the scene holds only the player's side. Needs the generated assets next to
// the build (../assets from the benchmark binary).
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleBenchSupport.h"

#include "app/GameGlobals.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "engine/core/Director.h"

namespace {

// A 405 x 720 battle (the desktop default) for `type` with six wingmen of class 6.
BossBattleScene* startBattle(int type) {
    benchsupport::prepareBattleView();
    engine::Director* director = engine::Director::getInstance();
    bOptionMusic = false;
    g_iPlayerType = type;
    g_iLevel_Gun = 5;
    g_iShields = 1;
    g_iPlaneLife = 3; // the lives the battle starts with
    g_iBossWorldLevel = 1;
    for (int i = 0; i < kWingmanSlots; ++i) {
        g_bChildPlayer[i] = true;
        g_iChildPlayerLevel[i] = 6;
    }
    engine::Scene* scene = BossBattleScene::scene();
    director->runWithScene(scene);
    director->step();
    auto* battle = static_cast<BossBattleScene*>(scene->getChildren().front());
    battle->unschedule(&BossBattleScene::onTimerEnemyAppear);
    for (int i = 0; i < 61; ++i)
        director->step(); // the entry
    return battle;
}

void runSteps(benchmark::State& state, BossBattleScene* battle) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < 600; ++i)
        director->step(); // the lists fill to their steady size
    for (auto _ : state)
        director->step();
    state.counters["player_shots_on_screen"] =
        static_cast<double>(battle->m_arrMainBullets.size() + battle->m_arrChildBullets.size() +
                            battle->m_arrMissiles.size() + battle->m_arrChildMissiles.size());
    director->reset();
}

void BM_BattleMaxModeType6(benchmark::State& state) {
    BossBattleScene* battle = startBattle(6);
    battle->onPowerUp(true);
    battle->unschedule(&BossBattleScene::onTimerBestShooting); // max mode for the whole run
    runSteps(state, battle);
}
BENCHMARK(BM_BattleMaxModeType6)->Unit(benchmark::kMicrosecond);

void BM_BattleMissilesType4(benchmark::State& state) {
    BossBattleScene* battle = startBattle(4);
    battle->m_pMyPlane->m_pMainPlane->m_iLevel = 4;
    runSteps(state, battle);
}
BENCHMARK(BM_BattleMissilesType4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

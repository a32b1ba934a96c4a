/*
 * Runs the whole start-up load in one call and keeps the seed of the random source. The persisted
 * state is read first, then the sprite frames, then the animations. Setting a seed only remembers
 * it: the random sequence changes at the next seedRandom().
 */
#include "app/Loading.h"

#include <cstdlib> // srand48
#include <ctime>
#include <optional>

#include "app/AnimationRegistry.h"
#include "app/GameState.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/storage/SettingsStore.h"

namespace app {
namespace {

constexpr const char* kSpriteSheets[] = {
    "AchievementScene/achievement.plist",
    "BattleScene/plane.plist",
    "BattleScene/enemy.plist",
    "BattleScene/battlescene.plist",
    "BattleScene/boss1.plist",
    "BattleScene/boss2.plist",
    "BattleScene/boss3.plist",
    "BattleScene/boss4.plist",
    "BattleScene/boss5.plist",
    "BattleScene/boss6.plist",
    "BattleScene/boss7.plist",
    "BattleScene/boss8.plist",
    "BattleScene/boss9.plist",
    "BattleScene/boss10.plist",
    "BattleScene/boss11.plist",
    "BattleScene/boss12.plist",
    "BattleScene/my_bullet.plist",
    "BattleScene/enemy_bullet.plist",
    "common.plist",
    "SelectLevelScene/bossname.plist",
    "BattleScene/thunder.plist",
};

// Empty means the clock is used; being optional, it lets 0 be a fixed seed like any other number.
std::optional<long> s_fixedSeed;

} // namespace

void loadSpriteSheets() {
    for (const char* sheet : kSpriteSheets)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void loadEverything() {
    loadGameState(engine::SettingsStore::shared());
    loadSpriteSheets();
    registerAnimations();
}

void fixRandomSeed(long seed) {
    s_fixedSeed = seed;
}

std::optional<long> fixedRandomSeed() { return s_fixedSeed; }
void setFixedRandomSeed(std::optional<long> seed) { s_fixedSeed = seed; }

void seedRandom() {
    // The clock counts whole seconds, so without a fixed seed two calls in the same second start
    // the same sequence.
    srand48(s_fixedSeed ? *s_fixedSeed : static_cast<long>(std::time(nullptr)));
}

} // namespace app

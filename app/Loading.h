// What the loading screen loads, callable on its own for hosts that start straight in a screen.
#pragma once
#include <optional>

namespace app {

// Adds the game's sprite sheets to the sprite-frame cache, in their fixed order.
void loadSpriteSheets();
// The loading screen's work: the persisted state from the shared settings store, the sprite
// sheets, and the animation registry.
void loadEverything();
// Seeds the random source (lrand48) with `seed` at loading instead of the clock, so a run
// with a fixed seed is reproducible.
void fixRandomSeed(long seed);
// The seed fixRandomSeed() set, if any (a playback sets its recording's and gives this back).
std::optional<long> fixedRandomSeed();
void setFixedRandomSeed(std::optional<long> seed);
// Seeds lrand48 from the clock, or with the fixed seed when one was set.
void seedRandom();

} // namespace app

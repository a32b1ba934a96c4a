// The named frame animations of the game, registered once at loading into the engine's
// animation cache and fetched by name everywhere (aircraft, wingmen, enemy morphs, bosses,
// explosions, diamonds, thunder). Every animation plays once per run and shows the sprite's
// earlier frame again when it ends.
#pragma once
#include <string>
#include <vector>

namespace app {

struct AnimationEntry {
    std::string name;
    std::vector<std::string> frames; // frame names in play order
    float delay;                     // seconds per frame
};

// Every animation in registration order, with its frame names filled in.
const std::vector<AnimationEntry>& animationRegistry();

// Builds each animation from the sprite-frame cache (a frame missing from the loaded sheets is
// an empty slot) and adds it to the animation cache under its name.
void registerAnimations();

} // namespace app

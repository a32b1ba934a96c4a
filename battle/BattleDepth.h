// How the battlefield's depth looks in each world: the tint of the two haze layers drifting
// over the ground, their opacities, and whether the aircraft cast shadows on the ground.
// The haze and the shadows themselves are BossBattleSceneDepth.cpp and ShadowLayer.h.
#pragma once
#include <cstdint>

#include "engine/base/Types.h"

namespace battle {

struct DepthLook {
    engine::Color3B tint;           // multiplies the white haze clouds
    uint8_t farOpacity, nearOpacity; // of the far and the near haze layer
    bool shadows;                    // the ground lies close below (sea, desert, forest)
};

// World 0 sea, 1 desert, 2 forest, 3 space (the level's background, (level - 1) mod 4).
const DepthLook& depthLook(int world);

// The haze clouds' frames, far layer and near layer.
constexpr const char* kHazeFarFrame = "haze_far.png";
constexpr const char* kHazeNearFrame = "haze_near.png";

} // namespace battle

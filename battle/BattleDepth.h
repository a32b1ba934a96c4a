// How the battlefield's depth looks in each world: the clouds of the two haze layers drifting
// over the ground, and whether the aircraft cast shadows on the ground.
// Space has neither: no air to hold a haze and no ground close below; its station and asteroid
// decorations already pass at their own speeds.
// The haze and the shadows themselves are BossBattleSceneDepth.cpp and ShadowLayer.h.
#pragma once
namespace battle {

struct DepthLook {
    // The far and the near layer's cloud, tinted and translucent as drawn (the sprites keep white
    // vertices at full opacity, so they share the cheap path of the decorations they batch
    // with); nullptr: no haze.
    const char* farFrame;
    const char* nearFrame;
    bool shadows; // the ground lies close below (sea, desert, forest)
};

// World 0 sea, 1 desert, 2 forest, 3 space (the level's background, (level - 1) mod 4).
const DepthLook& depthLook(int world);

} // namespace battle

// The images a boss is drawn from: its own sheet and, for bosses that borrow a frame of another
// boss (the second-life frame of boss 11 is boss 10's), that sheet too. A battle brings them in
// before the boss enters and lets them go once it is gone, so a battle of several bosses holds
// one boss's art at a time. Only the renderer's copies come and go: the frames and animations
// stay registered by name, and an image released and then drawn again is decoded and uploaded
// again. The headless renderer keeps nothing, so none of this changes what the game does.
#pragma once
#include <vector>

namespace engine {
class Texture2D;
}

namespace battle {

// The textures of every frame boss b (1 to 12) can show: its first look, its animations and
// transformations, its second-life frame. Empty for another number.
std::vector<engine::Texture2D*> bossTextures(int b);
// Starts bringing boss b's art in, a band of rows each frame, ahead of its first draw.
void prepareBossArt(int b);
// Lets boss b's art go (the boss is gone).
void releaseBossArt(int b);

} // namespace battle

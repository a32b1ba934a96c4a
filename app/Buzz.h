// The game's buzzes, under the player's vibration option (g_bVibration): a short one when the
// aircraft is hit, a longer one when a boss explodes. They go to the host's vibration backend
// (engine/vibration): the phone's motor through the Android shell, a game pad's rumble on the
// desktop, nothing headless.
#pragma once

namespace app {

inline constexpr int kHitBuzzMilliseconds = 80;
inline constexpr int kBossExplosionBuzzMilliseconds = 300;

// A buzz of `milliseconds` when the vibration option is on; nothing otherwise.
void buzz(int milliseconds);

} // namespace app

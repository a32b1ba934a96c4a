// The game's own keys in a window, besides back and menu: in a battle S and D press the shield
// and support buttons; with --debug-keys F2, F3 and F4 raise the power level, switch max mode
// on or off and hit the aircraft.
#pragma once
#include <SDL2/SDL.h>

namespace desktop {

// Acts on the key and returns true when it is one of the game's keys; false leaves it to the
// window host (F2-F4 without `debugKeys` are no keys of the game).
bool gameKey(SDL_Keycode code, bool debugKeys);

} // namespace desktop

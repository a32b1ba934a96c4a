#include "platform/desktop/GameKeys.h"

#include "engine/core/HostInput.h"

namespace desktop {

// Each key runs a named host command (battle/HostControls.h), so a recording holds its name.
bool gameKey(SDL_Keycode code, bool debugKeys) {
    switch (code) {
    case SDLK_s: return engine::runHostCommand("shield");
    case SDLK_d: return engine::runHostCommand("support");
    default: break;
    }
    if (!debugKeys) return false;
    switch (code) {
    case SDLK_F2: return engine::runHostCommand("power_up");
    case SDLK_F3: return engine::runHostCommand("max_mode");
    case SDLK_F4: return engine::runHostCommand("hit");
    default: return false;
    }
}

} // namespace desktop

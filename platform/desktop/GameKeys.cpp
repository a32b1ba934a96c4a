#include "platform/desktop/GameKeys.h"

#include "battle/HostControls.h"

namespace desktop {

bool gameKey(SDL_Keycode code, bool debugKeys) {
    switch (code) {
    case SDLK_s: battle::pressShieldButton(); return true;
    case SDLK_d: battle::pressSupportButton(); return true;
    default: break;
    }
    if (!debugKeys) return false;
    switch (code) {
    case SDLK_F2: battle::debugPowerUp(); return true;
    case SDLK_F3: battle::debugToggleMaxMode(); return true;
    case SDLK_F4: battle::debugHitPlayer(); return true;
    default: return false;
    }
}

} // namespace desktop

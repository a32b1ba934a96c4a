// runWindowed() for main: the window host with the game's keys. Until the battle HUD places its
// own buttons, S and D press the shield and support buttons; F2, F3 and F4 are debug keys
// (power level up, max mode on / off, a hit on the aircraft).
#include <cstdio>

#include "battle/HostControls.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {
namespace {

bool gameKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_s: battle::pressShieldButton(); return true;
    case SDLK_d: battle::pressSupportButton(); return true;
    case SDLK_F2: battle::debugPowerUp(); return true;
    case SDLK_F3: battle::debugToggleMaxMode(); return true;
    case SDLK_F4: battle::debugHitPlayer(); return true;
    default: return false;
    }
}

} // namespace

int runWindowed(const Options& options, LoopStats& stats, const std::function<void()>& start) {
    WindowHost host;
    std::string error;
    if (!host.open(options.width, options.height, error)) {
        std::fprintf(stderr, "kestrova: %s\n", error.c_str());
        return 1;
    }
    host.setKeyHandler(gameKey);
    start();
    host.run(options, stats);
    if (!options.screenshot.empty() && !host.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "kestrova: cannot write the screenshot to %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

} // namespace desktop

// runWindowed() for main: the window host with the game's keys (GameKeys.h).
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/GameKeys.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {

int runWindowed(const Options& options, LoopStats& stats, const std::function<void()>& start) {
    // Mesa's software rasterizer starts a thread per core by default. A 405 x 720 frame at 60 Hz
    // is drawn by two in about 5 ms, and each further thread adds its waking and handing over of
    // screen tiles to every frame's CPU (a level-12 battle: 8.5 ms a frame with two, 11 with
    // fifteen). Read when the GL driver starts; a value set by the user stays.
    setenv("LP_NUM_THREADS", "2", 0);
    WindowHost host;
    std::string error;
    if (!host.open(options.width, options.height, error)) {
        std::fprintf(stderr, "kestrova: %s\n", error.c_str());
        return 1;
    }
    host.setKeyHandler([&options](SDL_Keycode code) { return gameKey(code, options.debugKeys); });
    start();
    host.run(options, stats);
    if (!options.screenshot.empty() && !host.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "kestrova: cannot write the screenshot to %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

} // namespace desktop

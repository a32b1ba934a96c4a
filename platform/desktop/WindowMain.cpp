// runWindowed() for main: the window host with the game's keys (GameKeys.h) and fullscreen
// (Fullscreen.h).
#include <cstdio>

#include "platform/desktop/Fullscreen.h"
#include "platform/desktop/GameKeys.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {

// Opens the window and wires its input first, then calls start() so the caller builds the game
// against an existing view, and runs the loop until it ends. If the window cannot open, start() is
// never called and the result is 1.
int runWindowed(const Options& options, LoopStats& stats, const std::function<void()>& start) {
    limitSoftwareRasterizerThreads();
    keepLargeBlocksMapped();
    WindowHost host;
    std::string error;
    if (!host.open(options.width, options.height, error)) {
        std::fprintf(stderr, "kestrova: %s\n", error.c_str());
        return 1;
    }
    host.setKeyHandler([&options](SDL_Keycode code) { return gameKey(code, options.debugKeys); });
    connectFullscreen(host, options.fullscreen);
    start();
    host.run(options, stats);
    disconnectFullscreen();
    // Taken after the loop has ended, while host still exists; a failed write turns the result
    // into 1.
    if (!options.screenshot.empty() && !host.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "kestrova: cannot write the screenshot to %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

} // namespace desktop

// The floor under the window figures of bench/perf-table.sh: the window host opened as the game
// opens it (SDL window, GLES 2.0 context, renderer, audio), drawing an empty scene for 60 frames
// and closing. Run with the swap-time library preloaded, its first swap and its peak resident
// memory are what any window of this kind costs on the machine's GL driver before the game
// draws or loads anything.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/WindowHost.h"

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "EmptyWindow opens a window: run it with a display, e.g. under xvfb-run -a\n");
        return 1;
    }
    desktop::limitSoftwareRasterizerThreads(); // as the game's window does
    desktop::keepLargeBlocksMapped();
    desktop::WindowHost host;
    std::string error;
    if (!host.open(405, 720, error)) {
        std::fprintf(stderr, "EmptyWindow: %s\n", error.c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < 60; ++i) {
        director->step();
        host.drawFrame();
    }
    director->reset();
    return 0;
}

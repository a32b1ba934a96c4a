// The two ways the desktop binary runs the game: in an SDL window, or headless.
#pragma once
#include <functional>

#include "engine/base/Types.h"
#include "platform/desktop/CommandLine.h"

namespace desktop {

// Step statistics the report carries, and in a window what its frames cost the rasterizer.
struct LoopStats {
    long long steps = 0;
    double stepMicrosTotal = 0;
    double stepMicrosMax = 0;
    long long framesDrawn = 0;     // by the window loop (0 headless)
    // Pixels the frames after the first second wrote, in screens (engine/render/Renderer.h): a
    // screen's first frames draw every layer once before any can be kept.
    long long framesFilled = 0;
    double screensFilledTotal = 0;
    double screensFilledMax = 0;
};

// The scene's size in points for a window of `width` x `height` points: the window itself while
// its aspect (width / height) lies between 9:20 and 3:4, the portrait shapes from tall phones to
// small tablets the layout is made for; outside, the largest rectangle of the nearer limit
// that fits, which the window shows letterboxed.
engine::Size portraitSceneSize(int width, int height);

// Runs fixed steps until --frames is reached or the game ends. Returns the exit code.
int runHeadless(const Options& options, LoopStats& stats);
// Opens the window, calls `start` (which starts the game), and plays. Returns the exit code.
int runWindowed(const Options& options, LoopStats& stats, const std::function<void()>& start);

// One timed fixed step of the Director (shared by both loops).
void timedStep(LoopStats& stats);

} // namespace desktop

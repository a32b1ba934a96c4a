// The two ways the desktop binary runs the game: in an SDL window, or headless.
#pragma once
#include <functional>

#include "platform/desktop/CommandLine.h"

namespace desktop {

// Step statistics the report carries.
struct LoopStats {
    long long steps = 0;
    double stepMicrosTotal = 0;
    double stepMicrosMax = 0;
};

// Runs fixed steps until --frames is reached or the game ends. Returns the exit code.
int runHeadless(const Options& options, LoopStats& stats);
// Opens the window, calls `start` (which starts the game), and plays. Returns the exit code.
int runWindowed(const Options& options, LoopStats& stats, const std::function<void()>& start);

// One timed fixed step of the Director (shared by both loops).
void timedStep(LoopStats& stats);

} // namespace desktop

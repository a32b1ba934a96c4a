// Hands work from other threads to the thread that runs the game.
//
// All game code runs under one lock, the game lock: the host takes it (with a GameThreadScope)
// for every frame, input event and lifecycle call. The frame thread is the thread that runs
// the frames. Work handed over with runOnGameThread() runs
//   - at once, on a thread that already holds the game lock or on the frame thread itself;
//   - otherwise at the start of the next frame, on the frame thread, while the caller waits;
//   - while no frames run (before the first one, in the background, or when the frame thread
//     has not started a frame for a while) on the caller's thread, under the game lock, so it
//     still never overlaps game code and never waits for frames that will not come.
// runOnGameThread() returns only once the work has run.
#pragma once
#include <functional>

namespace bridge {

// Holds the game lock for its lifetime (re-entrant on the same thread).
class GameThreadScope {
public:
    GameThreadScope();
    ~GameThreadScope();
    GameThreadScope(const GameThreadScope&) = delete;
    GameThreadScope& operator=(const GameThreadScope&) = delete;
};

// Frame thread, inside a GameThreadScope, at the start of each frame: records the frame thread
// and runs the work handed over since the last frame.
void beginFrame();
// Whether frames are expected (false before the first frame and in the background). The host
// sets it from its lifecycle calls.
void setFramesRunning(bool running);

// Runs `work` on the game thread as described above and returns when it has run.
void runOnGameThread(const std::function<void()>& work);

} // namespace bridge

// The headless loop: the null renderer and null audio, fixed steps paced to 60 Hz unless --fast.
#include <chrono>
#include <thread>

#include "engine/core/Director.h"
#include "platform/desktop/Host.h"

namespace desktop {

void timedStep(LoopStats& stats) {
    auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->step();
    double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++stats.steps;
    stats.stepMicrosTotal += micros;
    if (micros > stats.stepMicrosMax) stats.stepMicrosMax = micros;
}

int runHeadless(const Options& options, LoopStats& stats) {
    engine::Director* director = engine::Director::getInstance();
    using clock = std::chrono::steady_clock;
    const auto stepLength = std::chrono::microseconds(16667);
    auto next = clock::now();
    // The limit is checked before a step, so 0 frames runs none and a negative count leaves only
    // the Director to end the loop.
    while (!director->isEnded() && (options.frames < 0 || stats.steps < options.frames)) {
        timedStep(stats);
        if (!options.fast) {
            // The deadline moves on by a fixed length, not from the current time, so step time
            // does not add up as drift. After a 50 ms step the next sleeps return at once until
            // the schedule is caught up.
            next += stepLength;
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

} // namespace desktop

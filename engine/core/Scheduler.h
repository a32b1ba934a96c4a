// Timers and per-step updates, driven by the Director's fixed 1/60 s step.
//
// Time is counted in steps. An interval of n/60 s fires exactly every n steps (intervals within
// 1e-4 step of a whole number are snapped to it), so there is no floating-point drift.
//
// Order inside one tick (documented so headless runs are reproducible):
//   1. per-step updates, by priority (lower first), then by order of scheduling;
//   2. interval timers, by target in order of the target's first timer, then per target in
//      order of scheduling.
// A timer or update scheduled during a tick is first considered in the next tick. The
// callback's target is retained while the callback runs, so a callback may remove its own node.
// Unscheduling only marks entries; they are freed at the end of the next tick, so removing many
// nodes costs linear time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

constexpr unsigned kRepeatForever = 0xfffffffe;
constexpr double kStepsPerSecond = 60.0;
constexpr float kStepSeconds = 1.0f / 60.0f;

using TimerCallback = std::function<void(float dt)>;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs one fixed step.
    void tick();
    uint64_t stepCount() const { return m_step; }

    // Interval timer under `key` for `target`. interval 0 fires every step. `repeat` is the
    // number of runs after the first (kRepeatForever: until unscheduled). With delay > 0 the
    // first run comes `delay` after scheduling, the next ones every interval; otherwise the
    // first run comes one interval after scheduling. Scheduling an existing key again only
    // changes its interval (the time already elapsed is kept).
    void schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, const std::string& key) const;

    // Per-step update of a target.
    void scheduleUpdate(Ref* target, int priority, TimerCallback callback, bool paused = false);
    void unscheduleUpdate(Ref* target);
    // An idle update is skipped, keeping its place in the order, until it is woken: for a
    // target whose update has nothing to do for a while (a particle system with nothing left).
    void setUpdateIdle(Ref* target, bool idle);

    // Timers and update of the target.
    void unscheduleAllForTarget(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    // A target without timers or update reads as not paused; timers scheduled on it later
    // start paused only when their `paused` argument says so.
    bool isTargetPaused(Ref* target) const;

    size_t timerCount() const;

    // Interval in seconds to whole steps as the scheduler counts them.
    static double secondsToSteps(float seconds);

private:
    struct Timer {
        std::string key;
        TimerCallback callback;
        double intervalSteps = 0;
        double elapsed = 0;
        double delaySteps = 0;
        bool useDelay = false;
        unsigned repeat = kRepeatForever;
        unsigned timesRun = 0;
        uint64_t createdAt = 0;
        bool removed = false;
    };
    struct TimerTarget {
        Ref* target = nullptr;
        std::vector<std::unique_ptr<Timer>> timers;
        bool paused = false;
        bool removed = false;
    };
    struct UpdateEntry {
        Ref* target = nullptr;
        int priority = 0;
        uint64_t order = 0;
        TimerCallback callback;
        bool paused = false;
        bool removed = false;
        bool idle = false;
    };

    void runTimers();
    void runUpdates();
    void compact();
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    TimerTarget* findTarget(Ref* target) const;
    UpdateEntry* findUpdate(Ref* target) const;
    static bool hasLiveTimers(const TimerTarget& entry);

    uint64_t m_step = 0;
    uint64_t m_updateOrder = 0;
    bool m_ticking = false;
    std::vector<std::unique_ptr<TimerTarget>> m_targets;
    std::unordered_map<Ref*, TimerTarget*> m_targetIndex;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates; // sorted by (priority, order)
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates; // scheduled during a tick
    std::unordered_map<Ref*, UpdateEntry*> m_updateIndex; // the one live entry of each target, in either list
};

} // namespace engine

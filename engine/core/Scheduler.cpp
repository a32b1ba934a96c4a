/*
 * Runs per-step updates and interval timers for targets, one fixed step per tick(). Callers
 * register work by target; tick() advances m_step, runs the updates, then the timers, and lets
 * compact() erase what was marked removed and merge the updates scheduled meanwhile. Entries live
 * behind unique_ptr, so the raw pointers in the two index maps survive when the vectors grow or
 * are reordered. Pausing is meant per target, which is why new timer and update entries take over
 * each other's pause state.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"

namespace engine {
namespace {
// Keeps `target` alive for the duration of a callback.
struct RetainGuard {
    Ref* ref;
    explicit RetainGuard(Ref* r) : ref(r) {
        if (ref) ref->retain();
    }
    ~RetainGuard() {
        if (ref) ref->release();
    }
};
// Tolerance in steps for fractional intervals, where rounding can leave elapsed a hair short of
// the due value.
constexpr double kEpsilon = 1e-6;
} // namespace

Scheduler::~Scheduler() = default;

// The float 0.1f times 60 gives about 6.00000009, which snaps to 6. An interval of 0.025 s stays
// at about 1.5 steps, and a negative one becomes 0.
double Scheduler::secondsToSteps(float seconds) {
    double steps = static_cast<double>(seconds) * kStepsPerSecond;
    double whole = std::round(steps);
    if (std::fabs(steps - whole) < 1e-4) steps = whole;
    return steps < 0 ? 0 : steps;
}

bool Scheduler::hasLiveTimers(const TimerTarget& entry) {
    return std::any_of(entry.timers.begin(), entry.timers.end(), [](const auto& t) { return !t->removed; });
}

Scheduler::TimerTarget* Scheduler::findTarget(Ref* target) const {
    auto it = m_targetIndex.find(target);
    return it == m_targetIndex.end() ? nullptr : it->second;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(Ref* target) const {
    auto it = m_updateIndex.find(target);
    return it == m_updateIndex.end() ? nullptr : it->second;
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    TimerTarget* entry = findTarget(target);
    if (!entry) {
        auto owned = std::make_unique<TimerTarget>();
        owned->target = target;
        entry = owned.get();
        m_targets.push_back(std::move(owned));
        m_targetIndex[target] = entry;
    }
    if (!hasLiveTimers(*entry)) {
        // A fresh start: an entry left over from unscheduled timers (it may even have belonged to
        // an earlier object at the same address) keeps no pause state.
        entry->paused = paused;
        // A live update in m_updates overrides the paused argument, so the first timers of a
        // target start in the state its update is in.
        for (const auto& update : m_updates) {
            if (update->target == target && !update->removed) entry->paused = update->paused;
        }
    }
    entry->removed = false;
    // For a live key the new callback, repeat and delay are dropped. A timer marked removed does
    // not match, so its key can be scheduled anew at once.
    for (auto& timer : entry->timers) {
        if (!timer->removed && timer->key == key) {
            timer->intervalSteps = secondsToSteps(interval);
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->intervalSteps = secondsToSteps(interval);
    timer->delaySteps = secondsToSteps(delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    // tick() raises m_step before it runs callbacks, so a timer created by a callback carries the
    // current step and runTimers() skips it until the next one.
    timer->createdAt = m_step;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    TimerTarget* entry = findTarget(target);
    if (!entry) return;
    for (auto& timer : entry->timers) {
        if (!timer->removed && timer->key == key) timer->removed = true;
    }
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
    TimerTarget* entry = findTarget(target);
    if (!entry) return false;
    for (const auto& timer : entry->timers) {
        if (!timer->removed && timer->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, TimerCallback callback, bool paused) {
    if (findUpdate(target)) return; // already scheduled
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = m_updateOrder++;
    entry->callback = std::move(callback);
    TimerTarget* timers = findTarget(target);
    entry->paused = timers && hasLiveTimers(*timers) ? timers->paused : paused;
    m_updateIndex[target] = entry.get();
    if (m_ticking) {
        m_pendingUpdates.push_back(std::move(entry)); // joins after this tick
        return;
    }
    insertUpdate(std::move(entry));
}

// upper_bound puts the entry behind smaller keys: priority 0, order 5 lands after priority 0,
// order 3 and before priority 1, order 1. A pending update keeps the order number it got when it
// was scheduled.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = m_updateIndex.find(target);
    if (it == m_updateIndex.end()) return;
    it->second->removed = true;
    // The index entry goes at once while the marked UpdateEntry waits for compact(), so the target
    // can schedule a new update within the same tick.
    m_updateIndex.erase(it);
}

// The flag lives on the update entry: without an update the call does nothing, and an update
// scheduled anew starts awake.
void Scheduler::setUpdateIdle(Ref* target, bool idle) {
    if (UpdateEntry* update = findUpdate(target)) update->idle = idle;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (TimerTarget* entry = findTarget(target)) {
        for (auto& timer : entry->timers) timer->removed = true;
    }
    unscheduleUpdate(target);
}

// Paused timers gain no elapsed time, so after resumeTarget() they go on from where they stopped.
void Scheduler::pauseTarget(Ref* target) {
    if (TimerTarget* entry = findTarget(target)) entry->paused = true;
    if (UpdateEntry* update = findUpdate(target)) update->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TimerTarget* entry = findTarget(target)) entry->paused = false;
    if (UpdateEntry* update = findUpdate(target)) update->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    TimerTarget* entry = findTarget(target);
    // An entry holding only marked timers is passed over, since its pause flag may be left over
    // from earlier use.
    if (entry && hasLiveTimers(*entry)) return entry->paused;
    const UpdateEntry* update = findUpdate(target);
    return update && update->paused;
}

size_t Scheduler::timerCount() const {
    size_t count = 0;
    for (const auto& entry : m_targets) {
        for (const auto& timer : entry->timers) count += timer->removed ? 0 : 1;
    }
    return count;
}

void Scheduler::tick() {
    ++m_step;
    m_ticking = true;
    runUpdates();
    runTimers();
    m_ticking = false;
    compact();
}

void Scheduler::runUpdates() {
    // Entries are only marked while the tick runs and freed in compact(), so calling through
    // them is safe even when a callback unschedules itself.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        // The vector keeps its size during this loop, because scheduleUpdate() sends new entries
        // to m_pendingUpdates while m_ticking is set.
        UpdateEntry* update = m_updates[i].get();
        if (update->removed || update->paused || update->idle) continue;
        RetainGuard guard(update->target);
        update->callback(kStepSeconds);
    }
}

void Scheduler::runTimers() {
    size_t targetCount = m_targets.size(); // targets added during the tick wait for the next
    for (size_t t = 0; t < targetCount; ++t) {
        TimerTarget* entry = m_targets[t].get();
        if (entry->paused || entry->removed) continue;
        RetainGuard guard(entry->target);
        size_t timerCount = entry->timers.size();
        for (size_t i = 0; i < timerCount; ++i) {
            // A raw pointer, because a callback that appends a timer may reallocate the vector
            // while the Timer itself stays put.
            Timer* timer = entry->timers[i].get();
            if (timer->removed || timer->createdAt == m_step) continue;
            if (entry->paused) break; // a callback paused its own target
            timer->elapsed += 1.0;
            bool fire = false;
            // The delay replaces the interval for the first run only: a delay of 0.5 s with an
            // interval of 0.1 s fires at 30 steps, then at 36 and 42.
            if (timer->useDelay) {
                if (timer->elapsed + kEpsilon >= timer->delaySteps) {
                    fire = true;
                    timer->elapsed -= timer->delaySteps;
                    timer->useDelay = false;
                }
            } else if (timer->elapsed + kEpsilon >= timer->intervalSteps) {
                // The remainder is carried over so that fractional intervals keep their average
                // rate: 2.5 steps fires at step 3 with 0.5 left, then at steps 5, 8 and 10.
                fire = true;
                // Intervals shorter than a step fire once per step and carry nothing over.
                timer->elapsed = timer->intervalSteps < 1.0 ? 0 : timer->elapsed - timer->intervalSteps;
            }
            if (!fire) continue;
            ++timer->timesRun;
            // With repeat 2 the third run makes timesRun 3 and ends the timer. It is marked before
            // the callback, so a callback that schedules the same key gets a new timer.
            if (timer->repeat != kRepeatForever && timer->timesRun > timer->repeat) timer->removed = true;
            // The time since the last run: the interval, or the first delay.
            float dt = static_cast<float>(std::max(timer->intervalSteps, 1.0) / kStepsPerSecond);
            timer->callback(dt); // may unschedule or reschedule itself: entries are only marked
        }
    }
}

void Scheduler::compact() {
    for (auto& entry : m_targets) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        if (timers.empty()) entry->removed = true;
    }
    // The partition is stable because the order of m_targets is the order in which targets fire.
    auto firstRemoved = std::stable_partition(m_targets.begin(), m_targets.end(),
                                              [](const auto& e) { return !e->removed; });
    for (auto it = firstRemoved; it != m_targets.end(); ++it) m_targetIndex.erase((*it)->target);
    m_targets.erase(firstRemoved, m_targets.end());
    std::erase_if(m_updates, [](const auto& u) { return u->removed; });
    std::vector<std::unique_ptr<UpdateEntry>> pending;
    pending.swap(m_pendingUpdates);
    // Updates unscheduled in the same tick that scheduled them carry the mark and are dropped here
    // without ever running.
    for (auto& entry : pending) {
        if (!entry->removed) insertUpdate(std::move(entry));
    }
}

} // namespace engine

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
constexpr double kEpsilon = 1e-6;
} // namespace

Scheduler::~Scheduler() = default;

double Scheduler::secondsToSteps(float seconds) {
    double steps = static_cast<double>(seconds) * kStepsPerSecond;
    double whole = std::round(steps);
    if (std::fabs(steps - whole) < 1e-4) steps = whole;
    return steps < 0 ? 0 : steps;
}

Scheduler::TimerTarget* Scheduler::findTarget(Ref* target) const {
    auto it = m_targetIndex.find(target);
    return it == m_targetIndex.end() ? nullptr : it->second;
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    TimerTarget* entry = findTarget(target);
    if (!entry) {
        auto owned = std::make_unique<TimerTarget>();
        owned->target = target;
        auto pausedIt = m_pausedWithoutEntries.find(target);
        owned->paused = pausedIt != m_pausedWithoutEntries.end() ? pausedIt->second : paused;
        entry = owned.get();
        m_targets.push_back(std::move(owned));
        m_targetIndex[target] = entry;
    }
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
    timer->createdAt = m_step;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    TimerTarget* entry = findTarget(target);
    if (!entry) return;
    for (auto& timer : entry->timers) {
        if (!timer->removed && timer->key == key) timer->removed = true;
    }
    if (!m_ticking) compact();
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
    for (auto& update : m_updates) {
        if (!update.removed && update.target == target) return; // already scheduled
    }
    UpdateEntry entry;
    entry.target = target;
    entry.priority = priority;
    entry.order = m_updateOrder++;
    entry.createdAt = m_step;
    entry.callback = std::move(callback);
    auto pausedIt = m_pausedWithoutEntries.find(target);
    TimerTarget* timers = findTarget(target);
    entry.paused = timers ? timers->paused
                          : (pausedIt != m_pausedWithoutEntries.end() ? pausedIt->second : paused);
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry, [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& update : m_updates) {
        if (update.target == target) update.removed = true;
    }
    if (!m_ticking) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (TimerTarget* entry = findTarget(target)) {
        for (auto& timer : entry->timers) timer->removed = true;
    }
    for (auto& update : m_updates) {
        if (update.target == target) update.removed = true;
    }
    m_pausedWithoutEntries.erase(target);
    if (!m_ticking) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    bool found = false;
    if (TimerTarget* entry = findTarget(target)) {
        entry->paused = true;
        found = true;
    }
    for (auto& update : m_updates) {
        if (update.target == target) {
            update.paused = true;
            found = true;
        }
    }
    if (!found) m_pausedWithoutEntries[target] = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TimerTarget* entry = findTarget(target)) entry->paused = false;
    for (auto& update : m_updates) {
        if (update.target == target) update.paused = false;
    }
    m_pausedWithoutEntries.erase(target);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    if (TimerTarget* entry = findTarget(target)) return entry->paused;
    for (const auto& update : m_updates) {
        if (update.target == target && !update.removed) return update.paused;
    }
    auto it = m_pausedWithoutEntries.find(target);
    return it != m_pausedWithoutEntries.end() && it->second;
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
    // Index loop: callbacks may append entries (they wait for the next tick).
    size_t count = m_updates.size();
    for (size_t i = 0; i < count && i < m_updates.size(); ++i) {
        if (m_updates[i].removed || m_updates[i].paused || m_updates[i].createdAt == m_step) continue;
        RetainGuard guard(m_updates[i].target);
        TimerCallback callback = m_updates[i].callback; // the entry may move if the vector grows
        callback(kStepSeconds);
    }
}

void Scheduler::runTimers() {
    size_t targetCount = m_targets.size();
    for (size_t t = 0; t < targetCount; ++t) {
        TimerTarget* entry = m_targets[t].get();
        if (entry->paused || entry->removed) continue;
        RetainGuard guard(entry->target);
        size_t timerCount = entry->timers.size();
        for (size_t i = 0; i < timerCount; ++i) {
            Timer* timer = entry->timers[i].get();
            if (timer->removed || timer->createdAt == m_step) continue;
            if (entry->paused) break; // a callback paused its own target
            timer->elapsed += 1.0;
            bool fire = false;
            float dt = 0;
            if (timer->useDelay) {
                if (timer->elapsed + kEpsilon >= timer->delaySteps) {
                    fire = true;
                    dt = static_cast<float>(timer->elapsed / kStepsPerSecond);
                    timer->elapsed -= timer->delaySteps;
                    timer->useDelay = false;
                }
            } else if (timer->elapsed + kEpsilon >= timer->intervalSteps) {
                fire = true;
                dt = static_cast<float>(timer->elapsed / kStepsPerSecond);
                // Intervals shorter than a step fire once per step and carry nothing over.
                timer->elapsed = timer->intervalSteps < 1.0 ? 0 : timer->elapsed - timer->intervalSteps;
            }
            if (!fire) continue;
            ++timer->timesRun;
            bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
            if (last) timer->removed = true;
            TimerCallback callback = timer->callback; // the callback may unschedule itself
            callback(dt);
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
    auto firstRemoved = std::stable_partition(m_targets.begin(), m_targets.end(),
                                              [](const auto& e) { return !e->removed; });
    for (auto it = firstRemoved; it != m_targets.end(); ++it) {
        // A target whose timers are all gone keeps its pause state for timers scheduled later.
        if ((*it)->paused) m_pausedWithoutEntries[(*it)->target] = true;
        m_targetIndex.erase((*it)->target);
    }
    m_targets.erase(firstRemoved, m_targets.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& u) { return u.removed; }),
                    m_updates.end());
}

} // namespace engine

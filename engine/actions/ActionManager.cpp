#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Node* target : m_targets) {
        if (target) wake(target); // an action may outlive the manager
    }
    for (Action* action : m_removedWhileTicking) action->release();
    for (Node* target : m_targets) {
        if (!target) continue;
        for (Action*& action : target->m_actions) {
            if (action) action->release();
            action = nullptr;
        }
        target->m_actions.clear();
        target->m_inActionManager = false;
        target->m_actionHoles = false;
        target->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (!target->m_inActionManager) {
        target->m_inActionManager = true;
        target->m_actionsPaused = target->m_actionsPaused || paused;
        target->retain();
        target->m_actionSlot = m_targets.size();
        m_targets.push_back(target);
        m_asleepUntil.push_back(0);
    } else {
        wake(target);
    }
    action->retain();
    if (m_ticking) {
        action->m_kind |= Action::kWaiting;
        m_addedWhileTicking.push_back(action);
    }
    target->m_actions.push_back(action);
    action->startWithTarget(target);
}

// A sleeping node is woken before any of its slots is cleared.
void ActionManager::clearSlot(Node* target, Action*& slot) {
    Action* action = slot;
    slot = nullptr;
    if (!target->m_actionHoles) {
        target->m_actionHoles = true;
        m_targetsWithHoles.push_back(target);
    }
    action->stop();
    if (m_ticking) {
        m_removedWhileTicking.push_back(action); // it may be the action running right now
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Node* target = action->getTarget();
    wake(target);
    for (Action*& slot : target->m_actions) {
        if (slot == action) {
            clearSlot(target, slot);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    wake(target);
    for (Action*& slot : target->m_actions) {
        if (slot && slot->getTag() == tag) {
            clearSlot(target, slot);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    wake(target);
    auto& actions = target->m_actions;
    for (size_t i = 0, count = actions.size(); i < count && i < actions.size(); ++i) {
        if (actions[i]) clearSlot(target, actions[i]);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (Action* action : target->m_actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    if (!target) return 0;
    return static_cast<size_t>(std::count_if(target->m_actions.begin(), target->m_actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    wake(target);
    target->m_actionsPaused = true;
}
void ActionManager::resumeTarget(Node* target) {
    if (target) target->m_actionsPaused = false; // a paused node is awake
}
bool ActionManager::isTargetPaused(const Node* target) const { return target && target->m_actionsPaused; }

inline void ActionManager::trySleep(size_t slot, RepeatForever* repeat, uint64_t tick) {
    if (!repeat->m_target) return;
    // The additions the quiet path of tick() would do, in the same order, until the step in
    // which the action has more to do (capped: it wakes then and sleeps again).
    const ActionInterval* inner = repeat->m_inner;
    const double quietUntil = inner->m_quietUntil;
    const double duration = inner->m_duration;
    const double step = m_sleepStep;
    double elapsed = inner->m_elapsed;
    // Below `sure` every step is quiet (the margin is far above the rounding of durations under
    // 10^6 s), so only the last steps need the full test.
    constexpr uint64_t kMostSteps = 600;
    const double sure = duration < 1e6 ? std::min(std::min(quietUntil, duration - 4 * ActionInterval::kDoneEpsilon),
                                                  elapsed + (kMostSteps - 2) * step)
                                       : -1;
    uint64_t quietSteps = 0;
    for (double next = elapsed + step; next < sure; next = elapsed + step) {
        elapsed = next;
        ++quietSteps;
    }
    for (; quietSteps < kMostSteps; ++quietSteps) {
        const double next = elapsed + step;
        if (!(next < quietUntil && next + ActionInterval::kDoneEpsilon < duration)) break;
        elapsed = next;
    }
    if (quietSteps == 0) return;
    m_asleepUntil[slot] = tick + quietSteps + 1;
    repeat->m_sleepManager = this;
    repeat->m_sleptAfter = tick;
    repeat->m_wakeElapsed = elapsed;
    repeat->m_inner->m_asleep = true;
}

inline void ActionManager::setAwake(size_t slot, RepeatForever* repeat) {
    m_asleepUntil[slot] = 0;
    repeat->m_sleepManager = nullptr;
    repeat->m_inner->m_asleep = false;
}

// Steps the action in slot `i` of the node's list (not a move, a quiet step of an interval or a
// repeat). False when it paused its node.
bool ActionManager::stepAction(Node* target, size_t i, float dt) {
    ActionSlots& actions = target->m_actions;
    Action* action = actions[i];
    bool done;
    if (action->m_kind == Action::kInterval) {
        auto* interval = static_cast<ActionInterval*>(action);
        interval->step(dt);
        done = interval->isDone();
    } else {
        action->step(dt);
        done = action->isDone();
    }
    // The action may have been stopped (its slot cleared) while it ran.
    if (done && actions[i] == action) clearSlot(target, actions[i]);
    return !target->m_actionsPaused;
}

void ActionManager::tick(float dt) {
    const double stepSeconds = dt; // converted once: the same sum as adding the float
    if (stepSeconds != m_sleepStep) {
        // The sleepers' additions were of the old length: they take the steps they slept through.
        for (size_t t = 0; t < m_targets.size(); ++t) {
            if (m_targets[t]) wake(m_targets[t]);
        }
        m_sleepStep = stepSeconds;
    }
    ++m_tick;
    m_ticking = true;
    // Listed nodes are retained by the list until compact(), so an action may remove its own
    // node; actions removed meanwhile wait in m_removedWhileTicking.
    m_tickEnd = m_targets.size(); // targets added during the tick wait for the next
    // The entry, the tick and the end are read back from the manager after each entry: fewer
    // values are kept across its actions.
    for (size_t t = 0; t < m_tickEnd; t = m_tickPosition + 1) {
        if (uint64_t wakeTick = m_asleepUntil[t]) {
            if (wakeTick > m_tick) {
                // Sleepers and dropped entries are passed over; the entry at m_tickEnd is awake
                // (it is new, or the one past the end).
                const uint64_t tick = m_tick;
                const uint64_t* const asleepUntil = m_asleepUntil.data();
                const uint64_t* entry = asleepUntil + t + 1;
                while (*entry > tick) ++entry;
                t = static_cast<size_t>(entry - asleepUntil);
                if (t >= m_tickEnd) break;
                wakeTick = *entry;
            }
            if (wakeTick) {
                // It wakes with the elapsed time its additions ahead came to.
                auto* repeat = static_cast<RepeatForever*>(m_targets[t]->m_actions[0]);
                repeat->m_inner->m_elapsed = repeat->m_wakeElapsed;
                setAwake(t, repeat);
            }
        }
        Node* target = m_targets[t];
        m_tickPosition = t;
        if (target->m_actionsPaused) {
            // Only this list holds a node that was let go off stage (removed without clean-up, or
            // under a parent that went): nothing can add it again, so it goes with its actions.
            if (target->getReferenceCount() == 1 && target->m_hadParent) removeAllActionsFromTarget(target);
            continue;
        }
        // The list may grow while an action runs (never shrink: slots are only cleared).
        ActionSlots& actions = target->m_actions;
        const size_t actionCount = actions.size();
        for (size_t i = 0; i < actionCount; ++i) {
            Action* action = actions[i];
            if (!action) continue;
            const uint8_t kind = action->m_kind;
            if (kind == Action::kMove) {
                // What step() and isDone() do, with the move's update() inline (it cannot stop
                // or pause anything).
                auto* move = static_cast<MoveBy*>(action);
                move->m_elapsed += stepSeconds;
                const bool done = move->isDone();
                if (!(move->m_elapsed < move->m_quietUntil)) move->MoveBy::update(move->progress(done));
                if (done) clearSlot(target, actions[i]);
            } else if (kind == Action::kInterval &&
                       static_cast<ActionInterval*>(action)->m_elapsed + stepSeconds <
                           static_cast<ActionInterval*>(action)->m_quietUntil) {
                // A quiet step (a fade whose byte stays): nothing runs.
                auto* interval = static_cast<ActionInterval*>(action);
                interval->m_elapsed += stepSeconds;
                if (interval->isDone()) clearSlot(target, actions[i]);
            } else if (kind == Action::kRepeatInterval) {
                // Most steps of a repeated animation only add to its elapsed time: what
                // RepeatForever::step() would do then, without the calls.
                ActionInterval* inner = static_cast<RepeatForever*>(action)->m_inner;
                const double elapsed = inner->m_elapsed + stepSeconds;
                if (action->m_target && elapsed < inner->m_quietUntil &&
                    elapsed + ActionInterval::kDoneEpsilon < inner->m_duration) {
                    inner->m_elapsed = elapsed;
                    continue; // nothing else ran
                }
                // What RepeatForever::step() does (it is awake); never done.
                auto* repeat = static_cast<RepeatForever*>(action);
                if (repeat->m_target) {
                    inner->step(dt);
                    if (repeat->m_target && inner->isDone()) repeat->restartInner();
                    // Alone on its node, it may sleep until it has more to do.
                    if (actions.size() == 1 && actions[0] == action && !target->m_actionsPaused)
                        trySleep(t, repeat, m_tick);
                }
                if (target->m_actionsPaused) break; // as below
            } else if (!(kind & Action::kWaiting) && !stepAction(target, i, dt)) {
                break; // it paused its own node: the node's other actions wait for the resume
            }
        }
    }
    m_ticking = false;
    for (Action* action : m_addedWhileTicking) action->m_kind &= ~Action::kWaiting; // listed or removed: alive
    m_addedWhileTicking.clear();
    std::vector<Action*> removed;
    removed.swap(m_removedWhileTicking);
    for (Action* action : removed) action->release();
    removed.clear();
    if (m_removedWhileTicking.empty()) m_removedWhileTicking.swap(removed); // keeps the buffer
    compact();
}

void ActionManager::wake(Node* target) {
    if (!target->m_inActionManager || !m_asleepUntil[target->m_actionSlot]) return;
    // While a tick runs, the entries up to the one being ticked have slept through its step.
    const uint64_t through = m_ticking && target->m_actionSlot > m_tickPosition ? m_tick - 1 : m_tick;
    auto* repeat = static_cast<RepeatForever*>(target->m_actions[0]);
    ActionInterval* inner = repeat->m_inner;
    double elapsed = inner->m_elapsed;
    for (uint64_t t = repeat->m_sleptAfter; t < through; ++t) elapsed += m_sleepStep;
    inner->m_elapsed = elapsed;
    setAwake(target->m_actionSlot, repeat);
}

void ActionManager::wakeTarget(Node* target) {
    static_cast<RepeatForever*>(target->m_actions[0])->m_sleepManager->wake(target);
}

void ActionManager::compact() {
    if (m_targetsWithHoles.empty()) return;
    std::vector<Node*> holes;
    holes.swap(m_targetsWithHoles); // releasing a node below may clear slots of others: next tick
    std::vector<Node*> dropped;
    dropped.swap(m_droppedBuffer); // the buffer of the last compaction: no allocation
    for (Node* target : holes) {
        target->m_actionHoles = false;
        auto& actions = target->m_actions;
        actions.eraseNulls();
        if (actions.empty()) {
            target->m_inActionManager = false;
            m_targets[target->m_actionSlot] = nullptr;
            m_asleepUntil[target->m_actionSlot] = kDropped;
            dropped.push_back(target);
        }
    }
    m_droppedTargets += dropped.size();
    // Released in list order, as they were listed.
    std::sort(dropped.begin(), dropped.end(),
              [](const Node* a, const Node* b) { return a->m_actionSlot < b->m_actionSlot; });
    if (m_droppedTargets > 16 && m_droppedTargets * 4 > m_targets.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < m_targets.size(); ++i) {
            if (!m_targets[i]) continue;
            m_targets[kept] = m_targets[i];
            m_asleepUntil[kept] = m_asleepUntil[i]; // sleepers keep their wake tick
            m_targets[kept]->m_actionSlot = kept;
            ++kept;
        }
        m_targets.resize(kept);
        m_asleepUntil.resize(kept + 1);
        m_asleepUntil[kept] = 0;
        m_droppedTargets = 0;
    }
    holes.clear();
    if (m_targetsWithHoles.empty()) m_targetsWithHoles.swap(holes); // keeps the buffer
    // Released last: a node freed here runs its destructor, which calls back into the manager.
    for (Node* target : dropped) target->release();
    dropped.clear();
    if (m_droppedBuffer.empty()) m_droppedBuffer.swap(dropped); // keeps the buffer
}

size_t ActionManager::runningActionCount() const {
    size_t count = 0;
    for (const Node* target : m_targets) count += numberOfRunningActionsInTarget(target);
    return count;
}

} // namespace engine

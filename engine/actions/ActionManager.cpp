#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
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
    }
    action->retain();
    action->m_addedAtTick = m_tick;
    target->m_actions.push_back(action);
    action->startWithTarget(target);
}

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
    for (Action*& slot : target->m_actions) {
        if (slot == action) {
            clearSlot(target, slot);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Action*& slot : target->m_actions) {
        if (slot && slot->getTag() == tag) {
            clearSlot(target, slot);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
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
    if (target) target->m_actionsPaused = true;
}
void ActionManager::resumeTarget(Node* target) {
    if (target) target->m_actionsPaused = false;
}
bool ActionManager::isTargetPaused(const Node* target) const { return target && target->m_actionsPaused; }

void ActionManager::tick(float dt) {
    const uint64_t tick = ++m_tick;
    m_ticking = true;
    // Listed nodes are retained by the list until compact(), so an action may remove its own
    // node; actions removed meanwhile wait in m_removedWhileTicking.
    const size_t targetCount = m_targets.size(); // targets added during the tick wait for the next
    const double stepSeconds = dt; // converted once: the same sum as adding the float
    for (size_t t = 0; t < targetCount; ++t) {
        Node* target = m_targets[t];
        if (!target) continue;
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
            if (!action || action->m_addedAtTick == tick) continue;
            if (action->m_kind == Action::Kind::RepeatInterval) {
                // Most steps of a repeated animation only add to its elapsed time: what
                // RepeatForever::step() would do then, without the calls.
                ActionInterval* inner = static_cast<RepeatForever*>(action)->m_inner;
                const double elapsed = inner->m_elapsed + stepSeconds;
                if (action->m_target && elapsed < inner->m_quietUntil &&
                    elapsed + ActionInterval::kDoneEpsilon < inner->m_duration) {
                    inner->m_elapsed = elapsed;
                    continue; // nothing else ran
                }
                static_cast<RepeatForever*>(action)->step(dt); // never done
            } else {
                bool done;
                if (action->m_kind == Action::Kind::Interval) {
                    auto* interval = static_cast<ActionInterval*>(action);
                    interval->step(dt);
                    done = interval->isDone();
                } else {
                    action->step(dt);
                    done = action->isDone();
                }
                // The action may have been stopped (its slot cleared) while it ran.
                if (done && actions[i] == action) clearSlot(target, actions[i]);
            }
            // It may have paused its own node: the node's other actions wait for the resume.
            if (target->m_actionsPaused) break;
        }
    }
    m_ticking = false;
    std::vector<Action*> removed;
    removed.swap(m_removedWhileTicking);
    for (Action* action : removed) action->release();
    removed.clear();
    if (m_removedWhileTicking.empty()) m_removedWhileTicking.swap(removed); // keeps the buffer
    compact();
}

void ActionManager::compact() {
    if (m_targetsWithHoles.empty()) return;
    std::vector<Node*> holes;
    holes.swap(m_targetsWithHoles); // releasing a node below may clear slots of others: next tick
    std::vector<Node*> dropped;
    for (Node* target : holes) {
        target->m_actionHoles = false;
        auto& actions = target->m_actions;
        actions.eraseNulls();
        if (actions.empty()) {
            target->m_inActionManager = false;
            m_targets[target->m_actionSlot] = nullptr;
            dropped.push_back(target);
        }
    }
    m_droppedTargets += dropped.size();
    // Released in list order, as they were listed.
    std::sort(dropped.begin(), dropped.end(),
              [](const Node* a, const Node* b) { return a->m_actionSlot < b->m_actionSlot; });
    if (m_droppedTargets > 16 && m_droppedTargets * 4 > m_targets.size()) {
        m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), nullptr), m_targets.end());
        for (size_t i = 0; i < m_targets.size(); ++i) m_targets[i]->m_actionSlot = i;
        m_droppedTargets = 0;
    }
    holes.clear();
    if (m_targetsWithHoles.empty()) m_targetsWithHoles.swap(holes); // keeps the buffer
    // Released last: a node freed here runs its destructor, which calls back into the manager.
    for (Node* target : dropped) target->release();
}

size_t ActionManager::runningActionCount() const {
    size_t count = 0;
    for (const Node* target : m_targets) count += numberOfRunningActionsInTarget(target);
    return count;
}

} // namespace engine

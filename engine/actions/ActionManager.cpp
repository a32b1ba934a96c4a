#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Node* target : m_targets) {
        for (Action*& action : target->m_actions) {
            if (action) action->release();
            action = nullptr;
        }
        target->m_actions.clear();
        target->m_inActionManager = false;
        target->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (!target->m_inActionManager) {
        target->m_inActionManager = true;
        target->m_actionsPaused = target->m_actionsPaused || paused;
        target->retain();
        m_targets.push_back(target);
    }
    action->retain();
    action->m_addedAtTick = m_tick;
    target->m_actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Node* target = action->getTarget();
    for (Action*& slot : target->m_actions) {
        if (slot == action) {
            slot = nullptr;
            action->stop();
            action->release();
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Action*& slot : target->m_actions) {
        if (slot && slot->getTag() == tag) {
            Action* action = slot;
            slot = nullptr;
            action->stop();
            action->release();
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    for (Action*& slot : target->m_actions) {
        if (!slot) continue;
        Action* action = slot;
        slot = nullptr;
        action->stop();
        action->release();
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
    ++m_tick;
    size_t targetCount = m_targets.size(); // targets added during the tick wait for the next
    for (size_t t = 0; t < targetCount; ++t) {
        Node* target = m_targets[t];
        if (target->m_actionsPaused) continue;
        target->retain(); // an action may remove its own node
        size_t actionCount = target->m_actions.size();
        for (size_t i = 0; i < actionCount && i < target->m_actions.size(); ++i) {
            Action* action = target->m_actions[i];
            if (!action || action->m_addedAtTick == m_tick) continue;
            if (target->m_actionsPaused) break;
            action->retain();
            action->step(dt);
            // The action may have been stopped (its slot cleared) while it ran.
            if (i < target->m_actions.size() && target->m_actions[i] == action && action->isDone()) {
                target->m_actions[i] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
        target->release();
    }
    compact();
}

void ActionManager::compact() {
    size_t kept = 0;
    std::vector<Node*> released;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Node* target = m_targets[i];
        auto& actions = target->m_actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            target->m_inActionManager = false;
            released.push_back(target);
        } else {
            m_targets[kept++] = target;
        }
    }
    m_targets.resize(kept);
    // Released last: a node freed here runs its destructor, which calls back into the manager.
    for (Node* target : released) target->release();
}

size_t ActionManager::runningActionCount() const {
    size_t count = 0;
    for (const Node* target : m_targets) count += numberOfRunningActionsInTarget(target);
    return count;
}

} // namespace engine

// Runs the actions of every node, once per fixed step, before the scheduler's timers.
// Nodes are processed in the order they first got an action; each node's actions in the order
// they were run. An action run during this phase is first stepped in the next step.
//
// Removing an action only clears its slot; at the end of each tick the nodes that lost an
// action since the last tick (and only those) are compacted, and a node left without actions is
// dropped from the list then. So a node whose last action was removed between ticks stays alive
// until the end of the next tick. An action removed while the tick runs is released at its end,
// so an action may stop itself, or its own node's actions, from inside its step.
//
// The list retains its nodes, so a node removed without clean-up keeps its (paused) actions for
// when it is added again, and a node that was never added waits for its entry. A node that had a
// parent and that nothing but the list holds any more is let go at the next tick: its actions
// are stopped and it is freed at the end of that tick. (Whoever means to add a removed node again
// later keeps a reference to it; re-parenting within one step needs none.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void tick(float dt);
    size_t runningActionCount() const;

private:
    // Clears a slot: stops the action and releases it (at the end of the tick while one runs).
    void clearSlot(Node* target, Action*& slot);
    void compact();

    uint64_t m_tick = 0;
    bool m_ticking = false;
    std::vector<Node*> m_targets;       // retained while listed; nullptr where a node was dropped
    size_t m_droppedTargets = 0;        // nullptr entries in m_targets
    std::vector<Node*> m_targetsWithHoles; // nodes with cleared slots since the last compaction
    std::vector<Action*> m_removedWhileTicking; // released at the end of the tick
};

} // namespace engine

// Runs the actions of every node, once per fixed step, before the scheduler's timers.
// Nodes are processed in the order they first got an action; each node's actions in the order
// they were run. An action run during this phase is first stepped in the next step.
// Removing actions only clears their slots; the lists are compacted at the end of each tick
// (so removing many nodes costs linear time), which keeps a node whose last action was
// removed between ticks alive until the end of the next tick.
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
    void compact();
    uint64_t m_tick = 0;
    std::vector<Node*> m_targets; // retained while listed
};

} // namespace engine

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
//
// A node whose only action is a repeated interval (a looping frame animation) sleeps through
// the steps in which that action would only add the step to its elapsed time: when it is put to
// sleep, the manager does those additions ahead, in the same order, and keeps the elapsed time
// the action must have just before the step it wakes in; a sleeping entry is skipped without
// touching the node. Whatever could observe or change a sleeping action (the node paused or
// resumed, an action added to it or removed, the action stopped, restarted, stepped or its
// elapsed time read, a step of another length, the manager going) first brings it up to date
// with the additions it slept through.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;
class RepeatForever;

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

    // Brings a sleeping node's action up to date and wakes it; nothing when it is awake.
    void wake(Node* target);
    // The same for the node of an action that sleeps inside a repeat.
    static void wakeTarget(Node* target);

private:
    // Clears a slot: stops the action and releases it (at the end of the tick while one runs).
    void clearSlot(Node* target, Action*& slot);
    void compact();
    // Puts entry `slot`, just ticked, to sleep when its only action, `repeat`, allows.
    void trySleep(size_t slot, RepeatForever* repeat, uint64_t tick);
    void setAwake(size_t slot, RepeatForever* repeat);
    bool stepAction(Node* target, size_t i, float dt);

    uint64_t m_tick = 0;
    bool m_ticking = false;
    std::vector<Node*> m_targets;       // retained while listed; nullptr where a node was dropped
    // Beside m_targets, and one more entry, always 0: 0 while the entry is awake, else the tick
    // it wakes in; kDropped where the node was dropped.
    std::vector<uint64_t> m_asleepUntil = std::vector<uint64_t>(1, 0);
    static constexpr uint64_t kDropped = UINT64_MAX;
    double m_sleepStep = 0;   // the step length the sleepers' additions were done with
    size_t m_tickPosition = 0; // while ticking: the entry last ticked
    size_t m_tickEnd = 0;      // while ticking: the entries listed when it began
    size_t m_droppedTargets = 0;        // nullptr entries in m_targets
    std::vector<Node*> m_targetsWithHoles; // nodes with cleared slots since the last compaction
    std::vector<Node*> m_droppedBuffer;    // compact()'s list of dropped nodes, kept empty between calls
    std::vector<Action*> m_removedWhileTicking; // released at the end of the tick
    std::vector<Action*> m_addedWhileTicking;   // not stepped in that tick
};

} // namespace engine

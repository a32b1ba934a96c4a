// Actions change a node over time. An action is started on its target when runAction() is
// called (a move-to fixes its path from where the node is then) and is stepped once per fixed
// step from the next step on, so a 1 s action on a node finishes on the 60th step after it was run.
// An action is never freed while it steps: the manager releases the actions removed during its
// tick at the end of it, and composites keep their children for as long as they live.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target) { m_target = target; }
    // Called once when the action ends or is stopped.
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) { (void)dt; }
    // Applies progress t in [0, 1] (eases may pass values outside it).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }

    // An action of up to one cache line gets a line of its own, beside the other actions, so a
    // step touches one line and the steps of many go through memory in order.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    // Laid out so that an interval with two vectors of its own fills one 64-byte cache line.
    int m_tag = -1;
    Node* m_target = nullptr;

    // What the manager may call directly instead of through step() and isDone(): an
    // ActionInterval (whose step() and isDone() are final), a MoveBy or MoveTo (whose update()
    // is final too), or a RepeatForever of an interval. The manager adds kWaiting while the
    // action waits for its first step: one run during the manager's tick is first stepped in
    // the next.
    enum Kind : uint8_t { kPlain, kInterval, kMove, kRepeatInterval, kWaiting = 0x80 };
    uint8_t m_kind = kPlain;

private:
    friend class ActionManager;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // Whether update() does nothing (a delay): a sequence need not step it.
    bool updatesNothing() const { return m_updatesNothing; }
    // Made a part of a sequence, spawn, repeat or ease, which call its update() and not step().
    void becomePart() { m_part = true; }

protected:
    bool m_asleep = false; // an interval inside a sleeping repeat (see ActionManager::tick)
    bool m_updatesNothing : 1 = false;
    bool m_part : 1 = false;
    float m_duration = 0;
};

// Progress comes from elapsed time: update(elapsed / duration), clamped to 1.
// (final and inline: composites step their inner actions directly)
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const final { return m_elapsed + kDoneEpsilon >= m_duration; }
    void step(float dt) final {
        m_elapsed += dt;
        if (m_elapsed < m_quietUntil) return; // update() would change nothing yet
        update(progress(isDone()));
    }
    // The progress update() gets at the elapsed time, `done` being isDone(): 1 once done.
    float progress(bool done) const {
        if (done) return 1.0f;
        return m_duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, m_elapsed / m_duration));
    }
    double getElapsed() const {
        if (m_asleep) wakeUp();
        return m_elapsed;
    }
    // The next step calls update(), whatever m_quietUntil said.
    void endQuiet() {
        if (m_asleep) wakeUp();
        m_quietUntil = 0;
    }
    // What stop() and then startWithTarget(target) do, as a repeat does between two runs; an
    // action may do it more cheaply.
    virtual void restart(Node* target) {
        stop();
        startWithTarget(target);
    }

protected:
    friend class ActionManager;
    explicit ActionInterval(float duration);
    static constexpr double kDoneEpsilon = 1e-6; // seconds; absorbs float steps of 1/60 s
    void wakeUp() const; // brings the elapsed time of a sleeping repeat's action up to date
    double m_elapsed = 0;
    // An update() may set this: stepping to an elapsed time below it would change nothing, so
    // step() skips update() until then. A lower bound; reset to 0 when the action starts.
    double m_quietUntil = 0;
};

// Happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    bool m_done = false;
};

} // namespace engine

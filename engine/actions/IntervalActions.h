// Actions with a duration: moves, bezier, scale, rotate, fade, tint, blink, delay and the
// composites (sequence, spawn, repeat, repeat forever).
//
// Moves add up: every move-by, move-to and bezier adds its own displacement of this step to the
// node's current position, so several moves running at once on one node sum their paths.
// A move-to fixes its displacement (target − position) when it starts.
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager;

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    // Inline: the action manager steps moves without a call.
    void update(float t) final {
        if (!m_target) return;
        Vec2 now = m_delta * t;
        m_target->setPosition(m_target->getPosition() + (now - m_applied));
        m_applied = now;
    }
    MoveBy* reverse() const;
    explicit MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) { m_kind = kMove; }

protected:
    Vec2 m_delta;
    Vec2 m_applied; // displacement added so far
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    explicit MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), m_end(position) {}

private:
    Vec2 m_end;
};

// Cubic bezier from the start position through two control points to an end point, all
// relative to the start.
struct BezierConfig {
    Vec2 controlPoint1, controlPoint2, endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    explicit BezierBy(float duration, const BezierConfig& c) : ActionInterval(duration), m_config(c) {}

protected:
    BezierConfig m_config;
    Vec2 m_applied;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}

protected:
    float m_startX = 1, m_startY = 1, m_endX, m_endY, m_deltaX = 0, m_deltaY = 0;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    ScaleBy* reverse() const;
    using ScaleTo::ScaleTo;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* reverse() const;
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_angle(degrees) {}

protected:
    float m_angle, m_start = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}

private:
    float m_end, m_start = 0, m_delta = 0;
};

// Opacity from the current value to a target.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    ~FadeTo() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

protected:
    void endQuietOnTarget();
    uint8_t m_from = 255, m_to;
};

// Opacity 0 -> 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Opacity 255 -> 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo(float duration, Color3B to) : ActionInterval(duration), m_to(to) {}

private:
    Color3B m_from, m_to;
};

// Adds signed deltas to the colour the node has when it starts.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* reverse() const;
    TintBy(float duration, int dr, int dg, int db) : ActionInterval(duration), m_dr(dr), m_dg(dg), m_db(db) {}

private:
    int m_dr, m_dg, m_db;
    int m_fromR = 255, m_fromG = 255, m_fromB = 255;
};

// Toggles visibility `times` times; the original visibility comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink(float duration, unsigned times) : ActionInterval(duration), m_times(times) {}

private:
    unsigned m_times;
    bool m_originalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) { m_updatesNothing = true; }
};

// Runs its actions one after another; each starts (and captures its start state) when reached.
// Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A> static Sequence* create(A*... actions) { return create({static_cast<FiniteTimeAction*>(actions)...}); }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    explicit Sequence(std::vector<FiniteTimeAction*> actions);

private:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<double> m_starts;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A> static Spawn* create(A*... actions) { return create({static_cast<FiniteTimeAction*>(actions)...}); }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    explicit Spawn(std::vector<FiniteTimeAction*> actions);

private:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<bool> m_finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    FiniteTimeAction* m_inner; // retained
    unsigned m_times;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

// Restarts its action every time it ends, carrying the overshoot; never done.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    explicit RepeatForever(ActionInterval* action);

private:
    friend class ActionManager;
    void restartInner(); // once m_inner is done
    ActionInterval* m_inner; // retained
    // While the manager lets it sleep (see ActionManager::tick): the manager, the tick after
    // which m_inner's elapsed time was last brought up to date, and the elapsed time it has
    // just before the step it wakes in.
    ActionManager* m_sleepManager = nullptr;
    uint64_t m_sleptAfter = 0;
    double m_wakeElapsed = 0;
};

} // namespace engine

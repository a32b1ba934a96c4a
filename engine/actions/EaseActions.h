// Eases: wrap an interval action and reshape its progress curve.
#pragma once
#include "engine/actions/IntervalActions.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { m_inner->update(ease(t)); }
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    ActionInterval* m_inner; // retained
};

// An ease shaped by a rate.
class RateEase : public ActionEase {
protected:
    RateEase(ActionInterval* a, float rate) : ActionEase(a), m_rate(rate) {}
    float m_rate;
};

// t^rate
class EaseIn : public RateEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn(ActionInterval* a, float rate) : RateEase(a, rate) {}
};

// t^(1/rate)
class EaseOut : public RateEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut(ActionInterval* a, float rate) : RateEase(a, rate) {}
};

// In for the first half, out for the second.
class EaseInOut : public RateEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut(ActionInterval* a, float rate) : RateEase(a, rate) {}
};

// -(cos(pi t) - 1) / 2
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    explicit EaseSineInOut(ActionInterval* a) : ActionEase(a) {}
};

// Overshoots the end a little, then settles on it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    explicit EaseBackOut(ActionInterval* a) : ActionEase(a) {}
};

} // namespace engine

/*
 * Wraps an interval action in one of equal duration and bends the progress it receives. Start and
 * stop are passed on to the inner action, and each update hands it the eased value in place of the
 * linear one.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), m_inner(inner) {
    m_inner->retain();
    m_inner->becomePart();
}
ActionEase::~ActionEase() { m_inner->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

template <class T, class... A> static T* makeEase(ActionInterval* action, A... args) {
    // A null action yields null here, because the constructor reads the inner duration at once.
    return action ? makeAutoreleased<T>(action, args...) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* a, float rate) { return makeEase<EaseIn>(a, rate); }
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

EaseOut* EaseOut::create(ActionInterval* a, float rate) { return makeEase<EaseOut>(a, rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1 / m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* a, float rate) { return makeEase<EaseInOut>(a, rate); }
float EaseInOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* a) { return makeEase<EaseSineInOut>(a); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(3.14159265f * t) - 1); }

EaseBackOut* EaseBackOut::create(ActionInterval* a) { return makeEase<EaseBackOut>(a); }
float EaseBackOut::ease(float t) const {
    constexpr float overshoot = 1.70158f;
    // Shifted to run from -1 to 0, so the result is 0 at the start and 1 at the end. Halfway it is
    // already about 1.088, so the inner action must accept progress above 1.
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

} // namespace engine

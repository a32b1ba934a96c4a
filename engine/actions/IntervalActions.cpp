/*
 * Turns progress from 0 to 1 into changes of a node's position, scale, rotation, opacity, colour
 * or visibility, and combines such actions into larger ones. Starting an action captures the node
 * state it works from, so a start must come before the updates of each run. Sequence, Spawn and
 * Repeat drive their children themselves: start, update with a local progress, a last update at
 * exactly 1, then stop. A child's update may run a call-back that stops the whole composite, which
 * is why they hold a reference to themselves and test m_target again afterwards. FadeTo and
 * Sequence also set m_quietUntil, the elapsed time up to which their updates would change nothing.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Slack for rounding: seconds in Sequence, a fraction of a child's progress in Spawn, a fraction
// of one run in Repeat.
constexpr double kEpsilon = 1e-6;
constexpr double kNever = 1e300;

// Drops null entries but takes no references. The Sequence and Spawn constructors do the
// retaining, and they dereference every entry, so no null may get through.
template <class T> std::vector<T*> retainAll(std::initializer_list<T*> list) {
    std::vector<T*> out;
    out.reserve(list.size()); // one allocation: a sequence is made for most shots
    for (T* a : list) {
        if (a) out.push_back(a);
    }
    return out;
}

// Clamping comes before the cast because converting an out-of-range float to a byte is undefined.
// The cast cuts the fraction off (254.9 gives 254), and FadeTo::update() relies on that to work
// out when the byte next changes.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// Cubic Bernstein form: t = 0 gives a and t = 1 gives d. BezierBy passes 0 for a, so its result is
// an offset from the start position.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

// Clearing m_applied lets the same action run again, as under Repeat. With the old value left in,
// the first update would take the previous run's displacement back off the node.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_applied = Vec2();
}

MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

MoveTo* MoveTo::create(float duration, Vec2 position) { return makeAutoreleased<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out afresh at each start, since m_end is absolute: from x = 10 to 50 the displacement
    // is 40. If another move adds 5 meanwhile, the node ends at 55.
    m_delta = m_end - target->getPosition();
}

// --- BezierBy ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return makeAutoreleased<BezierBy>(duration, config);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_applied = Vec2();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    Vec2 now(bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
             bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    // Adds only the change since the last update: if the curve offset goes from 30 to 36, the node
    // moves by 6.
    m_target->setPosition(m_target->getPosition() + (now - m_applied));
    m_applied = now;
}

// --- Scale ---

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAutoreleased<ScaleTo>(duration, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

// Writes absolute values from the captured start, so two scale actions running at once on a node
// overwrite each other instead of adding up as moves do.
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(m_startX + m_deltaX * t);
    m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return makeAutoreleased<ScaleBy>(duration, fx, fy); }

// Here m_endX and m_endY are factors, so ScaleTo's start, which takes them as final scales, is
// bypassed. A start scale of 2 with factor 3 gives a delta of 4, and the inherited update() ends
// at 6.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// A factor of 0 has no inverse; its reverse gets factor 0 too, which avoids dividing by zero.
ScaleBy* ScaleBy::reverse() const {
    return create(m_duration, m_endX != 0 ? 1 / m_endX : 0, m_endY != 0 ? 1 / m_endY : 0);
}

// --- Rotate ---

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_angle * t);
}

RotateBy* RotateBy::reverse() const { return create(m_duration, -m_angle); }

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The shorter way round.
    m_start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns on to 370. The
    // start lies strictly between -360 and 360, so a single correction is enough for an end angle
    // within -180 to 180.
    m_delta = m_end - m_start;
    if (m_delta > 180) m_delta -= 360;
    if (m_delta < -180) m_delta += 360;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

// --- Fade ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

// A fade can be freed without stop(), and the node must not keep pointing at it.
FadeTo::~FadeTo() { endQuietOnTarget(); }

void FadeTo::update(float t) {
    if (!m_target) return;
    const uint8_t shown = clampByte(m_from + (m_to - m_from) * t);
    m_target->setOpacity(shown); // ends the quiet steps of any fade on it, this one's too
    if (m_part) return;          // never stepped: it has no steps to skip
    if (shown == m_to) {
        m_quietUntil = kNever; // the opacity only moves towards m_to
    } else if (m_duration * 30 > std::abs(m_to - m_from)) { // at 60 steps a second, some change nothing
        // The byte changes when the exact opacity reaches the next whole value. The float sums
        // above are within 3e-5 of the exact opacity (the progress rounds to float within 6e-8,
        // which is 1.5e-5 of the opacity at most, and the product and the sum each round by
        // less than 7.7e-6), so the bound is where the exact opacity is 1e-4 short of that
        // value; and the end's epsilon may come earlier still.
        const double before = m_to < m_from ? shown + 1e-4 : shown + 1 - 1e-4;
        // For a fade from 0 to 255 over 10 seconds showing 10, before is 10.9999, progress about
        // 0.04314 and the quiet time ends near 0.4314 s. Fading down, the byte changes just below
        // the shown value, hence the other form of before.
        const double progress = (before - m_from) / (m_to - m_from);
        m_quietUntil = std::min(progress * m_duration, m_duration - 1e-5);
    } else {
        // The opacity changes by at least half a level per step here, so there is little to skip.
        // A full 0 to 255 fade takes this path when it lasts 8.5 seconds or less.
        return;
    }
    // Has to follow setOpacity(), which would clear the mark again.
    m_target->m_quietFade = this;
}

void FadeTo::stop() {
    endQuietOnTarget();
    ActionInterval::stop();
}

// The comparison keeps one fade from clearing the mark of another fade on the same node.
void FadeTo::endQuietOnTarget() {
    if (m_target && m_target->m_quietFade == this) m_target->m_quietFade = nullptr;
}

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }
// The base start stores the node's current opacity in m_from, so 0 must be written after it. The
// fade therefore begins at 0 whatever the node showed.
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 0;
}

FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }
void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 255;
}

// --- Tint ---

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return makeAutoreleased<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

// The channel differences are computed as int and may be negative: from 200 to 50, half-way gives
// 125.
void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor({clampByte(m_from.r + (m_to.r - m_from.r) * t), clampByte(m_from.g + (m_to.g - m_from.g) * t),
                        clampByte(m_from.b + (m_to.b - m_from.b) * t)});
}

TintBy* TintBy::create(float duration, int dr, int dg, int db) { return makeAutoreleased<TintBy>(duration, dr, dg, db); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Color3B c = target->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

// Sums may leave the byte range and are pinned: 200 with a delta of 100 ends at 255.
void TintBy::update(float t) {
    if (!m_target) return;
    m_target->setColor({clampByte(m_fromR + m_dr * t), clampByte(m_fromG + m_dg * t), clampByte(m_fromB + m_db * t)});
}

// Negated deltas do not undo a pinned channel: 200 + 100 stops at 255, and the reverse then ends
// at 155.
TintBy* TintBy::reverse() const { return create(m_duration, -m_dr, -m_dg, -m_db); }

// --- Blink ---

Blink* Blink::create(float duration, unsigned times) { return makeAutoreleased<Blink>(duration, times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target || m_times == 0) return;
    // Handled apart because t = 1 would otherwise fall on the hidden start of a slice.
    if (t >= 1) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With 2 times, the node is
    // hidden up to 0.25, shown up to 0.5, and so on.
    float slice = 1.0f / static_cast<float>(m_times);
    float m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2);
}

// Stopping midway could leave the node hidden, so the captured visibility is put back while
// m_target is still set.
void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(retainAll(actions));
}

// The duration is known only after the sum, so the base gets 0 first. Children lasting 1, 0 and 2
// seconds get the starts 0, 1 and 1, and the total is 3.
Sequence::Sequence(std::vector<FiniteTimeAction*> actions) : ActionInterval(0), m_actions(std::move(actions)) {
    double start = 0;
    m_starts.reserve(m_actions.size());
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        a->becomePart();
        m_starts.push_back(start);
        start += a->getDuration();
    }
    m_duration = static_cast<float>(start);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    if (!m_target) return;
    // At the end, now is put a second past the total, so rounding cannot leave a last child
    // unfinished.
    double now = t >= 1 ? m_duration + 1.0 : static_cast<double>(t) * m_duration;
    RefPtr<Sequence> keepAlive(this); // a call-back inside may stop this sequence
    // One step may finish several children. With children of 1, 0 and 2 seconds and t = 0.5, now
    // is 1.5: the first ends, the instant one runs, and the third starts at local progress 0.25.
    // Each child is stopped before the next starts, so the next captures the state left behind.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        double start = m_starts[m_current];
        double duration = action->getDuration();
        if (now + kEpsilon < start) break;
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (!m_target) return; // stopped by the child
        double local = duration <= 0 ? 1.0 : (now - start) / duration;
        // Dividing kEpsilon by the duration turns seconds into progress; a 2-second child counts
        // as done from 1.999999 s. The max() guards the division, which is evaluated for instant
        // children too.
        if (local + kEpsilon / std::max(duration, 1e-9) >= 1.0 || duration <= 0) {
            action->update(1.0f);
            // If the child stopped this sequence, stop() has already stopped that child and
            // cleared m_currentStarted, so nothing may be advanced here.
            if (!m_target) return;
            action->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        action->update(static_cast<float>(local));
        // A delay changes nothing until it ends: the steps before then need no update().
        if (action->updatesNothing() && duration > 0)
            m_quietUntil = std::min((start + duration - kEpsilon) * (1 - 1e-5), m_duration - 1e-5);
        break;
    }
}

// Only a child in mid-run needs stopping, as update() has stopped the finished ones. Clearing the
// flag keeps a second stop() from reaching it again.
void Sequence::stop() {
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Spawn>(retainAll(actions));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions) : ActionInterval(0), m_actions(std::move(actions)) {
    float longest = 0;
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        a->becomePart();
        longest = std::max(longest, a->getDuration());
    }
    m_duration = longest;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    // All children start before any is updated, so each captures the node as it was before the
    // spawn changed it.
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::update(float t) {
    if (!m_target) return;
    RefPtr<Spawn> keepAlive(this);
    double now = static_cast<double>(t) * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        double d = m_actions[i]->getDuration();
        // Children shorter than the spawn end early: with 1 and 4 second children and t = 0.5, now
        // is 2, so the first is finished and the second is at 0.5.
        double local = (d <= 0 || t >= 1) ? 1.0 : std::min(1.0, now / d);
        if (local + kEpsilon >= 1.0) {
            m_actions[i]->update(1.0f);
            if (!m_target) return;
            m_actions[i]->stop();
            m_finished[i] = true;
        } else {
            m_actions[i]->update(static_cast<float>(local));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // The size test covers a stop() before the first start, when m_finished is still empty.
        // Marking all as finished afterwards makes a repeated stop() skip the children.
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return makeAutoreleased<Repeat>(action, times);
}

// The initialiser reads the action's duration, so it must not be null; create() checks that first.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {
    m_inner->retain();
    m_inner->becomePart();
}

Repeat::~Repeat() { m_inner->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::update(float t) {
    if (!m_target || m_times == 0) return;
    RefPtr<Repeat> keepAlive(this);
    double d = m_inner->getDuration();
    // How many runs are complete by now, and how far the current one is.
    double runs = (t >= 1 || d <= 0) ? m_times : static_cast<double>(t) * m_times;
    // Catches up on every run that ended since the last update. With 3 times and t going from 0.1
    // to 0.9, runs is 2.7: two runs are completed here and the third is set to 0.7 below.
    while (m_completed < m_times && runs + kEpsilon >= m_completed + 1) {
        if (!m_innerRunning) m_inner->startWithTarget(m_target);
        if (!m_target) return;
        m_inner->update(1.0f);
        if (!m_target) return;
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
    if (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        m_inner->update(static_cast<float>(runs - m_completed));
    }
}

void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return makeAutoreleased<RepeatForever>(action);
}

// The inner action is not made a part as in Repeat: it is driven through step() and keeps its own
// elapsed time.
RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) {
    m_inner->retain();
    m_kind = kRepeatInterval;
}
RepeatForever::~RepeatForever() { m_inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    if (m_sleepManager) m_sleepManager->wake(m_target); // stepped from outside the manager
    m_inner->step(dt);
    // The inner step may have stopped this action, and then there is no target to restart on.
    if (m_target && m_inner->isDone()) restartInner();
}

void RepeatForever::restartInner() {
    // Read before the restart, which begins a new run. A 1-second action that reached 1.25 passes
    // 0.25 on to the next run; without this, each loop would lose its excess and drift.
    double overshoot = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->restart(m_target);
    // A zero-length inner action would spin forever inside one step: it restarts next step.
    if (m_inner->getDuration() > 0 && overshoot > 1e-6) m_inner->step(static_cast<float>(overshoot));
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

} // namespace engine

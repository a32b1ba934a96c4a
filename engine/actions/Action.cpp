#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kDoneEpsilon = 1e-6; // seconds; absorbs float steps of 1/60 s
}

ActionInterval::ActionInterval(float duration) { m_duration = std::max(duration, 0.0f); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

bool ActionInterval::isDone() const { return m_elapsed + kDoneEpsilon >= m_duration; }

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = m_duration <= 0 ? 1.0f
                              : static_cast<float>(std::min(1.0, m_elapsed / m_duration));
    if (m_elapsed + kDoneEpsilon >= m_duration) t = 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (m_done) return;
    m_done = true;
    update(1);
}

} // namespace engine

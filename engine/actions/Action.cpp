#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"

namespace engine {
ActionInterval::ActionInterval(float duration) {
    m_duration = std::max(duration, 0.0f);
    m_kind = Kind::Interval;
}

void ActionInterval::wakeUp() const { ActionManager::wakeTarget(m_target); }

void ActionInterval::startWithTarget(Node* target) {
    if (m_asleep) wakeUp();
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_quietUntil = 0;
}

void ActionInterval::stop() {
    if (m_asleep) wakeUp();
    Action::stop();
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

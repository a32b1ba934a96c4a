#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/assets/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {
constexpr double kNever = 1e300;
}

Animate* Animate::create(Animation* animation) { return animation ? makeAutoreleased<Animate>(animation) : nullptr; }

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), m_animation(animation) {
    m_animation->retain();
}

Animate::~Animate() {
    if (m_origFrame) m_origFrame->release();
    m_animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    if (m_origFrame) {
        m_origFrame->release();
        m_origFrame = nullptr;
    }
    m_sprite = target ? target->asSprite() : nullptr;
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        m_origFrame = m_sprite->displayFrame();
        if (m_origFrame) m_origFrame->retain();
    }
    update(0); // the first frame shows from the start, so every frame lasts exactly its delay
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) {
        m_quietUntil = kNever;
        return;
    }
    int count = static_cast<int>(frames.size());
    int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    if (index == m_lastIndex) return;
    m_lastIndex = index;
    if (frames[index]) m_sprite->setDisplayFrame(frames[index]); // an empty slot keeps the current frame
    // The frame index only grows with time: the next one is due at (index + 1) / count of the
    // duration, which the float rounding above and the end's epsilon may bring a little earlier.
    m_quietUntil = index + 1 >= count ? kNever
                                      : std::min((index + 1) * static_cast<double>(m_duration) / count * (1 - 1e-5),
                                                 m_duration - 1e-5);
}

void Animate::restart(Node* target) {
    const auto& frames = m_animation->getFrames();
    // Straight back to the first frame: stop() would show the earlier frame again, which
    // startWithTarget() would keep to come back to, and the first frame would replace it.
    if (target != m_target || !m_sprite || frames.empty() || !frames[0]) {
        ActionInterval::restart(target);
        return;
    }
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    update(0);
}

void Animate::stop() {
    if (m_sprite && m_origFrame) m_sprite->setDisplayFrame(m_origFrame);
    m_sprite = nullptr;
    if (m_origFrame) {
        m_origFrame->release();
        m_origFrame = nullptr;
    }
    ActionInterval::stop();
}

} // namespace engine

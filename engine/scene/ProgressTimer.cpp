#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return sprite ? createNode<ProgressTimer>(sprite) : nullptr; }

ProgressTimer::ProgressTimer(Sprite* sprite) : m_sprite(sprite) {
    m_sprite->retain();
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

ProgressTimer::~ProgressTimer() { m_sprite->release(); }

bool ProgressTimer::init() {
    setContentSize(m_sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percent) { m_percentage = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressTimer::barVisibleFraction() const {
    float alpha = m_percentage / 100.0f;
    Vec2 mid(std::clamp(m_midpoint.x, 0.0f, 1.0f), std::clamp(m_midpoint.y, 0.0f, 1.0f));
    // Along an axis that changes, the shown part grows from the midpoint to the whole;
    // along one that does not, all of it shows.
    float w = 1.0f + (alpha - 1.0f) * m_barChangeRate.x;
    float h = 1.0f + (alpha - 1.0f) * m_barChangeRate.y;
    w = std::clamp(w, 0.0f, 1.0f);
    h = std::clamp(h, 0.0f, 1.0f);
    float x = mid.x * (1 - w);
    float y = mid.y * (1 - h);
    if (m_reverse) {
        x = 1 - x - w;
        y = 1 - y - h;
    }
    return Rect(x, y, w, h);
}

} // namespace engine

#include "battle/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "app/Flashes.h"

namespace battle {

namespace {
// Two unrelated wobbles on the two axes (cycles per second), so the jolt is not a line.
constexpr float kWobbleX = 23.0f, kWobbleY = 17.0f;
constexpr float kTwoPi = 6.2831853f;
} // namespace

void ScreenShake::start(float seconds, float amplitude) {
    if (app::fewerFlashes()) return;
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0f)));
    // A weaker jolt does not cut a stronger one short.
    if (isActive() && m_amplitude * static_cast<float>(m_stepsLeft) / static_cast<float>(m_steps) > amplitude)
        return;
    m_steps = m_stepsLeft = steps;
    m_amplitude = amplitude;
}

void ScreenShake::step() {
    if (m_stepsLeft > 0) --m_stepsLeft;
}

engine::Vec2 ScreenShake::offset() const {
    if (m_stepsLeft <= 0) return {};
    const float left = static_cast<float>(m_stepsLeft) / static_cast<float>(m_steps); // 1 down to 0
    const float t = static_cast<float>(m_steps - m_stepsLeft) / 60.0f;
    const float a = m_amplitude * left * left; // dies away quickly, as a blast's jolt does
    return {a * std::sin(kTwoPi * kWobbleX * t + 0.5f), a * std::cos(kTwoPi * kWobbleY * t)};
}

} // namespace battle

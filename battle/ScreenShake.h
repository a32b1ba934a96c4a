// The battlefield's screen shake: a short, decaying jolt of the drawn battlefield (never of the
// HUD, the bars or the full-screen overlays) on a boss's explosion and on the loss of the
// player's aircraft. It is a drawing offset only: positions, hit tests and the node tree stay
// as they are. Each step advances it by one frame; the wobble is a fixed pattern of the frame
// count (no random draw), so a run shakes the same way every time. With "fewer flashes, no
// shake" (app::fewerFlashes) nothing starts.
#pragma once
#include "engine/base/Types.h"

namespace battle {

class ScreenShake {
public:
    // Starts (or restarts, when stronger than what is left) a shake of `seconds` whose offset
    // begins at `amplitude` points and dies away to nothing.
    void start(float seconds, float amplitude);
    // One fixed step of 1/60 s.
    void step();
    // The offset to draw the battlefield with this frame; (0, 0) when no shake runs.
    engine::Vec2 offset() const;
    bool isActive() const { return m_stepsLeft > 0; }
    void stop() { m_stepsLeft = 0; }

private:
    int m_steps = 0;        // length of the running shake, in steps
    int m_stepsLeft = 0;    // steps of it still to come; 0 when none runs
    float m_amplitude = 0;  // points at its start
};

} // namespace battle

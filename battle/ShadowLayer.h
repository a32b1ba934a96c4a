// The shadows the aircraft cast on the ground: one node just above the background that, when
// drawn, repeats the frame each aircraft shows, darkened and translucent, smaller and moved down
// and to the right as from a light above the upper left. It has no children and no actions and
// changes nothing: the aircraft move, their shadows follow at drawing time.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace battle {

class ShadowLayer : public engine::Node {
public:
    // Fills `out` with the sprites that cast a shadow now (nullptr entries are skipped).
    using Casters = std::function<void(std::vector<engine::Sprite*>& out)>;

    static ShadowLayer* create(Casters casters);
    explicit ShadowLayer(Casters casters) : m_casters(std::move(casters)) {}

    // Draws the shadows of the casters that are shown (every ancestor up to this node's parent
    // visible), each with the caster's own frame, flips and turn.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world, uint8_t displayedOpacity) override;

    static constexpr float kOffsetX = 26, kOffsetY = -40; // design units, down and to the right
    static constexpr float kScale = 0.82f;                // of the caster, about its centre
    static constexpr uint8_t kAlpha = 92;                 // of 255, times the caster's opacity

private:
    Casters m_casters;
    std::vector<engine::Sprite*> m_found; // reused every frame
};

} // namespace battle

/*
 * Draws a black, translucent copy of each caster's quad, placed in the space of this layer's
 * parent, the ground. Each draw clears the list and asks the callback for the casters again, so
 * pointers left from an earlier frame are not used.
 */
#include "battle/ShadowLayer.h"

#include "battle/BattleEnv.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace battle {
namespace {

constexpr AffineTransform translation(Vec2 v) { return {1, 0, 0, 1, v.x, v.y}; }
constexpr AffineTransform scaling(float k) { return {k, 0, 0, k, 0, 0}; }

} // namespace

ShadowLayer* ShadowLayer::create(Casters casters) {
    return createNode<ShadowLayer>(std::move(casters));
}

void ShadowLayer::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    Node* ground = getParent();
    if (!ground || !m_casters || displayedOpacity == 0) return;
    // `world` includes this node's own transform; the inverse takes it off, leaving the parent's.
    const AffineTransform groundWorld = world * nodeToParentTransform().inverse();
    const Vec2 offset(kOffsetX * winSize.width / 520, kOffsetY * winSize.height / 800);
    m_found.clear();
    m_casters(m_found);
    for (Sprite* caster : m_found) {
        if (!caster || !caster->getTexture()) continue;
        // The caster's place in the ground's space, if it is shown there.
        AffineTransform toGround;
        const Node* node = caster;
        // A hidden node or a missing ground ancestor ends the climb early, so the check below
        // skips that caster.
        for (; node && node != ground && node->isVisible(); node = node->getParent())
            toGround = node->nodeToParentTransform() * toGround;
        if (node != ground) continue;
        const Size size = caster->getContentSize();
        const Vec2 centre = toGround.apply(Vec2(size.width * 0.5f, size.height * 0.5f));
        // Applied right to left: into ground space, centre to the origin, shrink, then out to the
        // shifted centre. The offset comes after the caster's turn, so shadows fall the same way
        // whatever its heading.
        const AffineTransform shadow =
            groundWorld * translation(centre + offset) * scaling(kScale) * translation(Vec2() - centre) * toGround;
        // At caster opacity 128 and full layer opacity this gives 92 * 128 / 255 = 46.
        const uint8_t alpha = static_cast<uint8_t>(kAlpha * caster->getOpacity() / 255 * displayedOpacity / 255);
        if (alpha == 0) continue;
        Vertex quad[4];
        caster->buildQuad(shadow, 255, quad);
        for (Vertex& v : quad) {
            // Black stays zero when premultiplied, so only alpha varies.
            v.r = v.g = v.b = 0;
            v.a = alpha;
        }
        renderer.drawQuad(caster->getTexture(), blend::premultiplied, quad);
    }
}

} // namespace battle

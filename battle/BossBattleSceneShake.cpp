// The battle layer's drawing under a screen shake: the battlefield (enemies, the aircraft,
// projectiles, explosions, items) is drawn moved by the shake's offset; the ground and its
// side decorations, the HUD from z 49 up, the boss and max-mode bars, the warning sign and the
// full-screen overlays keep their places, so nothing that is read moves and no edge shows.
#include <algorithm>

#include "battle/BossBattleScene.h"

using namespace engine;

namespace {
constexpr int kHudZ = 49; // the HUD menu and everything drawn above it
} // namespace

bool BossBattleScene::shakesWithBattlefield(const Node* child) const {
    if (child->getZOrder() >= kHudZ) return false;
    for (const Node* still : {static_cast<const Node*>(m_pWarningSprite), static_cast<const Node*>(m_pBossHPFrame),
                              static_cast<const Node*>(m_pBossHPFrame2), static_cast<const Node*>(m_pBestStateFrame),
                              static_cast<const Node*>(m_pBlackAlpha), static_cast<const Node*>(m_pRedFlash),
                              static_cast<const Node*>(m_pGameOverRed), static_cast<const Node*>(m_pBlackFlash)}) {
        if (child == still) return false;
    }
    for (const NodeList* ground : {&m_arrBackground, &m_arrDecoLeft, &m_arrDecoRight}) {
        if (std::any_of(ground->begin(), ground->end(), [child](const RefPtr<Node>& n) { return n.get() == child; }))
            return false;
    }
    return true;
}

void BossBattleScene::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    const Vec2 offset = m_bPaused ? Vec2() : m_shake.offset();
    if (offset.x == 0 && offset.y == 0) {
        Layer::visit(renderer, parentWorld, parentOpacity);
        return;
    }
    if (!isVisible()) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    AffineTransform shaken = world;
    shaken.tx += world.a * offset.x + world.c * offset.y;
    shaken.ty += world.b * offset.x + world.d * offset.y;
    const uint8_t shown = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    const uint8_t forChildren = m_cascadeOpacity ? shown : parentOpacity;
    sortChildrenIfNeeded();
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    auto visitChild = [&](Node* child) {
        child->visit(renderer, shakesWithBattlefield(child) ? shaken : world, forChildren);
    };
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visitChild(children[i]);
    draw(renderer, world, shown);
    for (; i < children.size(); ++i) visitChild(children[i]);
}

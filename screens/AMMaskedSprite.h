// A window that shows its children only through the transparent part of a mask picture. The
// children are drawn, each frame, into an off-screen texture of the mask's size; then the mask
// is drawn over them into the alpha channel alone with (zero, one minus source alpha), which
// leaves the texture transparent wherever the mask is opaque; the texture is shown with
// (source alpha, one minus source alpha), so the screen keeps its own pixels there. Nothing
// of the children is ever drawn outside the mask's window, whatever they are or where.
//
// The node's content size is the mask's bounding box and its anchor the centre, so
// setPosition() places the window's centre, and a child's position in the node is where it
// shows on screen (hit tests through convertToNodeSpace hold).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

class AMMaskedSprite : public engine::Node {
public:
    // A window over the mask (kept, with its scale); nullptr without a mask.
    static AMMaskedSprite* initWithMaskSpite(engine::Sprite* mask);
    using engine::Node::init;
    bool init(engine::Sprite* mask);

    // The mask's alpha at this screen point: 255 (nothing of the list shows) outside the mask's
    // bounding box; inside it, the picture's, or 0 when the picture could not be read.
    uint8_t maskAlphaAt(engine::Vec2 worldPoint) const;
    // Whether the window shows its list at this screen point (the mask less than half opaque).
    bool showsListAt(engine::Vec2 worldPoint) const { return maskAlphaAt(worldPoint) < 128; }
    // Whether the point is inside the window's rectangle (the mask's bounding box).
    bool containsPoint(engine::Vec2 worldPoint) const;

    engine::Sprite* mask() const { return m_pMask.get(); }
    engine::RenderTexture* renderTexture() const { return m_pTexture.get(); }

    // Draws the children into the texture through the mask, then the texture.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld,
               uint8_t parentOpacity) override;

private:
    engine::RefPtr<engine::Sprite> m_pMask;           // not a child: drawn only into the texture
    engine::RefPtr<engine::RenderTexture> m_pTexture; // not a child: drawn by visit()
    // The mask picture's alpha, rows from the top (empty when it cannot be read: the whole box shows).
    std::vector<uint8_t> m_maskAlpha;
    int m_maskAlphaWidth = 0, m_maskAlphaHeight = 0;
};

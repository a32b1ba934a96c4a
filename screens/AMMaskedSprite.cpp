/*
 * Renders the children into an off-screen texture, cuts the mask out of its alpha and draws the
 * result with the node's own transform and opacity. init() prepares what visit() needs and also
 * copies the mask's alpha to memory, where maskAlphaAt() reads it for hit tests. Drawing and hit
 * tests share one space, with the texture's and the mask box's lower-left corner at the window's
 * origin.
 */
#include "screens/AMMaskedSprite.h"

#include <algorithm>

#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
// Scales what is already there by one minus the mask's alpha and adds nothing of the mask: over a
// stored alpha of 200, mask alpha 255 leaves 0 and mask alpha 0 leaves 200.
constexpr BlendFunc kMaskBlend{blend::zero, blend::oneMinusSrcAlpha};
constexpr BlendFunc kWindowBlend{blend::srcAlpha, blend::oneMinusSrcAlpha};
constexpr AffineTransform kIdentity{};
} // namespace

AMMaskedSprite* AMMaskedSprite::initWithMaskSpite(Sprite* mask) {
    auto* window = createNode<AMMaskedSprite>();
    if (!window || !window->init(mask)) return nullptr;
    return window;
}

bool AMMaskedSprite::init(Sprite* mask) {
    if (!mask) return false;
    m_pMask = mask;
    mask->setBlendFunc(kMaskBlend);
    const Size size = mask->boundingBox().size;
    mask->setPosition(size.width * 0.5f, size.height * 0.5f); // its lower-left corner at the origin
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    m_pTexture = RenderTexture::create(size);
    if (!m_pTexture) return false;
    m_pTexture->getSprite()->setBlendFunc(kWindowBlend);

    // The mask's alpha, kept for hit tests (the renderer may drop the decoded pixels later).
    if (Texture2D* texture = mask->getTexture()) {
        const Rect rect = mask->getTextureRectInPixels();
        const std::span<const uint8_t> rgba = texture->pixels();
        const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
        const int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
        // The copy below indexes without checks, so the rectangle must be upright and lie wholly
        // inside the texture. Otherwise init() still succeeds and the copy stays empty.
        if (!rgba.empty() && !mask->isTextureRectRotated() && w > 0 && h > 0 && x0 >= 0 && y0 >= 0 &&
            x0 + w <= texture->getPixelsWide() && y0 + h <= texture->getPixelsHigh()) {
            m_maskAlpha.resize(static_cast<size_t>(w) * h);
            // Four bytes a pixel, alpha last: in a texture 8 pixels wide with the rectangle at (2,
            // 1), the first alpha is byte (1 * 8 + 2) * 4 + 3 = 43.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    m_maskAlpha[static_cast<size_t>(y) * w + x] =
                        rgba[(static_cast<size_t>(y0 + y) * texture->getPixelsWide() + (x0 + x)) * 4 + 3];
            m_maskAlphaWidth = w;
            m_maskAlphaHeight = h;
        }
    }
    return true;
}

bool AMMaskedSprite::containsPoint(Vec2 worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0 && p.y >= 0 && p.x < m_contentSize.width && p.y < m_contentSize.height;
}

uint8_t AMMaskedSprite::maskAlphaAt(Vec2 worldPoint) const {
    if (!containsPoint(worldPoint)) return 255;
    if (m_maskAlpha.empty()) return 0;
    // The window's space is the mask's parent space.
    const Vec2 p = m_pMask->convertToNodeSpace(convertToNodeSpace(worldPoint));
    const Size content = m_pMask->getContentSize();
    if (!(content.width > 0) || !(content.height > 0)) return 0;
    const int x = std::clamp(static_cast<int>(p.x / content.width * static_cast<float>(m_maskAlphaWidth)), 0,
                             m_maskAlphaWidth - 1);
    // Node space runs upwards and the rows downwards, hence 1 - y: height 75 of 100 with 200 rows
    // is row 50. Height 0 gives 200, which the clamp brings back to 199.
    const int y =
        std::clamp(static_cast<int>((1 - p.y / content.height) * static_cast<float>(m_maskAlphaHeight)), 0,
                   m_maskAlphaHeight - 1);
    return m_maskAlpha[static_cast<size_t>(y) * m_maskAlphaWidth + x];
}

void AMMaskedSprite::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    if (!m_visible) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    const auto shown = static_cast<uint8_t>(m_opacity * parentOpacity / 255);

    // The list in the window's own space, which is the texture's.
    m_pTexture->begin(renderer);
    // Children start from identity and full opacity because drawing the texture applies the node's
    // own; passing them here too would apply them twice.
    for (Node* child : getChildren())
        child->visit(renderer, kIdentity, 255);
    renderer.setColorMask(false, false, false, true);
    m_pMask->visit(renderer, kIdentity, 255);
    renderer.setColorMask(true, true, true, true);
    m_pTexture->end(renderer);

    m_pTexture->visit(renderer, world, shown);
}

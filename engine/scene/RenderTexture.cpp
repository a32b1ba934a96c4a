/*
 * Pairs an off-screen target, sized in pixels, with a flipped child sprite that shows it over the
 * node; draws made between begin() and end() fill it.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(Size points) {
    // Written as negations so that NaN is refused along with zero and negative sizes.
    if (!(points.width > 0) || !(points.height > 0)) return nullptr;
    return createNode<RenderTexture>(points);
}

RenderTexture::RenderTexture(Size points) {
    m_contentSize = points;
}

bool RenderTexture::init() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Rounds up so a partial pixel still gets a texel: 10.3 points at scale 2 is 20.6, so 21.
    const int wide = std::max(1, static_cast<int>(std::ceil(m_contentSize.width * scale)));
    const int high = std::max(1, static_cast<int>(std::ceil(m_contentSize.height * scale)));
    m_texture = Texture2D::createRenderTarget(wide, high);
    if (!m_texture) return false;
    m_sprite = Sprite::createWithTexture(m_texture.get());
    m_sprite->setFlipY(true); // the renderer fills it from the bottom row up
    m_sprite->setAnchorPoint(Vec2(0, 0));
    // Cancels that rounding: the sprite spans exactly the node's size.
    m_sprite->setScaleX(m_contentSize.width / m_sprite->getContentSize().width);
    m_sprite->setScaleY(m_contentSize.height / m_sprite->getContentSize().height);
    addChild(m_sprite);
    return true;
}

void RenderTexture::begin(Renderer& renderer, const Color4F& clear) {
    renderer.beginRenderTarget(m_texture.get(), m_contentSize, clear);
}

void RenderTexture::end(Renderer& renderer) {
    renderer.endRenderTarget();
}

} // namespace engine

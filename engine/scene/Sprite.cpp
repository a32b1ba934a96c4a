/*
 * Builds sprites from an image, a texture or a frame and turns their state into textured quads for
 * the renderer. The factories end in setTexture() with setTextureRect(), or in setDisplayFrame();
 * both routes fill the same state: a rectangle in texture pixels, a content size in points and the
 * offset of the trimmed part inside it. buildQuad() reads that state to make four vertices, and
 * draw() submits them. Textures and frames are reference counted, and a sprite holds one reference
 * to each it keeps.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
    return createWithTexture(TextureCache::getInstance().addImage(imageFile));
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(imageFile), rect);
}

// A null texture still yields a sprite, left without texture or rectangle, so callers can chain
// calls on the result when an image is missing.
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (texture) {
        sprite->setTexture(texture);
        sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    if (texture) {
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

Sprite::Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    if (m_frame) m_frame->release();
}

// Swaps only the reference: the rectangle and content size stay as they were, so a caller changing
// to a texture of another layout must also call setTextureRect().
void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

namespace {
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }
} // namespace

// Takes points and stores pixels. At scale 2, a 40x20 rect with an untrimmed size of 50x30 is
// stored as 80x40 pixels, the content size becomes 50x30 and the offset (5, 5), which centres the
// trimmed part. An untrimmed width of 0 means nothing was trimmed, so the offset is zero.
void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    const float scale = contentScale();
    m_rect = Rect(rect.origin * scale, rect.size * scale);
    m_rectRotated = rotated;
    Size content = untrimmedSize.width > 0 ? untrimmedSize : rect.size;
    setContentSize(content);
    m_frameOffset = Vec2((content.width - rect.size.width) / 2, (content.height - rect.size.height) / 2);
}

Rect Sprite::getTextureRect() const {
    const float scale = contentScale();
    return Rect(m_rect.origin / scale, m_rect.size * (1 / scale));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Frame animations come here many times a step, mostly with another frame of the same
    // texture: the references and the texture change only when they differ.
    if (frame != m_frame) {
        // The new frame is retained before the old one is released, so m_frame never refers to a
        // frame this sprite holds no reference to.
        frame->retain();
        if (m_frame) m_frame->release();
        m_frame = frame;
    }
    if (frame->getTexture() != m_texture) setTexture(frame->getTexture());
    // Done even when the frame is the same one, since setTextureRect() may have changed the
    // rectangle and size without touching m_frame.
    const SpriteFrame::Placement& placement = frame->placementAt(contentScale());
    m_rect = placement.pixelRect;
    m_rectRotated = frame->isRotated();
    setContentSize(placement.contentSize);
    m_frameOffset = placement.offset;
}

void Sprite::setDisplayFrameWithName(const std::string& frameName) {
    setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

SpriteFrame* Sprite::displayFrame() {
    // setTexture() and setTextureRect() leave m_frame alone, so the kept frame is returned only
    // while its texture and rectangle still match.
    if (m_frame && m_frame->getTexture() == m_texture && m_frame->getRect() == m_rect) return m_frame;
    if (!m_texture) return nullptr;
    SpriteFrame* frame = SpriteFrame::create(m_texture, m_rect, m_rectRotated, Vec2(), m_contentSize * contentScale());
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    return frame;
}

// Compares texture and rectangle, not pointers, so a different frame object covering the same area
// also counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::buildQuad(const AffineTransform& world, uint8_t opacity, Vertex out[4]) const {
    // Corners of the trimmed rectangle inside the content box; flips mirror it in the box.
    float x0 = m_frameOffset.x, y0 = m_frameOffset.y;
    const Size size = m_rect.size * (1 / contentScale()); // the shown rectangle in points
    // Mirrors the trimmed part's position as well as its image: with content 100 wide, offset 10
    // and size 60, the left edge moves from 10 to 100 - 10 - 60 = 30.
    if (m_flipX) x0 = m_contentSize.width - x0 - size.width;
    if (m_flipY) y0 = m_contentSize.height - y0 - size.height;
    const float x1 = x0 + size.width, y1 = y0 + size.height;

    float tw = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1;
    float th = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1;
    // Texture coordinates with v = 0 at the top row.
    float uv[4][2]; // bl, br, tl, tr
    if (!m_rectRotated) {
        float left = m_rect.origin.x / tw, right = (m_rect.origin.x + m_rect.size.width) / tw;
        float top = m_rect.origin.y / th, bottom = (m_rect.origin.y + m_rect.size.height) / th;
        if (m_flipX) std::swap(left, right);
        if (m_flipY) std::swap(top, bottom);
        float set[4][2] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
        std::copy(&set[0][0], &set[0][0] + 8, &uv[0][0]);
    } else {
        // Stored turned a quarter clockwise in the texture.
        float left = m_rect.origin.x / tw, right = (m_rect.origin.x + m_rect.size.height) / tw;
        float top = m_rect.origin.y / th, bottom = (m_rect.origin.y + m_rect.size.width) / th;
        float bl[2] = {left, top}, br[2] = {left, bottom}, tl[2] = {right, top}, tr[2] = {right, bottom};
        if (m_flipX) {
            std::swap(bl, br);
            std::swap(tl, tr);
        }
        if (m_flipY) {
            std::swap(bl, tl);
            std::swap(br, tr);
        }
        float set[4][2] = {{bl[0], bl[1]}, {br[0], br[1]}, {tl[0], tl[1]}, {tr[0], tr[1]}};
        std::copy(&set[0][0], &set[0][0] + 8, &uv[0][0]);
    }
    const Vec2 corners[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x0, y1}), world.apply({x1, y1})};
    // Colour is multiplied by opacity to suit the default premultiplied blend: a channel of 200 at
    // opacity 128 becomes 100.
    const uint8_t r = static_cast<uint8_t>(m_color.r * opacity / 255), g = static_cast<uint8_t>(m_color.g * opacity / 255),
                  b = static_cast<uint8_t>(m_color.b * opacity / 255);
    for (int i = 0; i < 4; ++i) out[i] = Vertex{corners[i].x, corners[i].y, r, g, b, opacity, uv[i][0], uv[i][1]};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0 || opacity == 0) return;
    Vertex quad[4];
    buildQuad(world, opacity, quad);
    renderer.drawQuad(m_texture, m_blend, quad);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(imageFile), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned) {
    return createNode<SpriteBatchNode>(texture);
}

SpriteBatchNode::SpriteBatchNode(Texture2D* texture) : m_texture(texture) {
    if (m_texture) m_texture->retain();
}

SpriteBatchNode::~SpriteBatchNode() {
    if (m_texture) m_texture->release();
}

} // namespace engine

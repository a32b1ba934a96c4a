// Sprites: a textured rectangle from an image file, a named sprite frame or a texture rectangle.
// A sprite whose image or frame is missing is created empty (nothing drawn, size 0), so a
// missing asset never stops a screen from building.
#pragma once
#include "engine/assets/SpriteFrame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;
    Sprite();
    Sprite* asSprite() override { return this; }

    // Shows a frame (ignored when nullptr). The content size becomes the frame's original size.
    void setDisplayFrame(SpriteFrame* frame);
    // Shows a named frame of the cache; a missing name leaves the sprite as it is.
    void setDisplayFrameWithName(const std::string& frameName);
    // The frame currently shown (made from the texture rectangle when none was set).
    SpriteFrame* displayFrame();
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // The part of the texture shown, in points (pixels over the content scale factor).
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmedSize = {});
    Rect getTextureRect() const;
    const Rect& getTextureRectInPixels() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(BlendFunc f) { m_blend = f; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;
    void texturesUsed(std::vector<Texture2D*>& out) const override {
        if (m_texture) out.push_back(m_texture);
    }
    // The quad draw() would submit, in the given transform's space.
    void buildQuad(const AffineTransform& world, uint8_t displayedOpacity, Vertex out[4]) const;

protected:
    Texture2D* m_texture = nullptr; // retained
    SpriteFrame* m_frame = nullptr; // retained; the frame last shown
    Rect m_rect; // in texture pixels
    bool m_rectRotated = false;
    Vec2 m_frameOffset; // offset of the trimmed rectangle inside the content size
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend = blend::premultiplied;
};

// A parent for sprites of one texture; the renderer draws them in one call. Children are
// ordinary sprites: their drawing order follows z-order as everywhere else.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;
    Texture2D* getTexture() const { return m_texture; }
    explicit SpriteBatchNode(Texture2D* texture);

private:
    Texture2D* m_texture = nullptr; // retained; may be nullptr for a missing image
};

} // namespace engine

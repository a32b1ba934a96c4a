// A node that draws into a texture of its own and shows it. Its content is whatever was drawn
// between begin() and end() during a visit, in the node's own space (points, origin at its
// lower-left corner); its sprite then shows that texture upright over the node's content
// rectangle when the node is visited. The texture has one texel per pixel (points times the
// content scale factor). Off-screen drawing needs a renderer that has it (engine/render);
// with the null renderer nothing is drawn, as everywhere else.
#pragma once
#include "engine/scene/Sprite.h"

namespace engine {

class Texture2D;

class RenderTexture : public Node {
public:
    // A render texture of `points` (at least one pixel each way); nullptr for an empty size.
    static RenderTexture* create(Size points);
    explicit RenderTexture(Size points);
    bool init() override;

    Texture2D* getTexture() const { return m_texture.get(); }
    // The sprite that shows the texture: the node's only child, at its lower-left corner.
    // Its blend function says how the content meets what is under it.
    Sprite* getSprite() const { return m_sprite; }

    // Within a visit: the draws that follow go into the texture, cleared to `clear` first
    // (transparent black by default), until end().
    void begin(Renderer& renderer, const Color4F& clear = Color4F{0, 0, 0, 0});
    void end(Renderer& renderer);

private:
    RefPtr<Texture2D> m_texture;
    Sprite* m_sprite = nullptr; // a child
};

} // namespace engine

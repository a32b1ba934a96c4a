// Label drawing: each laid-out line from its baseline origin, glyph by glyph from the font's
// atlas at the stocked pixel size nearest above the size the label shows on screen.
#include <cmath>

#include "engine/assets/Font.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace engine {

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (opacity == 0 || m_lines.empty() || m_fontSize <= 0) return;
    Font& font = Font::get(m_fontName);
    if (!font.hasGlyphData()) return;

    // How many pixels one point of content space covers on screen.
    Director* director = Director::getInstance();
    const float pixelsPerPoint = director->getWinSize().width > 0
                                     ? director->getWinSizeInPixels().width / director->getWinSize().width
                                     : 1.0f;
    const float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    const int pixelSize = Font::glyphPixelSize(m_fontSize * worldScale * pixelsPerPoint);
    const float k = m_fontSize / static_cast<float>(pixelSize); // content points per atlas pixel

    // Rasterise every glyph first, so each page texture is made once for this label.
    struct Placed {
        const Font::Glyph* glyph;
        float x, y;
    };
    std::vector<Placed> placed;
    for (const Line& line : m_lines) {
        float pen = line.origin.x;
        uint32_t previous = 0;
        for (uint32_t cp : Font::decodeUtf8(line.text)) {
            if (previous) pen += font.kerning(previous, cp, m_fontSize);
            const Font::Glyph* g = font.glyph(cp, pixelSize);
            if (g && !g->blank) placed.push_back({g, pen, line.origin.y});
            pen += font.advance(cp, m_fontSize);
            previous = cp;
        }
    }

    const uint8_t r = static_cast<uint8_t>(m_color.r * opacity / 255), g = static_cast<uint8_t>(m_color.g * opacity / 255),
                  b = static_cast<uint8_t>(m_color.b * opacity / 255);
    for (const Placed& p : placed) {
        Texture2D* page = font.glyphPage(pixelSize, p.glyph->page);
        if (!page) continue;
        const float x0 = p.x + p.glyph->left * k, x1 = p.x + p.glyph->right * k;
        const float y0 = p.y + p.glyph->bottom * k, y1 = p.y + p.glyph->top * k;
        const Vec2 c[4] = {world.apply({x0, y0}), world.apply({x1, y0}), world.apply({x0, y1}), world.apply({x1, y1})};
        const Font::Glyph& gl = *p.glyph;
        Vertex quad[4] = {
            {c[0].x, c[0].y, r, g, b, opacity, gl.u0, gl.v1},
            {c[1].x, c[1].y, r, g, b, opacity, gl.u1, gl.v1},
            {c[2].x, c[2].y, r, g, b, opacity, gl.u0, gl.v0},
            {c[3].x, c[3].y, r, g, b, opacity, gl.u1, gl.v0},
        };
        renderer.drawQuad(page, blend::premultiplied, quad);
    }
}

} // namespace engine

// Progress timer drawing: the sprite's quad clipped to the shown part. A bar keeps the
// rectangle barVisibleFraction() gives; a radial sweep is a triangle fan from the midpoint over
// the part of the sprite's box swept clockwise (reversed: anticlockwise) from 12 o'clock.
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {
namespace {

// The sprite's quad in its own content space, able to give the vertex at any point inside it
// (texture coordinates are affine over the rectangle, rotated frames included).
struct QuadSpace {
    Vertex corner[4]; // bl, br, tl, tr
    float x0, y0, x1, y1;

    explicit QuadSpace(const Sprite& sprite, uint8_t opacity) {
        sprite.buildQuad(AffineTransform(), opacity, corner);
        x0 = corner[0].x, y0 = corner[0].y, x1 = corner[3].x, y1 = corner[3].y;
        if (x0 > x1) std::swap(x0, x1); // flips mirror the corners
        if (y0 > y1) std::swap(y0, y1);
    }
    Vertex at(Vec2 p, const AffineTransform& world) const {
        const float s = (p.x - corner[0].x) / (corner[1].x - corner[0].x);
        const float t = (p.y - corner[0].y) / (corner[2].y - corner[0].y);
        Vertex v = corner[0];
        v.u = corner[0].u + (corner[1].u - corner[0].u) * s + (corner[2].u - corner[0].u) * t;
        v.v = corner[0].v + (corner[1].v - corner[0].v) * s + (corner[2].v - corner[0].v) * t;
        const Vec2 w = world.apply(p);
        v.x = w.x;
        v.y = w.y;
        return v;
    }
};

// Angle of a direction clockwise from straight up, in [0, 2 pi).
float clockwiseAngle(Vec2 d) {
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + 6.2831853f : a;
}

} // namespace

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    Texture2D* texture = m_sprite->getTexture();
    const Rect rect = m_sprite->getTextureRect();
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0 || m_percentage <= 0) return;
    const auto opacity = static_cast<uint8_t>(displayedOpacity * m_sprite->getOpacity() / 255);
    if (opacity == 0) return;
    const QuadSpace quad(*m_sprite, opacity);
    const float w = m_contentSize.width, h = m_contentSize.height;

    if (m_type == Type::Bar) {
        const Rect f = barVisibleFraction();
        const float left = std::max(quad.x0, f.getMinX() * w), right = std::min(quad.x1, f.getMaxX() * w);
        const float bottom = std::max(quad.y0, f.getMinY() * h), top = std::min(quad.y1, f.getMaxY() * h);
        if (left >= right || bottom >= top) return;
        const Vertex v[4] = {quad.at({left, bottom}, world), quad.at({right, bottom}, world),
                             quad.at({left, top}, world), quad.at({right, top}, world)};
        renderer.drawQuad(texture, m_sprite->getBlendFunc(), v);
        return;
    }

    // Radial. Work in a space mirrored in x when reversed, so the sweep is always clockwise.
    const float mirror = m_reverse ? -1.0f : 1.0f;
    const Vec2 centre(std::clamp(m_midpoint.x * w, quad.x0, quad.x1), std::clamp(m_midpoint.y * h, quad.y0, quad.y1));
    auto toSweep = [&](Vec2 p) { return Vec2((p.x - centre.x) * mirror, p.y - centre.y); };
    const float sweep = m_percentage / 100.0f * 6.2831853f;

    // Where a ray from the centre at a clockwise angle leaves the box.
    auto edgePoint = [&](float angle) {
        const Vec2 d(std::sin(angle) * mirror, std::cos(angle));
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (quad.x1 - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (quad.x0 - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (quad.y1 - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (quad.y0 - centre.y) / d.y);
        return Vec2(centre.x + d.x * t, centre.y + d.y * t);
    };

    // The box's corners in sweep order.
    struct Corner {
        float angle;
        Vec2 point;
    };
    Corner corners[4];
    const Vec2 box[4] = {{quad.x1, quad.y1}, {quad.x1, quad.y0}, {quad.x0, quad.y0}, {quad.x0, quad.y1}};
    for (int i = 0; i < 4; ++i) corners[i] = {clockwiseAngle(toSweep(box[i])), box[i]};
    std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    Vertex fan[7];
    int n = 0;
    fan[n++] = quad.at(centre, world);
    fan[n++] = quad.at(edgePoint(0), world);
    for (const Corner& c : corners) {
        if (c.angle > 0 && c.angle < sweep) fan[n++] = quad.at(c.point, world);
    }
    fan[n++] = quad.at(sweep >= 6.2831f ? edgePoint(0) : edgePoint(sweep), world);
    uint16_t indices[15];
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) {
        indices[count++] = 0;
        indices[count++] = static_cast<uint16_t>(i);
        indices[count++] = static_cast<uint16_t>(i + 1);
    }
    renderer.drawTriangles(texture, m_sprite->getBlendFunc(), fan, n, indices, count);
}

} // namespace engine

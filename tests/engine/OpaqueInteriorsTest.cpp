// Opaque interiors: where a texture is sure to draw opaque under bilinear filtering, and which
// quads of a frame get an interior for the depth pre-pass, in what order and at what depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/OpaqueInteriors.h"

namespace enginetest {
namespace {
using namespace engine;

// RGBA pixels (alpha only matters) from a function of the texel.
template <class Alpha> std::vector<uint8_t> image(int w, int h, Alpha alpha) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = alpha(x, y);
    }
    return rgba;
}

// A soft-edged disc in each 32x32 cell: opaque up to 0.7 of the squared radius, fading beyond.
uint8_t blob(int x, int y) {
    const float dx = (static_cast<float>(x % 32) + 0.5f - 16) / 16, dy = (static_cast<float>(y % 32) + 0.5f - 16) / 16;
    const float d2 = dx * dx + dy * dy;
    return d2 >= 1 ? 0 : d2 > 0.7f ? static_cast<uint8_t>((1 - d2) / 0.3f * 255) : 255;
}

// Whether every sample a bilinear filter can take inside `r` reads only opaque texels: a sample
// at x reads texels floor(x - 0.5) and the next, clamped to the image.
bool onlyOpaqueReachable(const std::vector<uint8_t>& rgba, int w, int h, TexelRect r) {
    const auto first = [](float from, int size) { return std::clamp(static_cast<int>(std::floor(from - 0.5f)), 0, size - 1); };
    const auto last = [](float to, int size) { return std::clamp(static_cast<int>(std::floor(to - 0.5f)) + 1, 0, size - 1); };
    for (int y = first(r.y0, h); y <= last(r.y1, h); ++y) {
        for (int x = first(r.x0, w); x <= last(r.x1, w); ++x) {
            if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) return false;
        }
    }
    return true;
}

float area(TexelRect r) { return r.empty() ? 0 : (r.x1 - r.x0) * (r.y1 - r.y0); }

// The summary of an image coming in by bands: its opaque texels noted three rows at a time.
OpaqueCells byBands(const std::vector<uint8_t>& rgba, int w, int h) {
    OpaqueMask mask(w, h);
    for (int y = 0; y < h; y += 3) mask.addRows(y, std::min(3, h - y), rgba.data() + static_cast<size_t>(y) * w * 4);
    return mask.cells();
}

::testing::AssertionResult same(TexelRect a, TexelRect b) {
    if (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x0 << ", " << a.y0 << ", " << a.x1 << ", " << a.y1 << ") against ("
                                         << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << ")";
}

TEST(OpaqueCellsTest, InteriorsReachOnlyOpaqueTexelsAndAreAsLargeAsThatAllows) {
    struct Case {
        const char* what;
        int w, h;
        uint8_t (*alpha)(int, int);
        TexelRect frame;
        float expectedArea; // the largest rectangle whose samples stay on opaque texels
    };
    const Case cases[] = {
        // Opaque all over: the whole frame, the image's edges clamp onto opaque texels.
        {"opaque image", 8, 8, [](int, int) -> uint8_t { return 255; }, {0, 0, 8, 8}, 64},
        // Beside a transparent cell of the same sheet: samples past x = 7.5 reach texel 8 (the
        // summary works in whole texels, so the interior ends at 7).
        {"cell beside a clear one", 16, 8, [](int x, int) -> uint8_t { return x < 8 ? 255 : 0; }, {0, 0, 8, 8}, 7 * 8},
        {"the clear cell", 16, 8, [](int x, int) -> uint8_t { return x < 8 ? 255 : 0; }, {8, 0, 16, 8}, 0},
        // One clear texel at (4, 4): samples within half a texel of it reach it, so rows (or
        // columns) 3 to 5 are out, leaving 16 x 10 below (or right of) them.
        {"a hole", 16, 16, [](int x, int y) -> uint8_t { return x == 4 && y == 4 ? 0 : 255; }, {0, 0, 16, 16}, 160},
        // A frame in the middle of an opaque sheet keeps its own edges.
        {"frame inside a sheet", 64, 64, [](int, int) -> uint8_t { return 255; }, {10, 20, 30, 50}, 20 * 30},
        // A large sheet is summarised in cells of 4 texels (1024 / 256): only whole cells count.
        {"coarse cells", 1024, 8, [](int x, int) -> uint8_t { return x < 100 ? 255 : 0; }, {0, 0, 1024, 8}, 96 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> rgba = image(c.w, c.h, c.alpha);
        const OpaqueCells cells = OpaqueCells::of(c.w, c.h, rgba);
        const TexelRect interior = cells.interiorWithin(c.frame);
        EXPECT_FLOAT_EQ(area(interior), c.expectedArea);
        EXPECT_TRUE(same(byBands(rgba, c.w, c.h).interiorWithin(c.frame), interior));
        if (interior.empty()) continue;
        EXPECT_TRUE(onlyOpaqueReachable(rgba, c.w, c.h, interior));
        EXPECT_TRUE(interior.x0 >= c.frame.x0 && interior.y0 >= c.frame.y0 && interior.x1 <= c.frame.x1 &&
                    interior.y1 <= c.frame.y1);
        EXPECT_FLOAT_EQ(area(cells.interiorWithin(c.frame)), c.expectedArea); // remembered alike
    }
}

TEST(OpaqueCellsTest, SoftBlobsGetTheirOpaqueCoreAndTextureWithoutAlphaIsOpaqueEverywhere) {
    const std::vector<uint8_t> rgba = image(128, 32, blob);
    const OpaqueCells cells = OpaqueCells::of(128, 32, rgba);
    for (int cell = 0; cell < 4; ++cell) {
        const TexelRect interior = cells.interiorWithin({cell * 32.0f, 0, cell * 32.0f + 32, 32});
        EXPECT_TRUE(onlyOpaqueReachable(rgba, 128, 32, interior));
        EXPECT_TRUE(same(byBands(rgba, 128, 32).interiorWithin({cell * 32.0f, 0, cell * 32.0f + 32, 32}), interior));
        // The opaque disc has a radius of 13.4 texels: its inscribed square, less half a texel of
        // filtering on each side, is about 17 wide.
        EXPECT_GE(interior.x1 - interior.x0, 16);
        EXPECT_GE(interior.y1 - interior.y0, 16);
    }
    const OpaqueCells none = OpaqueCells::of(4, 4, image(4, 4, [](int, int) -> uint8_t { return 254; }));
    EXPECT_TRUE(none.interiorWithin({0, 0, 4, 4}).empty());
    const TexelRect whole = OpaqueCells::everywhere(64, 64).interiorWithin({1.5f, 2, 40, 63});
    EXPECT_FLOAT_EQ(area(whole), 38.5f * 61);
}

// A quad as Sprite::buildQuad makes it: a w x h box centred at (cx, cy) turned by `degrees`,
// showing the texels `frame` of a tw x th texture, in one colour.
struct QuadShape {
    float cx = 100, cy = 100, w = 32, h = 32, degrees = 0;
    TexelRect frame{0, 0, 32, 32};
    int tw = 32, th = 32;
    Color4B colour{255, 255, 255, 255};
};

std::vector<Vertex> quad(const QuadShape& q) {
    const float r = q.degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    const float corners[4][2] = {{-q.w / 2, -q.h / 2}, {q.w / 2, -q.h / 2}, {-q.w / 2, q.h / 2}, {q.w / 2, q.h / 2}};
    const float uv[4][2] = {{q.frame.x0, q.frame.y1}, {q.frame.x1, q.frame.y1}, {q.frame.x0, q.frame.y0}, {q.frame.x1, q.frame.y0}};
    std::vector<Vertex> out(4);
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        out[i] = Vertex{q.cx + x * c + y * s, q.cy - x * s + y * c, q.colour.r, q.colour.g, q.colour.b, q.colour.a,
                        uv[i][0] / static_cast<float>(q.tw), uv[i][1] / static_cast<float>(q.th)};
    }
    return out;
}

constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};

class InteriorPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 32x32 texture opaque in its middle 16x16 (texels 8 to 23: samples from 8.5 to 23.5
        // stay on them, and whole texels of that are 9 to 23), and a
        // render target (drawn into during the frame, so never known to be opaque).
        texture = Texture2D::createWithPixels(32, 32, image(32, 32, [](int x, int y) -> uint8_t {
                                                  return x >= 8 && x < 24 && y >= 8 && y < 24 ? 255 : 0;
                                              }));
        texture->retain();
        target = Texture2D::createRenderTarget(32, 32);
        target->retain();
        cells = OpaqueCells::of(32, 32, texture->pixels());
    }
    void TearDown() override {
        texture->release();
        target->release();
    }
    InteriorPlan::CellsOf cellsOf() {
        return [this](Texture2D* t) -> const OpaqueCells* { return t == texture ? &cells : nullptr; };
    }

    Texture2D* texture = nullptr;
    Texture2D* target = nullptr;
    OpaqueCells cells;
};

TEST_F(InteriorPlanTest, OnlyQuadsThatCoverOpaquelyOnTheScreenGetAnInterior) {
    enum Which { kTexture, kNone, kTarget }; // the fixture's texture, none, the render target
    struct Case {
        const char* what;
        QuadShape shape;
        BlendFunc blend = blend::premultiplied;
        uint8_t colorMask = 0xF;
        bool onScreen = true;
        Which texture = kTexture;
        int vertices = 4, indices = 6;
        bool interior;
    };
    QuadShape tinted, faded, turned, scaled, tiny;
    tinted.colour = {255, 0, 0, 255};
    faded.colour = {255, 255, 255, 128};
    turned.degrees = 37;
    scaled.w = 64, scaled.h = 16;
    tiny.w = tiny.h = 12; // its interior is under 64 square points
    const Case cases[] = {
        {"plain sprite", {}, blend::premultiplied, 0xF, true, kTexture, 4, 6, true},
        {"tinted", tinted, blend::premultiplied, 0xF, true, kTexture, 4, 6, true},
        {"turned", turned, blend::premultiplied, 0xF, true, kTexture, 4, 6, true},
        {"stretched", scaled, blend::premultiplied, 0xF, true, kTexture, 4, 6, true},
        {"straight-alpha blend", {}, BlendFunc{blend::srcAlpha, blend::oneMinusSrcAlpha}, 0xF, true, kTexture, 4, 6, true},
        {"no texture: its colour", {}, blend::premultiplied, 0xF, true, kNone, 4, 6, true},
        {"replacing blend, whatever the texels", {}, BlendFunc{blend::one, blend::zero}, 0xF, true, kTexture, 4, 6, true},
        {"additive", {}, blend::additive, 0xF, true, kTexture, 4, 6, false},
        {"masked by a blend on destination alpha", {}, BlendFunc{blend::dstAlpha, blend::oneMinusDstAlpha}, 0xF, true, kTexture, 4, 6, false},
        {"half opacity", faded, blend::premultiplied, 0xF, true, kTexture, 4, 6, false},
        {"writing alpha only (a mask)", {}, BlendFunc{blend::one, blend::zero}, 0x8, true, kTexture, 4, 6, false},
        {"into a render target", {}, blend::premultiplied, 0xF, false, kTexture, 4, 6, false},
        {"a render target's texture", {}, blend::premultiplied, 0xF, true, kTarget, 4, 6, false},
        {"a triangle", {}, blend::premultiplied, 0xF, true, kTexture, 3, 3, false},
        {"too small", tiny, blend::premultiplied, 0xF, true, kTexture, 4, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D* t = c.texture == kTexture ? texture : c.texture == kTarget ? target : nullptr;
        QuadShape shape = c.shape;
        if (!t) shape.frame = {0, 0, 1, 1}, shape.tw = shape.th = 1;
        const std::vector<Vertex> q = quad(shape);
        InteriorPlan plan;
        plan.begin(1000);
        plan.addDraw(t, c.blend, c.colorMask, c.onScreen, q.data(), c.vertices, kQuad, c.indices);
        EXPECT_EQ(plan.plan(cellsOf(), 64, 1e9).size(), c.interior ? 1u : 0u);
    }

    // Not a parallelogram, or in more than one colour.
    std::vector<Vertex> bent = quad({}), shaded = quad({});
    bent[3].x += 5;
    shaded[0].r = 0;
    // And a texture whose opacity is not known (not uploaded).
    Texture2D* unknown = Texture2D::createWithPixels(32, 32, image(32, 32, [](int, int) -> uint8_t { return 255; }));
    InteriorPlan plan;
    plan.begin(1000);
    plan.addDraw(texture, blend::premultiplied, 0xF, true, bent.data(), 4, kQuad, 6);
    plan.addDraw(texture, blend::premultiplied, 0xF, true, shaded.data(), 4, kQuad, 6);
    plan.addDraw(unknown, blend::premultiplied, 0xF, true, quad({}).data(), 4, kQuad, 6);
    EXPECT_TRUE(plan.plan(cellsOf(), 64, 1e9).empty());
}

TEST_F(InteriorPlanTest, LaterDrawsAreNearerAndInteriorsComeNearestFirst) {
    InteriorPlan plan;
    plan.begin(1000);
    std::vector<float> depths;
    for (int i = 0; i < 4; ++i) {
        QuadShape shape;
        shape.cx = 100.0f + static_cast<float>(i) * 10;
        const std::vector<Vertex> q = quad(shape);
        // The second draw is additive: numbered, but without an interior.
        depths.push_back(plan.addDraw(texture, i == 1 ? blend::additive : blend::premultiplied, 0xF, true, q.data(), 4,
                                      kQuad, 6));
    }
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_LT(depths[i], depths[i - 1]);
    EXPECT_LT(depths.front(), 1); // the cleared depth stays behind every draw
    EXPECT_GT(depths.back(), -1);
    const std::vector<InteriorPlan::Interior>& interiors = plan.plan(cellsOf(), 64, 1e9);
    ASSERT_EQ(interiors.size(), 3u);
    EXPECT_EQ(interiors[0].draw, 3);
    EXPECT_EQ(interiors[1].draw, 2);
    EXPECT_EQ(interiors[2].draw, 0);
    EXPECT_FLOAT_EQ(interiors[0].depth, depths[3]);
    // With a cap on their total area, the nearest come first until the cap is reached.
    const double one = interiors[0].area;
    const std::vector<InteriorPlan::Interior>& capped = plan.plan(cellsOf(), 64, 1.5 * one);
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[0].draw, 3);
    EXPECT_EQ(capped[1].draw, 2);

    // More draws than the depth buffer can tell apart: the frame goes without interiors.
    plan.begin(2);
    const std::vector<Vertex> q = quad({});
    for (int i = 0; i < 3; ++i) plan.addDraw(texture, blend::premultiplied, 0xF, true, q.data(), 4, kQuad, 6);
    EXPECT_FALSE(plan.usable());
    EXPECT_TRUE(plan.plan(cellsOf(), 64, 1e9).empty());
}

TEST_F(InteriorPlanTest, InteriorQuadShowsTheOpaqueTexelsWhereTheQuadShowsThem) {
    // Turned, stretched, mirrored (u runs right to left), and a frame stored turned in its sheet
    // (texture coordinates along v from the first corner to the second).
    std::vector<std::vector<Vertex>> quads;
    QuadShape turned;
    turned.degrees = 30, turned.w = 48;
    quads.push_back(quad(turned));
    QuadShape mirrored;
    mirrored.frame = {32, 0, 0, 32};
    quads.push_back(quad(mirrored));
    std::vector<Vertex> stored = quad({});
    std::swap(stored[1].u, stored[2].u), std::swap(stored[1].v, stored[2].v);
    quads.push_back(stored);
    for (const std::vector<Vertex>& q : quads) {
        InteriorPlan plan;
        plan.begin(10);
        plan.addDraw(texture, blend::premultiplied, 0xF, true, q.data(), 4, kQuad, 6);
        const std::vector<InteriorPlan::Interior>& interiors = plan.plan(cellsOf(), 1, 1e9);
        ASSERT_EQ(interiors.size(), 1u);
        const Vertex* in = interiors[0].quad;
        // Each interior corner sits where the whole quad shows that texture coordinate: solve the
        // quad's own mapping (q0 + s (q1 - q0) + t (q2 - q0)) for the corner's position.
        for (int i = 0; i < 4; ++i) {
            const float ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[2].x - q[0].x, by = q[2].y - q[0].y;
            const float px = in[i].x - q[0].x, py = in[i].y - q[0].y, det = ax * by - ay * bx;
            const float s = (px * by - py * bx) / det, t = (ax * py - ay * px) / det;
            EXPECT_NEAR(in[i].u, q[0].u + s * (q[1].u - q[0].u) + t * (q[2].u - q[0].u), 1e-5);
            EXPECT_NEAR(in[i].v, q[0].v + s * (q[1].v - q[0].v) + t * (q[2].v - q[0].v), 1e-5);
            // ...and inside the opaque middle, less filtering's reach: [8.5, 23.5].
            EXPECT_GE(in[i].u * 32, 8.5f - 1e-3f);
            EXPECT_LE(in[i].u * 32, 23.5f + 1e-3f);
            EXPECT_GE(in[i].v * 32, 8.5f - 1e-3f);
            EXPECT_LE(in[i].v * 32, 23.5f + 1e-3f);
            EXPECT_EQ(in[i].a, 255);
        }
        // It spans the whole texels of that middle: 14 of the frame's 32 texels each way.
        const float whole = InteriorPlan::quadArea(q.data());
        const float inner = InteriorPlan::quadArea(in);
        EXPECT_NEAR(inner / whole, 14.0f * 14 / (32 * 32), 1e-4);
    }
}

} // namespace
} // namespace enginetest

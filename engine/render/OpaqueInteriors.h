// Early depth rejection behind opaque interiors, the part that needs no GPU.
//
// A sprite drawn with the normal alpha blend at full opacity hides everything below it wherever
// its texture is opaque. OpaqueCells summarises, once per texture while its decoded pixels are
// still at hand, where bilinear filtering reaches only fully opaque texels; from it each frame of
// the texture gets an opaque interior, the largest such rectangle inside it.
//
// InteriorPlan numbers a frame's draws (later is nearer) and turns each eligible quad into its
// interior: a smaller quad over the same texels. The renderer draws those interiors first, front
// to back, writing depth alone, then the whole frame in its order with a depth test (less or
// equal) and no depth writes, so fragments behind a nearer opaque interior are not shaded. The
// picture is the same: what lies behind an opaque pixel never showed, and the draw that owns the
// nearest interior over a pixel, and what lies in front of it, are drawn as before.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A rectangle in texels (x right, y down from the top row, as texture coordinates run).
struct TexelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

class OpaqueCells {
public:
    OpaqueCells() = default;
    // From premultiplied RGBA rows from the top (width * height * 4 bytes).
    static OpaqueCells of(int width, int height, std::span<const uint8_t> rgba);
    // A texture opaque everywhere (no alpha channel, or one opaque colour).
    static OpaqueCells everywhere(int width, int height);
    // From a mask of the fully opaque texels, a bit each (texel x of row y is bit x of row y's
    // (width + 63) / 64 words): for an image seen a band of rows at a time (OpaqueMask).
    static OpaqueCells ofMask(int width, int height, std::span<const uint64_t> mask);

    // The largest rectangle inside `frame` (a frame's texels) where every sample filtering can
    // take reads fully opaque texels only; empty when there is none. Remembered per frame.
    TexelRect interiorWithin(TexelRect frame) const;

private:
    // The cells from a reader that fills `row` (width bytes) with 1 for each fully opaque texel
    // of image row y.
    static OpaqueCells fromRows(int width, int height, const std::function<void(int y, uint8_t* row)>& opaqueRow);

    // The grid's cells are squares of this many texels (more for large images, so that the
    // summary stays under 256 x 256 bits).
    int m_cell = 1;
    int m_width = 0, m_height = 0, m_columns = 0, m_rows = 0;
    bool m_everywhere = false;
    std::vector<uint64_t> m_bits; // a cell is set when every sample inside it reads opaque texels
    struct FrameKey {
        float x0, y0, x1, y1;
        bool operator==(const FrameKey&) const = default;
    };
    struct FrameHash {
        size_t operator()(const FrameKey& k) const;
    };
    mutable std::unordered_map<FrameKey, TexelRect, FrameHash> m_frames;

    bool cell(int column, int row) const {
        const size_t i = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
        return (m_bits[i / 64] >> (i % 64)) & 1;
    }
    TexelRect largestWithin(TexelRect frame) const;
};

// The fully opaque texels of an image, noted a band of premultiplied RGBA rows at a time, a bit
// a texel (a 2048 x 1312 sheet: 336 kB), for OpaqueCells::ofMask() once every row is in.
class OpaqueMask {
public:
    OpaqueMask(int width, int height);
    // `rows` rows from row `first` on, width * 4 bytes a row.
    void addRows(int first, int rows, const uint8_t* rgba);
    OpaqueCells cells() const { return OpaqueCells::ofMask(m_width, m_height, m_bits); }

private:
    int m_width = 0, m_height = 0;
    size_t m_wordsPerRow = 0;
    std::vector<uint64_t> m_bits;
};

class InteriorPlan {
public:
    // Starts a frame in which at most `maxDraws` draws can be told apart by depth (0: no depth).
    void begin(int maxDraws);
    // Numbers the next draw and notes it as a candidate when it is a quad (four vertices
    // bottom-left, bottom-right, top-left, top-right; two triangles 0 1 2 and 3 2 1) drawn onto
    // the screen with all colour channels, over the normal alpha blend at full opacity (or a
    // replacing blend), in one colour. Returns the draw's depth, in clip space (-1 near, 1 far).
    float addDraw(Texture2D* texture, BlendFunc blend, uint8_t colorMask, bool onScreen, const Vertex* vertices,
                  int vertexCount, const uint16_t* indices, int indexCount);
    // Whether this frame's draws all got depths of their own; false: draw it without depth.
    bool usable() const { return m_draws <= m_maxDraws; }
    int draws() const { return m_draws; }

    struct Interior {
        int draw;    // the number of its draw in the frame
        float depth; // its draw's depth
        Vertex quad[4];
        float area; // of the quad, in square points
    };
    // The area of a parallelogram quad (corners 0, 1 and 2 span it), in square points.
    static float quadArea(const Vertex q[4]) {
        return std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y));
    }
    // What the texture's summary is (nullptr: unknown, nothing drawn with it is taken as opaque).
    using CellsOf = std::function<const OpaqueCells*(Texture2D*)>;
    // The interiors of the candidates, at least `minArea` square points each, nearest first (the
    // order that lets the depth test reject most of them early), until their areas add up to
    // `maxTotalArea`: the nearest hide the most, and each one further costs its triangles.
    const std::vector<Interior>& plan(const CellsOf& cellsOf, float minArea, double maxTotalArea);

private:
    // The texels a quad shows of a width x height texture, when it maps an axis-aligned
    // rectangle of them onto a parallelogram (either way round); false otherwise.
    static bool frameOf(const Vertex quad[4], int width, int height, TexelRect& frame);
    // The part of that quad which shows the texels `interior` (inside its frame).
    static void interiorQuad(const Vertex quad[4], int width, int height, TexelRect interior, Vertex out[4]);

    struct Candidate {
        Texture2D* texture;
        int draw;
        float depth;
        bool replaces;
        Vertex quad[4];
    };
    int m_maxDraws = 0;
    int m_draws = 0;
    std::vector<Candidate> m_candidates;
    std::vector<Interior> m_interiors;
};

} // namespace engine

/*
 * Finds the parts of a frame's quads that surely hide what lies behind them, as smaller quads with
 * a depth. Texture alpha is first reduced to a grid of opaque cells, either from whole images or
 * from bands of rows gathered in a mask, and the largest opaque rectangle inside a texture frame
 * is then searched in that grid and remembered. For each rendered frame the plan needs begin(),
 * then addDraw() for every draw in drawing order, then plan(). addDraw() only filters and copies
 * candidates; the geometry and the cell lookup wait until plan(), so textures must stay alive
 * until then. Wherever opacity is uncertain, the code gives up the interior rather than guess.
 */
#include "engine/render/OpaqueInteriors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/assets/Texture2D.h"

namespace engine {
namespace {

// Bounds the grid at 65536 bits, or 8 kB, for each texture.
constexpr int kMaxCellsPerSide = 256;
// Frames remembered per texture; past that the memory starts again (a texture whose coordinates
// keep changing, such as a scrolled one).
constexpr size_t kMaxFrames = 4096;

bool sameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

} // namespace

// Hashes the exact bits of the four edges without rounding, so frames that differ slightly are
// remembered apart.
size_t OpaqueCells::FrameHash::operator()(const FrameKey& k) const {
    uint32_t words[4];
    std::memcpy(words, &k, sizeof words);
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
    return static_cast<size_t>(h);
}

// Stores no bits: interiorWithin() returns the whole frame before it would read the grid.
OpaqueCells OpaqueCells::everywhere(int width, int height) {
    OpaqueCells cells;
    cells.m_width = width, cells.m_height = height;
    cells.m_everywhere = true;
    return cells;
}

// Only alpha 255 counts as opaque; 254 already lets something through. Bad sizes or too few bytes
// give an empty summary, whose zero width makes interiorWithin() find nothing.
OpaqueCells OpaqueCells::of(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    return fromRows(width, height, [&](int y, uint8_t* row) {
        const uint8_t* texel = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) row[x] = texel[static_cast<size_t>(x) * 4 + 3] == 255;
    });
}

OpaqueCells OpaqueCells::ofMask(int width, int height, std::span<const uint64_t> mask) {
    // Rows start on a word boundary, so a width of 100 takes two words a row with 28 bits unused.
    // This must match the layout OpaqueMask writes.
    const size_t words = (static_cast<size_t>(std::max(width, 0)) + 63) / 64;
    if (width <= 0 || height <= 0 || mask.size() < words * static_cast<size_t>(height)) return {};
    return fromRows(width, height, [&](int y, uint8_t* row) {
        const uint64_t* bits = mask.data() + words * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) row[x] = (bits[x / 64] >> (x % 64)) & 1;
    });
}

OpaqueMask::OpaqueMask(int width, int height)
    : m_width(width), m_height(height), m_wordsPerRow((static_cast<size_t>(std::max(width, 0)) + 63) / 64),
      m_bits(m_wordsPerRow * static_cast<size_t>(std::max(height, 0)), 0) {}

// Bits are only ever set, so each row should be given once; bands may come in any order. A row
// that is never given stays clear and counts as not opaque. Rows past the height are ignored, but
// `first` must not be negative.
void OpaqueMask::addRows(int first, int rows, const uint8_t* rgba) {
    for (int r = 0; r < rows && first + r < m_height; ++r) {
        const uint8_t* texel = rgba + static_cast<size_t>(r) * static_cast<size_t>(m_width) * 4;
        uint64_t* bits = m_bits.data() + m_wordsPerRow * static_cast<size_t>(first + r);
        for (int x = 0; x < m_width; ++x) {
            if (texel[static_cast<size_t>(x) * 4 + 3] == 255) bits[x / 64] |= uint64_t{1} << (x % 64);
        }
    }
}

OpaqueCells OpaqueCells::fromRows(int width, int height, const std::function<void(int y, uint8_t* row)>& opaqueRow) {
    OpaqueCells cells;
    cells.m_width = width, cells.m_height = height;
    const int longest = std::max(width, height);
    // The cell size is the longest side over 256, rounded up to a power of two. A side of 600
    // gives 3, hence cells of 4 texels and 150 of them; a side up to 256 keeps one texel a cell.
    cells.m_cell = static_cast<int>(std::bit_ceil(static_cast<unsigned>((longest + kMaxCellsPerSide - 1) / kMaxCellsPerSide)));
    const int c = cells.m_cell;
    cells.m_columns = (width + c - 1) / c;
    cells.m_rows = (height + c - 1) / c;
    cells.m_bits.assign((static_cast<size_t>(cells.m_columns) * static_cast<size_t>(cells.m_rows) + 63) / 64, 0);
    // A sample at texel coordinate x (texel i spans [i, i + 1)) blends texels floor(x - 0.5) and
    // the one after it, clamped to the image. Samples in a cell's square [c0, c1] so read texels
    // c0 - 1 to c1 at most: the cell is opaque when those, in both directions, all are.
    std::vector<uint8_t> columnOpaque(static_cast<size_t>(width)), rowOpaque(static_cast<size_t>(width));
    for (int row = 0; row < cells.m_rows; ++row) {
        // One texel more on each side, cut off at the image's edge: with cells of 8, row 1 covers
        // texel rows 7 to 16. Neighbouring bands overlap, so the reader is asked for some rows
        // more than once.
        const int y0 = std::max(0, row * c - 1), y1 = std::min(height - 1, (row + 1) * c);
        // Ands the band's rows into one byte per texel column, so each cell then needs only a scan
        // across its columns, and one row of pixels is enough working memory.
        std::fill(columnOpaque.begin(), columnOpaque.end(), 1);
        for (int y = y0; y <= y1; ++y) {
            opaqueRow(y, rowOpaque.data());
            for (int x = 0; x < width; ++x) columnOpaque[static_cast<size_t>(x)] &= rowOpaque[static_cast<size_t>(x)];
        }
        for (int column = 0; column < cells.m_columns; ++column) {
            const int x0 = std::max(0, column * c - 1), x1 = std::min(width - 1, (column + 1) * c);
            bool opaque = true;
            for (int x = x0; x <= x1 && opaque; ++x) opaque = columnOpaque[static_cast<size_t>(x)];
            if (opaque) {
                // The same row-by-row bit order that cell() reads.
                const size_t i = static_cast<size_t>(row) * static_cast<size_t>(cells.m_columns) + static_cast<size_t>(column);
                cells.m_bits[i / 64] |= uint64_t{1} << (i % 64);
            }
        }
    }
    return cells;
}

// The result is remembered because the same sprite frames come back draw after draw. This const
// method writes to m_frames, so calls on one object from several threads need a lock outside.
TexelRect OpaqueCells::interiorWithin(TexelRect frame) const {
    if (m_width <= 0 || frame.empty()) return {};
    if (m_everywhere) return frame;
    const FrameKey key{frame.x0, frame.y0, frame.x1, frame.y1};
    if (auto it = m_frames.find(key); it != m_frames.end()) return it->second;
    // Starting again loses only time, as a forgotten result is simply computed anew.
    if (m_frames.size() >= kMaxFrames) m_frames.clear();
    const TexelRect interior = largestWithin(frame);
    m_frames.emplace(key, interior);
    return interior;
}

// Works on whole cells, so the result can be smaller than the true opaque area but never takes in
// a cell that isn't set.
TexelRect OpaqueCells::largestWithin(TexelRect frame) const {
    const float c = static_cast<float>(m_cell);
    // The cells wholly inside the frame (a last, partial cell ends at the image's edge).
    const int column0 = static_cast<int>(std::ceil(frame.x0 / c)), row0 = static_cast<int>(std::ceil(frame.y0 / c));
    // Rounds inwards: with cells of 8, a frame from x = 10 to 50 uses columns 2 to 5, texels 16 to
    // 48.
    int column1 = static_cast<int>(std::floor(frame.x1 / c)), row1 = static_cast<int>(std::floor(frame.y1 / c));
    // Rounding down would lose a partial last cell. An image 1001 wide has cells of 4 and 251
    // columns; 1001 / 4 rounds down to 250, so the column count is used instead.
    if (frame.x1 >= static_cast<float>(m_width)) column1 = m_columns;
    if (frame.y1 >= static_cast<float>(m_height)) row1 = m_rows;
    column1 = std::min(column1, m_columns), row1 = std::min(row1, m_rows);
    if (column0 < 0 || row0 < 0 || column1 <= column0 || row1 <= row0) return {};

    // The largest rectangle of opaque cells: for each row, the heights of the opaque runs ending
    // there form a histogram, whose largest rectangle a stack finds.
    const int columns = column1 - column0;
    // The extra last entry stays 0. It is lower than or equal to every height, so it empties the
    // stack at the end of each row and no run is left unmeasured.
    std::vector<int> heights(static_cast<size_t>(columns) + 1, 0);
    std::vector<int> stack;
    int bestArea = 0, bestLeft = 0, bestRight = 0, bestTop = 0, bestBottom = 0; // cells, bottom exclusive
    for (int row = row0; row < row1; ++row) {
        for (int i = 0; i < columns; ++i) {
            heights[static_cast<size_t>(i)] = cell(column0 + i, row) ? heights[static_cast<size_t>(i)] + 1 : 0;
        }
        stack.clear();
        for (int i = 0; i <= columns; ++i) {
            // The stack holds columns of rising height. A column is popped when one no higher
            // arrives, which fixes its right end, and the column below it on the stack fixes the
            // left. Heights 2, 3, 1 give areas 3, then 2 * 2 = 4, then 1 * 3 = 3, so 4 wins. Of
            // equal heights, the last popped one measures the full width.
            while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= heights[static_cast<size_t>(i)]) {
                const int h = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (h * (i - left) > bestArea) {
                    bestArea = h * (i - left);
                    bestLeft = column0 + left, bestRight = column0 + i;
                    bestTop = row + 1 - h, bestBottom = row + 1;
                }
            }
            stack.push_back(i);
        }
    }
    if (bestArea == 0) return {};
    // Turns cells back into texels, cutting a partial last cell at the image: column edge 251 with
    // cells of 4 is 1004, held to 1001.
    const auto edge = [&](int cells, int limit) { return static_cast<float>(std::min(cells * m_cell, limit)); };
    TexelRect r{edge(bestLeft, m_width), edge(bestTop, m_height), edge(bestRight, m_width), edge(bestBottom, m_height)};
    // Inside the frame (a partial cell at the image's edge may reach past a frame ending there).
    r.x0 = std::max(r.x0, frame.x0), r.y0 = std::max(r.y0, frame.y0);
    r.x1 = std::min(r.x1, frame.x1), r.y1 = std::min(r.y1, frame.y1);
    return r;
}

// Must come before the frame's first addDraw(). With 0 draws allowed, the first draw already makes
// usable() false.
void InteriorPlan::begin(int maxDraws) {
    m_maxDraws = std::max(0, maxDraws);
    m_draws = 0;
    m_candidates.clear();
    m_interiors.clear();
}

float InteriorPlan::addDraw(Texture2D* texture, BlendFunc blend, uint8_t colorMask, bool onScreen,
                            const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
    // Counts the draw even when it is past the limit, which is how usable() learns that the depths
    // ran out.
    const int draw = m_draws++;
    if (draw >= m_maxDraws) return 1;
    // Clip-space depth: the first draw farthest, each later one a step nearer; the far plane
    // itself is left to the cleared depth.
    const float depth = 1 - 2 * static_cast<float>(draw + 1) / static_cast<float>(m_maxDraws + 1);
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};
    // The counts are tested before std::equal, so six indices are read only when there are six.
    if (!onScreen || colorMask != 0xF || vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) {
        return depth;
    }
    const bool replaces = blend == BlendFunc{blend::one, blend::zero};
    const bool sourceOver = blend == blend::premultiplied || blend == BlendFunc{blend::srcAlpha, blend::oneMinusSrcAlpha};
    // A replacing blend hides what is behind it whatever its alpha. The normal blend needs full
    // vertex alpha; testing one vertex is enough, as the next check demands the same colour on all
    // four.
    if (!replaces && !(sourceOver && vertices[0].a == 255)) return depth;
    if (!sameColour(vertices[0], vertices[1]) || !sameColour(vertices[0], vertices[2]) || !sameColour(vertices[0], vertices[3])) {
        return depth;
    }
    Candidate candidate{texture, draw, depth, replaces, {}};
    // Copied, so the caller may reuse its vertex buffer before plan() runs.
    std::copy(vertices, vertices + 4, candidate.quad);
    m_candidates.push_back(candidate);
    return depth;
}

bool InteriorPlan::frameOf(const Vertex q[4], int width, int height, TexelRect& frame) {
    // A parallelogram on the screen...
    const float span = std::max({std::fabs(q[1].x - q[0].x), std::fabs(q[1].y - q[0].y), std::fabs(q[2].x - q[0].x),
                                 std::fabs(q[2].y - q[0].y)});
    // Scales with the longest edge to allow for float rounding: 0.05 points for an edge of 500,
    // and never less than 0.0001.
    const float tolerance = 1e-4f * std::max(1.0f, span);
    if (!near(q[3].x, q[1].x + q[2].x - q[0].x, tolerance) || !near(q[3].y, q[1].y + q[2].y - q[0].y, tolerance)) return false;
    // ...over an axis-aligned rectangle of the texture, either way round.
    const bool alongU = q[1].v == q[0].v && q[2].u == q[0].u && q[3].u == q[1].u && q[3].v == q[2].v;
    const bool alongV = q[1].u == q[0].u && q[2].v == q[0].v && q[3].v == q[1].v && q[3].u == q[2].u;
    if (!alongU && !alongV) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Corners 0 and 3 are opposite, and min and max put mirrored coordinates in order. On a 256 x
    // 128 texture, u from 0.25 to 0.5 and v from 0 to 0.5 give texels 64, 0 to 128, 64.
    frame = TexelRect{std::min(q[0].u, q[3].u) * w, std::min(q[0].v, q[3].v) * h, std::max(q[0].u, q[3].u) * w,
                      std::max(q[0].v, q[3].v) * h};
    // An empty frame is refused here, which also keeps interiorQuad() from dividing by zero.
    return !frame.empty();
}

// Needs a quad that frameOf() accepted.
void InteriorPlan::interiorQuad(const Vertex q[4], int width, int height, TexelRect interior, Vertex out[4]) {
    // The quad is q0 + s (q1 - q0) + t (q2 - q0) for s, t in [0, 1], in position and texture
    // coordinates alike; the interior's corners are the s, t of its texel edges.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const auto parameter = [](float at, float from, float to) { return (at - from) / (to - from); };
    const bool alongU = q[1].u != q[0].u;
    float s0, s1, t0, t1;
    if (alongU) {
        // On a texture 100 wide with u from 0 to 0.5, texel edge 10 gives s = 0.2. If u runs from
        // 1 to 0, texels 20 to 60 give s0 = 0.8 and s1 = 0.4: positions and texture coordinates
        // still agree, but the corners come out in mirrored order, which quadArea() absorbs by
        // taking the absolute value.
        s0 = parameter(interior.x0 / w, q[0].u, q[1].u), s1 = parameter(interior.x1 / w, q[0].u, q[1].u);
        t0 = parameter(interior.y0 / h, q[0].v, q[2].v), t1 = parameter(interior.y1 / h, q[0].v, q[2].v);
    } else {
        s0 = parameter(interior.y0 / h, q[0].v, q[1].v), s1 = parameter(interior.y1 / h, q[0].v, q[1].v);
        t0 = parameter(interior.x0 / w, q[0].u, q[2].u), t1 = parameter(interior.x1 / w, q[0].u, q[2].u);
    }
    const auto at = [&](float s, float t) {
        // Starts from corner 0 to carry its colour over, which all four corners share.
        Vertex v = q[0];
        v.x = q[0].x + s * (q[1].x - q[0].x) + t * (q[2].x - q[0].x);
        v.y = q[0].y + s * (q[1].y - q[0].y) + t * (q[2].y - q[0].y);
        v.u = q[0].u + s * (q[1].u - q[0].u) + t * (q[2].u - q[0].u);
        v.v = q[0].v + s * (q[1].v - q[0].v) + t * (q[2].v - q[0].v);
        return v;
    };
    out[0] = at(s0, t0), out[1] = at(s1, t0), out[2] = at(s0, t1), out[3] = at(s1, t1);
}

// The list returned is the plan's own and is overwritten by the next plan() or begin().
const std::vector<InteriorPlan::Interior>& InteriorPlan::plan(const CellsOf& cellsOf, float minArea,
                                                              double maxTotalArea) {
    m_interiors.clear();
    // Without a depth for each draw, the draws past the limit would all share the far plane, so no
    // interiors are given.
    if (!usable()) return m_interiors;
    static const OpaqueCells kPlain = OpaqueCells::everywhere(1, 1); // no texture: the vertex colour
    double total = 0;
    // The total is tested before each candidate, so the one that crosses the limit is still kept:
    // with a limit of 100, areas 60 and 70 both go in and a third does not.
    for (auto c = m_candidates.rbegin(); c != m_candidates.rend() && total < maxTotalArea; ++c) { // nearest first
        if (c->texture && c->texture->isRenderTarget()) continue; // drawn into later in the frame
        const int width = c->texture ? c->texture->getPixelsWide() : 1;
        const int height = c->texture ? c->texture->getPixelsHigh() : 1;
        TexelRect frame;
        if (!frameOf(c->quad, width, height, frame)) continue;
        TexelRect interior = frame;
        // A replacing draw hides its whole quad, so it needs no summary of the texture.
        if (!c->replaces) {
            const OpaqueCells* cells = c->texture ? cellsOf(c->texture) : &kPlain;
            if (!cells) continue;
            interior = cells->interiorWithin(frame);
            if (interior.empty()) continue;
        }
        Interior out{c->draw, c->depth, {}, 0};
        interiorQuad(c->quad, width, height, interior, out.quad);
        out.area = quadArea(out.quad);
        // Interiors that are too small are left out before the sum, so they use up none of the
        // total.
        if (out.area < minArea) continue;
        m_interiors.push_back(out);
        total += out.area;
    }
    return m_interiors;
}

} // namespace engine

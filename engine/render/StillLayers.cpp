/*
 * Decides, from the draws of each frame, how much of it an already composed picture can supply,
 * and prices the alternatives in screens of fill. ClearCells is built once from an image's texels
 * and then answers whether a rectangle of it is blank, the sort of question a ClearOver callback
 * has to settle. StillPlan counts in look() and plan() how long keys persist, matches the frame
 * against the picture's draw list, and has classify() sort the moving draws into those laid on top
 * and those needing rectangles redrawn. A Compose plan only proposes a new list; composed() must
 * follow before later plans match against it.
 */
#include "engine/render/StillLayers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxCellsPerSide = 256;
// Dirty boxes merged one by one at most; beyond that they are drawn again as one.
constexpr size_t kMaxBoxesToMerge = 64;

} // namespace

// --- ClearCells ---

ClearCells ClearCells::of(int width, int height, std::span<const uint8_t> rgba) {
    ClearCells cells;
    // Too little data leaves the default object, whose zero width makes clearWithin() answer
    // false, so the texture counts as covering.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return cells;
    }
    cells.m_width = width, cells.m_height = height;
    const int longest = std::max(width, height);
    // Rounding up twice keeps the grid within the limit: a longest side of 600 gives (600 + 255) /
    // 256 = 3, then the power of two 4, so 150 cells; up to 256 texels a cell is one texel.
    cells.m_cell = static_cast<int>(std::bit_ceil(static_cast<unsigned>((longest + kMaxCellsPerSide - 1) / kMaxCellsPerSide)));
    const int c = cells.m_cell;
    cells.m_columns = (width + c - 1) / c;
    cells.m_rows = (height + c - 1) / c;
    cells.m_bits.assign((static_cast<size_t>(cells.m_columns) * static_cast<size_t>(cells.m_rows) + 63) / 64, 0);
    const auto clear = [&](int x, int y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        // Colour counts as well as alpha, because a premultiplied texel with zero alpha but some
        // colour can still add light.
        return (p[0] | p[1] | p[2] | p[3]) == 0;
    };
    // As for opaque cells: samples inside a cell's square [c0, c1] read texels c0 - 1 to c1 at
    // most (a sample at x blends texels floor(x - 0.5) and the next, clamped to the image).
    std::vector<uint8_t> columnClear(static_cast<size_t>(width));
    for (int row = 0; row < cells.m_rows; ++row) {
        // The rows taken reach one texel past the cell on both sides, cut at the image's edge.
        // With c = 4, row 1 covers texels 4 to 7 but reads 3 to 8.
        const int y0 = std::max(0, row * c - 1), y1 = std::min(height - 1, (row + 1) * c);
        std::fill(columnClear.begin(), columnClear.end(), 1);
        for (int y = y0; y <= y1; ++y) {
            // Each column is folded over the cell row's height once, so the cells below test one
            // flag per column instead of every texel again.
            for (int x = 0; x < width; ++x) columnClear[static_cast<size_t>(x)] &= clear(x, y);
        }
        for (int column = 0; column < cells.m_columns; ++column) {
            const int x0 = std::max(0, column * c - 1), x1 = std::min(width - 1, (column + 1) * c);
            bool all = true;
            for (int x = x0; x <= x1 && all; ++x) all = columnClear[static_cast<size_t>(x)];
            if (all) {
                const size_t i = static_cast<size_t>(row) * static_cast<size_t>(cells.m_columns) + static_cast<size_t>(column);
                cells.m_bits[i / 64] |= uint64_t{1} << (i % 64);
            }
        }
    }
    return cells;
}

bool ClearCells::clearWithin(TexelRect texels) const {
    // Written as a negated comparison so that NaN coordinates also give false, before they could
    // reach the casts to int.
    if (m_width <= 0 || !(texels.x1 >= texels.x0 && texels.y1 >= texels.y0)) return false;
    // Every cell the rectangle touches, edges included (a rectangle ending on a cell's edge takes
    // that cell too: the cost of a cell too many is only a redraw).
    const float c = static_cast<float>(m_cell);
    // Coordinates outside the image are clamped to the border cells, which keeps the bit index in
    // range.
    const int column0 = std::clamp(static_cast<int>(std::floor(texels.x0 / c)), 0, m_columns - 1);
    const int column1 = std::clamp(static_cast<int>(std::floor(texels.x1 / c)), 0, m_columns - 1);
    const int row0 = std::clamp(static_cast<int>(std::floor(texels.y0 / c)), 0, m_rows - 1);
    const int row1 = std::clamp(static_cast<int>(std::floor(texels.y1 / c)), 0, m_rows - 1);
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            if (!cell(column, row)) return false;
        }
    }
    return true;
}

// --- PixelBox ---

PixelBox PixelBox::intersection(const PixelBox& o) const {
    // Boxes that don't overlap give a box with an end at or before its start, which empty()
    // reports and pixels() counts as 0.
    return PixelBox{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// An empty box is left out rather than joined, or a default box at 0, 0 would stretch the union to
// the origin. That lets the loops in classify() start from a default PixelBox.
PixelBox PixelBox::unite(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return PixelBox{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// --- StillPlan ---

bool StillPlan::look(uint64_t firstKey, size_t draws) {
    // A first key of 0 never matches, even twice running, since it marks a draw that can't be
    // still.
    const bool same = firstKey != 0 && firstKey == m_firstKey && draws > 0 && draws <= kMaxDraws;
    m_firstKey = firstKey;
    if (!same) {
        // Dropping the ages makes every draw earn its kStillFrames again after a change. The
        // picture itself stays, and m_unused runs on towards pictureIdle().
        m_ages.clear();
        m_frame = Frame{};
        ++m_unused;
    }
    return same;
}

const StillPlan::Frame& StillPlan::plan(std::span<const StillDraw> draws, uint64_t setting,
                                        const ClearOver& clearOver) {
    // How long each draw has stayed as it is (one count per frame, however often it is drawn).
    m_nextAges.clear();
    for (const StillDraw& d : draws) {
        if (!d.key) continue;
        auto it = m_ages.find(d.key);
        // emplace() keeps the first entry, so a key drawn three times in a frame still ages by
        // one. Keys missing from this frame aren't carried over, so they restart at 1 when they
        // return.
        m_nextAges.emplace(d.key, (it == m_ages.end() ? 0 : it->second) + 1);
    }
    std::swap(m_ages, m_nextAges);

    double whole = 0;
    for (const StillDraw& d : draws) whole += d.screens;
    m_frame = Frame{};
    m_frame.screens = whole;
    double best = whole;

    // The picture: its draws found in this frame in the same order (the frame's others are
    // moving, the picture's others gone).
    bool pictureServes = false;
    m_gone.clear();
    m_stillFlags.assign(draws.size(), 0);
    if (!m_picture.empty() && setting == m_pictureSetting) {
        uint32_t next = 0;
        for (size_t i = 0; i < draws.size() && next < m_picture.size(); ++i) {
            auto places = m_pictureAt.find(draws[i].key);
            if (!draws[i].key || places == m_pictureAt.end()) continue;
            // A key may stand at several places, so the first one not yet passed is taken. With
            // picture A B C and frame A X C, A takes place 0, X is moving, C takes place 2, and
            // B's box goes to m_gone.
            auto at = std::lower_bound(places->second.begin(), places->second.end(), next);
            if (at == places->second.end()) continue;
            for (; next < *at; ++next) m_gone.push_back(m_picture[next].box);
            m_stillFlags[i] = 1;
            ++next;
        }
        for (; next < m_picture.size(); ++next) m_gone.push_back(m_picture[next].box);
        Frame frame;
        const double cost = classify(draws, m_stillFlags, m_gone, clearOver, frame);
        pictureServes = true;
        if (cost < best) {
            m_frame = std::move(frame);
            m_frame.mode = Mode::Picture;
            m_frame.screens = best = cost;
        }
    }

    // A new picture of what has stayed the same long enough, if it saves enough.
    m_candidateFlags.assign(draws.size(), 0);
    bool any = false;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].key && m_ages[draws[i].key] >= kStillFrames) m_candidateFlags[i] = 1, any = true;
    }
    // Composing is pointless when the picture already holds exactly the candidates and nothing has
    // gone from it.
    if (any && !(pictureServes && m_gone.empty() && m_candidateFlags == m_stillFlags)) {
        Frame frame;
        const double cost = classify(draws, m_candidateFlags, {}, clearOver, frame);
        // Composing is paid once, so it is left out of this comparison, though it is added to the
        // reported screens below. If the old picture serves at 1.4, a new one at 1.2 isn't made
        // (1.45 is not below 1.4); against a whole frame of 3 it is.
        if (cost + kWorthRemaking < best) {
            double composing = 0;
            m_composing.clear();
            frame.still.clear();
            for (size_t i = 0; i < draws.size(); ++i) {
                if (!m_candidateFlags[i]) continue;
                frame.still.push_back(static_cast<int>(i));
                m_composing.push_back(draws[i]);
                composing += draws[i].screens;
            }
            m_frame = std::move(frame);
            m_frame.mode = Mode::Compose;
            m_frame.screens = cost + composing;
            m_composingSetting = setting;
        }
    }
    // Both other modes draw the picture, so either restarts the idle count.
    if (m_frame.mode == Mode::Whole) ++m_unused;
    else m_unused = 0;
    return m_frame;
}

// Used for the present picture and for a proposed one alike, so the two costs compare directly. It
// changes no member and fills only `frame`, leaving the mode and totals to plan().
double StillPlan::classify(std::span<const StillDraw> draws, const std::vector<uint8_t>& still,
                           const std::vector<PixelBox>& gone, const ClearOver& clearOver, Frame& frame) const {
    double cost = 1; // the picture, opaque over the whole viewport
    std::vector<PixelBox> dirty;
    for (const PixelBox& box : gone) {
        if (!box.empty()) dirty.push_back(box);
    }
    int lastStill = -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (still[i]) lastStill = static_cast<int>(i);
    }
    for (size_t i = 0; i < draws.size(); ++i) {
        if (still[i] || draws[i].box.empty()) continue;
        const PixelBox& box = draws[i].box;
        bool covered = false;
        // Only still draws later in the order matter, as those before lie beneath the moving draw
        // in the picture anyway. One that overlaps and isn't clear there is enough to make it
        // dirty.
        for (int j = static_cast<int>(i) + 1; j <= lastStill && !covered; ++j) {
            if (!still[static_cast<size_t>(j)] || !draws[static_cast<size_t>(j)].box.intersects(box)) continue;
            covered = !clearOver(j, draws[static_cast<size_t>(j)].box.intersection(box));
        }
        if (covered) {
            dirty.push_back(box);
        } else {
            frame.onTop.push_back(static_cast<int>(i));
            cost += draws[i].screens;
        }
    }

    // Overlapping dirty boxes become one rectangle (drawn twice, an overlap would cost twice).
    if (dirty.size() > kMaxBoxesToMerge) {
        PixelBox all;
        for (const PixelBox& b : dirty) all = all.unite(b);
        dirty.assign(1, all);
    }
    // The search restarts after each merge, because a grown box may reach one it missed before.
    // Spans 0-10, 20-30 and 8-22 on the same rows become 0-22 and 20-30, then 0-30. Each merge
    // removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < dirty.size() && !merged; ++a) {
            for (size_t b = a + 1; b < dirty.size(); ++b) {
                if (!dirty[a].intersects(dirty[b])) continue;
                dirty[a] = dirty[a].unite(dirty[b]);
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(b));
                merged = true;
                break;
            }
        }
    }
    if (dirty.size() > kMaxRectangles) {
        PixelBox all;
        for (const PixelBox& b : dirty) all = all.unite(b);
        dirty.assign(1, all);
    }
    for (const PixelBox& box : dirty) {
        Rectangle rectangle{box, {}};
        // Moving draws are included, even those already in onTop, since the rectangle is repainted
        // from the bottom and would otherwise lose them.
        for (size_t j = 0; j < draws.size(); ++j) {
            const PixelBox& own = draws[j].box;
            if (!own.intersects(box)) continue;
            const PixelBox part = own.intersection(box);
            if (clearOver(static_cast<int>(j), part)) continue;
            rectangle.draws.push_back(static_cast<int>(j));
            // A draw is charged for the share of its box inside the rectangle: one filling 0.5
            // screens with a fifth of its box inside adds 0.1.
            cost += draws[j].screens * static_cast<double>(part.pixels()) / static_cast<double>(own.pixels());
        }
        frame.rectangles.push_back(std::move(rectangle));
    }
    return cost;
}

// Places are appended in rising order, which the lower_bound() in plan() relies on.
void StillPlan::composed() {
    m_picture = m_composing;
    m_pictureSetting = m_composingSetting;
    m_pictureAt.clear();
    for (uint32_t i = 0; i < m_picture.size(); ++i) m_pictureAt[m_picture[i].key].push_back(i);
}

// The ages survive, so draws already still long enough can be composed again at the next plan. The
// pending list goes too, so a composed() without a new Compose plan records no picture.
void StillPlan::forget() {
    m_picture.clear();
    m_pictureAt.clear();
    m_composing.clear();
    m_unused = 0;
}

} // namespace engine

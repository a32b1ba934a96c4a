// Still layers, the part that needs no GPU: which draws of a frame can come from a picture made
// in an earlier frame, and what must still be drawn over it.
//
// A screen the player reads (a menu, the hangar, the level map) draws the same background,
// frames and buttons every frame, with a few things moving among them (stars, a pulsing
// button, a preview firing). The renderer composes the draws that stay the same ("still"
// draws) once into a picture the size of the viewport, and in the frames after draws that
// picture opaque, then each moving draw over it. That gives the same pixels as drawing the
// frame whole wherever no still draw that comes later in the frame's order shows over the
// moving one: a moving draw with such a still draw over it is "dirty", and the rectangle it
// covers is drawn again from the bottom, every draw of the frame that touches it in its order,
// clipped to it. So is the rectangle of a draw the picture holds that the frame no longer has
// (a button that starts to pulse): the picture serves on. Still draws whose texels are fully
// transparent where they cover a moving draw leave its pixels as they were (under the blends
// that add nothing for a clear source), so they do not make it dirty; ClearCells says where a
// texture is clear.
//
// StillPlan keeps what it learns from frame to frame (how long each draw has stayed the same,
// what the picture holds) and, each frame, says whether to draw the frame whole, draw it over
// the picture, or compose the picture anew first, by the pixels each way would write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/OpaqueInteriors.h" // TexelRect

namespace engine {

// Where a texture is fully transparent, in cells of texels: a cell is clear when every sample a
// bilinear filter takes inside it reads only clear texels (premultiplied zero).
class ClearCells {
public:
    ClearCells() = default;
    // From premultiplied RGBA rows from the top (width * height * 4 bytes).
    static ClearCells of(int width, int height, std::span<const uint8_t> rgba);
    // Whether every sample inside `texels` reads clear texels only (false when nothing is known).
    bool clearWithin(TexelRect texels) const;

private:
    int m_cell = 1; // texels a side; more for large images, so the grid stays under 256 x 256
    int m_width = 0, m_height = 0, m_columns = 0, m_rows = 0;
    std::vector<uint64_t> m_bits;
    bool cell(int column, int row) const {
        const size_t i = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
        return (m_bits[i / 64] >> (i % 64)) & 1;
    }
};

// A rectangle of viewport pixels, x0 and y0 included, x1 and y1 not (origin bottom-left).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long pixels() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox intersection(const PixelBox& o) const;
    PixelBox unite(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

// One draw of a frame onto the screen, as the plan sees it.
struct StillDraw {
    uint64_t key = 0;   // everything that decides its pixels, hashed; 0: never still
    PixelBox box;       // every pixel it can touch
    double screens = 0; // what it fills, in screens
};

class StillPlan {
public:
    // A draw unchanged for this many frames in a row is taken as still: what changes every few
    // frames (an animation at 10 frames a second) stays out of the picture.
    static constexpr int kStillFrames = 8;
    // The picture is made again only when that saves at least this much a frame, in screens.
    static constexpr double kWorthRemaking = 0.25;
    // Rectangles drawn again at most; more dirty draws than that are drawn again in one box.
    static constexpr size_t kMaxRectangles = 16;
    // A picture unused this many frames goes (its memory with it).
    static constexpr int kUnusedFrames = 120;
    // Frames of more draws than this are drawn whole without a look (a battle's).
    static constexpr size_t kMaxDraws = 1024;

    enum class Mode : uint8_t {
        Whole,   // draw the frame as it is
        Picture, // the picture, then `onTop`, then each of `rectangles` with its draws
        Compose, // compose `still` into the picture first, then as Picture
    };
    struct Rectangle {
        PixelBox box;
        std::vector<int> draws; // every draw of the frame that may change a pixel in it, in order
    };
    struct Frame {
        Mode mode = Mode::Whole;
        std::vector<int> still; // Compose: the draws the picture holds, in order
        std::vector<int> onTop; // moving draws that nothing still covers later, in order
        std::vector<Rectangle> rectangles;
        double screens = 0; // what the frame fills this way (composing included)
    };
    // Whether `draw` leaves every pixel of `box` (inside its own box) as it found it.
    using ClearOver = std::function<bool(int draw, const PixelBox& box)>;

    // The cheap first look: a frame whose first draw changed since the last frame has nothing
    // still under it to gain from (a battle's scrolling ground); then only the frame is counted.
    // True when the frame is worth planning.
    bool look(uint64_t firstKey, size_t draws);
    // The frame's plan. `setting` stands for what else decides the picture (viewport, clear
    // colour); a new one forgets the picture.
    const Frame& plan(std::span<const StillDraw> draws, uint64_t setting, const ClearOver& clearOver);
    // What the picture holds, once the renderer composed it as the last plan said.
    void composed();
    // Forgets the picture (its pixels are gone: lost context, new size).
    void forget();
    bool hasPicture() const { return !m_picture.empty(); }
    // The picture has gone unused long enough to free its memory.
    bool pictureIdle() const { return hasPicture() && m_unused >= kUnusedFrames; }

private:
    // Fills `frame` for the draws flagged in `still` (the picture's or candidates'), with
    // `gone` (boxes of the picture's draws the frame lacks) drawn again too; its cost.
    double classify(std::span<const StillDraw> draws, const std::vector<uint8_t>& still,
                    const std::vector<PixelBox>& gone, const ClearOver& clearOver, Frame& frame) const;

    uint64_t m_firstKey = 0;
    std::unordered_map<uint64_t, int> m_ages, m_nextAges; // key: frames in a row it was drawn
    std::vector<StillDraw> m_picture;                     // the draws composed into the picture, in order
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_pictureAt; // key: its places in m_picture
    uint64_t m_pictureSetting = 0;
    std::vector<StillDraw> m_composing;                   // what the last Compose plan would put in it
    uint64_t m_composingSetting = 0;
    int m_unused = 0;                                     // frames since the picture was last drawn
    Frame m_frame, m_candidate;
    std::vector<uint8_t> m_stillFlags, m_candidateFlags;
    std::vector<PixelBox> m_gone;
};

} // namespace engine

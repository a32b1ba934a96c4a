// Still layers: where a texture is clear under bilinear filtering, and what the plan draws from
// the picture of a frame's still draws: which frames compose it, which moving draws go on top,
// which rectangles are drawn again and with what, and when the picture stops serving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/StillLayers.h"

namespace enginetest {
namespace {
using namespace engine;

// Premultiplied RGBA pixels (all channels zero where clear) from a function of the texel.
template <class Opaque> std::vector<uint8_t> image(int w, int h, Opaque opaque) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (opaque(x, y)) std::fill_n(&rgba[(static_cast<size_t>(y) * w + x) * 4], 4, uint8_t{90});
        }
    }
    return rgba;
}

TEST(ClearCellsTest, ClearOnlyWhereNoSampleCanReachAColouredTexel) {
    // A 64x16 frame: coloured border two texels wide, clear inside (texels 2 to 61, 2 to 13).
    const std::vector<uint8_t> frame = image(64, 16, [](int x, int y) { return x < 2 || x >= 62 || y < 2 || y >= 14; });
    const ClearCells cells = ClearCells::of(64, 16, frame);
    struct Case {
        const char* what;
        TexelRect texels;
        bool clear;
    };
    const Case cases[] = {
        {"well inside the window", {10, 5, 40, 10}, true},
        // A sample at x blends texels floor(x - 0.5) and the next: at 2.4 it reads texel 1.
        {"within half a texel of the border", {2.4f, 5, 10, 10}, false},
        {"half a texel and more from it", {3, 3, 60.5f, 12.5f}, true},
        // A rectangle ending on a texel's edge takes the cell beyond it too.
        {"up to the border's edge", {3, 3, 62, 14}, false},
        {"on the border", {0, 0, 64, 16}, false},
        {"a line inside", {20, 8, 20, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cells.clearWithin(c.texels), c.clear);
    }
    // Nothing known: never clear; an image clear all over: clear anywhere, past its edges too.
    EXPECT_FALSE(ClearCells().clearWithin({0, 0, 1, 1}));
    const ClearCells empty = ClearCells::of(8, 8, image(8, 8, [](int, int) { return false; }));
    EXPECT_TRUE(empty.clearWithin({-3, -3, 20, 20}));
    // A large image is summarised in cells of 4 texels (1024 / 256): a query is answered by the
    // whole cells it touches, so a cell with one coloured texel is not clear anywhere in it.
    const ClearCells coarse = ClearCells::of(1024, 8, image(1024, 8, [](int x, int) { return x == 515; }));
    EXPECT_TRUE(coarse.clearWithin({400, 0, 510, 8}));
    EXPECT_FALSE(coarse.clearWithin({513, 2, 513.5f, 3}));
}

// A frame of draws for the plan: each with a key, a box and what it fills. The viewport is
// 100 x 100 pixels; a screen is 10 000 of them.
struct Draw {
    uint64_t key;
    PixelBox box;
};

std::vector<StillDraw> frameOf(const std::vector<Draw>& draws) {
    std::vector<StillDraw> out;
    for (const Draw& d : draws) out.push_back(StillDraw{d.key, d.box, static_cast<double>(d.box.pixels()) / 10000});
    return out;
}

constexpr PixelBox kScreen{0, 0, 100, 100};

class StillPlanTest : public ::testing::Test {
protected:
    // Plans a frame as the renderer does: the first look, then the plan; a Compose plan is
    // taken as composed. Returns the plan's mode (Whole when the look turned it away).
    StillPlan::Mode frame(const std::vector<Draw>& draws, uint64_t setting = 1) {
        const std::vector<StillDraw> still = frameOf(draws);
        if (!plan.look(still.empty() ? 0 : still[0].key, still.size())) {
            last = StillPlan::Frame{};
            return StillPlan::Mode::Whole;
        }
        last = plan.plan(still, setting, clearOver);
        if (last.mode == StillPlan::Mode::Compose) plan.composed();
        return last.mode;
    }
    // Runs the same frame until the plan composes the picture; the frames it took.
    int untilComposed(const std::vector<Draw>& draws) {
        for (int frames = 1; frames < 50; ++frames) {
            if (frame(draws) == StillPlan::Mode::Compose) return frames;
        }
        return -1;
    }

    StillPlan plan;
    StillPlan::Frame last;
    // Draw 99 is clear everywhere (an overlay's clear window); nothing else is.
    std::vector<uint64_t> clearKeys;
    std::vector<Draw> current;
    StillPlan::ClearOver clearOver = [this](int draw, const PixelBox&) {
        return std::find(clearKeys.begin(), clearKeys.end(), current[static_cast<size_t>(draw)].key) != clearKeys.end();
    };
    StillPlan::Mode step(std::vector<Draw> draws) {
        current = std::move(draws);
        return frame(current);
    }
};

TEST_F(StillPlanTest, AFrameThatStaysTheSameComesFromThePictureAlone) {
    // A background, a panel, a button: all still.
    const std::vector<Draw> menu = {{1, kScreen}, {2, {10, 10, 90, 90}}, {3, {40, 40, 60, 50}}};
    current = menu;
    // The first frame only looks; a draw counts as still after kStillFrames frames in a row.
    EXPECT_EQ(untilComposed(menu), StillPlan::kStillFrames + 1);
    EXPECT_EQ(last.still, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frame(menu), StillPlan::Mode::Picture);
    EXPECT_TRUE(last.onTop.empty());
    EXPECT_TRUE(last.rectangles.empty());
    EXPECT_DOUBLE_EQ(last.screens, 1); // the picture only, against 1.66 drawn whole
}

TEST_F(StillPlanTest, MovingDrawsGoOnTopUnlessAStillDrawLaterCoversThem) {
    // Background; a star under the panel; the panel (2); a label over it (3); a cursor on top
    // (beside the panel).
    auto frameAt = [](int t) {
        return std::vector<Draw>{{1, kScreen},
                                 {100u + t, {20 + t % 3, 20, 30 + t % 3, 30}},
                                 {2, {10, 10, 90, 90}},
                                 {3, {15, 50, 40, 58}},
                                 {200u + t, {90, 90 + t % 2, 100, 100}}};
    };
    int t = 0;
    while (step(frameAt(t++)) != StillPlan::Mode::Compose) ASSERT_LT(t, 50);
    EXPECT_EQ(last.still, (std::vector<int>{0, 2, 3}));
    ASSERT_EQ(step(frameAt(t++)), StillPlan::Mode::Picture);
    EXPECT_EQ(last.onTop, (std::vector<int>{4})); // the cursor: nothing still after it
    ASSERT_EQ(last.rectangles.size(), 1u);        // the star, under the panel
    EXPECT_EQ(last.rectangles[0].box, current[1].box);
    // Drawn again there: every draw that touches it, in the frame's order (the label does not).
    EXPECT_EQ(last.rectangles[0].draws, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(last.screens, 1 + 0.01 + 3 * 0.01, 0.002); // the picture, the cursor, three draws in the rectangle

    // The panel clear where the star is (a window in it): the star goes on top too.
    clearKeys = {2};
    ASSERT_EQ(step(frameAt(t++)), StillPlan::Mode::Picture);
    EXPECT_EQ(last.onTop, (std::vector<int>{1, 4}));
    EXPECT_TRUE(last.rectangles.empty());
}

TEST_F(StillPlanTest, OverlappingRectanglesAreDrawnOnceAndADrawThePictureHoldsButTheFrameLacksIsDrawnOver) {
    std::vector<Draw> menu = {{1, kScreen}, {5, {60, 60, 70, 70}}, {2, {0, 0, 100, 100}}};
    auto withStars = [&](int t) {
        std::vector<Draw> d = menu;
        d.insert(d.begin() + 1, {{300u + t, {10, 10, 30, 30}}, {400u + t, {25, 25, 40, 40}}});
        return d;
    };
    int t = 0;
    while (step(withStars(t++)) != StillPlan::Mode::Compose) ASSERT_LT(t, 50);
    ASSERT_EQ(step(withStars(t++)), StillPlan::Mode::Picture);
    ASSERT_EQ(last.rectangles.size(), 1u); // two stars under the overlay, overlapping: one box
    EXPECT_EQ(last.rectangles[0].box, (PixelBox{10, 10, 40, 40}));
    EXPECT_EQ(last.rectangles[0].draws, (std::vector<int>{0, 1, 2, 4}));

    // The button (key 5) starts to pulse: the picture still serves, its old box drawn again.
    std::vector<Draw> pulsing = withStars(t++);
    pulsing[3] = {6, {59, 59, 71, 71}};
    ASSERT_EQ(step(pulsing), StillPlan::Mode::Picture);
    ASSERT_EQ(last.rectangles.size(), 2u);
    EXPECT_TRUE(std::any_of(last.rectangles.begin(), last.rectangles.end(),
                            [](const StillPlan::Rectangle& r) { return r.box == PixelBox{59, 59, 71, 71}; }));
}

TEST_F(StillPlanTest, ThePictureGoesWhenItCostsMoreThanTheFrameOrItsSettingChanges) {
    const std::vector<Draw> menu = {{1, kScreen}, {2, {0, 0, 100, 100}}, {3, {0, 0, 100, 100}}};
    current = menu;
    ASSERT_GT(untilComposed(menu), 0);
    ASSERT_EQ(frame(menu), StillPlan::Mode::Picture);
    // Another viewport or clear colour: the picture is not used (and a new one comes later).
    EXPECT_NE(frame(menu, 2), StillPlan::Mode::Picture);
    ASSERT_GT(untilComposed(menu), 0);

    // Something large moving under everything: drawing the frame whole is cheaper.
    std::vector<Draw> covered = menu;
    for (int t = 0; t < 20; ++t) {
        covered.insert(covered.begin() + 1, Draw{500u + t, {0, 0, 100, 100}});
        current = covered;
        EXPECT_EQ(frame(covered), StillPlan::Mode::Whole) << t;
        covered.erase(covered.begin() + 1);
    }

    // The first draw changing every frame (a scrolling ground): not even planned.
    for (uint64_t t = 0; t < 20; ++t) {
        current = {{1000 + t, kScreen}, {2, {0, 0, 100, 100}}};
        EXPECT_FALSE(plan.look(1000 + t, 2));
    }
    // Unused long enough, the picture may go.
    EXPECT_FALSE(plan.pictureIdle());
    for (int i = 0; i < StillPlan::kUnusedFrames; ++i) plan.look(5000u + i, 2);
    EXPECT_TRUE(plan.pictureIdle());
}

} // namespace
} // namespace enginetest

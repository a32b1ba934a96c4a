// 16-bit colour for opaque backgrounds: a smooth gradient keeps its mean in every column (no
// bands), and black, white and full primaries come through unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Rgb565.h"

namespace enginetest {
namespace {

// The levels back in 0..255, as a GPU reads them.
double red8(uint16_t p) { return (p >> 11) * 255.0 / 31; }
double green8(uint16_t p) { return ((p >> 5) & 63) * 255.0 / 63; }

TEST(Rgb565Test, GradientKeepsItsMeanInEveryColumn) {
    // Red and green rise by one level a column: plain truncation would hold each 5-bit red step
    // for 8 columns, up to 7 levels too dark.
    const int width = 256, height = 16;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = static_cast<uint8_t>(x), p[2] = 0, p[3] = 255;
        }
    }
    const std::vector<uint16_t> out = engine::ditherToRgb565(rgba.data(), width, height);
    for (int x = 4; x < width - 4; x += 4) { // means over 4 x 16 patches, away from the clamped ends
        double red = 0, green = 0;
        for (int y = 0; y < height; ++y) {
            for (int dx = 0; dx < 4; ++dx) {
                red += red8(out[static_cast<size_t>(y) * width + x + dx]);
                green += green8(out[static_cast<size_t>(y) * width + x + dx]);
            }
        }
        const double expected = x + 1.5; // the source's mean over the patch
        EXPECT_NEAR(red / 64, expected, 1.0) << "column " << x;
        EXPECT_NEAR(green / 64, expected, 1.0) << "column " << x;
    }
}

TEST(Rgb565Test, ExtremesStay) {
    const uint8_t rgba[] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 255, 255, 0, 255, 0, 255};
    const std::vector<uint16_t> out = engine::ditherToRgb565(rgba, 4, 1);
    EXPECT_EQ(out, (std::vector<uint16_t>{0x0000, 0xFFFF, 0xF81F, 0x07E0}));
}

} // namespace
} // namespace enginetest

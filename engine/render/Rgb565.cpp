#include "engine/render/Rgb565.h"

#include <algorithm>

namespace engine {
namespace {
// Thresholds 0..15 of a 4 x 4 Bayer matrix.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// An 8-bit value to one of the 2^bits levels a GPU spreads evenly over 0..255: the threshold's
// share of one level is added before rounding down, so the mean of a patch keeps the value.
int quantise(int value, int bits, int threshold) {
    const int top = (1 << bits) - 1;
    return std::min(top, (value * top * 32 + (2 * threshold + 1) * 255) / (255 * 32));
}
} // namespace

std::vector<uint16_t> ditherToRgb565(const uint8_t* rgba, int width, int height) {
    std::vector<uint16_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const uint8_t* p = rgba + i * 4;
            const int t = kBayer[y & 3][x & 3];
            out[i] = static_cast<uint16_t>((quantise(p[0], 5, t) << 11) | (quantise(p[1], 6, t) << 5) | quantise(p[2], 5, t));
        }
    }
    return out;
}

} // namespace engine

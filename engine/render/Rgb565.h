// 16-bit colour for large opaque images (backgrounds): half the memory of RGBA and half the
// texels to fetch. Straight truncation to 5-6-5 bits bands smooth gradients, so the conversion
// adds a 4 x 4 ordered dither first; drawn at screen scale the pattern blends away.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// RGBA rows (alpha ignored) to 5-6-5 pixels, red in the top bits, the same row order.
std::vector<uint16_t> ditherToRgb565(const uint8_t* rgba, int width, int height);

} // namespace engine

// Lossless PNG encoding of straight-alpha RGBA pixels in the smallest form they fit: a palette
// (1 to 8 bits, with transparency where any colour has it) when they have at most 256 colours,
// grey (1 to 8 bits) or grey with alpha when every pixel is grey, RGB when every pixel is
// opaque, else RGBA; each with the row filter that deflates smallest. zlib (level 9) picks the
// layout and filter; zopfli, when asked, then deflates the winner once more, smaller still.
// Every layout decodes (libpng, with the transforms the game's reader sets) to the same RGBA.
// Grey and RGB are never given a transparent colour key: the game takes a PNG without an alpha
// channel or palette transparency as opaque from its header alone.
// Deflating is libdeflate's: its level 12 searches far harder than zlib's 9 and gets close to
// zopfli in a tenth of the time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// IHDR colour types.
enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };
// Row filters; Adaptive picks one per row (the smallest sum of absolute filtered bytes).
enum class PngFilter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Adaptive = 5 };

struct PngLayout {
    PngColour colour = PngColour::Rgba;
    int bitDepth = 8; // 1, 2, 4 or 8 (palette and grey may go below 8)
    PngFilter filter = PngFilter::Adaptive;
    bool operator==(const PngLayout&) const = default;
};

// Straight RGBA, rows from the top, width * 4 bytes a row.
struct RgbaImage {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};

// The colour types and depths (filter Adaptive) that hold these pixels without loss, the most
// compact of each kind: a palette when there are at most 256 colours, and the narrowest of grey,
// grey with alpha, RGB and RGBA.
std::vector<PngLayout> losslessLayouts(const RgbaImage& image);

// The PNG file of `image` in `layout` (one that losslessLayouts() allows, with any filter),
// deflated at `level` (1 to 12). Empty when the layout cannot hold the pixels.
std::vector<uint8_t> encodePng(const RgbaImage& image, const PngLayout& layout, int level = 6);

// Deflate levels of encodeSmallestPng(): every layout and filter is tried at trialLevel, the
// smallest then deflated again at finalLevel (kept when smaller).
struct PngEffort {
    int trialLevel = 6;
    int finalLevel = 12;
};

// The smallest of every lossless layout with every filter.
std::vector<uint8_t> encodeSmallestPng(const RgbaImage& image, const PngEffort& effort = {});

// Decodes a PNG file's bytes to straight RGBA with libpng (palettes, grey and low depths
// expanded, transparency to alpha, a filler alpha of 255): how the game's reader sees it.
// False when libpng rejects it.
bool decodePng(const std::vector<uint8_t>& file, std::vector<uint8_t>& rgba, int& width, int& height);

// The IHDR's colour type and depth of a PNG file (for reports and tests); {} when not a PNG.
struct PngHeader {
    bool ok = false;
    PngColour colour = PngColour::Rgba;
    int bitDepth = 0;
};
PngHeader readPngHeader(const std::vector<uint8_t>& file);

} // namespace assetgen

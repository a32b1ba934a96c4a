// The generator's PNG encoder against the game's reader: every layout and filter it can write
// (palettes of 1 to 8 bits with and without transparency, grey of 1 to 8 bits, grey with alpha,
// RGB, RGBA) decodes through Texture2D to the source's pixels and is taken as opaque from its
// header only when it is; a layout that would lose colours is refused; the smallest encoding
// picks the compact layouts; a damaged cache entry is never shipped and entries no picture used
// are pruned; a JPEG transcoded without loss reads as before; and every shipped PNG and JPEG
// draws the same pixels as the generator's plain output (sheet frames compared by name, as a
// frame may share its rectangle with an equal one).
#include "EncodedCache.h"
#include "JpegTranscode.h"
#include "Output.h"
#include "PngEncode.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stb/stb_image_write.h> // baseline JPEGs as the generator writes them (libstb)

#include "engine/assets/Texture2D.h"
#include "tests/assets/PlistReading.h"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <unistd.h> // getpid: per-process temporary folders
#include <vector>

namespace fs = std::filesystem;
using plist_reading::numbers;
using plist_reading::valueOf;
using assetgen::PngColour;
using assetgen::PngFilter;
using assetgen::PngLayout;

namespace {

const fs::path kAssets = KESTROVA_ASSETS;

// A fresh folder, removed at the end of the test.
struct TempDir {
    explicit TempDir(const char* label)
        : path(fs::temp_directory_path() / ("kestrova-png-" + std::to_string(getpid()) + "-" + label)) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The game's pixels of a file: Texture2D's premultiplied RGBA, and whether it took the file as
// opaque from the header alone (before decoding).
struct GameView {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool opaqueFromHeader = false;
};

GameView gameView(const fs::path& path) {
    GameView v;
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithFile(path.string());
    if (!texture) return v;
    v.width = texture->getPixelsWide();
    v.height = texture->getPixelsHigh();
    v.opaqueFromHeader = texture->isOpaque();
    const std::span<const uint8_t> p = texture->pixels();
    v.pixels.assign(p.begin(), p.end());
    return v;
}

// Straight RGBA as the game premultiplies it.
std::vector<uint8_t> premultiplied(std::vector<uint8_t> rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>(rgba[i + c] * rgba[i + 3] / 255);
    return rgba;
}

struct Fixture {
    const char* name;
    // Straight RGBA of pixel i (of 13 x 7: rows of an odd width end inside a byte at low depths).
    std::function<std::array<uint8_t, 4>(int i)> pixel;
    PngLayout smallest; // the first layout losslessLayouts() offers (filter not compared)
};

constexpr int kW = 13, kH = 7;

std::vector<uint8_t> pixelsOf(const Fixture& f) {
    std::vector<uint8_t> out;
    for (int i = 0; i < kW * kH; ++i) {
        const auto p = f.pixel(i);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

uint8_t noise(int i, int salt) {
    uint32_t x = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return static_cast<uint8_t>(x ^ (x >> 15));
}

const Fixture kFixtures[] = {
    {"black and white", [](int i) -> std::array<uint8_t, 4> { uint8_t v = i % 3 ? 255 : 0; return {v, v, v, 255}; },
     {PngColour::Palette, 1}},
    {"four greys", [](int i) -> std::array<uint8_t, 4> { uint8_t v = uint8_t(85 * (i % 4)); return {v, v, v, 255}; },
     {PngColour::Palette, 2}},
    {"three colours, one clear",
     [](int i) -> std::array<uint8_t, 4> {
         switch (i % 3) {
         case 0: return {0, 0, 0, 0};
         case 1: return {250, 20, 30, 255};
         default: return {10, 200, 90, 128};
         }
     },
     {PngColour::Palette, 2}},
    {"sixteen colours with alpha",
     [](int i) -> std::array<uint8_t, 4> { int k = i % 16; return {uint8_t(k * 16), uint8_t(255 - k * 9), 40, uint8_t(k * 17)}; },
     {PngColour::Palette, 4}},
    {"ninety-one opaque colours",
     [](int i) -> std::array<uint8_t, 4> { return {uint8_t(i), uint8_t(i * 2), uint8_t(255 - i), 255}; },
     {PngColour::Palette, 8}},
    {"every grey, opaque",
     [](int i) -> std::array<uint8_t, 4> { uint8_t v = uint8_t(i * 3 % 256); return {v, v, v, 255}; },
     {PngColour::Palette, 8}},
    {"grey with alpha",
     [](int i) -> std::array<uint8_t, 4> { uint8_t v = noise(i, 1); return {v, v, v, noise(i, 2)}; },
     {PngColour::Palette, 8}},
};

// 40 x 40 pixels of noise: more than 256 colours, but for opaque grey (which has no more).
struct Large {
    const char* name;
    std::function<std::array<uint8_t, 4>(int i)> pixel;
    PngLayout truecolour; // the layout offered besides a palette
    bool palette = false;
};
constexpr int kLarge = 40;
const Large kLargeFixtures[] = {
    {"grey, opaque", [](int i) -> std::array<uint8_t, 4> { uint8_t v = noise(i, 3); return {v, v, v, 255}; },
     {PngColour::Grey, 8}, true},
    {"grey with alpha", [](int i) -> std::array<uint8_t, 4> { uint8_t v = noise(i, 4); return {v, v, v, noise(i, 5)}; },
     {PngColour::GreyAlpha, 8}},
    {"colour, opaque",
     [](int i) -> std::array<uint8_t, 4> { return {noise(i, 6), noise(i, 7), noise(i, 8), 255}; }, {PngColour::Rgb, 8}},
    {"colour with alpha",
     [](int i) -> std::array<uint8_t, 4> {
         const uint8_t a = noise(i, 12);
         return {a ? noise(i, 9) : uint8_t(0), a ? noise(i, 10) : uint8_t(0), a ? noise(i, 11) : uint8_t(0), a};
     },
     {PngColour::Rgba, 8}},
};

const PngLayout kEveryColourAndDepth[] = {
    {PngColour::Palette, 1}, {PngColour::Palette, 2}, {PngColour::Palette, 4}, {PngColour::Palette, 8},
    {PngColour::Grey, 1},    {PngColour::Grey, 2},    {PngColour::Grey, 4},    {PngColour::Grey, 8},
    {PngColour::GreyAlpha, 8}, {PngColour::Rgb, 8},   {PngColour::Rgba, 8},
};
const PngFilter kEveryFilter[] = {PngFilter::None,    PngFilter::Sub,   PngFilter::Up,
                                  PngFilter::Average, PngFilter::Paeth, PngFilter::Adaptive};

bool hasTransparency(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return true;
    return false;
}

// Encodes `rgba` in every layout and filter the encoder accepts; each must read back, in the
// game and in libpng, as the source. Returns how many layouts it accepted.
int checkEveryEncoding(const std::vector<uint8_t>& rgba, int w, int h, const fs::path& dir) {
    const assetgen::RgbaImage image{rgba.data(), w, h};
    const std::vector<uint8_t> expected = premultiplied(rgba);
    int accepted = 0;
    for (PngLayout layout : kEveryColourAndDepth) {
        for (PngFilter filter : kEveryFilter) {
            layout.filter = filter;
            SCOPED_TRACE("colour type " + std::to_string(int(layout.colour)) + ", " +
                         std::to_string(layout.bitDepth) + " bits, filter " + std::to_string(int(filter)));
            const std::vector<uint8_t> file = assetgen::encodePng(image, layout);
            if (file.empty()) continue;
            accepted += filter == PngFilter::None;
            const assetgen::PngHeader header = assetgen::readPngHeader(file);
            EXPECT_TRUE(header.ok);
            EXPECT_EQ(header.colour, layout.colour);
            EXPECT_EQ(header.bitDepth, layout.bitDepth);
            const fs::path path = dir / "image.png";
            writeFile(path, file);
            const GameView game = gameView(path);
            EXPECT_EQ(game.width, w);
            EXPECT_EQ(game.height, h);
            EXPECT_TRUE(game.pixels == expected) << "the game reads other pixels";
            // Taken as opaque before decoding only when it is: blending would be skipped.
            if (hasTransparency(rgba)) {
                EXPECT_FALSE(game.opaqueFromHeader);
            }
            std::vector<uint8_t> straight;
            int dw = 0, dh = 0;
            EXPECT_TRUE(assetgen::decodePng(file, straight, dw, dh));
            EXPECT_TRUE(straight == rgba) << "straight colours differ";
        }
    }
    return accepted;
}

} // namespace

TEST(PngEncode, EveryLayoutAndFilterReadsInTheGameAsTheSource) {
    TempDir dir("layouts");
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> rgba = pixelsOf(f);
        const auto layouts = assetgen::losslessLayouts({rgba.data(), kW, kH});
        ASSERT_FALSE(layouts.empty());
        EXPECT_EQ(layouts.front().colour, f.smallest.colour);
        EXPECT_EQ(layouts.front().bitDepth, f.smallest.bitDepth);
        EXPECT_GE(checkEveryEncoding(rgba, kW, kH, dir.path), 2); // at least its palette and RGBA
    }
    for (const Large& f : kLargeFixtures) {
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> rgba;
        for (int i = 0; i < kLarge * kLarge; ++i) {
            const auto p = f.pixel(i);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
        const auto layouts = assetgen::losslessLayouts({rgba.data(), kLarge, kLarge});
        ASSERT_EQ(layouts.size(), f.palette ? 2u : 1u) << "no palette holds more than 256 colours";
        EXPECT_EQ(layouts.back().colour, f.truecolour.colour);
        EXPECT_EQ(layouts.back().bitDepth, f.truecolour.bitDepth);
        EXPECT_GE(checkEveryEncoding(rgba, kLarge, kLarge, dir.path), 1);
    }
}

TEST(PngEncode, RefusesLayoutsThatWouldLoseColours) {
    struct Case {
        const char* name;
        int fixture;
        PngLayout layout;
    };
    const Case cases[] = {
        {"three colours in one bit", 2, {PngColour::Palette, 1}},
        {"transparency without alpha", 2, {PngColour::Rgb, 8}},
        {"colour as grey", 2, {PngColour::GreyAlpha, 8}},
        {"four greys in one bit", 1, {PngColour::Grey, 1}},
        {"sixteen colours in two bits", 3, {PngColour::Palette, 2}},
        {"alpha in opaque grey", 6, {PngColour::Grey, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> rgba = pixelsOf(kFixtures[c.fixture]);
        EXPECT_TRUE(assetgen::encodePng({rgba.data(), kW, kH}, c.layout).empty());
    }
    EXPECT_TRUE(assetgen::encodePng({nullptr, 0, 0}, {}).empty());
}

TEST(PngEncode, SmallestIsSmallerThanPlainRgbaAndReadsAsTheSource) {
    // Flat colours with soft edges, as the art is: a disc of two colours on clear.
    constexpr int n = 64;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            const uint8_t a = d < 400 ? 255 : d < 700 ? uint8_t(255 - (d - 400) * 255 / 300) : 0;
            rgba.insert(rgba.end(), {a ? uint8_t(x < 32 ? 200 : 30) : uint8_t(0), a ? uint8_t(90) : uint8_t(0),
                                     a ? uint8_t(x < 32 ? 20 : 220) : uint8_t(0), a});
        }
    }
    const assetgen::RgbaImage image{rgba.data(), n, n};
    const std::vector<uint8_t> smallest = assetgen::encodeSmallestPng(image);
    const std::vector<uint8_t> plain = assetgen::encodePng(image, {PngColour::Rgba, 8, PngFilter::None}, 1);
    EXPECT_LT(smallest.size(), plain.size());
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(assetgen::decodePng(smallest, back, w, h));
    EXPECT_TRUE(back == rgba);
    EXPECT_EQ(assetgen::encodeSmallestPng(image), smallest) << "the same bytes every time";
}

TEST(PngEncode, ADamagedCacheEntryIsEncodedAfreshNotShippedAndUnusedOnesArePruned) {
    TempDir dir("cache");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.75); // premultiplied in the surface, straight in the file
    cairo_arc(cr, 12, 8, 7, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    const assetgen::EncodedCache cache((dir.path / "cache").string());
    assetgen::PngOptions png;
    png.smallest = true;
    png.cache = &cache;
    ASSERT_TRUE(assetgen::writeImage(surface, (dir.path / "first.png").string(), png));
    const std::vector<uint8_t> good = readFile(dir.path / "first.png");
    // One entry, now overwritten with another picture's file and then with garbage.
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir.path / "cache")) entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 1u);
    for (const std::vector<uint8_t>& damage :
         {assetgen::encodePng({good.data(), 2, 2}, {PngColour::Rgba, 8}), std::vector<uint8_t>(good.begin(), good.begin() + 40)}) {
        writeFile(entries[0], damage);
        ASSERT_TRUE(assetgen::writeImage(surface, (dir.path / "again.png").string(), png));
        EXPECT_EQ(readFile(dir.path / "again.png"), good);
        EXPECT_EQ(readFile(entries[0]), good) << "the entry is repaired";
    }
    // Pruning keeps what was used and drops what no picture of the run named.
    writeFile(dir.path / "cache" / "0123456789abcdef0123456789abcdef", good);
    cache.pruneUnused();
    EXPECT_TRUE(fs::exists(entries[0]));
    EXPECT_FALSE(fs::exists(dir.path / "cache" / "0123456789abcdef0123456789abcdef"));
    cairo_surface_destroy(surface);
}

TEST(JpegTranscode, ReadsAsTheBaselineFileAndIsSmaller) {
    // A 64 x 48 gradient with a disc, written as the generator writes JPEGs.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool disc = (x - 30) * (x - 30) + (y - 24) * (y - 24) < 200;
            rgb.insert(rgb.end(), {uint8_t(x * 4), uint8_t(disc ? 230 : y * 5), uint8_t(disc ? 40 : 200 - x)});
        }
    std::vector<uint8_t> baseline;
    ASSERT_TRUE(stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &baseline, 64, 48, 3, rgb.data(), 90));
    const std::vector<uint8_t> smaller = assetgen::transcodeJpeg(baseline);
    ASSERT_FALSE(smaller.empty());
    EXPECT_LT(smaller.size(), baseline.size());
    TempDir dir("jpeg");
    writeFile(dir.path / "baseline.jpg", baseline);
    writeFile(dir.path / "smaller.jpg", smaller);
    const GameView before = gameView(dir.path / "baseline.jpg"), after = gameView(dir.path / "smaller.jpg");
    ASSERT_FALSE(before.pixels.empty());
    EXPECT_TRUE(after.pixels == before.pixels);
    EXPECT_TRUE(after.opaqueFromHeader);
    // Not a JPEG, or one cut short: nothing, and no exit from inside libjpeg.
    EXPECT_TRUE(assetgen::transcodeJpeg({1, 2, 3, 4}).empty());
    EXPECT_TRUE(assetgen::transcodeJpeg(std::vector<uint8_t>(baseline.begin(), baseline.begin() + 200)).empty());
}

namespace {

// Frame name -> {x, y, w, h} of a sheet's property list; its texture's name beside it.
std::map<std::string, std::vector<int>> frameRects(const fs::path& plist, std::string& texture) {
    std::map<std::string, std::vector<int>> out;
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return out;
    const pugi::xml_node root = doc.child("plist").child("dict");
    texture = valueOf(valueOf(root, "metadata"), "textureFileName").text().get();
    const pugi::xml_node frames = valueOf(root, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key"))
        out[k.text().get()] = numbers(valueOf(k.next_sibling(), "frame").text().get());
    return out;
}

std::vector<uint8_t> crop(const GameView& v, const std::vector<int>& r) {
    std::vector<uint8_t> out;
    if (r.size() != 4 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > v.width || r[1] + r[3] > v.height) return out;
    for (int y = r[1]; y < r[1] + r[3]; ++y) {
        const auto row = v.pixels.begin() + (long(y) * v.width + r[0]) * 4;
        out.insert(out.end(), row, row + long(r[2]) * 4);
    }
    return out;
}

} // namespace

TEST(ShippedImages, DrawTheSamePixelsAsThePlainOutput) {
    TempDir plain("plain");
    const std::string command = std::string("\"") + KESTROVA_ASSETGEN + "\" --plain --manifest \"" +
                                KESTROVA_MANIFEST + "\" --out \"" + plain.path.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Sheet textures are compared frame by frame, every other image whole.
    struct Sheet {
        fs::path plist;
        std::map<std::string, std::vector<int>> rects; // in the plain texture
    };
    std::map<fs::path, Sheet> sheets; // by texture
    for (const auto& e : fs::recursive_directory_iterator(plain.path)) {
        if (e.path().extension() != ".plist") continue;
        std::string texture;
        auto rects = frameRects(e.path(), texture);
        if (rects.empty()) continue; // a particle definition
        sheets[(e.path().parent_path() / texture).lexically_relative(plain.path)] = {
            e.path().lexically_relative(plain.path), std::move(rects)};
    }
    int images = 0, frames = 0;
    for (const auto& e : fs::recursive_directory_iterator(plain.path)) {
        if (e.path().extension() != ".png" && e.path().extension() != ".jpg") continue;
        const fs::path name = e.path().lexically_relative(plain.path);
        SCOPED_TRACE(name.string());
        const GameView reference = gameView(e.path());
        const GameView shipped = gameView(kAssets / name);
        ASSERT_FALSE(reference.pixels.empty());
        ASSERT_FALSE(shipped.pixels.empty()) << "missing or unreadable";
        ++images;
        auto sheet = sheets.find(name);
        if (sheet == sheets.end()) {
            EXPECT_EQ(shipped.width, reference.width);
            EXPECT_EQ(shipped.height, reference.height);
            EXPECT_TRUE(shipped.pixels == reference.pixels) << "other pixels";
            continue;
        }
        std::string texture;
        const auto shippedRects = frameRects(kAssets / sheet->second.plist, texture);
        for (const auto& [frame, rect] : sheet->second.rects) {
            auto it = shippedRects.find(frame);
            ASSERT_NE(it, shippedRects.end()) << frame;
            EXPECT_EQ(it->second[2], rect[2]) << frame;
            EXPECT_EQ(it->second[3], rect[3]) << frame;
            const std::vector<uint8_t> want = crop(reference, rect);
            ASSERT_FALSE(want.empty()) << frame;
            EXPECT_TRUE(crop(shipped, it->second) == want) << frame << " draws other pixels";
            ++frames;
        }
    }
    EXPECT_GT(images, 100);
    EXPECT_GT(frames, 500);
}

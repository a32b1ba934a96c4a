// The battle's generated art against what the battle needs of it: every frame the battle measures
// (hit boxes, aim points and firing points come from frame sizes) keeps the size of the table in
// BattleFrameSizes.txt, and every enemy bullet stands out against every level's background as
// the battle draws it, the haze over the ground included.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stb_image.h> // stbi_load (implementation in libstb)

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleDepth.h" // the haze's frames by world
#include "tests/assets/PlistReading.h"

namespace fs = std::filesystem;
using plist_reading::numbers;
using plist_reading::valueOf;

namespace {

const fs::path kAssets = KESTROVA_ASSETS;
const fs::path kTests = KESTROVA_TESTS;

// ---- reading sheets and images ------------------------------------------------------------------

struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0; // the stored rectangle in the texture
    bool rotated = false;           // stored turned a quarter clockwise
    int sourceW = 0, sourceH = 0;   // the size the game measures
};

struct Sheet {
    std::string texture; // path under the assets folder
    std::map<std::string, SheetFrame> frames;
};

bool readSheet(const std::string& plist, Sheet& out) {
    pugi::xml_document doc;
    if (!doc.load_file((kAssets / plist).c_str())) return false;
    const pugi::xml_node root = doc.child("plist").child("dict");
    out.texture = (fs::path(plist).parent_path() / valueOf(valueOf(root, "metadata"), "textureFileName").text().get())
                      .string();
    const pugi::xml_node frames = valueOf(root, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node dict = k.next_sibling();
        const std::vector<int> r = numbers(valueOf(dict, "frame").text().get());
        const std::vector<int> size = numbers(valueOf(dict, "sourceSize").text().get());
        if (r.size() != 4 || size.size() != 2) return false;
        SheetFrame f{r[0], r[1], r[2], r[3], std::string(valueOf(dict, "rotated").name()) == "true", size[0], size[1]};
        out.frames[k.text().get()] = f;
    }
    return true;
}

// Straight (not premultiplied) RGBA, rows from the top.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

bool loadImage(const std::string& path, Image& out) {
    int channels = 0;
    unsigned char* data = stbi_load((kAssets / path).c_str(), &out.w, &out.h, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + size_t(out.w) * out.h * 4);
    stbi_image_free(data);
    return true;
}

// One frame of a sheet cut out of its texture (loaded with loadImage), upright.
bool cutFrame(const Sheet& sheet, const Image& texture, const std::string& name, Image& out) {
    const auto it = sheet.frames.find(name);
    if (it == sheet.frames.end()) return false;
    const SheetFrame& f = it->second;
    out.w = f.w;
    out.h = f.h;
    out.rgba.resize(size_t(f.w) * f.h * 4);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            // A rotated frame keeps its upright width as the stored height.
            const int tx = f.rotated ? f.x + (f.h - 1 - y) : f.x + x;
            const int ty = f.rotated ? f.y + x : f.y + y;
            std::copy_n(texture.at(tx, ty), 4, &out.rgba[(size_t(y) * f.w + x) * 4]);
        }
    return true;
}

// ---- frame sizes --------------------------------------------------------------------------------

// Aircraft, enemies, bosses, bullets and items: the sizes the battle's rules were tuned with.
TEST(BattleFrames, EveryMeasuredFrameKeepsItsSize) {
    std::ifstream table(kTests / "assets" / "BattleFrameSizes.txt");
    ASSERT_TRUE(table) << "BattleFrameSizes.txt";
    std::map<std::string, Sheet> sheets;
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string plist, name;
        int w = 0, h = 0;
        ASSERT_TRUE(in >> plist >> name >> w >> h) << line;
        if (!sheets.count(plist)) {
            ASSERT_TRUE(readSheet(plist, sheets[plist])) << plist;
        }
        const auto it = sheets[plist].frames.find(name);
        ASSERT_NE(it, sheets[plist].frames.end()) << name << " is not in " << plist;
        EXPECT_EQ(it->second.sourceW, w) << name;
        EXPECT_EQ(it->second.sourceH, h) << name;
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

// ---- bullet contrast ----------------------------------------------------------------------------

// Relative luminance of an sRGB colour (0..255 channels).
double luminance(const unsigned char* rgb) {
    auto linear = [](unsigned char c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The darkest and the lightest point of what lies under the bullets, as colours.
struct Extremes {
    unsigned char darkest[3] = {255, 255, 255}, lightest[3] = {0, 0, 0};
    void take(const unsigned char* rgb) {
        if (luminance(rgb) < luminance(darkest)) std::copy_n(rgb, 3, darkest);
        if (luminance(rgb) > luminance(lightest)) std::copy_n(rgb, 3, lightest);
    }
};

// An opaque picture's pixels (the background tiles).
void takeOpaque(Extremes& e, const Image& image) {
    for (size_t i = 0; i < image.rgba.size(); i += 4) e.take(&image.rgba[i]);
}

// A picture drawn over what is there (decorations, haze): it scrolls on its own, so each of its
// pixels may lie over any point under it; it is blended (straight alpha, as the renderer does
// on the stored sRGB values) over the darkest and over the lightest point found so far, and the
// results join the extremes.
void takeOver(Extremes& e, const Image& image) {
    const Extremes under = e;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const unsigned char* p = &image.rgba[i];
        const double a = p[3] / 255.0;
        if (a == 0) continue;
        for (const unsigned char* base : {under.darkest, under.lightest}) {
            unsigned char out[3];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(std::lround(p[c] * a + base[c] * (1 - a)));
            e.take(out);
        }
    }
}

// A bullet's two tones: over its opaque pixels (alpha at least 90 %), the luminance its brightest
// tenth reaches (the core) and the one its darkest tenth stays under (the outline). Taking a
// tenth rather than the single extreme pixel means a tone must cover a visible part of the
// bullet, not a stray pixel.
struct Tones {
    double core = 0, outline = 1;
    int opaque = 0;
};

Tones tonesOf(const Image& bullet) {
    std::vector<double> l;
    for (size_t i = 0; i < bullet.rgba.size(); i += 4)
        if (bullet.rgba[i + 3] >= 230) l.push_back(luminance(&bullet.rgba[i]));
    Tones t;
    t.opaque = static_cast<int>(l.size());
    if (l.empty()) return t;
    std::sort(l.begin(), l.end());
    t.outline = l[l.size() / 10];
    t.core = l[l.size() - 1 - l.size() / 10];
    return t;
}

struct Ground {
    std::string name;
    std::vector<std::string> tiles; // opaque images
    std::vector<std::string> overlays; // frames of battlescene.plist drawn over the tiles, in order
};

// What each level draws under its bullets: the background tile of its world, the side
// decorations over it and the two haze layers over those; the diamond bonus stage's own tile.
std::vector<Ground> grounds() {
    auto haze = [](int world) { return std::vector<std::string>{battle::depthLook(world).farFrame, battle::depthLook(world).nearFrame}; };
    auto with = [](std::vector<std::string> first, const std::vector<std::string>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    return {
        {"sea", {"BattleScene/bg_level_0.jpg"}, with({"dec0.png"}, haze(0))},
        {"desert", {"BattleScene/bg_level_1.jpg"}, with({"dec1.png"}, haze(1))},
        {"forest", {"BattleScene/bg_level_2.jpg"}, haze(2)},
        {"space", {"BattleScene/bg_level_3.jpg"}, {"dec3_1.png", "dec3_2.png"}}, // no haze in space
        {"bonus stage", {"BattleScene/bg_bonus.png"}, {}},
    };
}

// "Reads on every background" taken as the usual 3:1 contrast for graphics: against the darkest
// and against the lightest point of each ground, at least one of the bullet's two tones (its core
// or its outline) has a contrast ratio (L1 + 0.05) / (L2 + 0.05) of 3 or more. A bullet with a
// white-hot core and a dark rim meets it on any ground; one without a dark rim fails on a light
// one.
TEST(BattleArt, EveryEnemyBulletKeepsAContrastOfThreeToOneOnEveryGround) {
    Sheet bullets, battle;
    Image bulletTexture, battleTexture;
    ASSERT_TRUE(readSheet("BattleScene/enemy_bullet.plist", bullets) && loadImage(bullets.texture, bulletTexture));
    ASSERT_TRUE(readSheet("BattleScene/battlescene.plist", battle) && loadImage(battle.texture, battleTexture));
    ASSERT_FALSE(bullets.frames.empty());
    std::map<std::string, Tones> tones;
    for (const auto& [name, frame] : bullets.frames) {
        Image image;
        ASSERT_TRUE(cutFrame(bullets, bulletTexture, name, image)) << name;
        tones[name] = tonesOf(image);
        ASSERT_GT(tones[name].opaque, 0) << name << " has no opaque pixel";
    }
    for (const Ground& ground : grounds()) {
        SCOPED_TRACE(ground.name);
        Extremes e;
        for (const std::string& tile : ground.tiles) {
            Image image;
            ASSERT_TRUE(loadImage(tile, image)) << tile;
            takeOpaque(e, image);
        }
        for (const std::string& overlay : ground.overlays) {
            Image image;
            ASSERT_TRUE(cutFrame(battle, battleTexture, overlay, image)) << overlay;
            takeOver(e, image);
        }
        const double dark = luminance(e.darkest), light = luminance(e.lightest);
        for (const auto& [name, t] : tones) {
            for (const auto& [extreme, l] : {std::pair{"darkest", dark}, std::pair{"lightest", light}}) {
                const double best = std::max(contrast(t.core, l), contrast(t.outline, l));
                EXPECT_GE(best, 3.0) << name << " against the " << extreme << " point (L " << l << "): core L "
                                     << t.core << ", outline L " << t.outline;
            }
        }
    }
}

} // namespace

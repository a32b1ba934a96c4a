// The generated assets against the manifest and the game: the manifest grammar and the merging
// of sheets across files; every sheet's property list names the manifest's frames with rectangles
// inside its texture (and the engine loads it); images have their sizes, digit strips ten equal
// cells, particle definitions every key and their texture; every frame of the animation registry
// exists with one size per animation; every asset name in the game's code is generated; and the
// generator writes the same bytes on every run.
#include "Manifest.h" // the generator's own manifest reader

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stb_image.h> // stbi_info for image sizes (implementation in libstb)

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "tests/assets/PlistReading.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h> // getpid: per-process temporary folders
#include <vector>

namespace fs = std::filesystem;
using plist_reading::numbers;
using plist_reading::valueOf;

namespace {

// Folder the manifest's relative paths are joined to when a test opens a generated file. kSource
// below is the root of the tree that the GameCode test scans for asset names.
const fs::path kAssets = KESTROVA_ASSETS;
const fs::path kSource = KESTROVA_SOURCE_DIR;

// The size is the one the manifest states, not one read from a texture. The animation test
// compares these sizes within a group.
struct FrameInfo {
    std::string sheet;
    int w = 0, h = 0;
};

// The manifest as the tests need it: frames by name, images by path, every generated path.
struct Catalogue {
    // The sheet tests walk this list directly, because they need the frames sheet by sheet, which
    // the name maps below no longer give.
    assetgen::Manifest manifest;
    // Keyed by the bare frame name without its sheet, so a frame can be found wherever it was
    // packed. The images below are keyed by their path relative to the asset folder, with width
    // first in the pair.
    std::map<std::string, FrameInfo> frames;
    std::map<std::string, std::pair<int, int>> images;
    std::set<std::string> files; // images, sheet lists and textures, particle definitions
    // Stays empty when the manifest was read. A test that relies on the maps asserts this first,
    // so that a read error shows as itself and not as a long list of missing names.
    std::string error;
};

const Catalogue& catalogue() {
    // Built once, on the first call, and shared by the tests of the process. The lambda lets the
    // object be const although it is filled step by step.
    static const Catalogue c = [] {
        Catalogue out;
        // On a read error the maps and the file set are still empty, and only the error text tells
        // why.
        if (!assetgen::readManifest(KESTROVA_MANIFEST, out.manifest, &out.error)) return out;
        for (const auto& sheet : out.manifest.sheets) {
            out.files.insert(sheet.plist);
            out.files.insert(sheet.texture);
            // A name met again in a later sheet replaces the earlier entry here. The generator
            // refuses such a manifest, which the last test of this file checks.
            for (const auto& f : sheet.frames) out.frames[f.name] = {sheet.plist, f.w, f.h};
        }
        for (const auto& image : out.manifest.images) {
            out.images[image.name] = {image.w, image.h};
            out.files.insert(image.name);
        }
        for (const auto& p : out.manifest.particles) out.files.insert(p.plist);
        return out;
    }();
    return c;
}

// Reads just the image's header, without decoding pixels. It returns false for a file that is
// missing or is not a known image, and the callers start w and h at 0 for that case.
bool imageSize(const fs::path& path, int& w, int& h) {
    int channels = 0;
    return stbi_info(path.c_str(), &w, &h, &channels) != 0;
}

// Reads in binary mode so the bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces each %d of fmt with the next value.
std::string format(const std::string& fmt, const std::vector<int>& values) {
    std::string out;
    size_t v = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size() && fmt[i + 1] == 'd') {
            // When the values run out, 0 is filled in, and values left over are ignored.
            // "boss%d_1_%d.png" with {0, 1} gives boss0_1_1.png. Only the two characters %d count
            // as a placeholder: something like %02d is copied unchanged.
            out += std::to_string(v < values.size() ? values[v++] : 0);
            ++i;
        } else {
            out += fmt[i];
        }
    }
    return out;
}

std::vector<int> range(int from, int to) {
    // Both ends are included: range(0, 4) gives the five values 0 to 4, and a `from` above `to`
    // gives an empty list.
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// A group of frames that the game shows as one animation or swaps on one sprite, so they must
// exist and share one size.
struct FrameGroup {
    // Used in failure messages only, so its wording can change without touching what is checked.
    std::string what;
    std::vector<std::string> names;
};

std::vector<FrameGroup> frameGroups() {
    std::vector<FrameGroup> groups;
    // Adds one group with one name per tuple. The tuple's numbers fill the placeholders of fmt
    // from left to right.
    auto add = [&](const std::string& what, const std::string& fmt, const std::vector<std::vector<int>>& tuples) {
        FrameGroup g{what, {}};
        for (const auto& t : tuples) g.names.push_back(format(fmt, t));
        groups.push_back(g);
    };
    // Pairs one fixed number with each value of a list: one(2, range(0, 4)) gives {2, 0} to {2,
    // 4}, which makes level2_enemy_plane0_0.png to level2_enemy_plane0_4.png.
    auto one = [](int a, const std::vector<int>& bs) {
        std::vector<std::vector<int>> t;
        for (int b : bs) t.push_back({a, b});
        return t;
    };
    // Bosses: both forms, their transforms and leaning frames, on one sprite.
    const int transform1[12] = {1, 1, 10, 2, 9, 10, 4, 5, 5, 7, 6, 10};
    // Like transform1, this holds the index of the last frame, not a count, with one entry per
    // boss. Here 0 means that the boss has no second transform: the first entry, 3, asks for
    // frames 0 to 3, while the second entry, 0, asks for none.
    const int transform2[12] = {3, 0, 5, 0, 7, 0, 3, 0, 5, 0, 0, 0};
    for (int b = 0; b < 12; ++b) {
        // The label counts bosses from one and the picture names count from zero, so "boss 1" in a
        // failure message stands for the boss0_ frames.
        FrameGroup g{"boss " + std::to_string(b + 1), {}};
        for (int f : {0, 1}) {
            g.names.push_back(format("boss%d_1_%d.png", {b, f}));
            g.names.push_back(format("boss%d_2_%d.png", {b, f}));
        }
        // The last index is included, so an entry of 1 asks for two frames and an entry of 10 for
        // eleven. There is no test for 0 as in the loop for transform2: an entry of 0 here would
        // still ask for frame 0.
        for (int f = 0; f <= transform1[b]; ++f) g.names.push_back(format("boss%d_transform1_%d.png", {b, f}));
        // Added by hand because the loop above stops at transform1[1], which is 1, and so gives
        // only frames 0 and 1 for this boss.
        if (b == 1) g.names.push_back("boss1_transform1_6.png"); // boss 2's second-life frame
        for (int f = 0; transform2[b] && f <= transform2[b]; ++f)
            g.names.push_back(format("boss%d_transform2_%d.png", {b, f}));
        groups.push_back(g);
    }
    for (int t = 0; t < 6; ++t) {
        FrameGroup g{"fighter " + std::to_string(t + 1), {}};
        for (int f = 0; f < 6; ++f) {
            g.names.push_back(format("plane%d_%d.png", {t, f}));
            // Only the first three fighters have these two extra sets, so their groups hold 18
            // names and the other three hold 6. The sets share one group and therefore must have
            // the same size as the plain frames.
            if (t < 3) {
                g.names.push_back(format("max_plane%d_%d.png", {t, f}));
                g.names.push_back(format("transform_plane%d_%d.png", {t, f}));
            }
        }
        groups.push_back(g);
    }
    // Index 3 is left out on purpose of the list: no plane3_child frames are asked for here, nor a
    // plane3_child_bullet.png among the single frames.
    for (int t : {0, 1, 2, 4, 5}) add("wingman " + std::to_string(t + 1), "plane%d_child_%d.png", one(t, {0, 1}));
    // The level in the label counts from one and the one in the picture name from zero, so Level3
    // goes with level2_ in the file names.
    add("Level3 Plane0 Transform", "level%d_enemy_plane0_%d.png", one(2, range(0, 4)));
    add("Level2 Plane3 Transform", "level%d_enemy_plane3_%d.png", one(1, range(0, 5)));
    add("Level3 Plane5 Transform", "level%d_enemy_plane4_%d.png", one(2, range(0, 5)));
    add("Level1 Plane6 Transform", "level%d_enemy_plane6_%d.png", one(0, range(0, 5)));
    add("Level2 Plane6 Transform", "level%d_enemy_plane6_%d.png", one(1, range(0, 5)));
    add("Explosion0", "explosion1_%d.png", {{0}, {1}, {2}, {3}, {4}, {5}, {6}});
    add("Explosion1", "explosion2_%d.png", {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}});
    add("Explosion2", "explosion3_%d.png", {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}});
    for (int d = 0; d < 3; ++d) add("Diamond Animation" + std::to_string(d), "diamond%d_%d.png", one(d, range(0, 3)));
    add("ThunderAnimation", "thunder_%d.png", {{0}, {1}, {2}});
    add("BossSupportShootingAnimation", "boss_support_bullet_%d.png", {{0}, {1}, {2}});
    return groups;
}

// Single frames the battle and loading screen show, beyond the animation groups.
std::vector<std::string> singleFrames() {
    // These need only exist as frames of some sheet. Their sizes are not compared with each other,
    // so a frame that must match another in size belongs in frameGroups() instead.
    std::vector<std::string> names = {
        "loading_bg.png", "loading_bar.png", "shield.png", "support_plane.png", "support_bullet.png",
        "bonus_enemy_plane.png", "item_up.png", "item_shield.png", "item_support.png", "item_max.png",
        "item_life.png", "top_pad.png", "btn_pause.png", "btn_support.png", "btn_shield.png",
        "boss_hp_prg_frame.png", "boss_hp_prg_bar1.png", "boss_hp_prg_bar2.png", "best_state_prg_frame.png",
        "best_state_prg_bar.png", "enemylife_frame.png", "enemylife_bar.png", "font_warning.png",
        "font_gamewin.png", "woman_small_dlg.png", "dec0.png", "dec1.png", "dec3_1.png", "dec3_2.png", "msg.png",
        "level0_enemy_plane0_0.png", "level1_enemy_plane0_0.png", "level0_enemy_plane10_0.png",
        "level1_enemy_plane10_0.png", "level0_enemy_plane3_0.png", "level2_enemy_plane3_0.png",
        "level0_enemy_plane4_0.png", "level0_enemy_plane5_0.png", "level0_enemy_plane7_0.png",
        "level1_enemy_plane7_0.png", "level2_enemy_plane7_0.png", "level0_enemy_plane8_0.png",
        "plane0_bullet0.png", "plane0_bullet1.png", "plane0_bullet2.png", "plane1_bullet0.png", "plane1_bullet1.png",
        "plane1_bullet2.png", "plane2_bullet.png"};
    for (int i = 0; i < 6; ++i) {
        names.push_back(format("plane%d_fly.png", {i}));
        names.push_back(format("plane%d_life.png", {i}));
        names.push_back(format("plane4_bullet%d.png", {i}));
        names.push_back(format("boss0_bullet1_%d.png", {i}));
        names.push_back(format("boss6_bullet1_%d.png", {i}));
    }
    for (int i = 0; i < 4; ++i) names.push_back(format("plane5_bullet%d.png", {i}));
    for (int i = 0; i < 3; ++i) names.push_back(format("best_shooting_bg%d.png", {i}));
    for (int t : {0, 1, 2, 4, 5}) names.push_back(format("plane%d_child_bullet.png", {t}));
    // Each level number is combined with each plane number, which makes 6 x 5 = 30 names. A new
    // level or plane number therefore asks for a whole row or column of pictures.
    for (int n : {0, 1, 2, 6, 7, 8})
        for (int f : {0, 3, 4, 6, 7}) names.push_back(format("level%d_enemy_plane%d_bullet.png", {n, f}));
    for (int late : {0, 6})
        for (const char* fmt : {"boss%d_bullet2_0.png", "boss%d_bullet4_0.png"}) names.push_back(format(fmt, {late}));
    // The offset repeats the same set for the boss six places later: 1 + late names boss1 and
    // boss7, 2 + late names boss2 and boss8, and so on. A bullet added to one of these lines is
    // required for both bosses.
    for (int late : {0, 6}) {
        for (const char* fmt : {"boss%d_bullet1_0.png", "boss%d_bullet1_4.png"}) names.push_back(format(fmt, {1 + late}));
        for (int k = 1; k <= 3; ++k) names.push_back(format("boss%d_bullet%d_0.png", {2 + late, k}));
        for (int k = 1; k <= 4; ++k) names.push_back(format("boss%d_bullet%d_0.png", {3 + late, k}));
        names.push_back(format("boss%d_bullet1_0.png", {5 + late}));
    }
    return names;
}

// Plain files the battle opens by path.
std::vector<std::string> battleFiles() {
    // These are looked up among the manifest's images, not its frames, so a picture that is packed
    // into a sheet under the same name does not count.
    std::vector<std::string> names = {
        "BattleScene/bg_bonus.png", "BattleScene/shield_explode.png", "BattleScene/gameover_red_bg.png",
        "BattleScene/tutorial0_msg.png", "BattleScene/tutorial1_msg.png", "BattleScene/tutorial2_msg.png",
        "BattleScene/tutorial1.png", "BattleScene/tutorial2.png", "black_alpha.png", "red_bg.png", "black_bg.png",
        "score.png", "big_score.png", "num_small.png", "num_money.png"};
    for (int i = 0; i < 4; ++i) names.push_back(format("BattleScene/bg_level_%d.jpg", {i}));
    for (int i = 0; i < 3; ++i) names.push_back(format("BattleScene/boss_explosion%d.png", {i}));
    for (int i = 0; i < 6; ++i) names.push_back(format("BattleScene/gameover_counter_%d.png", {i}));
    return names;
}

// The sheets the loading screen adds, in its order.
const char* const kLoadedSheets[] = {
    "AchievementScene/achievement.plist", "BattleScene/plane.plist", "BattleScene/enemy.plist",
    "BattleScene/battlescene.plist", "BattleScene/boss1.plist", "BattleScene/boss2.plist", "BattleScene/boss3.plist",
    "BattleScene/boss4.plist", "BattleScene/boss5.plist", "BattleScene/boss6.plist", "BattleScene/boss7.plist",
    "BattleScene/boss8.plist", "BattleScene/boss9.plist", "BattleScene/boss10.plist", "BattleScene/boss11.plist",
    "BattleScene/boss12.plist", "BattleScene/my_bullet.plist", "BattleScene/enemy_bullet.plist", "common.plist",
    "SelectLevelScene/bossname.plist", "BattleScene/thunder.plist", "LoadingScene/loading.plist"};

// The particle test asks only that each key is present. Of the values, it looks further just at
// maxParticles, which must be above 0, and textureFileName, which must lead to a readable image.
const char* const kParticleKeys[] = {
    "maxParticles", "angle", "angleVariance", "duration", "blendFuncSource", "blendFuncDestination",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed", "finishColorGreen",
    "finishColorBlue", "finishColorAlpha", "startParticleSize", "finishParticleSize", "sourcePositionx",
    "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey", "emitterType", "gravityx", "gravityy",
    "speed", "speedVariance", "radialAcceleration", "tangentialAcceleration", "particleLifespan",
    "particleLifespanVariance", "rotationStart", "rotationEnd", "maxRadius", "minRadius", "rotatePerSecond",
    "textureFileName"};

// ---- manifest grammar ----------------------------------------------------------------------

TEST(ManifestGrammar, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frame a.png 10 10 p\n", "a.txt:1: frame outside a sheet block"},
        {"sheet a.plist a.png\nframe a.png 10 x p\nend\n", "a.txt:2: bad size"},
        {"image a.png 0 10 p\n", "a.txt:1: bad size"},
        {"image a.png 10 10\n", "a.txt:1: image needs"},
        {"sheet a.plist a.png\nframe a.png 10 10 p\n", "a.txt:3: sheet a.plist is not closed"},
        {"sheet a.plist a.png\nimage b.png 4 4 p\n", "a.txt:2: image inside a sheet block"},
        {"end\n", "a.txt:1: 'end' without a sheet"},
        {"particle a.plist fire speed\n", "a.txt:1: particle override 'speed' is not key=value"},
        {"\n# only a comment\nbogus x\n", "a.txt:3: unknown line kind 'bogus'"},
    };
    for (const Case& c : cases) {
        // A fresh manifest for each case, so that sheets left by one faulty text cannot change the
        // error of the next.
        assetgen::Manifest m;
        std::string error;
        EXPECT_FALSE(assetgen::parseManifest(c.text, "a.txt", m, &error)) << c.text;
        // A search and not a comparison, because a message here may be just the start of the real
        // one, such as "image needs".
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(ManifestGrammar, SheetsOfSeveralFilesMergeAndMustAgreeOnTheTexture) {
    // The same manifest goes through the three parse calls below, since merging happens between
    // what it already holds and the next text.
    assetgen::Manifest m;
    std::string error;
    ASSERT_TRUE(assetgen::parseManifest("sheet c.plist c.png\nframe a.png 4 4 p x y\nend\n", "a.txt", m, &error));
    // Names the sheet and texture of the first text again, which adds to the sheet instead of
    // starting a second one. The comment after the texture name must not be read as a further
    // word.
    ASSERT_TRUE(assetgen::parseManifest("sheet c.plist c.png # more\nframe b.png 6 8 q\nend\n", "b.txt", m, &error));
    ASSERT_EQ(m.sheets.size(), 1u);
    ASSERT_EQ(m.sheets[0].frames.size(), 2u);
    EXPECT_EQ(m.sheets[0].frames[0].args, (assetgen::Args{"x", "y"}));
    // After merging, a frame still remembers the file it came from, which later error messages
    // need to point to the right place.
    EXPECT_EQ(m.sheets[0].frames[1].where.file, "b.txt");
    // The error has to name both places: the line that disagrees and the one where the texture was
    // first given.
    EXPECT_FALSE(assetgen::parseManifest("sheet c.plist other.png\nend\n", "c.txt", m, &error));
    EXPECT_NE(error.find("c.txt:1: sheet c.plist has texture c.png at a.txt:1"), std::string::npos) << error;
}

// ---- generated output -----------------------------------------------------------------------

TEST(GeneratedAssets, ManifestReadsAndEveryLoadedSheetIsInIt) {
    const Catalogue& c = catalogue();
    // Stops here when the manifest cannot be read, because each lookup below would then fail for
    // that one reason.
    ASSERT_TRUE(c.error.empty()) << c.error;
    for (const char* sheet : kLoadedSheets) {
        if (std::string(sheet) == "AchievementScene/achievement.plist" || std::string(sheet) == "SelectLevelScene/bossname.plist")
            continue; // drawn with the menu screens
        EXPECT_TRUE(c.files.count(sheet)) << sheet << " is not in the manifest";
    }
}

TEST(GeneratedAssets, SheetFramesLieInsideTheirTextureApartAndAtTheirSize) {
    const Catalogue& c = catalogue();
    for (const auto& sheet : c.manifest.sheets) {
        SCOPED_TRACE(sheet.plist);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / sheet.plist).c_str())) << "missing or malformed";
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node meta = valueOf(root, "metadata");
        const std::string textureName = valueOf(meta, "textureFileName").text().get();
        // The property list names its texture relative to its own folder, while the manifest gives
        // both paths from the asset folder. Joining the list's folder to the name must lead to the
        // manifest's path.
        EXPECT_EQ(fs::path(sheet.plist).parent_path() / textureName, fs::path(sheet.texture));
        EXPECT_EQ(valueOf(meta, "format").text().as_int(), 2);
        int tw = 0, th = 0;
        // Fatal for this test because the bounds check below needs the texture's real width and
        // height.
        ASSERT_TRUE(imageSize(kAssets / sheet.texture, tw, th)) << sheet.texture;
        EXPECT_EQ(numbers(valueOf(meta, "size").text().get()), (std::vector<int>{tw, th}));
        EXPECT_LE(std::max(tw, th), 2048);

        std::map<std::string, std::vector<int>> rects;
        pugi::xml_node frames = valueOf(root, "frames");
        // In a property list, keys and values are siblings that alternate. The node right after a
        // key is its value, and next_sibling("key") steps over that value to the following key.
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key"))
            rects[k.text().get()] = numbers(valueOf(k.next_sibling(), "frame").text().get());
        // Together with the lookup of each manifest frame below, equal counts mean that the list
        // has no frames the manifest does not know.
        EXPECT_EQ(rects.size(), sheet.frames.size());
        std::vector<std::vector<int>> placed;
        for (const auto& f : sheet.frames) {
            auto it = rects.find(f.name);
            ASSERT_NE(it, rects.end()) << f.name << " is not in the list";
            const std::vector<int>& r = it->second;
            // Must come before the checks below, which index the four numbers x, y, width and
            // height.
            ASSERT_EQ(r.size(), 4u) << f.name;
            EXPECT_EQ(r[2], f.w) << f.name;
            EXPECT_EQ(r[3], f.h) << f.name;
            // Touching the texture's edge is allowed: in a texture 100 wide, x = 90 with width 10
            // passes and x = 91 fails.
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= tw && r[1] + r[3] <= th) << f.name << " outside";
            for (const auto& q : placed) { // at least 2 px between frames, so filtering never bleeds
                if (q == r) continue; // a frame with the pixels of an earlier one shares its rectangle
                // A gap along one axis is enough. With r at x = 0 and 10 wide, a frame q at x = 12
                // passes since 0 + 10 + 2 <= 12. At x = 11 it fails, unless the two are apart
                // vertically or r lies to the right of q.
                bool apart = r[0] + r[2] + 2 <= q[0] || q[0] + q[2] + 2 <= r[0] || r[1] + r[3] + 2 <= q[1] ||
                             q[1] + q[3] + 2 <= r[1];
                EXPECT_TRUE(apart) << f.name << " touches another frame";
            }
            // Added after the comparison, so a frame is never measured against itself and each
            // pair is looked at once.
            placed.push_back(r);
        }
    }
}

TEST(GeneratedAssets, ImagesHaveTheirSizesAndDigitStripsTenEqualCells) {
    const Catalogue& c = catalogue();
    for (const auto& [name, size] : c.images) {
        int w = 0, h = 0;
        EXPECT_TRUE(imageSize(kAssets / name, w, h)) << name << " missing";
        // The pair is width, then height, as in the catalogue. For a missing image both stay 0, so
        // this check normally fails along with the one above.
        EXPECT_EQ(std::make_pair(w, h), size) << name;
    }
    for (const char* strip : {"score.png", "big_score.png", "num_small.png", "num_money.png", "num_gift.png",
                              "AchievementScene/number.png", "PlaneUpgradeScene/num_blue.png",
                              "PlaneUpgradeScene/num_yellow.png", "RankScene/rank_number.png"}) {
        auto it = c.images.find(strip);
        if (it == c.images.end()) continue; // the code scan reports strips the game uses but nobody makes
        // Digits are cut from a strip by equal width: 120 pixels give ten cells of 12, while 125
        // would not divide evenly.
        EXPECT_EQ(it->second.first % 10, 0) << strip << ": cells of unequal width";
    }
}

TEST(GeneratedAssets, ParticleDefinitionsHaveEveryKeyAndTheirTexture) {
    const Catalogue& c = catalogue();
    // Keeps the test from passing with nothing to check if the particle lines vanish from the
    // manifest.
    EXPECT_GE(c.manifest.particles.size(), 6u);
    for (const auto& p : c.manifest.particles) {
        SCOPED_TRACE(p.plist);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / p.plist).c_str()));
        pugi::xml_node dict = doc.child("plist").child("dict");
        for (const char* key : kParticleKeys) EXPECT_TRUE(valueOf(dict, key)) << key;
        const std::string texture = valueOf(dict, "textureFileName").text().get();
        int w = 0, h = 0;
        // The texture name is resolved from the folder of the definition, not from the root of the
        // assets.
        EXPECT_TRUE(imageSize(kAssets / fs::path(p.plist).parent_path() / texture, w, h)) << texture;
        EXPECT_GT(valueOf(dict, "maxParticles").text().as_int(), 0);
    }
}

TEST(GeneratedAssets, AnimationFramesExistWithOneSizePerAnimation) {
    const Catalogue& c = catalogue();
    for (const FrameGroup& g : frameGroups()) {
        // The first frame that is found sets the size for its group; missing ones are skipped. The
        // pointer stays valid because it points into the static catalogue, which no longer
        // changes.
        const FrameInfo* first = nullptr;
        for (const std::string& name : g.names) {
            auto it = c.frames.find(name);
            if (it == c.frames.end()) {
                // Records the failure and goes on, so one run lists the missing frames of all
                // groups.
                ADD_FAILURE() << g.what << ": frame " << name << " is missing";
                continue;
            }
            if (!first) first = &it->second;
            EXPECT_TRUE(it->second.w == first->w && it->second.h == first->h)
                << g.what << ": " << name << " is " << it->second.w << "x" << it->second.h << ", the group "
                << first->w << "x" << first->h;
        }
    }
    for (const std::string& name : singleFrames()) EXPECT_TRUE(c.frames.count(name)) << "frame " << name << " is missing";
    for (const std::string& name : battleFiles()) EXPECT_TRUE(c.images.count(name)) << "image " << name << " is missing";
}

// ---- the game's code --------------------------------------------------------------------------

bool generated(const Catalogue& c, const std::string& name) {
    // The check on disk is for files the catalogue does not collect, such as sounds: an .ogg or
    // .mp3 name counts as generated when the file lies in the asset folder.
    return c.frames.count(name) || c.files.count(name) || fs::exists(kAssets / name);
}

TEST(GameCode, EveryAssetNameTheCodeUsesIsGenerated) {
    const Catalogue& c = catalogue();
    ASSERT_TRUE(c.error.empty()) << c.error;
    // Captures the text between two quotes on one line. A backslash is taken together with the
    // character after it, so an escaped quote does not end the literal. Comments are not told
    // apart from code, and a name glued together from pieces is seen piece by piece: a lone
    // ".plist" would be checked as a name of its own, so scanned code has to write such names as a
    // %d format.
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const std::regex asset(R"(.*\.(png|jpg|plist|ogg|mp3)$)");
    int checked = 0;
    for (const char* dir : {"app", "battle", "screens", "bridge"}) {
        if (!fs::exists(kSource / dir)) continue; // a folder without code yet
        for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
            const std::string ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                // The iterator keeps pointers to the line and the regex, so both must be named
                // objects that outlive the loop.
                for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
                    const std::string name = (*it)[1];
                    if (!std::regex_match(name, asset)) continue;
                    ++checked;
                    const std::string where = entry.path().lexically_relative(kSource).string() + ":" + std::to_string(number);
                    if (name.find('%') == std::string::npos) {
                        EXPECT_TRUE(generated(c, name)) << where << ": \"" << name << "\" is not generated";
                        continue;
                    }
                    // A format: some filling with small numbers must name an asset (the full ranges
                    // of the formats the game needs are checked above).
                    bool any = false;
                    // Tries up to 13 x 13 fillings and stops at the first hit. With a single
                    // placeholder, only `a` matters, since format() ignores the value left over.
                    for (int a = 0; a <= 12 && !any; ++a)
                        for (int b = 0; b <= 12 && !any; ++b) any = generated(c, format(name, {a, b}));
                    EXPECT_TRUE(any) << where << ": no asset matches the format \"" << name << "\"";
                }
            }
        }
    }
    RecordProperty("asset_names_checked", checked);
}

// ---- through the engine -----------------------------------------------------------------------

TEST(EngineLoading, EverySheetLoadsThroughTheSpriteFrameCache) {
    const Catalogue& c = catalogue();
    // The manifest's paths are relative to the asset folder. The search path is shared by the
    // whole process, so each engine test sets it for itself and does not depend on the order of
    // the tests.
    engine::FileUtils::getInstance().setSearchPaths({kAssets.string() + "/"});
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const auto& sheet : c.manifest.sheets) {
        // The cache returns how many frames it added, so a frame it skipped shows here even before
        // the lookup by name.
        EXPECT_EQ(cache.addSpriteFramesWithFile(sheet.plist), int(sheet.frames.size())) << sheet.plist;
        for (const auto& f : sheet.frames) {
            engine::SpriteFrame* frame = cache.spriteFrameByName(f.name);
            ASSERT_NE(frame, nullptr) << f.name;
            EXPECT_EQ(int(frame->getRect().size.width), f.w) << f.name;
            EXPECT_EQ(int(frame->getRect().size.height), f.h) << f.name;
        }
    }
    // The cache is shared too; emptying it keeps these frames from answering lookups in later
    // tests.
    cache.removeAllSpriteFrames();
}

// A definition the engine cannot read still gives a (silent, empty) system, so the check is
// that each one loads without a log line, emits, and has its texture.
TEST(EngineLoading, EveryParticleDefinitionLoads) {
    engine::FileUtils::getInstance().setSearchPaths({kAssets.string() + "/"});
    std::vector<std::string> lines;
    // Collects log lines in place of the current sink, which is kept so that it can be put back
    // after the loop.
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (const auto& p : catalogue().manifest.particles) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(p.plist);
        ASSERT_NE(system, nullptr) << p.plist;
        EXPECT_TRUE(system->isActive()) << p.plist;
        EXPECT_GT(system->getTotalParticles(), 0u) << p.plist;
        EXPECT_NE(system->getTexture(), nullptr) << p.plist;
    }
    engine::setLogSink(previous);
    EXPECT_TRUE(lines.empty()) << (lines.empty() ? std::string() : lines.front());
    // The loop keeps no system, so draining the pool here releases what was left in it before
    // another test starts.
    engine::AutoreleasePool::instance().drain();
}

// ---- the generator ------------------------------------------------------------------------------

std::map<std::string, std::string> filesUnder(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // Keyed by the path below dir, so that the trees of two runs in different folders can be
    // compared name by name. Folders themselves are not listed.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) out[entry.path().lexically_relative(dir).string()] = readFile(entry.path());
    return out;
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(getpid()));
    const fs::path runs[2] = {base / "a", base / "b"};
    for (int i = 0; i < 2; ++i) {
        // The first run uses 4 jobs and the second 1, so equal output also shows that the result
        // does not depend on how the work is divided. The paths are quoted because the command
        // goes through a shell, where a space would split them.
        const std::string command = std::string("\"") + KESTROVA_ASSETGEN + "\" --manifest \"" + KESTROVA_MANIFEST +
                                    "\" --out \"" + runs[i].string() + "\" --jobs " + (i ? "1" : "4") +
                                    " --cache \"" + KESTROVA_ASSETGEN_CACHE + "\""; // encodings of unchanged pixels
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const auto a = filesUnder(runs[0]), b = filesUnder(runs[1]);
    // Equal counts, together with finding each file of the first run in the second, mean that both
    // runs wrote the same set of names.
    EXPECT_EQ(a.size(), b.size());
    // Two empty folders would also be equal; this makes sure there was something to compare.
    EXPECT_GT(a.size(), 20u);
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name << " only in one run";
        // Compares inside EXPECT_TRUE so that a failure prints the file's name and not the raw
        // bytes of both versions.
        EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
    }
    fs::remove_all(base);
}

TEST(Generator, StopsWithTheLineOfAManifestError) {
    struct Case {
        const char* manifest;
        const char* message;
    };
    const Case cases[] = {
        {"# a painter that does not exist\nimage x.png 4 4 noSuchPainter\n", "a.txt:2: unknown painter 'noSuchPainter'"},
        {"sheet s.plist s.png\nframe f.png 4 4 flatFill\nend\nsheet t.plist t.png\nframe f.png 4 4 flatFill\nend\n",
         "a.txt:5: frame f.png is also at a.txt:2"},
        {"image x.png 4 4 flatFill\nimage x.png 4 4 flatFill\n", "a.txt:2: x.png is also made at a.txt:1"},
        {"particle p.plist noSuchPreset\n", "a.txt:1: unknown particle preset 'noSuchPreset'"},
        {"particle p.plist hitSpark textureFileName=absent.png\n", "a.txt:1: particle texture absent.png"},
    };
    const fs::path dir = fs::temp_directory_path() / ("assetgen-bad-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        // Starts each case from an empty folder, so the output and error text of the case before
        // cannot be mistaken for this one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the generator starts.
        std::ofstream(dir / "a.txt") << c.manifest;
        // The manifest is passed as a folder here, and the messages name the file in it as plain
        // a.txt. The shell sends the error stream to a file, which is read back below.
        const std::string command = std::string("\"") + KESTROVA_ASSETGEN + "\" --manifest \"" + dir.string() +
                                    "\" --out \"" + (dir / "out").string() + "\" 2>\"" + (dir / "err").string() + "\"";
        EXPECT_NE(std::system(command.c_str()), 0) << c.manifest;
        EXPECT_NE(readFile(dir / "err").find(c.message), std::string::npos) << readFile(dir / "err");
    }
    fs::remove_all(dir);
}

} // namespace

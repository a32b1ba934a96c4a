// Composed battle frames for looking at the battle art together: a background tile with its
// decoration, the HUD, a fighter with wingmen, shield and bullets, enemies, their bullets,
// items, diamonds and an explosion, in three variants (sea, desert with max mode, space boss).
#include "Kit.h"
#include "Output.h"
#include "Preview.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Borrows the context and the picture map, freeing neither, so both must outlive it. Positions go
// through the context's current transform, which lets the same calls serve each translated frame.
struct Composer {
    cairo_t* cr;
    const SurfaceMap& pictures;

    // Draws a picture centred on (x, y) (design points, y from the top), rotated clockwise by
    // `deg`, scaled, optionally mirrored; anchorY 0.5 centres, 1.0 hangs it from its bottom.
    void put(const std::string& name, double x, double y, double scale = 1, double deg = 0, bool flipX = false,
             double anchorY = 0.5, double alpha = 1) const {
        auto it = pictures.find(name);
        // A name with no picture draws nothing and raises no error, so a missing sprite shows up
        // only as a gap in the frame.
        if (it == pictures.end()) return;
        const int w = cairo_image_surface_get_width(it->second), h = cairo_image_surface_get_height(it->second);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, deg * kPi / 180);
        // Scale is set after the rotation, so it acts on the picture first: a flipped sprite is
        // mirrored about its own axis and then turned, keeping the direction of `deg`.
        cairo_scale(cr, flipX ? -scale : scale, scale);
        // The origin now lies on the anchor point, so the picture is shifted back by half its
        // width and by anchorY of its height. With anchorY 1.0 its bottom edge lands on y.
        cairo_set_source_surface(cr, it->second, -w / 2.0, -h * anchorY);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    // Treats the strip as ten equal cells holding 0 to 9 and prints the value from left edge x,
    // centred vertically on y. Digits are one unit apart; a minus sign would leave an empty cell.
    void number(const std::string& strip, long value, double x, double y) const {
        auto it = pictures.find(strip);
        if (it == pictures.end()) return;
        const int w = cairo_image_surface_get_width(it->second), h = cairo_image_surface_get_height(it->second);
        const double c = w / 10.0;
        std::string s = std::to_string(value);
        for (size_t i = 0; i < s.size(); ++i) {
            int d = s[i] - '0';
            cairo_save(cr);
            cairo_rectangle(cr, x + i * (c + 1), y - h / 2.0, c, h);
            cairo_clip(cr);
            // Slides the whole strip left so that cell d falls inside the clip. With a strip 200
            // wide, c is 20 and digit 7 shifts it by 140, leaving columns 140 to 160 visible.
            cairo_set_source_surface(cr, it->second, x + i * (c + 1) - d * c, y - h / 2.0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    // Takes the fighter number counted from 1, while the picture names count from 0. Coordinates
    // are fixed for a 520 by 800 frame, and each frame calls this last so the HUD covers the
    // action.
    void hud(int fighter) const {
        put("top_pad.png", 260, 40);
        number("score.png", 128450, 75, 37);
        number("score.png", 3120, 290, 37);
        put("btn_pause.png", 489, 32);
        for (int i = 0; i < 2; ++i)
            put("plane" + std::to_string(fighter - 1) + "_life.png", 28 + i * 33, 100);
        put("btn_support.png", 80, 755);
        put("btn_shield.png", 440, 755);
        number("score.png", 3, 95 - 10, 775);
        number("score.png", 2, 425 - 10, 775);
    }
    void wingmen(int type, double px, double py) const {
        // Degrees clockwise from straight up, in left and right pairs that add up to 360. The
        // first pair flies 48 from the fighter, the other four 80; 300 degrees at 48 gives about
        // (-42, -24), up and to the left. Even entries are the left ones, which are mirrored.
        static const double angle[6] = {300, 60, 250, 110, 210, 150};
        for (int i = 0; i < 6; ++i) {
            double r = i < 2 ? 48 : 80, a = angle[i] * kPi / 180;
            put("plane" + std::to_string(type - 1) + "_child_0.png", px + r * std::sin(a), py - r * std::cos(a), 1, 0,
                i % 2 == 0);
        }
    }
};

} // namespace

// Later pictures cover earlier ones, so the order of calls is the stacking order. Each frame sits
// between a save and a restore because a cairo clip can only shrink: without the restore, the next
// frame would be clipped away.
void writeBattlePreview(const SurfaceMap& pictures, const std::string& path) {
    // Three frames 520 wide with two gaps of 10, which is why the later frames start at 530 and
    // 1060. The grey backdrop shows through the gaps.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 520 * 3 + 20, 800);
    cairo_t* cr = cairo_create(s);
    kit::setColor(cr, kit::hex(0x202020));
    cairo_paint(cr);
    Composer c{cr, pictures};

    // 1: sea, fighter 1 at power 4 with wingmen, small and medium enemies, items and diamonds.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 520, 800);
    cairo_clip(cr);
    c.put("BattleScene/bg_level_0.jpg", 260, 400);
    c.put("dec0.png", 65, 420);
    c.put("level0_enemy_plane0_0.png", 120, 180);
    c.put("level0_enemy_plane0_0.png", 200, 150);
    c.put("level0_enemy_plane10_0.png", 280, 170);
    c.put("level0_enemy_plane3_0.png", 400, 260);
    c.put("level0_enemy_plane6_0.png", 260, 330);
    c.put("enemylife_frame.png", 260, 400, 1.9);
    c.put("enemylife_bar.png", 240, 400, 1.4);
    for (int i = 0; i < 5; ++i) c.put("level0_enemy_plane0_bullet.png", 150 + 25 * i, 250 + 50 * i);
    // The 20 degree turn leans the bullets to the lower left, close to the line they form: 20 left
    // for every 60 down is about 18 degrees.
    for (int i = 0; i < 4; ++i) c.put("level0_enemy_plane3_bullet.png", 380 - 20 * i, 330 + 60 * i, 1, 20);
    c.put("explosion2_3.png", 110, 300);
    for (int i = 0; i < 6; ++i) c.put("diamond" + std::to_string(i % 2) + "_" + std::to_string(i % 4) + ".png", 100 + 18 * i, 420 + (i % 3) * 14);
    c.put("item_up.png", 330, 470);
    c.put("item_shield.png", 400, 520);
    c.put("item_support.png", 60, 560);
    c.put("item_max.png", 460, 420);
    c.put("item_life.png", 200, 500);
    // Six volleys climb from y 580 to y 180 in steps of 80, each with an outer pair, an inner pair
    // 50 higher and one shot per side for the wingmen.
    for (int v = 0; v < 6; ++v) {
        double y = 580 - v * 80;
        c.put("plane0_bullet1.png", 260 - 37, y);
        c.put("plane0_bullet1.png", 260 + 34, y);
        c.put("plane0_bullet1.png", 260 - 19, y - 50);
        c.put("plane0_bullet1.png", 260 + 16, y - 50);
        c.put("plane0_child_bullet.png", 180, y - 20);
        c.put("plane0_child_bullet.png", 340, y - 20);
    }
    c.wingmen(1, 260, 640);
    c.put("plane0_2.png", 260, 640);
    c.put("shield.png", 260, 640);
    c.hud(1);
    cairo_restore(cr);

    // 2: desert, fighter 3 in max mode with its lasers, large enemies, violet set.
    cairo_save(cr);
    cairo_translate(cr, 530, 0);
    // Given after the translation, so this rectangle covers 530 to 1050 on the sheet.
    cairo_rectangle(cr, 0, 0, 520, 800);
    cairo_clip(cr);
    c.put("BattleScene/bg_level_1.jpg", 260, 400);
    c.put("dec1.png", 65, 300);
    c.put("level1_enemy_plane6_5.png", 130, 200);
    c.put("level1_enemy_plane7_0.png", 390, 170);
    c.put("level1_enemy_plane3_5.png", 260, 120);
    // Seven bullets sweep from 250 to 130 degrees on a radius of 70, an arc that sags below the
    // enemy. The 5 * i term stretches it to the right.
    for (int i = 0; i < 7; ++i) {
        double a = (250 - 20 * i) * kPi / 180;
        c.put("level7_enemy_plane4_bullet.png", 130 + 140 * std::sin(a) * 0.5 + 5 * i, 260 - 140 * std::cos(a) * 0.5);
    }
    for (int i = 0; i < 6; ++i) c.put("level7_enemy_plane7_bullet.png", 330 + 14 * i, 260 + 30 * i);
    c.put("best_shooting_bg2.png", 260, 600, 0.8);
    // Beam segments are centred at 453, 225 and -3, a step of 228, so the last one runs off the
    // top of the frame.
    c.put("plane2_bullet.png", 260, 640 - 70 - 117);
    c.put("plane2_bullet.png", 260, 640 - 70 - 117 - 228);
    c.put("plane2_bullet.png", 260, 640 - 70 - 117 - 456);
    for (int i = 0; i < 3; ++i) {
        c.put("plane2_bullet.png", 249, 640 - 70 - 58 - 228 * i, 0.5);
        c.put("plane2_bullet.png", 271, 640 - 93 - 58 - 228 * i, 0.5);
    }
    c.put("explosion3_2.png", 380, 190);
    c.wingmen(3, 260, 640);
    c.put("plane2_fly.png", 260, 640 - 104 * 0.1);
    c.put("max_plane2_2.png", 260, 640);
    c.put("best_state_prg_frame.png", 260, 708);
    c.put("best_state_prg_bar.png", 260 - 40, 708, 1);
    c.hud(3);
    cairo_restore(cr);

    // 3: space, boss 6 on its second life, fighter 6 with its wave fire, boss bullets.
    cairo_save(cr);
    cairo_translate(cr, 1060, 0);
    cairo_rectangle(cr, 0, 0, 520, 800);
    cairo_clip(cr);
    c.put("BattleScene/bg_level_3.jpg", 260, 400);
    c.put("dec3_1.png", 60, 380);
    // Anchored at its bottom edge, so the boss hangs upwards from y 400 whatever its height.
    c.put("boss5_2_0.png", 260, 400, 1, 0, false, 1.0);
    c.put("boss_hp_prg_frame.png", 260, 60);
    c.put("boss_hp_prg_bar2.png", 260, 60);
    for (int i = 0; i < 8; ++i) {
        double a = (10 + 20 * i) * kPi / 180;
        c.put("boss5_bullet1_0.png", 260 + 150 * std::sin(a + kPi / 2), 300 + 150 * std::cos(a) * 0.6 + 120);
    }
    for (int i = 0; i < 6; ++i) c.put("boss0_bullet1_" + std::to_string(i) + ".png", 120 + 50 * i, 470 + 8 * i);
    for (int i = 0; i < 3; ++i) c.put("boss_support_bullet_" + std::to_string(i) + ".png", 90 + 160 * i, 540 + 30 * i);
    // The fan widens as it rises: neighbours are 8 apart in the lowest row and 48 apart in the
    // fifth, tilted 8 degrees per step from the middle. Odd k, including -1, picks bullet1 and
    // even k bullet3.
    for (int v = 0; v < 5; ++v)
        for (int k = -2; k <= 2; ++k)
            c.put(k % 2 ? "plane5_bullet1.png" : "plane5_bullet3.png", 260 + k * (8 + v * 10), 590 - v * 60, 1, k * 8);
    c.put("BattleScene/boss_explosion0.png", 200, 260, 0.5);
    c.wingmen(6, 260, 660);
    c.put("plane5_2.png", 260, 660);
    c.put("thunder_1.png", 260, 660);
    c.hud(6);
    cairo_restore(cr);

    cairo_destroy(cr);
    writeImage(s, path);
    // The surface stays owned here, so it is released only after writeImage has used it.
    cairo_surface_destroy(s);

    // Every boss in both forms, side by side, on the space background.
    cairo_surface_t* b = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6 * 220, 4 * 170);
    cr = cairo_create(b);
    kit::setColor(cr, kit::hex(0x10142a));
    cairo_paint(cr);
    // A new Composer is needed because the first one still holds the context destroyed above.
    Composer bosses{cr, pictures};
    for (int i = 0; i < 12; ++i)
        for (int form = 1; form <= 2; ++form) {
            // Six columns of 220; bosses 6 to 11 start 340 lower, and the second form stands 170
            // below the first. Since y is the bottom edge, index 7 in form 2 lands at (330, 670),
            // 10 above the sheet's end.
            double x = (i % 6) * 220 + 110, y = (i / 6) * 340 + form * 170 - 10;
            bosses.put("boss" + std::to_string(i) + "_" + std::to_string(form) + "_0.png", x, y, 0.5, 0, false, 1.0);
        }
    cairo_destroy(cr);
    std::string bossPath = path;
    // Keeps the folder and swaps the file name: out/a.png becomes out/bosses_preview.png. With no
    // slash, rfind gives npos, adding 1 wraps to 0, and the whole path is replaced.
    bossPath.replace(bossPath.rfind('/') + 1, std::string::npos, "bosses_preview.png");
    writeImage(b, bossPath);
    cairo_surface_destroy(b);
}

} // namespace assetgen

// Painters of the achievements list (backdrop, window mask, boards, the thirty achievement
// pictures, get button and collected mark) and of the ranking screens (rank boards, arrows,
// the rank-up title and rays, name entry, pilot faces, the ranking table).
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

enum class Reward { Diamonds, Shield, Support };

struct Achievement {
    const char* title;
    const char* detail;
    Reward reward;
    int amount;
    int tier; // 0 bronze, 1 silver, 2 gold
};

const Achievement kAchievements[30] = {
    {"First Flight", "Complete level 1", Reward::Diamonds, 300, 0},
    {"Into the Fray", "Meet the enemy on level 2", Reward::Diamonds, 500, 0},
    {"Halfway Home", "Complete level 6", Reward::Diamonds, 1000, 1},
    {"Republic Saved", "Complete level 12", Reward::Diamonds, 3000, 2},
    {"None Shall Pass", "Clear a level, no enemy escapes", Reward::Shield, 1, 1},
    {"Steady Wing", "Complete level 5", Reward::Support, 1, 0},
    {"Baptism of Fire", "Lose your fighter once", Reward::Shield, 1, 0},
    {"Second Wind", "Buy an extra life in battle", Reward::Support, 1, 0},
    {"Night Flyer", "Unlock fighter 4", Reward::Diamonds, 2000, 1},
    {"Thorns and Fire", "Lose fighter 3 to enemy fire", Reward::Support, 1, 0},
    {"Ace", "Destroy over 500 enemies", Reward::Diamonds, 500, 0},
    {"Double Ace", "Destroy over 1000 enemies", Reward::Diamonds, 1000, 1},
    {"Sky Legend", "Destroy over 2000 enemies", Reward::Diamonds, 2000, 2},
    {"Treasurer", "Hold over 10000 diamonds", Reward::Diamonds, 1000, 0},
    {"Gem Hoarder", "Hold over 50000 diamonds", Reward::Diamonds, 1000, 1},
    {"Crown Jeweller", "Hold over 100000 diamonds", Reward::Diamonds, 5000, 2},
    {"Sharpshooter", "Score over 100000 points", Reward::Diamonds, 1000, 0},
    {"Marksman", "Score over 200000 points", Reward::Diamonds, 2000, 1},
    {"Deadeye", "Score over 500000 points", Reward::Diamonds, 5000, 2},
    {"Tinkerer", "Buy your first upgrade", Reward::Diamonds, 500, 0},
    {"Gem Magnet Max", "Gem magnet at level 10", Reward::Diamonds, 1000, 1},
    {"Full Escort", "Wingmen at level 10", Reward::Diamonds, 1000, 1},
    {"Big Guns", "Main gun at level 10", Reward::Diamonds, 1000, 1},
    {"Overdrive", "Max mode at level 10", Reward::Support, 1, 1},
    {"Iron Wall", "Shield at level 10", Reward::Support, 1, 1},
    {"Thunder Call", "Support call at level 10", Reward::Support, 1, 1},
    {"Master Mechanic", "All six upgrades at level 10", Reward::Diamonds, 2000, 2},
    {"Gauntlet Runner", "Challenge: clear level 7", Reward::Diamonds, 2000, 1},
    {"Storm Chaser", "Challenge: clear level 10", Reward::Support, 1, 1},
    {"Dreadcrown Down", "Challenge: clear level 12", Reward::Diamonds, 2000, 2},
};

// A medal with a ribbon; tier 0 bronze, 1 silver, 2 gold; `index` picks the emblem.
void medal(cairo_t* cr, double cx, double cy, double s, int tier, int index) {
    static const uint32_t kTop[3] = {0xf0b080, 0xf4f7fb, 0xfff0a0};
    static const uint32_t kBottom[3] = {0xa05a28, 0x8a9ab0, 0xe09010};
    static const uint32_t kRibbon[3] = {0x2f7bff, 0x8a4dff, 0xe8413c};
    // ribbon
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * s * 0.06, cy - s * 0.05);
        cairo_line_to(cr, cx + side * s * 0.34, cy - s * 0.5);
        cairo_line_to(cr, cx + side * s * 0.12, cy - s * 0.5);
        cairo_line_to(cr, cx - side * s * 0.1, cy - s * 0.1);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(hex(kRibbon[tier]), 0.3), hex(kRibbon[tier]), pal::ink, 1.5);
    }
    double r = s * 0.34;
    double my = cy + s * 0.12;
    kit::glow(cr, cx, my, r * 1.6, kit::withAlpha(hex(kBottom[tier]), 0.4));
    kit::polygon(cr, cx, my, r, 12, 0);
    kit::fillOutline(cr, hex(kTop[tier]), hex(kBottom[tier]), pal::ink, 2);
    cairo_arc(cr, cx, my, r * 0.72, 0, 2 * kPi);
    kit::fillOutline(cr, kit::lighten(hex(kTop[tier]), 0.3), kit::darken(hex(kBottom[tier]), 0.1), pal::ink,
                     1.2);
    cairo_new_path(cr);
    double e = r * 0.9;
    switch (index % 5) {
    case 0:
        kit::star(cr, cx, my + 1, e * 0.62, e * 0.26);
        break;
    case 1:
        kit::gem(cr, cx, my, e * 0.9, e * 0.8);
        break;
    case 2:
        kit::polygon(cr, cx, my, e * 0.55, 3, -kPi / 2);
        break;
    case 3:
        kit::star(cr, cx, my, e * 0.6, e * 0.32, 4);
        break;
    default:
        kit::polygon(cr, cx, my, e * 0.5, 6, 0);
        break;
    }
    kit::setColor(cr, hex(0xffffff, 0.9));
    cairo_fill_preserve(cr);
    kit::setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The backdrop shared by the ranking screens' boards: a plain steel board.
void rankBoard(cairo_t* cr, double w, double h) {
    kit::PanelStyle ps;
    ps.top = hex(0x3a4a8a);
    ps.bottom = hex(0x141d3a);
    ps.outline = hex(0x9fc8ff);
    ps.glow = hex(0x5fa8ff, 0.45);
    ps.glowWidth = 6;
    kit::panel(cr, 0, 0, w, h, ps);
}

} // namespace

// The achievements backdrop: title, balance plate, completed counter, the list window.
ASSETGEN_PAINTER(scr_achievement_bg) {
    skyGradient(cr, w, h, {hex(0x2a1a0a), hex(0x4a3014), hex(0x2a1c10), hex(0x120a04)});
    rays(cr, w / 2.0, 40, h * 0.9, 20, hex(0xffc93c, 0.07));
    starfield(cr, w, h, 33, 40, 0.5);
    heading(cr, "ACHIEVEMENTS", w / 2.0, 44, 38, w - 60);
    // balance and completed plates
    kit::roundedRect(cr, 34, 80, 210, 36, 18);
    kit::fillOutline(cr, hex(0x1c2850, 0.92), hex(0x0c1228, 0.92), hex(0x5fd3ff), 2);
    kit::roundedRect(cr, 196, 122, 300, 32, 16);
    kit::fillOutline(cr, hex(0x3a2810, 0.92), hex(0x1a1008, 0.92), hex(0xffc93c), 2);
    label(cr, "COMPLETED", 210, 143, 15, hex(0xffe27a));
    label(cr, "/ 30", 369, 145, 20, hex(0xffffff)); // clear of the count, which ends at x 363
    // the list window (the boards scroll inside it)
    double wx = 20, wy = 170, ww = w - 40, wh = 520;
    kit::roundedRect(cr, wx - 8, wy - 8, ww + 16, wh + 16, 20);
    kit::fillOutline(cr, hex(0x6a4a20), hex(0x2a1a08), pal::ink, 3);
    kit::roundedRect(cr, wx, wy, ww, wh, 14);
    kit::fillOutline(cr, hex(0x161020), hex(0x0a0810), hex(0xffc93c, 0.8), 2);
}

// The window mask: opaque where the boards must not show (the rounded corners and a soft fade
// at the top and bottom edges), transparent inside.
ASSETGEN_PAINTER(scr_achievement_mask) {
    kit::setColor(cr, hex(0xffffff));
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    double fade = 26;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, fade / h, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1 - fade / h, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    kit::roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// One board of the list: a plaque with a slot for the get button.
ASSETGEN_PAINTER(scr_achievement_board) {
    kit::roundedRect(cr, 3, 3, w - 6, h - 6, 16);
    kit::fillOutline(cr, hex(0x5a4020), hex(0x2a1c0c), hex(0xffc93c), 2.5);
    kit::roundedRect(cr, 9, 9, w - 18, h - 18, 12);
    kit::setColor(cr, hex(0xffe27a, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // a wing ornament in the left margin
    double ox = 36, oy = h / 2.0;
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, ox - 16, oy - 12 + k * 10);
        cairo_line_to(cr, ox, oy - 2 + k * 10);
        cairo_line_to(cr, ox + 16, oy - 12 + k * 10);
    }
    kit::setColor(cr, hex(0xffc93c, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    double sx = w * 0.75, sw = w * 0.25 - 10;
    kit::roundedRect(cr, sx - 2, h / 2.0 - 26, sw, 52, 12);
    kit::setColor(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
}

// The picture of one achievement: medal, title, what to do, and the reward. Args: index 0..29.
ASSETGEN_PAINTER(scr_achievement_item) {
    int i = std::clamp(argInt(args, 0, 0), 0, 29);
    const Achievement& a = kAchievements[i];
    medal(cr, 34, h / 2.0, h * 0.8, a.tier, i);
    double tx = 70;
    // sizes shrink so that every line fits the picture
    auto fitted = [&](const std::string& s, double size, bool bold) {
        kit::TextStyle probe;
        probe.size = size;
        probe.bold = bold;
        double tw = kit::textWidth(cr, s, probe);
        return tw > w - tx - 4 ? size * (w - tx - 4) / tw : size;
    };
    label(cr, a.title, tx, h * 0.32, fitted(a.title, 18, true), hex(0xffe27a));
    label(cr, a.detail, tx, h * 0.58, fitted(a.detail, 13, false), hex(0xf0e6d0), kit::Align::Left, false);
    double ry = h * 0.8;
    std::string amount;
    if (a.reward == Reward::Diamonds) {
        iconDiamond(cr, tx + 9, ry, 17);
        amount = std::to_string(a.amount) + " diamonds";
    } else if (a.reward == Reward::Shield) {
        iconShield(cr, tx + 9, ry, 18);
        amount = "1 shield";
    } else {
        iconSupport(cr, tx + 9, ry, 20);
        amount = "1 support call";
    }
    label(cr, amount, tx + 22, ry + 5, 13, hex(0x9dff6a));
}

// The collected mark on a board.
ASSETGEN_PAINTER(scr_done_stamp) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.12);
    kit::roundedRect(cr, -w / 2.0 + 6, -h / 2.0 + 6, w - 12, h - 12, 10);
    kit::setColor(cr, hex(0x0a3a1a, 0.6));
    cairo_fill_preserve(cr);
    kit::setColor(cr, hex(0x3ddc63));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    iconCheck(cr, -w * 0.24, 0, h * 0.5);
    kit::TextStyle t;
    t.size = h * 0.36;
    t.fill = hex(0x9dff6a);
    t.outline = pal::ink;
    t.outlineWidth = 2.5;
    kit::caption(cr, "DONE", w * 0.12, 0, t);
    cairo_restore(cr);
}

// A rank board (mirrored for the player, so it carries no text).
ASSETGEN_PAINTER(scr_rank_board) {
    rankBoard(cr, w, h);
    // the rank badge on the right (0.83 of the width, 0.607 of the height from the bottom)
    double bx = w * 0.83, by = h - h * 0.607;
    kit::roundedRect(cr, bx - 62, by - 26, 124, 52, 26);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xe08a10), pal::ink, 2.5);
    kit::roundedRect(cr, bx - 56, by - 20, 112, 40, 20);
    kit::fillOutline(cr, hex(0x6a3a00), hex(0x3a1e00), hex(0xffe27a, 0.6), 1.5);
    // the well on the left holding the name (0.4 of the height from the bottom) above the
    // score (0.2 from the bottom)
    double wy0 = h - h * 0.4 - 20, wy1 = h - h * 0.2 + 16, wx1 = w * 0.6 - 12;
    kit::roundedRect(cr, 18, wy0, wx1 - 18, wy1 - wy0, 14);
    kit::setColor(cr, hex(0x000010, 0.35));
    cairo_fill(cr);
    cairo_move_to(cr, 34, h - h * 0.3);
    cairo_line_to(cr, wx1 - 16, h - h * 0.3);
    kit::setColor(cr, hex(0x9fc8ff, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // chevrons at the rim
    for (int k = 0; k < 3; ++k) {
        double x = 24 + k * 14;
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x + 8, 22);
        cairo_line_to(cr, x, 30);
        kit::setColor(cr, hex(0x9fc8ff, 0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// An arrow beside a rank board. Args: "up" (green) or "down" (red).
ASSETGEN_PAINTER(scr_rank_arrow) {
    bool up = argStr(args, 0, "up") == "up";
    double cx = w / 2.0;
    double d = up ? 1 : -1;
    double tip = up ? 3 : h - 3, base = up ? h - 3 : 3;
    cairo_move_to(cr, cx, tip);
    cairo_line_to(cr, w - 3, tip + d * h * 0.5);
    cairo_line_to(cr, w * 0.68, tip + d * h * 0.5);
    cairo_line_to(cr, w * 0.68, base);
    cairo_line_to(cr, w * 0.32, base);
    cairo_line_to(cr, w * 0.32, tip + d * h * 0.5);
    cairo_line_to(cr, 3, tip + d * h * 0.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (up)
        kit::fillOutline(cr, hex(0xb6ff7a), hex(0x1fa84a), pal::ink, 2.5);
    else
        kit::fillOutline(cr, hex(0xff9a8a), hex(0xd02a2a), pal::ink, 2.5);
}

// Rotating rays behind the rank-up title.
ASSETGEN_PAINTER(scr_rank_rays) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    rays(cr, cx, cy, r, 16, hex(0xffe27a, 0.55));
    kit::glow(cr, cx, cy, r * 0.55, hex(0xfff0a0, 0.5));
}

// The player's face. Args: face 1..9.
ASSETGEN_PAINTER(scr_face) {
    double r = std::min(w, h) / 2.0 - 3;
    kit::glow(cr, w / 2.0, h / 2.0, r + 3, hex(0x000000, 0.4));
    pilotFace(cr, w / 2.0, h / 2.0, r, argInt(args, 0, 1));
}

// The selection ring around a face.
ASSETGEN_PAINTER(scr_face_ring) {
    double r = std::min(w, h) / 2.0 - 5;
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * kPi);
    kit::pathGlow(cr, hex(0xffd34a, 0.9), 5);
    kit::setColor(cr, hex(0xffe27a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The name entry backdrop: title, the frame of the big face, the name field, the face grid panel.
ASSETGEN_PAINTER(scr_name_bg) {
    kit::setColor(cr, hex(0x050814, 0.45));
    cairo_paint(cr);
    heading(cr, "PILOT PROFILE", w / 2.0, 40, 36, w - 60);
    // big face frame at (260, 148)
    cairo_arc(cr, w / 2.0, 148, 70, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xe08a10), pal::ink, 3);
    // name field
    label(cr, "CALL SIGN", 78, 246, 15, hex(0x9fc8ff));
    kit::roundedRect(cr, 70, 255, 380, 56, 14);
    kit::fillOutline(cr, hex(0x0a0f24, 0.9), hex(0x141d3a, 0.9), hex(0x5fd3ff), 2.5);
    // face grid panel
    kit::PanelStyle ps;
    ps.glowWidth = 5;
    kit::panel(cr, 60, 352, 400, 334, ps);
    label(cr, "Tap a face, then OK", w / 2.0, 700, 13, hex(0xbfd0f0), kit::Align::Centre, false);
}

// The ranking table: title, column headings and the row stripes.
ASSETGEN_PAINTER(scr_rank_table) {
    kit::setColor(cr, hex(0x050814, 0.5));
    cairo_paint(cr);
    heading(cr, "WORLD RANKING", w / 2.0, 44, 36, w - 60);
    kit::PanelStyle ps;
    ps.glowWidth = 6;
    kit::panel(cr, 14, 84, w - 28, 630, ps);
    const double y0 = 108;
    label(cr, "RANK", w * 0.15, y0 + 5, 15, hex(0xffe27a));
    label(cr, "PILOT", w * 0.423, y0 + 5, 15, hex(0xffe27a));
    label(cr, "SCORE", w * 0.7, y0 + 5, 15, hex(0xffe27a));
    for (int i = 0; i < 14; ++i) {
        double y = h - (0.145 * h + 42 * i);
        kit::roundedRect(cr, 30, y - 19, w - 60, 38, 10);
        kit::setColor(cr, i % 2 ? hex(0xffffff, 0.06) : hex(0x000010, 0.25));
        cairo_fill(cr);
    }
}

// The highlight bar over the player's row.
ASSETGEN_PAINTER(scr_rank_highlight) {
    kit::roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    kit::setColor(cr, hex(0xffc93c, 0.28));
    cairo_fill_preserve(cr);
    kit::pathGlow(cr, hex(0xffd34a, 0.8), 3);
    kit::setColor(cr, hex(0xffe27a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace assetgen::screens

// Painters of the level selection: the four-page campaign map with its route and level
// numbers, the screen overlay with the map window and the boss intel panel, the window's
// shading and bezel, level buttons, stars, the target marker, page and scroll arrows, the
// scanning light, the unknown-boss fallback and the boss name plates.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

// Where the level buttons sit, as fractions of the map (x from the left, y from the bottom).
constexpr double kLevelX[12] = {0.072642, 0.142941, 0.214411, 0.294083, 0.381957, 0.449326,
                                0.529584, 0.668424, 0.657293, 0.793204, 0.861160, 0.884007};
constexpr double kLevelY[12] = {0.4,     0.609375, 0.728125, 0.525, 0.41875, 0.66875,
                                0.46875, 0.25,     0.784375, 0.775, 0.29375, 0.78125};

// The window through which the map shows, in screen design units.
constexpr double kWinX = 58, kWinY = 98, kWinW = 404, kWinH = 304, kWinR = 14;

const char* const kBossNames[12] = {"IRON GANNET",    "THORNBACK",     "SILTCROWN",   "RED MORAY",
                                    "DUST LEVIATHAN", "HOLLOW TIDE",   "CINDERWING",  "GREY BASTION",
                                    "STORMMAW",       "VESPER ENGINE", "BLACK ANVIL", "DREADCROWN"};

// A smooth closed island outline: a Catmull-Rom curve through points at random radii.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed) {
    constexpr int n = 14;
    Rng rng(seed);
    double px[n], py[n];
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n, k = rng.uniform(0.75, 1.15);
        px[i] = cx + rx * k * std::cos(a);
        py[i] = cy + ry * k * std::sin(a);
    }
    auto at = [](int i) { return (i % n + n) % n; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 0; i < n; ++i) {
        int a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        cairo_curve_to(cr, px[b] + (px[c] - px[a]) / 6, py[b] + (py[c] - py[a]) / 6,
                       px[c] - (px[d] - px[b]) / 6, py[c] - (py[d] - py[b]) / 6, px[c], py[c]);
    }
    cairo_close_path(cr);
}

void land(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed, Rgba top, Rgba bottom) {
    cairo_save(cr);
    cairo_new_path(cr);
    blob(cr, cx, cy + 4, rx * 1.06, ry * 1.08, seed);
    kit::setColor(cr, hex(0xe8f4ff, 0.55)); // surf line
    cairo_fill(cr);
    blob(cr, cx, cy, rx, ry, seed);
    kit::fillOutline(cr, top, bottom, kit::darken(bottom, 0.4), 2);
    cairo_restore(cr);
}

} // namespace

// The campaign map: home coast, island sea, desert, and the invaders' storm front.
ASSETGEN_PAINTER(scr_level_map) {
    // sea, darkening towards the storm at the right
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(sea, 0.0, 0.16, 0.55, 0.78);
    cairo_pattern_add_color_stop_rgb(sea, 0.5, 0.12, 0.42, 0.70);
    cairo_pattern_add_color_stop_rgb(sea, 0.75, 0.14, 0.30, 0.52);
    cairo_pattern_add_color_stop_rgb(sea, 1.0, 0.12, 0.10, 0.22);
    cairo_set_source(cr, sea);
    cairo_paint(cr);
    cairo_pattern_destroy(sea);
    Rng rng(41);
    kit::setColor(cr, hex(0xffffff, 0.12));
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 260; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
    }
    cairo_stroke(cr);
    // page 1: the republic's coast (green), cities
    land(cr, 120, 40, 240, 120, 1, hex(0x7ad86a), hex(0x2f9a4a));
    land(cr, 60, 300, 160, 90, 2, hex(0x7ad86a), hex(0x2f9a4a));
    land(cr, 330, 330, 120, 60, 3, hex(0x8ae07a), hex(0x3aa050));
    for (auto [x, y] : {std::pair{70.0, 40.0}, {190.0, 60.0}, {40.0, 270.0}, {300.0, 300.0}}) {
        skyline(cr, x - 20, x + 20, y, 14, uint64_t(x), hex(0xf4f0e8), hex(0x4a78c8));
    }
    // page 2: islands
    for (int i = 0; i < 7; ++i) {
        double x = 470 + rng.uniform(0, 360), y = rng.uniform(30, 300);
        land(cr, x, y, rng.uniform(24, 48), rng.uniform(16, 30), uint64_t(10 + i), hex(0xf0e0a0),
             hex(0x6ab85a));
    }
    // page 3: desert with canyons
    land(cr, 1030, 150, 210, 180, 20, hex(0xf0c878), hex(0xc8843a));
    kit::setColor(cr, hex(0x8a4a20, 0.55));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 900, 40);
    cairo_curve_to(cr, 980, 120, 1000, 170, 1120, 290);
    cairo_move_to(cr, 1150, 30);
    cairo_curve_to(cr, 1080, 90, 1050, 140, 980, 230);
    cairo_stroke(cr);
    for (int i = 0; i < 30; ++i) {
        double x = 880 + rng.uniform(0, 300), y = rng.uniform(20, 300);
        kit::setColor(cr, hex(0xffe8b0, 0.35));
        cairo_arc(cr, x, y, rng.uniform(4, 10), kPi, 2 * kPi);
        cairo_stroke(cr);
    }
    // page 4: storm front and the invaders' fortress
    land(cr, 1500, 170, 200, 160, 30, hex(0x6a5a70), hex(0x2a2030));
    kit::glow(cr, 1560, 150, 150, hex(0xff3050, 0.35));
    flagship(cr, 1560, 140, 160, 0);
    for (int i = 0; i < 8; ++i)
        cloud(cr, 1280 + rng.uniform(0, 400), rng.uniform(10, 310), rng.uniform(80, 140), hex(0x5a5a78, 0.55),
              hex(0x2a2a40, 0.45));
    // lightning
    kit::setColor(cr, hex(0xfff6a0, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 1330, 20);
    cairo_line_to(cr, 1345, 60);
    cairo_line_to(cr, 1335, 62);
    cairo_line_to(cr, 1352, 110);
    cairo_stroke(cr);
    // the route through the levels
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 12; ++i)
        pts.emplace_back(kLevelX[i] * w, h - kLevelY[i] * h);
    auto route = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) {
            double mx = (pts[i - 1].first + pts[i].first) / 2;
            cairo_curve_to(cr, mx, pts[i - 1].second, mx, pts[i].second, pts[i].first, pts[i].second);
        }
    };
    route();
    kit::setColor(cr, hex(0x0a1020, 0.55));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    route();
    double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    kit::setColor(cr, hex(0xfff6dc));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // pads and numbers
    for (int i = 0; i < 12; ++i) {
        double x = pts[size_t(i)].first, y = pts[size_t(i)].second;
        cairo_save(cr);
        cairo_translate(cr, x, y + 6);
        cairo_scale(cr, 1.0, 0.5);
        cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
        cairo_restore(cr);
        kit::setColor(cr, hex(0x000000, 0.35));
        cairo_fill(cr);
        double ty = y - 44;
        kit::roundedRect(cr, x - 17, ty - 12, 34, 22, 11);
        kit::fillOutline(cr, hex(0x2c3d6b), hex(0x141d3a), hex(0xffc93c), 2);
        kit::TextStyle t;
        t.size = 15;
        t.fill = hex(0xffe27a);
        kit::caption(cr, std::to_string(i + 1), x, ty - 1, t);
    }
    // compass rose
    double cx = 400, cy = 262;
    kit::star(cr, cx, cy, 28, 6, 4);
    kit::fillOutline(cr, hex(0xfff6dc, 0.85), hex(0xc8b08a, 0.85), pal::ink, 1.5);
    label(cr, "N", cx, cy - 32, 13, hex(0xfff6dc), kit::Align::Centre);
}

// The level selection overlay: opaque metal everywhere except the map window, a title, the
// boss intel panel with the captions of its three figures, and the page dots.
ASSETGEN_PAINTER(scr_level_overlay) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    kit::roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_new_path(cr);
    skyGradient(cr, w, h, {hex(0x141d3a), hex(0x223064), hex(0x1a2450), hex(0x0a0f24)});
    starfield(cr, w, h, 9, 60, 0.5);
    cairo_restore(cr);
    // title
    heading(cr, "SELECT MISSION", w / 2.0, 50, 34, w - 80);
    // boss intel panel
    double px = 16, py = 428, pw = w - 32, ph = 250;
    kit::PanelStyle ps;
    ps.glowWidth = 6;
    kit::panel(cr, px, py, pw, ph, ps);
    kit::roundedRect(cr, px + 22, py - 6, 150, 28, 10);
    kit::fillOutline(cr, hex(0xff6a5a), hex(0xb8282a), pal::ink, 2);
    kit::TextStyle tab;
    tab.size = 15;
    tab.outline = hex(0x4a0a0a);
    tab.outlineWidth = 2.5;
    kit::caption(cr, "ENEMY BOSS", px + 97, py + 8, tab);
    // radar behind the boss
    double rx = 200, ry = 560;
    cairo_arc(cr, rx, ry, 100, 0, 2 * kPi);
    cairo_pattern_t* g = kit::radial(rx, ry, 100, hex(0x1a4a3a, 0.9), hex(0x0a1a18, 0.9));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::setColor(cr, hex(0x3ddc63, 0.35));
    cairo_set_line_width(cr, 1.5);
    for (double r : {33.0, 66.0, 99.0}) {
        cairo_arc(cr, rx, ry, r, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, rx - 100, ry);
    cairo_line_to(cr, rx + 100, ry);
    cairo_move_to(cr, rx, ry - 100);
    cairo_line_to(cr, rx, ry + 100);
    cairo_stroke(cr);
    // the three figures: number centred at x 375, caption to its right
    const struct {
        double y;
        const char* caption;
        uint32_t colour;
    } rows[3] = {{552, "BOUNTY", 0xffc93c}, {577, "ARMOR", 0x5fd3ff}, {601, "FIREPOWER", 0xff6a5a}};
    for (const auto& r : rows) {
        kit::roundedRect(cr, 330, r.y - 11, 168, 22, 11);
        kit::fillOutline(cr, hex(0x0a0f24, 0.85), hex(0x141d3a, 0.85), kit::withAlpha(hex(r.colour), 0.8),
                         1.5);
        label(cr, r.caption, 414, r.y + 5, 13, hex(r.colour));
    }
    label(cr, "Defeat it to free the region.", 414, 640, 12, hex(0xbfd0f0), kit::Align::Centre, false);
    // page dots (the bright dot moves over them)
    for (int p = 0; p < 4; ++p) {
        cairo_arc(cr, 227 + 20 * p, 703, 5, 0, 2 * kPi);
        kit::fillOutline(cr, hex(0x3a4a7a), hex(0x222c4a), pal::ink, 1.5);
    }
}

// Shading over the map window: darker edges and faint scan lines.
ASSETGEN_PAINTER(scr_level_window_shade) {
    cairo_save(cr);
    kit::roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        kit::roundedRect(cr, kWinX + i, kWinY + i, kWinW - 2 * i, kWinH - 2 * i, kWinR);
        kit::setColor(cr, hex(0x000010, 0.06));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    kit::setColor(cr, hex(0xffffff, 0.04));
    for (double y = kWinY; y < kWinY + kWinH; y += 4) {
        cairo_rectangle(cr, kWinX, y, kWinW, 1);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The bezel around the map window.
ASSETGEN_PAINTER(scr_level_window_frame) {
    cairo_save(cr);
    kit::roundedRect(cr, kWinX - 12, kWinY - 12, kWinW + 24, kWinH + 24, kWinR + 10);
    kit::roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    kit::fillOutline(cr, hex(0x5a6a96), hex(0x1c2444), pal::ink, 3);
    cairo_restore(cr);
    kit::roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
    kit::setColor(cr, hex(0xffc93c, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {kWinX - 4, kWinX + kWinW + 4})
        for (double y : {kWinY - 4, kWinY + kWinH + 4}) {
            cairo_arc(cr, x, y, 5, 0, 2 * kPi);
            kit::fillOutline(cr, hex(0xffe27a), hex(0xc08010), pal::ink, 1.2);
        }
}

// A level button on the map. Args: "best" for the highlighted look of the newest level.
ASSETGEN_PAINTER(scr_level_button) {
    bool best = argStr(args, 0, "") == "best";
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    Rgba c = best ? hex(0xffb020) : hex(0x2f7bff);
    kit::glow(cr, cx, cy, r + 3, kit::withAlpha(c, best ? 0.8 : 0.4));
    cairo_arc(cr, cx, cy + 2, r * 0.9, 0, 2 * kPi);
    kit::setColor(cr, kit::darken(c, 0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
    kit::fillOutline(cr, kit::lighten(c, 0.45), kit::darken(c, 0.2), pal::ink, 2.5);
    cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
    kit::sheen(cr, 0.4);
    cairo_new_path(cr);
    iconCrosshair(cr, cx, cy, r * 1.1, best ? hex(0xffffff) : hex(0xdff0ff));
}

// The marker ring around the chosen level.
ASSETGEN_PAINTER(scr_level_target) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 6;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::pathGlow(cr, hex(0xff4040, 0.8), 5);
    kit::setColor(cr, hex(0xff5a4a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + (r + 1) * std::cos(a), cy + (r + 1) * std::sin(a));
        cairo_rotate(cr, a);
        cairo_move_to(cr, 5, 0);
        cairo_line_to(cr, -6, -6);
        cairo_line_to(cr, -6, 6);
        cairo_close_path(cr);
        kit::fillOutline(cr, hex(0xffd0c0), hex(0xe8413c), pal::ink, 1.5);
        cairo_restore(cr);
    }
}

// The bright page dot.
ASSETGEN_PAINTER(scr_page_dot) {
    double cx = w / 2.0, cy = h / 2.0;
    kit::glow(cr, cx, cy, w / 2.0, hex(0xffe27a, 0.9));
    cairo_arc(cr, cx, cy, w * 0.3, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xffffff), hex(0xffc93c), pal::ink, 1.2);
}

// A map scroll arrow. Args: "left" or "right", "lit" for the pressed copy.
ASSETGEN_PAINTER(scr_map_arrow) {
    double dir = argStr(args, 0, "left") == "left" ? -1 : 1;
    bool lit = argStr(args, 1, "") == "lit";
    double cx = w / 2.0, cy = h / 2.0;
    kit::roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    kit::fillOutline(cr, lit ? hex(0x5a8ad8) : hex(0x3a4a7a), lit ? hex(0x1a3a8a) : hex(0x141d3a), pal::ink,
                     2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * w * 0.28, cy);
    cairo_line_to(cr, cx - dir * w * 0.2, cy - h * 0.26);
    cairo_line_to(cr, cx - dir * w * 0.2, cy + h * 0.26);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lit) kit::pathGlow(cr, hex(0xffffff, 0.8), 4);
    kit::fillOutline(cr, lit ? hex(0xffffff) : hex(0xffe27a), lit ? hex(0xbfe0ff) : hex(0xf08a12), pal::ink,
                     2);
}

// The scanning light that sweeps over the boss panel.
ASSETGEN_PAINTER(scr_scan_light) {
    cairo_pattern_t* gx = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(gx, 0, 0.4, 1, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(gx, 0.5, 0.4, 1, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(gx, 1, 0.4, 1, 0.6, 0);
    cairo_set_source(cr, gx);
    cairo_rectangle(cr, 0, h / 2.0 - 1.5, w, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(gx);
    cairo_pattern_t* gy = kit::vGradient(0, h, hex(0x60ff90, 0), hex(0x60ff90, 0.25));
    cairo_set_source(cr, gy);
    cairo_rectangle(cr, w * 0.1, 0, w * 0.8, h / 2.0);
    cairo_fill(cr);
    cairo_pattern_destroy(gy);
}

// The unknown boss: a shadowed flagship with a question mark.
ASSETGEN_PAINTER(scr_boss_unknown) {
    cairo_push_group(cr);
    flagship(cr, w / 2.0, h / 2.0, w * 0.9, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
    heading(cr, "?", w / 2.0, h / 2.0, h * 0.4, 0);
}

// A boss name plate. Args: boss index 0..11.
ASSETGEN_PAINTER(scr_boss_name) {
    int i = std::clamp(argInt(args, 0, 0), 0, 11);
    kit::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    kit::fillOutline(cr, hex(0x6a1a2a), hex(0x2a0a14), hex(0xff6a5a), 2.5);
    heading(cr, kBossNames[i], w / 2.0, h / 2.0, h * 0.56, w - h, hex(0xffffff), hex(0xffb0a0));
}

} // namespace assetgen::screens

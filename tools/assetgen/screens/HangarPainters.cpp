// Painters of the hangar (plane selection): the hangar backdrop, the preview window of each
// fighter with its name and role, the carousel cards (open and locked), the platform, the pilot
// plates, the arrows and the purchase dialogs of fighters 4 to 6.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

struct FighterInfo {
    const char* name;
    const char* role;
    const char* pilot;
    int face;
    int fire, speed, armour; // 1..5 for the stat bars
};

const FighterInfo kFighters[6] = {
    {"EMBERLANCE", "Balanced striker", "Lt. Corin Ash", 1, 3, 3, 3},
    {"SKYREED", "Missile swarm", "Lt. Tamsin Vey", 4, 3, 4, 2},
    {"THORNHAWK", "Piercing laser", "Capt. Oduya Brann", 3, 4, 2, 4},
    {"SUNHAMMER", "Full arsenal", "Lt. Dario Quell", 5, 5, 2, 5},
    {"NIGHTWISP", "Long-range striker", "Lt. Selka Imre", 9, 4, 5, 2},
    {"TIDEBREAKER", "Wave cannon", "Cmdr. Nessa Kaldr", 6, 5, 4, 4},
};

const FighterInfo& info(int type) {
    return kFighters[std::clamp(type, 1, 6) - 1];
}

// Steel plate with a gradient and an outline.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgba top, Rgba bottom,
           Rgba edge = hex(0x7fb2ff), double lw = 2.5) {
    kit::roundedRect(cr, x, y, w, h, r);
    kit::fillOutline(cr, top, bottom, edge, lw);
}

void bolt(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xc8d4e4), hex(0x5a6a84), pal::ink, 1);
}

// Stat bar of five pips.
void statBar(cairo_t* cr, const char* name, int value, double x, double y, Rgba c) {
    label(cr, name, x, y + 5, 13, hex(0xdfe8ff));
    for (int i = 0; i < 5; ++i) {
        kit::roundedRect(cr, x + 62 + i * 18, y - 5, 15, 10, 3);
        if (i < value)
            kit::fillOutline(cr, kit::lighten(c, 0.4), c, pal::ink, 1.2);
        else
            kit::fillOutline(cr, hex(0x2a3458), hex(0x1a2240), pal::ink, 1.2);
    }
}

// A fighter card: the fighter on its colour, a number badge, its name below.
void card(cairo_t* cr, int w, int h, int type, bool locked) {
    Rgba c = locked ? hex(0x3a4058) : fighterColour(type);
    double m = 6;
    kit::glow(cr, w / 2.0, h / 2.0, w * 0.55, kit::withAlpha(c, locked ? 0.15 : 0.45));
    kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 22);
    cairo_pattern_t* g =
        kit::radial(w / 2.0, h * 0.4, w * 0.7, kit::lighten(c, locked ? 0.1 : 0.35), kit::darken(c, 0.65));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    kit::setColor(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    kit::setColor(cr, locked ? hex(0x6a7088) : kit::lighten(c, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // rays behind the fighter
    if (!locked) rays(cr, w / 2.0, h * 0.42, w * 0.5, 12, hex(0xffffff, 0.22));
    fighter(cr, w / 2.0, h * 0.43, h * 0.6, type, locked);
    // name plate
    double ph = h * 0.15;
    kit::roundedRect(cr, m + 8, h - m - ph - 8, w - 2 * m - 16, ph, ph / 2);
    kit::fillOutline(cr, hex(0x1a2448), hex(0x0a0f24), pal::ink, 2);
    kit::TextStyle t;
    t.size = ph * 0.6;
    t.fill = locked ? hex(0x8a92aa) : hex(0xffe27a);
    t.outline = pal::ink;
    t.outlineWidth = 2;
    kit::caption(cr, info(type).name, w / 2.0, h - m - 8 - ph / 2, t, w - 2 * m - 36);
    // number badge
    badge(cr, m + 22, m + 22, 17, locked ? hex(0x4a5068) : c);
    kit::TextStyle n;
    n.size = 20;
    n.outline = pal::ink;
    n.outlineWidth = 3;
    kit::caption(cr, std::to_string(type), m + 22, m + 22, n);
    if (locked) iconPadlock(cr, w / 2.0, h * 0.45, w * 0.34);
}

// The hangar's back wall: panels with bolts and the light cones of three ceiling lamps (the
// background, and the frame's upper wall that hides what leaves the preview window).
void hangarWall(cairo_t* cr, int w, int h) {
    skyGradient(cr, w, h, {hex(0x1a2238), hex(0x2a3556), hex(0x1c2440), hex(0x0e1424)});
    // wall panels
    for (int i = 0; i < 8; ++i) {
        double x = i * w / 8.0;
        cairo_rectangle(cr, x + 2, 0, w / 8.0 - 4, h * 0.7);
        cairo_pattern_t* g = kit::vGradient(0, h * 0.7, hex(0x34406a, 0.9), hex(0x1a2240, 0.9));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (double y = 30; y < h * 0.7; y += 90)
            bolt(cr, x + 10, y, 2.5);
    }
    // ceiling lamps
    for (double x : {w * 0.2, w * 0.5, w * 0.8}) {
        cairo_move_to(cr, x - 18, 0);
        cairo_line_to(cr, x + 18, 0);
        cairo_line_to(cr, x + 90, h * 0.6);
        cairo_line_to(cr, x - 90, h * 0.6);
        cairo_close_path(cr);
        cairo_pattern_t* g = kit::vGradient(0, h * 0.6, hex(0xcfe6ff, 0.16), hex(0xcfe6ff, 0));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

} // namespace

// The hangar: steel walls, a floor with markings, lights.
ASSETGEN_PAINTER(scr_hangar_bg) {
    hangarWall(cr, w, h);
    // floor
    double fy = h * 0.66;
    cairo_rectangle(cr, 0, fy, w, h - fy);
    cairo_pattern_t* g = kit::vGradient(fy, h, hex(0x2a3150), hex(0x0a0e1c));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::setColor(cr, hex(0xffc93c, 0.35));
    cairo_set_line_width(cr, 3);
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, w / 2.0 + i * 30, fy);
        cairo_line_to(cr, w / 2.0 + i * 120, h);
    }
    cairo_stroke(cr);
    vignette(cr, w, h, 0.5);
    // Behind the preview window: the sky of the fighter backdrops, dark above and light below,
    // so a backdrop shorter than the window on a tall screen ends without a seam.
    kit::roundedRect(cr, 20, 116, w - 40, 300, 16);
    cairo_pattern_t* sky = kit::vGradient(116, 416, hex(0x141a33), hex(0xa8d0f0));
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

// The preview window behind the firing fighter. Args: fighter type.
ASSETGEN_PAINTER(scr_hangar_backdrop) {
    int type = argInt(args, 0, 1);
    Rgba c = fighterColour(type);
    kit::roundedRect(cr, 0, 0, w, h, 16);
    cairo_save(cr);
    cairo_clip(cr);
    skyGradient(cr, w, h, {kit::darken(c, 0.75), kit::darken(c, 0.45), hex(0x6a9ad8), hex(0xa8d0f0)});
    starfield(cr, w, h * 0.4, uint64_t(30 + type), 40, 0.7);
    Rng rng{uint64_t(type)};
    for (int i = 0; i < 5; ++i)
        cloud(cr, rng.uniform(0, w), rng.uniform(h * 0.45, h * 0.95), rng.uniform(120, 200),
              hex(0xffffff, 0.5), hex(0xb8d0f0, 0.35));
    // grid lines of a targeting display
    kit::setColor(cr, hex(0xffffff, 0.07));
    cairo_set_line_width(cr, 1);
    for (double x = 0; x < w; x += 30) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 30) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // the fighter's name and stats on the right
    double px = w * 0.55, py = 12, pw = w * 0.42, ph = 120;
    kit::roundedRect(cr, px, py, pw, ph, 12);
    kit::fillOutline(cr, hex(0x0e1630, 0.82), hex(0x0a0f24, 0.9), kit::withAlpha(kit::lighten(c, 0.4), 0.9),
                     2);
    heading(cr, info(type).name, px + pw / 2, py + 20, 22, pw - 20);
    label(cr, info(type).role, px + pw / 2, py + 46, 13, hex(0xbfe0ff), kit::Align::Centre);
    statBar(cr, "FIRE", info(type).fire, px + 14, py + 66, hex(0xff6a3a));
    statBar(cr, "SPEED", info(type).speed, px + 14, py + 86, hex(0x5fd3ff));
    statBar(cr, "ARMOR", info(type).armour, px + 14, py + 106, hex(0x3ddc63));
}

// The hover platform the carousel stands on.
ASSETGEN_PAINTER(scr_platform) {
    double cx = w / 2.0, cy = h * 0.45;
    kit::glow(cr, cx, cy + h * 0.1, w * 0.5, hex(0x5fd3ff, 0.35));
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 6);
    cairo_scale(cr, 1.0, (h * 0.38) / (w * 0.48));
    cairo_arc(cr, 0, 0, w * 0.48, 0, 2 * kPi);
    cairo_restore(cr);
    kit::setColor(cr, hex(0x0a1020));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, (h * 0.34) / (w * 0.47));
    cairo_arc(cr, 0, 0, w * 0.47, 0, 2 * kPi);
    cairo_restore(cr);
    kit::fillOutline(cr, hex(0x5a6a96), hex(0x1c2444), hex(0x7fe0ff), 3);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, (h * 0.2) / (w * 0.32));
    cairo_arc(cr, 0, 0, w * 0.32, 0, 2 * kPi);
    cairo_restore(cr);
    kit::setColor(cr, hex(0x7fe0ff, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Foreground of the hangar: struts at the sides and a hazard-striped sill at the bottom.
ASSETGEN_PAINTER(scr_hangar_fg) {
    for (double side : {0.0, 1.0}) {
        double x = side * (w - 26);
        plate(cr, x - 4, h * 0.56, 30, h * 0.44 + 10, 4, hex(0x4a5880), hex(0x1a2240));
        for (double y = h * 0.6; y < h; y += 40)
            bolt(cr, x + 11, y, 3);
    }
    double sy = h - 22;
    cairo_rectangle(cr, 0, sy, w, 22);
    kit::setColor(cr, hex(0x1a1a24));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, sy + 4, w, 14);
    cairo_clip(cr);
    kit::setColor(cr, hex(0xffc93c));
    for (double x = -20; x < w + 20; x += 28) {
        cairo_move_to(cr, x, sy + 18);
        cairo_line_to(cr, x + 14, sy + 18);
        cairo_line_to(cr, x + 28, sy + 4);
        cairo_line_to(cr, x + 14, sy + 4);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The bezel around the preview window and the title plate of the hangar.
ASSETGEN_PAINTER(scr_hangar_frame) {
    double wx = 20, wy = 116, ww = w - 40, wh = 300;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, wy + wh + 14);
    kit::roundedRect(cr, wx, wy, ww, wh, 16);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // The wall above and beside the window is opaque: the preview's shots leave the window
    // behind it.
    hangarWall(cr, w, h);
    vignette(cr, w, h, 0.5);
    cairo_new_path(cr);
    kit::roundedRect(cr, wx - 12, wy - 12, ww + 24, wh + 24, 24);
    kit::fillOutline(cr, hex(0x5a6a96), hex(0x1c2444), pal::ink, 3);
    cairo_restore(cr);
    kit::roundedRect(cr, wx, wy, ww, wh, 16);
    kit::setColor(cr, hex(0x7fe0ff, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {wx - 4, wx + ww + 4})
        for (double y : {wy - 4, wy + wh + 4})
            bolt(cr, x, y, 4);
    // title plate
    double tw = 260, th = 48;
    plate(cr, (w - tw) / 2, 36, tw, th, 16, hex(0x3a4a7a), hex(0x141d3a), hex(0xffc93c), 3);
    heading(cr, "HANGAR", w / 2.0, 36 + th / 2, 30, tw - 30);
}

// A carousel card. Args: fighter type, "locked" for the locked look.
ASSETGEN_PAINTER(scr_plane_card) {
    card(cr, w, h, argInt(args, 0, 1), argStr(args, 1, "") == "locked");
}

// The padlock shown over a locked front card.
ASSETGEN_PAINTER(scr_lock) {
    kit::glow(cr, w / 2.0, h * 0.4, w * 0.6, hex(0x000000, 0.5));
    iconPadlock(cr, w / 2.0, h * 0.4, std::min(double(w), h * 0.8) * 0.95);
    double rh = h * 0.22;
    kit::roundedRect(cr, 2, h - rh - 2, w - 4, rh, rh / 2);
    kit::fillOutline(cr, hex(0xff6a5a), hex(0xb8282a), pal::ink, 2);
    kit::TextStyle t;
    t.size = rh * 0.6;
    t.outline = hex(0x4a0a0a);
    t.outlineWidth = 2.5;
    kit::caption(cr, "LOCKED", w / 2.0, h - rh / 2 - 2, t, w - 16);
}

// The pilot plate under the carousel. Args: fighter type.
ASSETGEN_PAINTER(scr_pilot_plate) {
    int type = argInt(args, 0, 1);
    Rgba c = fighterColour(type);
    plate(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0, hex(0x2c3d6b), hex(0x0c1228), kit::lighten(c, 0.3), 3);
    double r = h / 2.0 - 8;
    pilotFace(cr, 8 + r + 4, h / 2.0, r, info(type).face);
    double tx = 8 + 2 * r + 20;
    label(cr, "PILOT", tx, h * 0.34, 12, hex(0x9fc8ff));
    label(cr, info(type).pilot, tx, h * 0.62, 20, hex(0xffffff));
    label(cr, std::string("Fighter ") + std::to_string(type) + " - " + info(type).name, tx, h * 0.85, 12,
          kit::lighten(c, 0.45));
}

// A carousel arrow. Args: "left" or "right".
ASSETGEN_PAINTER(scr_side_arrow) {
    double dir = argStr(args, 0, "left") == "left" ? -1 : 1;
    double cx = w / 2.0, cy = h / 2.0;
    kit::glow(cr, cx, cy, w * 0.6, hex(0x5fd3ff, 0.4));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * w * 0.42, cy);
    cairo_line_to(cr, cx - dir * w * 0.3, cy - h * 0.44);
    cairo_line_to(cr, cx - dir * w * 0.3, cy - h * 0.18);
    cairo_line_to(cr, cx - dir * w * 0.02, cy);
    cairo_line_to(cr, cx - dir * w * 0.3, cy + h * 0.18);
    cairo_line_to(cr, cx - dir * w * 0.3, cy + h * 0.44);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, hex(0xbff4ff), hex(0x1f8ad8), pal::ink, 3);
}

// The purchase dialog of fighter 4, 5 or 6. Args: fighter type, price.
ASSETGEN_PAINTER(scr_purchase_plane) {
    int type = argInt(args, 0, 4);
    std::string price = argStr(args, 1, "25000");
    kit::panel(cr, 0, 0, w, h);
    Rgba c = fighterColour(type);
    heading(cr, "UNLOCK FIGHTER " + std::to_string(type), w / 2.0, 44, 28, w - 100);
    // the fighter in its box, the price below it
    double bx = 26, by = 76, bw = w * 0.42, bh = h - 196;
    double fx = bx + bw / 2, fy = by + bh / 2;
    kit::roundedRect(cr, bx, by, bw, bh, 16);
    cairo_pattern_t* g = kit::radial(fx, fy, bw * 0.7, kit::lighten(c, 0.2), kit::darken(c, 0.7));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    kit::setColor(cr, kit::lighten(c, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rays(cr, fx, fy, bw * 0.5, 12, hex(0xffffff, 0.2));
    fighter(cr, fx, fy, bh * 0.86, type);
    double py = by + bh + 12, ph = 46;
    plate(cr, bx, py, bw, ph, ph / 2, hex(0x1a2448), hex(0x0a0f24), hex(0xffc93c), 2.5);
    kit::TextStyle pt;
    pt.size = 26;
    pt.outline = pal::ink;
    pt.outlineWidth = 3;
    double tw = kit::textWidth(cr, price, pt);
    double x0 = bx + bw / 2 - (tw + 34) / 2;
    iconDiamond(cr, x0 + 13, py + ph / 2, 26);
    kit::caption(cr, price, x0 + 34 + tw / 2, py + ph / 2, pt);
    // name, role and stats on the right
    double tx = w * 0.5;
    label(cr, info(type).name, tx, 104, 26, hex(0xffe27a));
    label(cr, info(type).role, tx, 128, 16, hex(0xbfe0ff));
    statBar(cr, "FIRE", info(type).fire, tx, 156, hex(0xff6a3a));
    statBar(cr, "SPEED", info(type).speed, tx, 178, hex(0x5fd3ff));
    statBar(cr, "ARMOR", info(type).armour, tx, 200, hex(0x3ddc63));
    if (type > 4) label(cr, "Fighter 4 included!", tx, 230, 15, hex(0x9dff6a));
}

} // namespace assetgen::screens

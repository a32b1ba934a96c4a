// Painters of the opening story (two illustrated pages, the typewriter text lines, falling
// stars and speed streaks, the skip button), of the commander's dialog, and of the fighter
// collection ("merge") screen with the enemy flagship, the slot tubes and frames and the total
// bar.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

// The darkened band that carries the story text.
void textBand(cairo_t* cr, double w, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.15, 0.02, 0.03, 0.08, 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 0.02, 0.03, 0.08, 0.72);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.03, 0.08, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A small invader warship seen from the side, `s` long, nose left.
void warship(cairo_t* cr, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s / 100.0, s / 100.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 0);
    cairo_curve_to(cr, -30, -16, 30, -18, 50, -8);
    cairo_line_to(cr, 44, 8);
    cairo_line_to(cr, -30, 10);
    cairo_close_path(cr);
    cairo_move_to(cr, -6, -14);
    cairo_line_to(cr, 10, -30);
    cairo_line_to(cr, 22, -12);
    cairo_close_path(cr);
    kit::setColor(cr, hex(0x1a1024, alpha));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i)
        kit::glow(cr, -24 + i * 18, 2, 6, hex(0xff3050, 0.9 * alpha));
    kit::glow(cr, 52, -2, 12, hex(0xff8a3a, 0.7 * alpha));
    cairo_restore(cr);
}

} // namespace

// Story page one: night over Port Lumen as the sky fleet descends.
ASSETGEN_PAINTER(scr_story_night) {
    skyGradient(cr, w, h, {hex(0x05081a), hex(0x141a44), hex(0x3a1e4a), hex(0x6a2a3a), hex(0x1a0e1a)});
    starfield(cr, w, h * 0.45, 51, 110, 1.0);
    // the fleet
    Rng rng(52);
    for (int i = 0; i < 10; ++i) {
        double y = rng.uniform(h * 0.12, h * 0.46);
        warship(cr, rng.uniform(30, w - 30), y, 30 + (y / h) * 120, 0.9);
    }
    // burning glow on the horizon
    double horizon = h * 0.56;
    kit::glow(cr, w * 0.3, horizon, w * 0.6, hex(0xff5a2a, 0.45));
    skyline(cr, 0, w, horizon, 80, 53, hex(0x140c18), hex(0xffb050, 0.9));
    for (int i = 0; i < 6; ++i) {
        double x = rng.uniform(20, w - 20);
        kit::glow(cr, x, horizon - rng.uniform(10, 50), rng.uniform(16, 30), hex(0xff8a2a, 0.8));
    }
    sea(cr, w, horizon, h, hex(0x3a1a2a), hex(0x05050c), 54);
    textBand(cr, w, h * 0.6, h * 0.86);
}

// Story page two: the squadron climbs from the cliff airfield into the dawn.
ASSETGEN_PAINTER(scr_story_dawn) {
    skyGradient(cr, w, h, {hex(0x1a2a6a), hex(0x4a6ac8), hex(0xe8907a), hex(0xffd09a)});
    double horizon = h * 0.6;
    kit::glow(cr, w * 0.75, horizon, w * 0.7, hex(0xfff0c0, 0.7));
    cloud(cr, w * 0.2, h * 0.3, 200, hex(0xffffff, 0.6), hex(0xe0a0a0, 0.5));
    cloud(cr, w * 0.8, h * 0.2, 160, hex(0xffffff, 0.5), hex(0xe0a0a0, 0.4));
    sea(cr, w, horizon, h, hex(0xd89a8a), hex(0x1a2040), 61);
    headland(cr, w, horizon + 60, h * 0.16, 1, hex(0x4a3a5a), hex(0x1a1428));
    // runway lights on the cliff
    for (int i = 0; i < 8; ++i)
        kit::glow(cr, 20 + i * 22, horizon - 20 + i * 4, 5, hex(0xfff0a0, 0.9));
    // the squadron climbing to the upper right
    const struct {
        double x, y, s;
        int type;
    } jets[] = {
        {300, 230, 110, 1}, {190, 300, 80, 2}, {390, 330, 80, 3}, {120, 380, 60, 4}, {460, 420, 56, 5}};
    for (const auto& j : jets) {
        cairo_save(cr);
        cairo_translate(cr, j.x, j.y);
        cairo_rotate(cr, 0.45);
        // contrail
        cairo_pattern_t* g = kit::vGradient(j.s * 0.4, j.s * 2.6, hex(0xffffff, 0.7), hex(0xffffff, 0));
        cairo_set_source(cr, g);
        cairo_rectangle(cr, -j.s * 0.05, j.s * 0.4, j.s * 0.1, j.s * 2.2);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        fighter(cr, 0, 0, j.s, j.type);
        cairo_restore(cr);
    }
    textBand(cr, w, h * 0.6, h * 0.88);
}

// One typewriter line of the story. Args: the text (words with '_').
ASSETGEN_PAINTER(scr_story_line) {
    std::string text = joinArgs(args, 0);
    kit::TextStyle t;
    t.size = h * 0.56;
    double tw = kit::textWidth(cr, text, t);
    if (tw > w - 8) t.size *= (w - 8) / tw;
    t.fill = hex(0xfff6dc);
    t.outline = hex(0x05081a);
    t.outlineWidth = std::max(3.0, t.size * 0.16);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    kit::text(cr, text, 4, h / 2.0 - (e.y_bearing + e.height / 2), t);
}

// A streak of light. Args: "fall" (bright head at the bottom) or "rise" (head at the top).
ASSETGEN_PAINTER(scr_light_streak) {
    bool fall = argStr(args, 0, "fall") == "fall";
    double head = fall ? h - w / 2.0 : w / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, head, 0, fall ? 0 : h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 0.7, 0.85, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.7, 1, 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, w / 2.0 - w * 0.35, head);
    cairo_line_to(cr, w / 2.0, fall ? 0 : h);
    cairo_line_to(cr, w / 2.0 + w * 0.35, head);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::glow(cr, w / 2.0, head, w / 2.0, hex(0xffffff, 0.95));
}

// The commander's dialog: the commander at the lower right and a speech bubble at the upper
// left where the dialog's text appears.
ASSETGEN_PAINTER(scr_commander_dialog) {
    // bubble: its centre is where the text label sits (0.3 of the screen width, 0.35 from the top)
    double bx = 22, by = 36, bw = 270, bh = 172;
    // one outline: a rounded box whose bottom edge opens into a tail pointing down to the
    // commander's face
    const double r = 22;
    cairo_new_path(cr);
    cairo_move_to(cr, bx + r, by);
    cairo_arc(cr, bx + bw - r, by + r, r, -kPi / 2, 0);
    cairo_arc(cr, bx + bw - r, by + bh - r, r, 0, kPi / 2);
    cairo_line_to(cr, bx + bw - 34, by + bh);
    cairo_line_to(cr, bx + bw + 56, by + bh + 96);
    cairo_line_to(cr, bx + bw - 86, by + bh);
    cairo_arc(cr, bx + r, by + bh - r, r, kPi / 2, kPi);
    cairo_arc(cr, bx + r, by + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    kit::pathGlow(cr, hex(0x5fd3ff, 0.5), 6);
    kit::setColor(cr, hex(0x0e1838, 0.92));
    cairo_fill_preserve(cr);
    kit::setColor(cr, hex(0x7fe0ff));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // name plate
    kit::roundedRect(cr, bx + 10, by + bh + 8, 172, 28, 14);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xe08a10), pal::ink, 2);
    kit::TextStyle t;
    t.size = 14;
    t.fill = pal::ink;
    kit::caption(cr, "CMDR. ILSA VARRO", bx + 96, by + bh + 22, t, 158);
    // the commander
    kit::glow(cr, w * 0.8, h * 0.62, w * 0.36, hex(0x5fd3ff, 0.25));
    commander(cr, w * 0.8, h, h * 0.66);
}

// The collection screen backdrop: war-room sky, title and the caption of the total bar.
ASSETGEN_PAINTER(scr_merge_bg) {
    skyGradient(cr, w, h, {hex(0x0a0a20), hex(0x1e1440), hex(0x2a1e5a), hex(0x0c0a1c)});
    starfield(cr, w, h * 0.6, 71, 90, 0.8);
    kit::setColor(cr, hex(0x5fa8ff, 0.07));
    cairo_set_line_width(cr, 1);
    for (double y = h * 0.5; y < h; y += 24) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, w / 2.0 + i * 20, h * 0.5);
        cairo_line_to(cr, w / 2.0 + i * 90, h);
    }
    cairo_stroke(cr);
    heading(cr, "SQUADRON ASSEMBLY", w / 2.0, 36, 30, w - 60);
    label(cr, "Every fighter you fly weakens the enemy flagship", w / 2.0, 66, 13, hex(0xd0c8ff),
          kit::Align::Centre, false);
    label(cr, "SQUADRON STRENGTH", w / 2.0, 628, 16, hex(0xffe27a), kit::Align::Centre);
}

// The enemy flagship, more damaged with each fighter collected. Args: damage 0..3.
ASSETGEN_PAINTER(scr_flagship) {
    int damage = argInt(args, 0, 0);
    flagship(cr, w / 2.0, h / 2.0, w * 0.9, damage);
}

// The empty tube of a collection slot.
ASSETGEN_PAINTER(scr_slot_tube) {
    kit::roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2.0);
    kit::fillOutline(cr, hex(0x2a3458), hex(0x0c1228), pal::ink, 3);
    kit::roundedRect(cr, 8, 8, w - 16, h - 16, (w - 16) / 2.0);
    kit::setColor(cr, hex(0x000010, 0.6));
    cairo_fill(cr);
    kit::roundedRect(cr, 11, 12, 5, h - 24, 2.5);
    kit::setColor(cr, hex(0xffffff, 0.15));
    cairo_fill(cr);
}

// The glowing fill of a collection slot (same size as the tube). Args: fighter type.
ASSETGEN_PAINTER(scr_slot_fill) {
    Rgba c = fighterColour(argInt(args, 0, 1));
    kit::roundedRect(cr, 8, 8, w - 16, h - 16, (w - 16) / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(8, 0, w - 8, 0);
    Rgba l = kit::lighten(c, 0.5), d = kit::darken(c, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.4, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double y = 20; y < h - 12; y += 16)
        kit::glow(cr, w / 2.0, y, 5, hex(0xffffff, 0.35));
}

// The frame of a collection slot where the fighter's card lands. Args: fighter type.
ASSETGEN_PAINTER(scr_slot_frame) {
    int type = argInt(args, 0, 1);
    Rgba c = fighterColour(type);
    kit::glow(cr, w / 2.0, h / 2.0, w * 0.55, kit::withAlpha(c, 0.4));
    kit::roundedRect(cr, 4, 4, w - 8, h - 8, 18);
    kit::fillOutline(cr, hex(0x141d3a, 0.9), hex(0x0a0f24, 0.9), kit::lighten(c, 0.3), 4);
    kit::roundedRect(cr, 11, 11, w - 22, h - 22, 12);
    kit::setColor(cr, kit::withAlpha(c, 0.5));
    cairo_set_line_width(cr, 1.5);
    double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_push_group(cr);
    fighter(cr, w / 2.0, h / 2.0, h * 0.6, type, true);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
    badge(cr, 20, 20, 13, c);
    kit::TextStyle t;
    t.size = 16;
    t.outline = pal::ink;
    t.outlineWidth = 2.5;
    kit::caption(cr, std::to_string(type), 20, 20, t);
}

// The frame of the total bar.
ASSETGEN_PAINTER(scr_total_frame) {
    kit::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    kit::fillOutline(cr, hex(0x3a4a7a), hex(0x141d3a), hex(0xffc93c), 3);
    kit::roundedRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2.0);
    kit::setColor(cr, hex(0x000010, 0.7));
    cairo_fill(cr);
    for (int q = 1; q < 4; ++q) {
        double x = 8 + (w - 16) * q / 4.0;
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x, h - 6);
    }
    kit::setColor(cr, hex(0xffe27a, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The fill of the total bar (the inner part of the frame).
ASSETGEN_PAINTER(scr_total_fill) {
    kit::roundedRect(cr, 0, 0, w, h, h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.91, 0.25, 0.24);
    cairo_pattern_add_color_stop_rgb(g, 0.33, 0.18, 0.48, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.66, 0.24, 0.73, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.79, 0.24);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::roundedRect(cr, 0, 0, w, h, h / 2.0);
    kit::sheen(cr, 0.5);
}

} // namespace assetgen::screens

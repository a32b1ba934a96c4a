// Painters used across the screens: captioned buttons (with explicit pressed copies), a round
// close button, headings as pictures, digit strips, and small ornaments (sparkle, chevron, diamond,
// star).
#include "ScreenKit.h"

#include <cmath>

namespace assetgen::screens {

using kit::hex;

// A glossy pill button with a caption. Args: colour, caption words.
ASSETGEN_PAINTER(scr_button) {
    kit::button(cr, 2, 2, w - 4, h - 4, joinArgs(args, 1), buttonStyleNamed(argStr(args, 0, "orange")));
}

// The pressed copy of scr_button: darker face, sunk by a few pixels.
ASSETGEN_PAINTER(scr_button_down) {
    kit::ButtonStyle s = buttonStyleNamed(argStr(args, 0, "orange"));
    s.top = kit::darken(s.top, 0.25);
    s.bottom = kit::darken(s.bottom, 0.25);
    s.text = hex(0xe0e6f0);
    kit::button(cr, 4, 5, w - 8, h - 8, joinArgs(args, 1), s);
}

// The round body of the corner buttons (close, gear): glow, drop shadow, outlined face and
// sheen. Gives the centre and radius for the icon drawn on it.
namespace {
struct RoundFace {
    double cx, cy, r;
};
RoundFace roundButtonFace(cairo_t* cr, double w, double h, const kit::ButtonStyle& s) {
    const double r = std::min(w, h) / 2.0 - 3;
    const double cx = w / 2.0, cy = h / 2.0;
    kit::glow(cr, cx, cy, r + 3, kit::withAlpha(s.bottom, 0.5));
    cairo_arc(cr, cx, cy + r * 0.08, r * 0.94, 0, 2 * kPi);
    kit::setColor(cr, kit::darken(s.bottom, 0.4));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
    kit::fillOutline(cr, s.top, s.bottom, kit::palette::ink, std::max(2.0, r * 0.1));
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
    kit::sheen(cr, 0.4);
    cairo_new_path(cr);
    return {cx, cy, r};
}
} // namespace

// A round close button with a cross. Args: colour.
ASSETGEN_PAINTER(scr_close_button) {
    const RoundFace f = roundButtonFace(cr, w, h, buttonStyleNamed(argStr(args, 0, "red")));
    iconCross(cr, f.cx, f.cy, f.r * 1.15);
}

// A round button with a circling arrow around a play mark, the way to the recorded battles.
// Args: colour.
ASSETGEN_PAINTER(scr_replay_button) {
    const RoundFace f = roundButtonFace(cr, w, h, buttonStyleNamed(argStr(args, 0, "teal")));
    const double r = f.r * 0.55;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(2.0, f.r * 0.16));
    cairo_arc(cr, f.cx, f.cy, r, -kPi * 0.35, kPi * 1.45);
    kit::setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    // The arrow's head at the open end of the circle, pointing along it.
    const double a = -kPi * 0.35, hx = f.cx + r * std::cos(a), hy = f.cy + r * std::sin(a), s = f.r * 0.3;
    cairo_move_to(cr, hx + s * 0.9, hy - s * 0.15);
    cairo_line_to(cr, hx - s * 0.35, hy - s * 0.75);
    cairo_line_to(cr, hx - s * 0.1, hy + s * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    iconPlay(cr, f.cx + f.r * 0.05, f.cy, f.r * 0.55);
}

// The strip of a recording's playback controls along the bottom of the screen: a dark,
// see-through bar with a light top edge, so the battle under it still shows.
ASSETGEN_PAINTER(scr_playback_strip) {
    kit::roundedRect(cr, 2, 2, w - 4, h + 20, 18);
    cairo_pattern_t* body = kit::vGradient(0, h, hex(0x0a1430, 0.62), hex(0x050814, 0.82));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    kit::setColor(cr, hex(0x9fc8ff, 0.75));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A row of a list on a panel: a rounded plate, slightly lighter than the panel, with a thin
// edge. Args: "gold" for the edge of a row that stands out, else the panel's blue.
ASSETGEN_PAINTER(scr_list_row) {
    kit::roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    cairo_pattern_t* body = kit::vGradient(0, h, hex(0x34497c, 0.95), hex(0x1b2850, 0.95));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    kit::setColor(cr, argStr(args, 0, "blue") == "gold" ? hex(0xffc93c, 0.9) : hex(0x7fb2ff, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A round button with a gear, the way to the options. Args: colour.
ASSETGEN_PAINTER(scr_gear_button) {
    const RoundFace f = roundButtonFace(cr, w, h, buttonStyleNamed(argStr(args, 0, "blue")));
    iconGear(cr, f.cx, f.cy, f.r * 1.1, hex(0xffffff));
}

// A dialog panel over a dimmed screen: a framed panel of the given design size, centred, with
// a heading at its top. Args: panel width, panel height, heading words.
ASSETGEN_PAINTER(scr_dialog_panel) {
    kit::setColor(cr, hex(0x050814, 0.55));
    cairo_paint(cr);
    double pw = argInt(args, 0, 440), ph = argInt(args, 1, 640);
    double px = (w - pw) / 2, py = (h - ph) / 2;
    kit::panel(cr, px, py, pw, ph);
    heading(cr, joinArgs(args, 2), w / 2.0, py + 42, 34, pw - 60);
}

// A heading as a picture: gold letters with an outline and glow, fitted to the picture.
// Args: caption words.
ASSETGEN_PAINTER(scr_heading) {
    heading(cr, joinArgs(args, 0), w / 2.0, h / 2.0, h * 0.62, w - h * 0.3);
}

// White readable text, one or more lines, fitted to the picture. Args: caption words.
ASSETGEN_PAINTER(scr_text) {
    auto lines = splitLines(joinArgs(args, 0));
    double lineH = h / double(lines.size());
    double size = lineH * 0.62;
    kit::TextStyle probe;
    probe.size = size;
    for (const auto& l : lines) {
        double tw = kit::textWidth(cr, l, probe);
        if (tw > w - 12) size = std::min(size, size * (w - 12) / tw);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        kit::TextStyle st;
        st.size = size;
        st.outline = hex(0x0a0f20);
        st.outlineWidth = std::max(2.0, size * 0.16);
        kit::caption(cr, lines[i], w / 2.0, lineH * (double(i) + 0.5), st);
    }
}

// A short prompt on a dark pill, readable over any screen (the character dialog's "tap to
// continue"). Args: caption words.
ASSETGEN_PAINTER(scr_prompt_pill) {
    kit::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    kit::setColor(cr, hex(0x050a1c, 0.78));
    cairo_fill_preserve(cr);
    kit::setColor(cr, hex(0x9fc8ff, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    kit::TextStyle st;
    st.size = h * 0.5;
    st.outline = hex(0x0a0f20);
    st.outlineWidth = std::max(2.0, st.size * 0.14);
    kit::caption(cr, joinArgs(args, 0), w / 2.0, h / 2.0, st, w - h);
}

// A digit strip of ten equal cells. Args: style (gift, yellow, blue, achievement, rank).
ASSETGEN_PAINTER(scr_digits) {
    std::string style = argStr(args, 0, "gift");
    DigitStyle d;
    if (style == "gift") {
        d.top = hex(0xfffbd0);
        d.bottom = hex(0x9dff6a);
        d.outline = hex(0x0b3a1a);
        d.outlineWidth = 2;
    } else if (style == "yellow") {
        d.top = hex(0xfff6b0);
        d.bottom = hex(0xffb41f);
        d.outline = hex(0x4a2400);
        d.outlineWidth = 2.5;
        d.glyphWidth = w / 10.0 - 8 + 2 * d.outlineWidth;
    } else if (style == "blue") {
        d.top = hex(0xe6f6ff);
        d.bottom = hex(0x4fb8ff);
        d.outline = hex(0x0a2050);
        d.outlineWidth = 2.5;
        d.glyphWidth = w / 10.0 - 5 + 2 * d.outlineWidth;
    } else if (style == "achievement") {
        d.top = hex(0xffffff);
        d.bottom = hex(0xffd34a);
        d.outline = hex(0x3a1e00);
        d.outlineWidth = 2.5;
    } else { // rank
        d.top = hex(0xffffff);
        d.bottom = hex(0xffe27a);
        d.outline = hex(0x2a1200);
        d.outlineWidth = 3;
    }
    digitStrip(cr, w, h, d);
}

// A four-pointed twinkle for the menu sky.
ASSETGEN_PAINTER(scr_sparkle) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    kit::glow(cr, cx, cy, r, hex(0xbfe8ff, 0.7));
    kit::star(cr, cx, cy, r * 0.95, r * 0.16, 4);
    kit::setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    kit::glow(cr, cx, cy, r * 0.3, hex(0xffffff, 1.0));
}

// One step of an upgrade level bar: an upward chevron.
ASSETGEN_PAINTER(scr_chevron) {
    double m = 2;
    cairo_move_to(cr, w / 2.0, m);
    cairo_line_to(cr, w - m, h * 0.55);
    cairo_line_to(cr, w - m, h - m);
    cairo_line_to(cr, w / 2.0, h * 0.5);
    cairo_line_to(cr, m, h - m);
    cairo_line_to(cr, m, h * 0.55);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, hex(0xb6ff7a), hex(0x21b04a), kit::palette::ink, 1.6);
}

// A single diamond (the balance icon).
ASSETGEN_PAINTER(scr_diamond) {
    iconDiamond(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.85);
}

// A gold star.
ASSETGEN_PAINTER(scr_star) {
    iconStar(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.95);
}

} // namespace assetgen::screens

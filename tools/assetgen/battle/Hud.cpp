// The battle's head-up display and messages: digit strips, the top bar, the pause and stock
// buttons, life bars, the pick-up items, the WARNING banner, the commander's
// dialog and hint texts, the continue countdown digits, the message box, and the loading screen.
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

TextStyle outlined(double size, Rgba fill, Rgba outline, double width) {
    TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = outline;
    t.outlineWidth = width;
    return t;
}

// Text with a vertical gradient fill and an outline, centred on (cx, cy).
void gradientCaption(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgba top,
                     Rgba bottom, Rgba outline, double outlineWidth, double maxWidth) {
    TextStyle t = outlined(size, top, outline, outlineWidth);
    if (maxWidth > 0) {
        double tw = textWidth(cr, s, t);
        if (tw > maxWidth) t.size *= maxWidth / tw;
    }
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double x = cx - e.x_advance / 2, y = cy - (e.y_bearing + e.height / 2);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = vGradient(y + e.y_bearing, y + e.y_bearing + e.height, top, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A small diamond icon (for the top bar).
void gemIcon(cairo_t* cr, double cx, double cy, double size) {
    gem(cr, cx, cy, size, size * 0.85);
    fillOutline(cr, hex(0xbff4ff), hex(0x1a6cf0), palette::ink, 1.5);
}

// A round shield emblem.
void shieldIcon(cairo_t* cr, double cx, double cy, double s, Rgba light, Rgba dark) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 0.75, cx + s * 0.9, cy - s * 0.8, cx + s * 0.9, cy - s * 0.8);
    cairo_curve_to(cr, cx + s * 0.95, cy, cx + s * 0.6, cy + s * 0.7, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.6, cy + s * 0.7, cx - s * 0.95, cy, cx - s * 0.9, cy - s * 0.8);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.8, cx - s * 0.6, cy - s * 0.75, cx, cy - s);
    cairo_close_path(cr);
    fillOutline(cr, light, dark, palette::ink, std::max(1.5, s * 0.1));
}

// A small aircraft silhouette pointing up.
void planeIcon(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    mirroredPath(cr, {{0, -1}, {0.14, -0.6}, {0.14, -0.2}, {0.95, 0.25}, {0.95, 0.42}, {0.14, 0.25}, {0.12, 0.65},
                      {0.45, 0.88}, {0.45, 1}, {0, 0.92}});
    cairo_restore(cr);
    fillOutline(cr, lighten(c, 0.4), c, palette::ink, std::max(1.2, s * 0.08));
}

// The heart of the extra-life item.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void barBody(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    roundedRect(cr, x, y, w, h, h / 2);
    cairo_pattern_t* p = vGradient(y, y + h, top, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    sheen(cr, 0.45);
    cairo_new_path(cr);
}

} // namespace

// Digit strip: ten equal cells 0..9. Args style (score, big, small, money, counter).
ASSETGEN_PAINTER(digits) {
    const std::string style = args.empty() ? "score" : args[0];
    const double cell = w / 10.0;
    for (int d = 0; d < 10; ++d) {
        const std::string s(1, char('0' + d));
        const double cx = cell * (d + 0.5), cy = h / 2.0;
        if (style == "big")
            gradientCaption(cr, s, cx, cy, h * 0.92, hex(0xfff6b0), hex(0xffa018), hex(0x5a2400), h * 0.12, cell - 2);
        else if (style == "money")
            gradientCaption(cr, s, cx, cy, h * 0.95, hex(0xfff0a0), hex(0xf0a020), hex(0x3a2000), h * 0.14, cell - 1);
        else if (style == "small")
            caption(cr, s, cx, cy, outlined(h * 0.95, palette::white, palette::ink, h * 0.14), cell - 1);
        else
            gradientCaption(cr, s, cx, cy, h * 0.95, hex(0xffffff), hex(0xc8e8ff), hex(0x0c1430), h * 0.14, cell - 1);
    }
}

// The top bar: a light shade and two see-through plates for the score and the diamonds, so that
// enemies near the top edge stay in sight behind it. The game draws the digits over it at x 75
// and 290, y 37 with the normal scale, while the bar has the adjust scale: on tall screens
// (down to 9:20) the digits are up to 1.45 times taller than the bar's scale, on wide ones (up
// to 3:4) they lie up to 15 % further out from the centre. The plates hold them in both cases;
// the pause button sits over the right end.
ASSETGEN_PAINTER(topPad) {
    // The shade: darkest across the plates, fading out below them and at both ends, and a little
    // towards the top edge, which tall screens show below the screen's own edge.
    cairo_push_group(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.04, 0.07, 0.19, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.3, 0.04, 0.07, 0.19, 0.45);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.04, 0.07, 0.19, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0.08, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 0.92, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0);
    cairo_mask(cr, ends);
    cairo_pattern_destroy(ends);
    // The plates, 48 high around the digits' row: the score's from x 6 with its caption inside
    // before the digits (which start at x 75), the diamonds' from x 250 with the gem inside
    // before the digits (from x 290).
    for (auto [x0, x1] : {std::pair{6.0, 244.0}, std::pair{250.0, 458.0}}) {
        roundedRect(cr, x0, 10, x1 - x0, 48, 24);
        cairo_pattern_t* fill = vGradient(10, 58, hex(0x000a20, 0.5), hex(0x0a1a40, 0.38));
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        setColor(cr, hex(0xa8ccff, 0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    caption(cr, "SCORE", 38, 34, outlined(12, hex(0xffd860), palette::ink, 3), 40);
    gemIcon(cr, 270, 34, 20);
}

// The round pause button.
ASSETGEN_PAINTER(pauseButton) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, hex(0x6ab0ff), hex(0x1a3c9a), palette::ink, 2.5);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    sheen(cr, 0.4);
    cairo_new_path(cr);
    for (int side : {-1, 1}) roundedRect(cr, cx + side * r * 0.28 - r * 0.12, cy - r * 0.45, r * 0.24, r * 0.9, 2);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// Stock buttons: args kind (support, shield). The game anchors them in the bottom corners with
// the adjust scale, centred 755 down, and draws the stock number over them (normal scale,
// centred) 95 in from the screen's side and 20 below the button's centre. On tall screens (down
// to 9:20) the digits come out up to 1.45 times taller and lower than the button's scale puts
// them, on wide ones (up to 3:4) up to 15 % further in: the plate holds them in both.
ASSETGEN_PAINTER(stockButton) {
    const bool shield = !args.empty() && args[0] == "shield";
    const Rgba light = shield ? hex(0x70c8ff) : hex(0x8af07a), dark = shield ? hex(0x1a4ab0) : hex(0x1a8a3a);
    // The body starts 16 down, clear of the max-mode bar above it, and ends 6 short of the
    // frame's bottom, which lies just below the screen on the widest screens.
    roundedRect(cr, 3, 16, w - 6, h - 22, 18);
    fillOutline(cr, withAlpha(light, 0.95), withAlpha(dark, 0.95), palette::ink, 3);
    roundedRect(cr, 3, 16, w - 6, h - 22, 18);
    sheen(cr, 0.35);
    cairo_new_path(cr);
    const double plateX = shield ? 14 : 60, plateW = 86;
    roundedRect(cr, plateX, 49, plateW, 46, 18);
    setColor(cr, hex(0x000814, 0.65));
    cairo_fill(cr);
    const double iconX = shield ? w - 32 : 32;
    if (shield) shieldIcon(cr, iconX, 58, 22, hex(0xe8f6ff), hex(0x3a80e0));
    else planeIcon(cr, iconX, 58, 22, hex(0xffd040));
    TextStyle t = outlined(15, palette::white, palette::ink, 3.5);
    caption(cr, shield ? "SHIELD" : "SUPPORT", plateX + plateW / 2, 34, t, plateW);
}

// A bar frame: a dark rounded trough with a light rim; args optional label.
ASSETGEN_PAINTER(barFrame) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    setColor(cr, hex(0x0a0e1c, 0.85));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xd8e4ff));
    cairo_set_line_width(cr, std::max(1.5, h * 0.1));
    cairo_stroke(cr);
}

// A bar fill: args top colour, bottom colour (0xRRGGBB).
ASSETGEN_PAINTER(barFill) {
    const uint32_t a = args.size() > 0 ? uint32_t(std::stoul(args[0], nullptr, 16)) : 0xff6060;
    const uint32_t b = args.size() > 1 ? uint32_t(std::stoul(args[1], nullptr, 16)) : 0xb01010;
    barBody(cr, 0, 0, w, h, hex(a), hex(b));
}

// Pick-up items, each with its own shape, colour and mark: power-up (orange round "P"),
// shield (blue shield), support (green square with an aircraft), max (purple star "MAX"),
// life (red heart "1UP"). Args kind.
ASSETGEN_PAINTER(item) {
    const std::string kind = args.empty() ? "up" : args[0];
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    if (kind == "shield") {
        glow(cr, cx, cy, r + 3, hex(0x60c0ff, 0.6));
        shieldIcon(cr, cx, cy, r * 0.95, hex(0xb8e4ff), hex(0x1a50d0));
        shieldIcon(cr, cx, cy, r * 0.55, hex(0xffffff), hex(0x70b0ff));
    } else if (kind == "support") {
        glow(cr, cx, cy, r + 3, hex(0x60ff80, 0.6));
        roundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.35);
        fillOutline(cr, hex(0x9affa0), hex(0x109a3a), palette::ink, 2.5);
        planeIcon(cr, cx, cy, r * 0.68, hex(0xfff0a0));
    } else if (kind == "max") {
        glow(cr, cx, cy, r + 3, hex(0xc070ff, 0.7));
        star(cr, cx, cy + 1, r * 1.05, r * 0.55, 5);
        fillOutline(cr, hex(0xe0b0ff), hex(0x6a20c8), palette::ink, 2.5);
        gradientCaption(cr, "MAX", cx, cy + 2, r * 0.62, hex(0xfff8c0), hex(0xffb020), palette::ink, 2.5, r * 1.2);
    } else if (kind == "life") {
        glow(cr, cx, cy, r + 3, hex(0xff6080, 0.6));
        heart(cr, cx, cy, r * 1.05);
        fillOutline(cr, hex(0xff9ab0), hex(0xd01040), palette::ink, 2.5);
        gradientCaption(cr, "1UP", cx, cy - 1, r * 0.55, hex(0xffffff), hex(0xffe0e8), palette::ink, 2.5, r * 1.2);
    } else {
        glow(cr, cx, cy, r + 3, hex(0xffa030, 0.7));
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        fillOutline(cr, hex(0xffd070), hex(0xe05010), palette::ink, 2.5);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        sheen(cr, 0.45);
        cairo_new_path(cr);
        gradientCaption(cr, "P", cx, cy + 1, r * 1.25, hex(0xffffff), hex(0xfff0c0), hex(0x7a2000), 3, 0);
    }
}

// The WARNING banner: the word on a dark red plate between hazard stripes; args word.
ASSETGEN_PAINTER(banner) {
    const std::string word = args.empty() ? "WARNING" : args[0];
    for (double y : {6.0, h - 18.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, 10, y, w - 20, 12);
        cairo_clip(cr);
        setColor(cr, hex(0x1a0a0a, 0.9));
        cairo_paint(cr);
        for (double x = -20; x < w; x += 24) {
            cairo_move_to(cr, x, y + 12);
            cairo_line_to(cr, x + 12, y);
            cairo_line_to(cr, x + 24, y);
            cairo_line_to(cr, x + 12, y + 12);
            cairo_close_path(cr);
        }
        setColor(cr, hex(0xffd020));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    roundedRect(cr, 10, 22, w - 20, h - 44, 8);
    setColor(cr, hex(0x5a0008, 0.75));
    cairo_fill(cr);
    gradientCaption(cr, word, w / 2.0, h / 2.0, h * 0.5, hex(0xffe0a0), hex(0xff2a1a), hex(0x2a0004), 6, w - 50);
}

// The commander's dialog: a portrait on the left, a speech panel on the right (messages are
// placed from 36 % of the width, 30 % of the height from the bottom).
ASSETGEN_PAINTER(commanderDialog) {
    PanelStyle ps;
    ps.radius = 16;
    ps.glowWidth = 4;
    panel(cr, 120, 18, w - 124, h - 22, ps);
    // Portrait medallion.
    const double px = 88, py = h / 2.0 + 4, pr = h / 2.0 - 10;
    cairo_arc(cr, px, py, pr, 0, 2 * kPi);
    fillOutline(cr, hex(0x7ab8ff), hex(0x1a2a6a), palette::ink, 3);
    cairo_save(cr);
    cairo_arc(cr, px, py, pr - 2, 0, 2 * kPi);
    cairo_clip(cr);
    // Shoulders (flight suit), neck, face, hair, headset.
    ellipse(cr, px, py + pr * 0.95, pr * 0.8, pr * 0.45);
    fillOutline(cr, hex(0x3a5a8a), hex(0x1a2a4a), palette::ink, 2);
    cairo_rectangle(cr, px - pr * 0.12, py + pr * 0.2, pr * 0.24, pr * 0.4);
    setColor(cr, hex(0xf0c0a0));
    cairo_fill(cr);
    ellipse(cr, px, py - pr * 0.55, pr * 0.55, pr * 0.45);
    fillOutline(cr, hex(0xa03a2a), hex(0x5a1a10), palette::ink, 2);
    ellipse(cr, px, py - pr * 0.05, pr * 0.38, pr * 0.46);
    fillOutline(cr, hex(0xffd8c0), hex(0xf0b090), palette::ink, 2);
    for (int side : {-1, 1}) {
        ellipse(cr, px + side * pr * 0.15, py - pr * 0.08, pr * 0.05, pr * 0.07);
        setColor(cr, hex(0x1a2a4a));
        cairo_fill(cr);
    }
    cairo_move_to(cr, px - pr * 0.1, py + pr * 0.2);
    cairo_curve_to(cr, px - pr * 0.04, py + pr * 0.26, px + pr * 0.04, py + pr * 0.26, px + pr * 0.1, py + pr * 0.2);
    setColor(cr, hex(0xc04050));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Fringe and side hair.
    cairo_move_to(cr, px - pr * 0.42, py - pr * 0.1);
    cairo_curve_to(cr, px - pr * 0.45, py - pr * 0.6, px + pr * 0.1, py - pr * 0.75, px + pr * 0.42, py - pr * 0.3);
    cairo_curve_to(cr, px + pr * 0.1, py - pr * 0.45, px - pr * 0.2, py - pr * 0.4, px - pr * 0.42, py - pr * 0.1);
    setColor(cr, hex(0xb8442e));
    cairo_fill(cr);
    cairo_arc(cr, px, py - pr * 0.1, pr * 0.48, kPi * 1.05, kPi * 1.95);
    setColor(cr, hex(0x2a2a3a));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    ellipse(cr, px + pr * 0.45, py - pr * 0.05, pr * 0.08, pr * 0.14);
    setColor(cr, hex(0x2a2a3a));
    cairo_fill(cr);
    cairo_move_to(cr, px + pr * 0.45, py + pr * 0.05);
    cairo_curve_to(cr, px + pr * 0.45, py + pr * 0.3, px + pr * 0.25, py + pr * 0.35, px + pr * 0.12, py + pr * 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle name = outlined(14, hex(0xffd860), palette::ink, 3);
    text(cr, "COMMANDER", 190, 40, name);
}

// A hint or message text on one or two lines: args words ('_' for spaces, '|' for a new line).
ASSETGEN_PAINTER(message) {
    std::string s = args.empty() ? "" : args[0];
    std::replace(s.begin(), s.end(), '_', ' ');
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t bar = s.find('|', start);
        lines.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const double lineH = h / double(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TextStyle t = outlined(std::min(26.0, lineH * 0.7), palette::white, hex(0x0a1030), 4);
        caption(cr, lines[i], w / 2.0, lineH * (i + 0.5), t, w - 8);
    }
}

// The hint arrow pointing at a stock button: a pulsing ring round the button area and an arrow;
// args side (right: the button is at the right end, left: at the left end).
ASSETGEN_PAINTER(hintArrow) {
    const bool right = args.empty() || args[0] == "right";
    const double bw = 160, bx = right ? w - bw : 0;
    roundedRect(cr, bx + 3, h / 2.0 - 37, bw - 6, 74, 18);
    pathGlow(cr, hex(0xffe040, 0.9), 8);
    setColor(cr, hex(0xfff080));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double tipX = right ? bx - 6 : bw + 6, dir = right ? -1 : 1, cy = h / 2.0;
    if (std::abs(tipX - (right ? 0 : w)) < 30) return; // no room left for the arrow
    cairo_move_to(cr, tipX, cy);
    cairo_line_to(cr, tipX + dir * 26, cy - 22);
    cairo_line_to(cr, tipX + dir * 26, cy - 9);
    cairo_line_to(cr, tipX + dir * (right ? tipX - 4 : w - tipX - 4), cy - 9);
    cairo_line_to(cr, tipX + dir * (right ? tipX - 4 : w - tipX - 4), cy + 9);
    cairo_line_to(cr, tipX + dir * 26, cy + 9);
    cairo_line_to(cr, tipX + dir * 26, cy + 22);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xfff4a0), hex(0xffa020), palette::ink, 2.5);
}

// One big countdown digit of the continue offer: args digit.
ASSETGEN_PAINTER(countdownDigit) {
    const std::string d = args.empty() ? "0" : args[0];
    // On an opaque dark disc of its own, so the screen's red flashes behind never wash it out;
    // white to gold with a thick dark outline.
    const double r = std::min(w, h) * 0.5 - 4;
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * kPi);
    fillOutline(cr, hex(0x1a0610), hex(0x0a0208), hex(0xff5040), 4);
    gradientCaption(cr, d, w / 2.0, h / 2.0, h * 0.7, hex(0xffffff), hex(0xffd040), hex(0x1a0004), 10, w - 24);
}

// The message box: a dark glowing panel that the label sits on.
ASSETGEN_PAINTER(messageBox) {
    PanelStyle ps;
    ps.radius = 20;
    ps.glowWidth = 6;
    ps.top = hex(0x1c2a5a, 0.95);
    ps.bottom = hex(0x0a1030, 0.95);
    panel(cr, 0, 0, w, h, ps);
}

// A round close button with a cross.
ASSETGEN_PAINTER(closeButton) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, hex(0xff8a7a), hex(0xc01a1a), palette::ink, 3);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    sheen(cr, 0.4);
    cairo_new_path(cr);
    const double k = r * 0.42;
    cairo_move_to(cr, cx - k, cy - k);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_move_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx - k, cy + k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, r * 0.38);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

// The loading screen: title and the trough of the progress bar at the centre of the picture
// (the bar is drawn over it). It is taller than the screen (880 for 800): the loading screen
// centres it at 0.45 of the height, so the extra 80 keep its top edge on the screen's.
ASSETGEN_PAINTER(loadingBackground) {
    cairo_pattern_t* sky = vGradient(0, h, hex(0x0a1030), hex(0x2a1a50));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Random rnd(7);
    for (int i = 0; i < 120; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(0.5, 1.8);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, Rgba{1, 1, 1, rnd.range(0.3, 0.9)});
        cairo_fill(cr);
    }
    glow(cr, w / 2.0, h * 0.3, w * 0.5, hex(0x5a80ff, 0.35));
    gradientCaption(cr, "KESTROVA", w / 2.0, h * 0.22, 76, hex(0xffffff), hex(0x7ac8ff), hex(0x0a1030), 8, w - 40);
    TextStyle sub = outlined(20, hex(0xffd860), palette::ink, 4);
    caption(cr, kSubtitle, w / 2.0, h * 0.29, sub, w - 40);
    // The bar trough at the centre.
    roundedRect(cr, w / 2.0 - 190, h / 2.0 - 17, 380, 34, 17);
    setColor(cr, hex(0x000814, 0.8));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x7fb2ff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle hint = outlined(18, palette::white, palette::ink, 3);
    caption(cr, "Drag to fly  -  your guns fire on their own", w / 2.0, h * 0.62, hint, w - 40);
}

// Painters of the splash, the title screen, the exit dialog and the main menu: the coastal
// backdrops, the KESTROVA logo and emblem, the hero fighter, and the menu tiles.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

// The squadron emblem: a kestrel with spread wings over a round shield of radius r, centred on
// (cx, cy). The wing tips reach 1.18 r to each side; the glow, 1.5 r round, is left out when the
// picture is too small to hold it.
void emblem(cairo_t* cr, double cx, double cy, double r, bool withGlow = true) {
    cairo_save(cr);
    if (withGlow) kit::glow(cr, cx, cy, r * 1.5, hex(0x5fd3ff, 0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0x3a6ad0), hex(0x101c48), pal::ink, r * 0.06);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * kPi);
    kit::setColor(cr, hex(0xffc93c));
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    // wings
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 100.0, r / 100.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_curve_to(cr, 20, -40, 60, -50, 118, -62);
    cairo_curve_to(cr, 96, -44, 100, -36, 80, -26);
    cairo_curve_to(cr, 92, -22, 86, -12, 66, -6);
    cairo_curve_to(cr, 74, 0, 60, 8, 40, 8);
    cairo_curve_to(cr, 24, 10, 12, 20, 10, 40);
    cairo_line_to(cr, 18, 72);
    cairo_line_to(cr, 0, 62);
    cairo_line_to(cr, -18, 72);
    cairo_line_to(cr, -10, 40);
    cairo_curve_to(cr, -12, 20, -24, 10, -40, 8);
    cairo_curve_to(cr, -60, 8, -74, 0, -66, -6);
    cairo_curve_to(cr, -86, -12, -92, -22, -80, -26);
    cairo_curve_to(cr, -100, -36, -96, -44, -118, -62);
    cairo_curve_to(cr, -60, -50, -20, -40, 0, -30);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, hex(0xfff6dc), hex(0xffa21f), pal::ink, 5);
    // head
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -58);
    cairo_curve_to(cr, 12, -56, 14, -44, 10, -30);
    cairo_line_to(cr, 0, -24);
    cairo_line_to(cr, -10, -30);
    cairo_curve_to(cr, -14, -44, -12, -56, 0, -58);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xfff6dc), hex(0xe0761a), pal::ink, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -3, -50);
    cairo_line_to(cr, 0, -40);
    cairo_line_to(cr, 3, -50);
    kit::setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The KESTROVA word mark centred on (cx, cy), letters `size` high.
void wordmark(cairo_t* cr, double cx, double cy, double size, double maxWidth) {
    // The font choice, line join and above all the clip set near the end last until the matching
    // restore; without it, later drawing would be cut to the letter shapes.
    cairo_save(cr);
    kit::TextStyle probe;
    probe.size = size;
    double tw = kit::textWidth(cr, "KESTROVA", probe);
    // Text width grows in proportion to size, so one multiplication is enough to fit. A word 400
    // wide at size 74 with a limit of 300 drops to size 55.5. Text that already fits is never
    // enlarged.
    if (tw > maxWidth) size *= maxWidth / tw;
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "KESTROVA", &e);
    // Centres the inked box rather than the text origin. The bearings give the box's top left
    // corner relative to the origin, and y_bearing is negative for letters above the baseline:
    // with y_bearing -50 and height 50, the baseline lands 25 below cy.
    double x = cx - (e.x_bearing + e.width / 2), y = cy - (e.y_bearing + e.height / 2);
    // extruded shadow
    for (int i = 6; i >= 1; --i) {
        // All six shifted copies collect in one path and are painted together in one colour, so
        // their order doesn't show. At size 100 the farthest copy sits 4.8 right and 7.2 down.
        cairo_move_to(cr, x + i * size * 0.008, y + i * size * 0.012);
        cairo_text_path(cr, "KESTROVA");
    }
    kit::setColor(cr, hex(0x0a0f24));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke keeps the path so the fill can close the letter bodies; that fill then consumes
    // it, which is why the face below lays its text path again.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, "KESTROVA");
    // The same path is stroked and filled after the glow, so the glow has to leave it in place.
    kit::pathGlow(cr, hex(0xff9a2a, 0.6), size * 0.2);
    kit::setColor(cr, pal::ink);
    // A stroke straddles the outline, and the gradient fill that follows covers its inner half. At
    // size 100 the line is 14 wide but only the outer 7 stays visible. Filling first would let the
    // ink eat into the letters.
    cairo_set_line_width(cr, size * 0.14);
    cairo_stroke_preserve(cr);
    // The gradient is tied to the inked box, from its top edge to its bottom edge, so it follows
    // any shrinking done above. The stops at 0.45 and 0.5 lie close together to give a sharp,
    // metallic change of tone across the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1, 1, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 0.86, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.62, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.86, 0.28, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // a bright rim line along the top of the letters
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, "KESTROVA");
    // Clipping to the letters lets a plain rectangle over the top 18 percent of their height
    // brighten just the glyphs. cairo_clip also clears the path, so the rectangle starts on its
    // own.
    cairo_clip(cr);
    cairo_rectangle(cr, x - 10, y + e.y_bearing, e.width + 20, e.height * 0.18);
    kit::setColor(cr, hex(0xffffff, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The dawn coast shared by the title screen (and the screens that reuse its backdrop).
void dawnCoast(cairo_t* cr, double w, double h) {
    // The scene is layered from back to front, so the order of calls matters throughout. The sky
    // stops at 0.72 h, the horizon used below, and the sea fills the rest; moving one means moving
    // the other.
    skyGradient(cr, w, h * 0.72,
                {hex(0x0b1436), hex(0x1c2f6e), hex(0x4a4f9a), hex(0xc0607a), hex(0xffa25a), hex(0xffd89a)});
    starfield(cr, w, h * 0.3, 11, 70, 0.9);
    // the rising sun on the horizon
    double horizon = h * 0.72;
    kit::glow(cr, w * 0.62, horizon, w * 0.7, hex(0xffd27a, 0.55));
    // With y pointing down, the angles from pi to two pi trace the upper half of the circle, so
    // the sun sits half risen with its flat side on the horizon.
    cairo_arc(cr, w * 0.62, horizon, w * 0.12, kPi, 2 * kPi);
    kit::setColor(cr, hex(0xfff1c0));
    cairo_fill(cr);
    // distant invading fleet
    Rng rng(5);
    for (int i = 0; i < 9; ++i) {
        // The seed is fixed, so the fleet looks the same on each run. Adding, removing or
        // reordering a draw in this loop changes the ships that come after it.
        double x = rng.uniform(20, w - 20), y = rng.uniform(h * 0.33, h * 0.5);
        // Ships higher in the sky are drawn smaller, as if farther off: the factor runs from 0.66
        // at 0.33 h to 1 at 0.5 h, so a draw of 20 becomes 13.2 at the top. The value is half the
        // hull's length, which spans -s to s.
        double s = rng.uniform(10, 26) * (y / (h * 0.5));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_new_path(cr);
        cairo_move_to(cr, -s, 0);
        cairo_curve_to(cr, -s * 0.6, -s * 0.35, s * 0.6, -s * 0.35, s, 0);
        cairo_line_to(cr, s * 0.5, s * 0.22);
        cairo_line_to(cr, -s * 0.5, s * 0.22);
        cairo_close_path(cr);
        kit::setColor(cr, hex(0x2a1a3a, 0.75));
        cairo_fill(cr);
        kit::glow(cr, 0, s * 0.1, s * 0.3, hex(0xff4060, 0.7));
        cairo_restore(cr);
    }
    cloud(cr, w * 0.18, h * 0.56, 200, hex(0xffc8a8, 0.8), hex(0xb05878, 0.6));
    cloud(cr, w * 0.85, h * 0.6, 170, hex(0xffd0a0, 0.75), hex(0xa05070, 0.55));
    cloud(cr, w * 0.5, h * 0.66, 240, hex(0xffe0b0, 0.55), hex(0xd07080, 0.4));
    // far hills
    headland(cr, w, horizon, h * 0.06, -1, hex(0x5a4a7a), hex(0x3a2f5a));
    // The sea must follow the sun and the hills, whose lower parts it covers, and precede the
    // glitter, which lies on top of it.
    sea(cr, w, horizon, h, hex(0xd08a7a), hex(0x0c1c3a), 21);
    // sun glitter on the water
    Rng g2(8);
    for (int i = 0; i < 60; ++i) {
        // The exponent crowds the glints towards the horizon: a draw of 0.5 becomes about 0.33, so
        // half of them fall in the upper third of the band, which is 0.18 h deep.
        double y = horizon + 4 + std::pow(g2.uniform(0, 1), 1.6) * h * 0.18;
        // The column of light widens towards the viewer: 10.8 to either side at 4 below the
        // horizon, 78 at 100 below. Its centre, 0.62 w, has to match the sun's.
        double spread = (y - horizon) * 0.7 + 8;
        double x = w * 0.62 + g2.uniform(-spread, spread);
        kit::setColor(cr, hex(0xfff1c0, 0.55));
        cairo_rectangle(cr, x, y, g2.uniform(4, 14), 1.5);
        cairo_fill(cr);
    }
    // the republic's harbour city on a headland at the left
    headland(cr, w, horizon + 40, h * 0.14, 1, hex(0x3a3358), hex(0x1a1630));
    // The city's ground line is 0.1 h above the headland's base, within the headland's 0.14 h
    // height. With h = 800 the base is at 616 and the city stands at 536, so the two calls have to
    // be adjusted together.
    skyline(cr, 0, w * 0.3, horizon + 40 - h * 0.1, 60, 3, hex(0x2a2548), hex(0xffd27a, 0.9));
    // lighthouse
    cairo_new_path(cr);
    double lx = w * 0.34, ly = horizon + 6;
    // The tower's position scales with the picture but its size is fixed: 14 wide at the foot, 8
    // at the top and 48 tall. The lamp glow is centred 4 above the top and needs to move with it.
    cairo_move_to(cr, lx - 7, ly);
    cairo_line_to(cr, lx - 4, ly - 48);
    cairo_line_to(cr, lx + 4, ly - 48);
    cairo_line_to(cr, lx + 7, ly);
    cairo_close_path(cr);
    kit::setColor(cr, hex(0x2a2548));
    cairo_fill(cr);
    kit::glow(cr, lx, ly - 52, 26, hex(0xfff1a0, 0.9));
    // Comes last so that the darkened edges affect every layer already painted.
    vignette(cr, w, h, 0.45);
}

} // namespace

// The splash: the emblem and the word mark on a night sky.
ASSETGEN_PAINTER(scr_splash) {
    skyGradient(cr, w, h, {hex(0x050a1c), hex(0x0e1a44), hex(0x1a2a66), hex(0x0e1a44), hex(0x050a1c)});
    starfield(cr, w, h, 3, 140, 0.8);
    rays(cr, w / 2.0, h * 0.42, w * 0.9, 18, hex(0x5fd3ff, 0.12));
    emblem(cr, w / 2.0, h * 0.4, w * 0.22);
    wordmark(cr, w / 2.0, h * 0.62, w * 0.16, w * 0.86);
    label(cr, kit::kSubtitle, w / 2.0, h * 0.7, w * 0.04, hex(0x9fc8ff), kit::Align::Centre);
}

// The desktop icon: the splash's emblem filling a square picture, on a soft glow that fades out
// inside the picture's edges. Drawn at every size of the icon theme, so nothing is scaled up.
ASSETGEN_PAINTER(scr_app_icon) {
    const double side = std::min(w, h);
    kit::glow(cr, w / 2.0, h / 2.0, side * 0.5, hex(0x5fd3ff, 0.45));
    emblem(cr, w / 2.0, h / 2.0, side * 0.41, false);
}

// The title backdrop: dawn over the harbour, the invading fleet far off in the sky.
ASSETGEN_PAINTER(scr_title_bg) {
    dawnCoast(cr, w, h);
}

// The title logo: word mark over spread steel wings with a ribbon below.
ASSETGEN_PAINTER(scr_title_logo) {
    double cx = w / 2.0, cy = h * 0.44;
    // wings behind
    cairo_save(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        for (int f = 0; f < 4; ++f) {
            double y0 = cy - h * 0.3 + f * h * 0.12;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx + side * w * 0.12, y0 + h * 0.1);
            cairo_curve_to(cr, cx + side * w * 0.3, y0 - h * 0.02, cx + side * w * 0.42, y0 - h * 0.06,
                           cx + side * (w * 0.5 - 4 - f * w * 0.03), y0 - h * 0.1 + f * h * 0.03);
            cairo_curve_to(cr, cx + side * w * 0.4, y0 + h * 0.06, cx + side * w * 0.3, y0 + h * 0.12,
                           cx + side * w * 0.12, y0 + h * 0.2);
            cairo_close_path(cr);
        }
        kit::fillOutline(cr, hex(0xd8e8ff), hex(0x3a6ad0), pal::ink, 3);
    }
    cairo_restore(cr);
    wordmark(cr, cx, cy, h * 0.5, w - 24);
    // ribbon
    double ry = h * 0.84, rw = w * 0.62, rh = h * 0.18;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rw / 2 - 18, ry - rh / 2 + 4);
    cairo_line_to(cr, cx - rw / 2, ry - rh / 2 + 4);
    cairo_line_to(cr, cx - rw / 2, ry + rh / 2 + 4);
    cairo_line_to(cr, cx - rw / 2 - 18, ry + rh / 2 + 4);
    cairo_line_to(cr, cx - rw / 2 - 8, ry + 4);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + rw / 2 + 18, ry - rh / 2 + 4);
    cairo_line_to(cr, cx + rw / 2, ry - rh / 2 + 4);
    cairo_line_to(cr, cx + rw / 2, ry + rh / 2 + 4);
    cairo_line_to(cr, cx + rw / 2 + 18, ry + rh / 2 + 4);
    cairo_line_to(cr, cx + rw / 2 + 8, ry + 4);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xa02a2a), hex(0x6a1414), pal::ink, 2.5);
    kit::roundedRect(cr, cx - rw / 2, ry - rh / 2, rw, rh, 4);
    kit::fillOutline(cr, hex(0xff6a5a), hex(0xc8282a), pal::ink, 2.5);
    kit::TextStyle t;
    t.size = rh * 0.56;
    t.outline = hex(0x4a0a0a);
    t.outlineWidth = 3;
    kit::caption(cr, kit::kSubtitle, cx, ry, t, rw - 20);
}

// The flash behind the logo as it lands.
ASSETGEN_PAINTER(scr_title_flash) {
    double cx = w / 2.0, cy = h / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squashes the round glows into ellipses that fit the picture: at 400 by 100 the radius of 200
    // stays 200 across but becomes 50 down. The casts keep the ratio fractional; integer division
    // would give 0 here, a scale cairo rejects.
    cairo_scale(cr, 1.0, double(h) / double(w));
    kit::glow(cr, 0, 0, w * 0.5, hex(0xffd27a, 0.85));
    kit::glow(cr, 0, 0, w * 0.25, hex(0xffffff, 0.9));
    cairo_restore(cr);
    // horizontal lens streak
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // The restore above has undone the squash, so this bar is a true 6 high.
    cairo_rectangle(cr, 0, cy - 3, w, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The hero fighter of the title screen with its afterburner trail. Args: fighter type.
ASSETGEN_PAINTER(scr_hero_plane) {
    int type = argInt(args, 0, 1);
    // Limiting the craft to 0.8 h leaves room below it for the trail. At 200 by 300 the size is
    // 200, the centre is at 104, and the trail runs from 188 down to 300.
    double size = std::min(double(w), h * 0.8);
    double cx = w / 2.0, cy = size / 2.0 + 4;
    // afterburner trail below the nozzle
    double fy = cy + size * 0.42;
    // The trail begins at 0.42 of the craft's size below its centre, inside the craft's square, so
    // the fighter is drawn last to cover the join. The flame tapers to a point at the bottom edge,
    // exactly where the gradient reaches zero alpha.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, fy, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.6, 0.15, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.1, 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, cx - size * 0.05, fy);
    cairo_line_to(cr, cx, h);
    cairo_line_to(cr, cx + size * 0.05, fy);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::glow(cr, cx, cy, size * 0.6, hex(0x5fd3ff, 0.25));
    fighter(cr, cx, cy, size, type);
}

// The exit dialog: the whole screen dimmed, a panel in the middle with a title.
ASSETGEN_PAINTER(scr_exit_bg) {
    // Painted at 0.6 alpha, the dimming stays translucent, so whatever the picture is laid over
    // still shows through.
    kit::setColor(cr, hex(0x050814, 0.6));
    cairo_paint(cr);
    double pw = w * 0.82, ph = h * 0.23;
    // Places the panel slightly above the middle. With h = 800 it is 184 tall and starts at about
    // 297, which puts its centre 11 above the screen's.
    double px = (w - pw) / 2, py = h * 0.5 - ph * 0.56;
    kit::panel(cr, px, py, pw, ph);
    // title band
    kit::roundedRect(cr, px + 28, py + 14, pw - 56, 34, 12);
    kit::fillOutline(cr, hex(0xff6a5a), hex(0xb8282a), pal::ink, 2);
    kit::TextStyle t;
    t.size = 20;
    t.outline = hex(0x4a0a0a);
    t.outlineWidth = 3;
    kit::caption(cr, "LEAVE KESTROVA", w / 2.0, py + 30, t);
}

// A main menu tile: icon on the left, title and subtitle on the right.
// Args: colour, icon (fighter, wrench, skull, video, lock), title, subtitle (words with '_').
ASSETGEN_PAINTER(scr_menu_tile) {
    std::string colour = argStr(args, 0, "orange");
    std::string icon = argStr(args, 1, "fighter");
    // The title is wrapped as a one-word list so that joinArgs turns its '_' into spaces without
    // also taking in the subtitle, the next word. A missing word yields an empty string.
    std::string title = joinArgs(Args{argStr(args, 2, "")}, 0);
    std::string sub = joinArgs(Args{argStr(args, 3, "")}, 0);
    kit::ButtonStyle s = buttonStyleNamed(colour);
    double m = 4, r = 22;
    double x = m, y = m, bw = w - 2 * m, bh = h - 2 * m;
    kit::glow(cr, w / 2.0, h / 2.0, w * 0.55, kit::withAlpha(s.bottom, colour == "grey" ? 0.1 : 0.3));
    // The dark base ends at y + bh and the face drawn over it is 6 shorter, leaving a lip of 6
    // along the bottom like a raised key. Later positions use bh - 6, the face's height, so
    // contents centre on the face and not on the whole tile.
    kit::roundedRect(cr, x, y + 5, bw, bh - 5, r);
    kit::setColor(cr, kit::darken(s.bottom, 0.45));
    cairo_fill(cr);
    kit::roundedRect(cr, x, y, bw, bh - 6, r);
    kit::fillOutline(cr, s.top, s.bottom, pal::ink, 3);
    kit::roundedRect(cr, x, y, bw, bh - 6, r);
    kit::sheen(cr, 0.35);
    cairo_new_path(cr);
    // inner frame line
    kit::roundedRect(cr, x + 7, y + 7, bw - 14, bh - 20, r - 6);
    kit::setColor(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // icon medallion
    double ir = (bh - 6) * 0.34, icx = x + 14 + ir, icy = y + (bh - 6) / 2;
    // The medallion keeps a gap of 14 from the tile's left edge whatever its radius. With h = 108
    // the face is 94 tall, the radius about 32 and the centre near (50, 51).
    badge(cr, icx, icy, ir, kit::darken(s.bottom, 0.2));
    double is = ir * 1.25;
    // A name that matches no branch draws nothing and reports no error, leaving the medallion
    // empty.
    if (icon == "fighter")
        fighter(cr, icx, icy, ir * 1.6, 1);
    else if (icon == "wrench") {
        // The gear goes first so that the wrench lies across it.
        iconGear(cr, icx + ir * 0.2, icy + ir * 0.15, is * 0.8, hex(0xffc93c));
        iconWrench(cr, icx - ir * 0.1, icy - ir * 0.05, is);
    } else if (icon == "skull")
        iconSkull(cr, icx, icy, is);
    else if (icon == "video") {
        iconPlay(cr, icx + ir * 0.08, icy, is * 0.8);
        iconDiamond(cr, icx + ir * 0.55, icy + ir * 0.55, is * 0.55);
    } else if (icon == "lock")
        iconPadlock(cr, icx, icy, is);
    // text
    double tx0 = icx + ir + 10, tw = x + bw - 12 - tx0, tcx = tx0 + tw / 2;
    // The text column runs from 10 right of the medallion to 12 short of the tile's edge, and both
    // captions share its centre and its width limit. At 300 by 108 it is about 192 wide.
    kit::TextStyle t;
    t.size = bh * 0.27;
    t.fill = hex(0xffffff);
    t.outline = s.textOutline;
    t.outlineWidth = std::max(3.0, t.size * 0.16);
    // A title on its own sits at the middle of the face; with a subtitle it moves up to 0.4 and
    // the subtitle takes 0.7. On a face 94 tall that is 47 alone, or about 38 and 66 together.
    kit::caption(cr, title, tcx, y + (bh - 6) * (sub.empty() ? 0.5 : 0.4), t, tw);
    if (!sub.empty()) {
        kit::TextStyle st;
        st.size = bh * 0.14;
        st.fill = hex(0xfff6dc);
        st.outline = s.textOutline;
        st.outlineWidth = 2.5;
        kit::caption(cr, sub, tcx, y + (bh - 6) * 0.7, st, tw);
    }
}

// A round dock button of the main menu's bottom bar. Args: colour, icon (trophy, chest, podium),
// caption. The buttons sit so low that their lower edge meets the screen's (and passes it while
// they pulse, by a tenth): the bottom tenth of the picture stays empty, so the caption is never cut.
ASSETGEN_PAINTER(scr_dock_button) {
    std::string colour = argStr(args, 0, "blue");
    std::string icon = argStr(args, 1, "trophy");
    std::string cap = joinArgs(args, 2);
    kit::ButtonStyle s = buttonStyleNamed(colour);
    const double drawn = h * 0.9; // the height drawn in, from the top
    double capH = drawn * 0.26;
    double r = std::min(w / 2.0, (drawn - capH) / 2.0 + capH * 0.3) - 4;
    double cx = w / 2.0, cy = r + 4;
    kit::glow(cr, cx, cy, r + 4, kit::withAlpha(s.bottom, 0.45));
    cairo_arc(cr, cx, cy + 4, r, 0, 2 * kPi);
    kit::setColor(cr, kit::darken(s.bottom, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::fillOutline(cr, s.top, s.bottom, pal::ink, 3);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::sheen(cr, 0.35);
    cairo_new_path(cr);
    double is = r * 1.2;
    if (icon == "trophy")
        iconTrophy(cr, cx, cy - r * 0.05, is);
    else if (icon == "chest")
        iconChest(cr, cx, cy, is);
    else if (icon == "podium")
        iconPodium(cr, cx, cy, is);
    // caption plate over the bottom of the disc
    double pw = std::min(w - 4.0, r * 2.3), ph = capH;
    double py = drawn - ph - 2;
    kit::roundedRect(cr, cx - pw / 2, py, pw, ph, ph / 2);
    kit::fillOutline(cr, hex(0x2c3d6b), hex(0x141d3a), pal::ink, 2.5);
    kit::TextStyle t;
    t.size = ph * 0.62;
    t.fill = hex(0xffe27a);
    t.outline = pal::ink;
    t.outlineWidth = 2.5;
    kit::caption(cr, cap, cx, py + ph / 2, t, pw - 10);
}

// The red badge that carries the number of rewards waiting.
ASSETGEN_PAINTER(scr_badge) {
    // Just the blank disc is painted, with no digits. The margin leaves room for the outline and
    // lets the glow end at the nearer edge: at 40 by 40, r is 18 and the glow's radius is 20.
    double r = std::min(w, h) / 2.0 - 2;
    kit::glow(cr, w / 2.0, h / 2.0, r + 2, hex(0xff4040, 0.5));
    cairo_arc(cr, w / 2.0, h / 2.0, r - 1, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xff7a6a), hex(0xd01e2a), hex(0xffffff), 2.5);
}

// The main menu: sky with the logo and a formation at the top, a console for the four tiles,
// and the dock for the three round buttons.
ASSETGEN_PAINTER(scr_menu_bg) {
    skyGradient(cr, w, h, {hex(0x0e1a44), hex(0x2a4a9a), hex(0x5a8ad8), hex(0x9ac8f0), hex(0x2a4a7a)});
    starfield(cr, w, h * 0.2, 17, 40, 0.6);
    cloud(cr, w * 0.15, h * 0.34, 220, hex(0xffffff, 0.75), hex(0xa8c8ee, 0.6));
    cloud(cr, w * 0.85, h * 0.3, 200, hex(0xffffff, 0.7), hex(0xa8c8ee, 0.55));
    cloud(cr, w * 0.55, h * 0.44, 260, hex(0xffffff, 0.6), hex(0x98b8e0, 0.5));
    // formation of three fighters crossing the sky
    fighter(cr, w * 0.5, h * 0.36, 66, 1);
    // The wingmen mirror each other 0.14 w to either side of the leader, 0.04 h lower and at size
    // 50 against 66.
    fighter(cr, w * 0.36, h * 0.4, 50, 2);
    fighter(cr, w * 0.64, h * 0.4, 50, 3);
    // logo
    emblem(cr, w / 2.0, h * 0.13, 44);
    wordmark(cr, w / 2.0, h * 0.235, 74, w - 50);
    // console behind the tiles
    double top = h * 0.535;
    cairo_new_path(cr);
    // The top edge is level over the middle three fifths of the width and slopes down 20 towards
    // both sides. The shape runs to the picture's bottom, where the dock is painted over it.
    cairo_move_to(cr, 0, top + 20);
    cairo_line_to(cr, w * 0.2, top);
    cairo_line_to(cr, w * 0.8, top);
    cairo_line_to(cr, w, top + 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0x2c3d6b), hex(0x0c1228), hex(0x7fb2ff), 3);
    // rivets and panel seams
    kit::setColor(cr, hex(0x7fb2ff, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, w / 2.0, top + 8);
    // The seam stops at 0.86 h, just above the dock's edge at 0.875 h.
    cairo_line_to(cr, w / 2.0, h * 0.86);
    cairo_stroke(cr);
    for (double x = 20; x < w; x += 40) {
        // Rivets follow the sloping top edge, sitting 8 lower in the outer fifths. At w = 540
        // those at 20, 60, 100, 460 and 500 are the lower ones. Filling each dot inside the loop
        // empties the path; otherwise cairo_arc would join it to the next with a line.
        cairo_arc(cr, x, top + 28 - (x < w * 0.2 || x > w * 0.8 ? 0 : 8), 2, 0, 2 * kPi);
        kit::setColor(cr, hex(0x9fc8ff, 0.5));
        cairo_fill(cr);
    }
    // dock
    double dock = h * 0.875;
    // The extra 20 in height pushes the bottom rounded corners past the picture's edge, so the
    // dock looks cut off there. With h = 800 it starts at 700 and ends at 820.
    kit::roundedRect(cr, 6, dock, w - 12, h - dock + 20, 20);
    kit::fillOutline(cr, hex(0x1a2a58), hex(0x060a18), hex(0xffc93c), 2.5);
    kit::glow(cr, w / 2.0, dock, w * 0.3, hex(0x5fd3ff, 0.2));
}

} // namespace assetgen::screens

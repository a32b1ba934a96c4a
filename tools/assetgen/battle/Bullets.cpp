// Projectiles. The player's are warm (white-hot cores in yellow, orange and red) and point up;
// the enemies' are cool or pink orbs and darts with a dark rim so they read on every background,
// and point down (their unrotated flight).
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

// Warm colours of the player's fire, by index.
Rgba warm(int i) {
    static const Rgba c[] = {hex(0xffe040), hex(0xff9a20), hex(0xff7418), hex(0xffd0a0), hex(0xfff27a)};
    return c[std::clamp(i, 0, 4)];
}

// Cool and pink colours of the enemies' fire, by index.
Rgba cool(int i) {
    static const Rgba c[] = {hex(0xff4fb0), hex(0x30e0ff), hex(0xa464ff), hex(0xff3ce6),
                             hex(0x4a86ff), hex(0x2effd2)};
    return c[((i % 6) + 6) % 6];
}

// A vertical capsule (rounded both ends) path.
void capsule(cairo_t* cr, double cx, double cy, double rw, double rh) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - rh + rw, rw, kPi, 2 * kPi);
    cairo_arc(cr, cx, cy + rh - rw, rw, 0, kPi);
    cairo_close_path(cr);
}

// Fills the current path with a translucent halo of colour c.
void glowFill(cairo_t* cr, Rgba c, double a) {
    setColor(cr, withAlpha(c, a));
    cairo_fill(cr);
}

// A bolt: outer glow capsule, coloured capsule, white-hot core; pointed at the top.
void bolt(cairo_t* cr, int w, int h, Rgba c) {
    const double cx = w / 2.0, cy = h / 2.0;
    capsule(cr, cx, cy, w * 0.5, h * 0.5);
    glowFill(cr, c, 0.35);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, 1);
    cairo_curve_to(cr, cx + w * 0.34, h * 0.25, cx + w * 0.32, h * 0.8, cx, h - 2);
    cairo_curve_to(cr, cx - w * 0.32, h * 0.8, cx - w * 0.34, h * 0.25, cx, 1);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(0, h, lighten(c, 0.3), withAlpha(darken(c, 0.1), 0.85));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    capsule(cr, cx, cy * 0.8, w * 0.14, h * 0.3);
    setColor(cr, Rgba{1, 1, 0.92, 1});
    cairo_fill(cr);
}

// A round energy orb with a hot centre.
void orb(cairo_t* cr, int w, int h, Rgba c) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    glow(cr, cx, cy, r, withAlpha(c, 0.7));
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
    cairo_pattern_t* p = radial(cx, cy, r * 0.62, Rgba{1, 1, 0.9, 1}, c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An asymmetric flame dart leaning right (mirrored sprites lean left).
void dart(cairo_t* cr, int w, int h, Rgba c) {
    cairo_move_to(cr, w * 0.62, 1);
    cairo_curve_to(cr, w * 0.98, h * 0.35, w * 0.8, h * 0.8, w * 0.45, h - 1);
    cairo_curve_to(cr, w * 0.15, h * 0.7, w * 0.1, h * 0.3, w * 0.62, 1);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(0, h, lighten(c, 0.5), withAlpha(c, 0.6));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, withAlpha(darken(c, 0.3), 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    capsule(cr, w * 0.55, h * 0.35, w * 0.12, h * 0.22);
    setColor(cr, Rgba{1, 1, 0.9, 1});
    cairo_fill(cr);
}

// A small rocket with a fire tail.
void rocket(cairo_t* cr, int w, int h, Rgba c) {
    const double cx = w / 2.0;
    const double bodyTop = 1, bodyBottom = h * 0.62, r = w * 0.3;
    cairo_move_to(cr, cx - r * 0.9, bodyBottom);
    cairo_curve_to(cr, cx - r, h * 0.85, cx - r * 0.2, h, cx, h);
    cairo_curve_to(cr, cx + r * 0.2, h, cx + r, h * 0.85, cx + r * 0.9, bodyBottom);
    cairo_close_path(cr);
    cairo_pattern_t* f = vGradient(bodyBottom, h, withAlpha(warm(4), 1), withAlpha(warm(2), 0));
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    // Fins.
    cairo_move_to(cr, cx - r, bodyBottom - h * 0.12);
    cairo_line_to(cr, cx - w * 0.48, bodyBottom + 1);
    cairo_line_to(cr, cx + w * 0.48, bodyBottom + 1);
    cairo_line_to(cr, cx + r, bodyBottom - h * 0.12);
    cairo_close_path(cr);
    hull(cr, c, darken(c, 0.4), 1.0, 0);
    cairo_move_to(cr, cx, bodyTop);
    cairo_curve_to(cr, cx + r, bodyTop + h * 0.12, cx + r, bodyTop + h * 0.2, cx + r, h * 0.3);
    cairo_line_to(cr, cx + r, bodyBottom);
    cairo_line_to(cr, cx - r, bodyBottom);
    cairo_line_to(cr, cx - r, h * 0.3);
    cairo_curve_to(cr, cx - r, bodyTop + h * 0.2, cx - r, bodyTop + h * 0.12, cx, bodyTop);
    cairo_close_path(cr);
    hullH(cr, hex(0xc8ccd4), hex(0xffffff), 1.0);
    cairo_rectangle(cr, cx - r, h * 0.3, 2 * r, h * 0.06);
    setColor(cr, c);
    cairo_fill(cr);
}

// A laser segment: soft outer glow, coloured beam, white core, with slightly dimmer ends so
// that stacked segments read as one beam.
void laser(cairo_t* cr, int w, int h, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    const double stops[][2] = {{0, 0}, {0.18, 0.25}, {0.32, 0.8}, {0.42, 1}, {0.58, 1}, {0.68, 0.8}, {0.82, 0.25}, {1, 0}};
    for (const auto& s : stops) {
        Rgba k = s[1] >= 1 ? Rgba{1, 1, 0.95, 1} : c;
        cairo_pattern_add_color_stop_rgba(p, s[0], k.r, k.g, k.b, s[1] >= 1 ? 1 : s[1]);
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Energy rings travelling along the beam.
    for (int i = 0; i < 4; ++i) {
        double y = h * (0.125 + 0.25 * i);
        ellipse(cr, w / 2.0, y, w * 0.36, h * 0.012 + 1.5);
        setColor(cr, withAlpha(lighten(c, 0.6), 0.55));
        cairo_fill(cr);
    }
}

} // namespace

// Player bullet: args style (bolt, orb, dart, rocket, laser, needle), warm colour index.
ASSETGEN_PAINTER(playerBullet) {
    const std::string style = args.empty() ? "bolt" : args[0];
    const Rgba c = warm(argInt(args, 1, 0));
    if (style == "orb") orb(cr, w, h, c);
    else if (style == "dart") dart(cr, w, h, c);
    else if (style == "rocket") rocket(cr, w, h, c);
    else if (style == "laser") laser(cr, w, h, c);
    else if (style == "needle") {
        capsule(cr, w / 2.0, h / 2.0, w * 0.5, h * 0.5);
        glowFill(cr, c, 0.4);
        capsule(cr, w / 2.0, h / 2.0, w * 0.22, h * 0.46);
        setColor(cr, Rgba{1, 1, 0.9, 1});
        cairo_fill(cr);
    } else bolt(cr, w, h, c);
}

// Enemy bullet: args shape (orb, oval, arrow, ring, star, comet), cool colour index, frame.
ASSETGEN_PAINTER(enemyBullet) {
    const std::string shape = args.empty() ? "orb" : args[0];
    const Rgba c = cool(argInt(args, 1, 0));
    const int frame = argInt(args, 2, 0);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    const Rgba rim = hex(0x1a0830);
    if (shape == "arrow" || shape == "comet") {
        // Pointing down: a dark-rimmed teardrop with its head at the bottom.
        const double head = shape == "comet" ? r * 0.9 : r * 0.8;
        const double hy = h - head - 1;
        if (shape == "comet") {
            cairo_move_to(cr, cx - head * 0.9, hy);
            cairo_line_to(cr, cx, 1 + frame * h * 0.06);
            cairo_line_to(cr, cx + head * 0.9, hy);
            cairo_close_path(cr);
            cairo_pattern_t* t = vGradient(0, hy, withAlpha(c, 0), withAlpha(c, 0.85));
            cairo_set_source(cr, t);
            cairo_fill(cr);
            cairo_pattern_destroy(t);
            glow(cr, cx, hy, head * (1.3 + 0.15 * frame), withAlpha(c, 0.6));
        } else {
            cairo_move_to(cr, cx, h - 1);
            cairo_curve_to(cr, cx + head * 1.1, hy, cx + head * 0.8, h * 0.25, cx, 1);
            cairo_curve_to(cr, cx - head * 0.8, h * 0.25, cx - head * 1.1, hy, cx, h - 1);
            cairo_close_path(cr);
            setColor(cr, rim);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, h - 2.5);
            cairo_curve_to(cr, cx + head * 0.8, hy, cx + head * 0.55, h * 0.3, cx, 3);
            cairo_curve_to(cr, cx - head * 0.55, h * 0.3, cx - head * 0.8, hy, cx, h - 2.5);
            cairo_close_path(cr);
            cairo_pattern_t* g = vGradient(0, h, withAlpha(c, 0.6), lighten(c, 0.3));
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        cairo_arc(cr, cx, hy, head * 0.45, 0, 2 * kPi);
        setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
        return;
    }
    if (shape == "oval") {
        ellipse(cr, cx, cy, w / 2.0 - 1, h / 2.0 - 1);
        setColor(cr, rim);
        cairo_fill(cr);
        ellipse(cr, cx, cy, w / 2.0 - 2.5, h / 2.0 - 2.5);
        cairo_pattern_t* g = radial(cx, cy, std::max(w, h) / 2.0, lighten(c, 0.4), c);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ellipse(cr, cx, cy + h * 0.08, w * 0.2, h * 0.24);
        setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
        return;
    }
    // Round kinds: dark rim, coloured ring, white core; "ring" has a hollow centre, "star" a
    // four-point spark on top.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, rim);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1.6, 0, 2 * kPi);
    cairo_pattern_t* g = radial(cx, cy, r, lighten(c, 0.5), c);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (shape == "ring") {
        cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
        setColor(cr, rim);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
        setColor(cr, withAlpha(lighten(c, 0.7), 1));
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * kPi);
        setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
    }
    if (shape == "star") {
        star(cr, cx, cy, r * 0.95, r * 0.22, 4);
        setColor(cr, Rgba{1, 1, 1, 0.9});
        cairo_fill(cr);
    }
}

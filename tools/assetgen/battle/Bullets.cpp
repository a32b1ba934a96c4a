// Projectiles. The player's are warm (white-hot cores in yellow, orange and red), point up and
// trail a fading streak; the enemies' are cool or pink orbs and darts with a glow, a dark outline
// and a white core so they read on every ground, and point down (their unrotated flight).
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

// A halo ring of colour c: strong where the bullet's outline ends (radius inner), fading out at
// the edge of the frame (radius outer).
void halo(cairo_t* cr, double cx, double cy, double inner, double outer, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, inner * 0.8, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Fills the current path with a translucent halo of colour c.
void glowFill(cairo_t* cr, Rgba c, double a) {
    setColor(cr, withAlpha(c, a));
    cairo_fill(cr);
}

// A fading trail from the head (at y = top) down to the frame's bottom edge, as wide as 2 hw at
// the head: the shot's motion blur, inside its own frame so nothing else moves with it.
void trail(cairo_t* cr, double cx, double top, double hw, int h, Rgba c) {
    cairo_move_to(cr, cx - hw, top);
    cairo_curve_to(cr, cx - hw, top + (h - top) * 0.5, cx - hw * 0.3, h - 2, cx, h);
    cairo_curve_to(cr, cx + hw * 0.3, h - 2, cx + hw, top + (h - top) * 0.5, cx + hw, top);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(top, h, withAlpha(c, 0.85), withAlpha(c, 0));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A bolt: a pointed head with a white-hot core in the upper part of the frame, a soft halo
// and a trail fading towards the bottom.
void bolt(cairo_t* cr, int w, int h, Rgba c) {
    const double cx = w / 2.0, headBottom = h * 0.58;
    capsule(cr, cx, h * 0.32, w * 0.5, h * 0.32);
    glowFill(cr, c, 0.3);
    trail(cr, cx, h * 0.4, w * 0.3, h, c);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, 1);
    cairo_curve_to(cr, cx + w * 0.38, h * 0.14, cx + w * 0.36, headBottom - h * 0.08, cx, headBottom);
    cairo_curve_to(cr, cx - w * 0.36, headBottom - h * 0.08, cx - w * 0.38, h * 0.14, cx, 1);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(0, headBottom, lighten(c, 0.35), c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    capsule(cr, cx, h * 0.27, w * 0.15, h * 0.2);
    setColor(cr, Rgba{1, 1, 0.92, 1});
    cairo_fill(cr);
}

// A round energy orb with a hot centre in the upper part of the frame and a short trail below.
void orb(cairo_t* cr, int w, int h, Rgba c) {
    const double cx = w / 2.0, r = std::min(w, h) * 0.34, cy = r + 1;
    trail(cr, cx, cy, r * 0.8, h, c);
    glow(cr, cx, cy, r * 1.45, withAlpha(c, 0.7));
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    cairo_pattern_t* p = radial(cx, cy, r * 0.8, Rgba{1, 1, 0.9, 1}, c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An asymmetric flame dart leaning right (mirrored sprites lean left), its tail thinning out.
void dart(cairo_t* cr, int w, int h, Rgba c) {
    cairo_move_to(cr, w * 0.62, 1);
    cairo_curve_to(cr, w * 0.98, h * 0.3, w * 0.78, h * 0.7, w * 0.45, h);
    cairo_curve_to(cr, w * 0.15, h * 0.62, w * 0.1, h * 0.28, w * 0.62, 1);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(0, h, lighten(c, 0.5), withAlpha(c, 0));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_pattern_t* edge = vGradient(0, h, withAlpha(darken(c, 0.3), 0.8), withAlpha(darken(c, 0.3), 0));
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
    capsule(cr, w * 0.56, h * 0.26, w * 0.13, h * 0.18);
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
        // A thin hot streak: halo and core in the upper two thirds, the trail below.
        capsule(cr, w / 2.0, h * 0.36, w * 0.5, h * 0.36);
        glowFill(cr, c, 0.4);
        trail(cr, w / 2.0, h * 0.5, w * 0.3, h, c);
        capsule(cr, w / 2.0, h * 0.34, w * 0.22, h * 0.32);
        setColor(cr, Rgba{1, 1, 0.9, 1});
        cairo_fill(cr);
    } else bolt(cr, w, h, c);
}

// Enemy bullets, every family in three layers that read on any ground: a soft glow of the
// bullet's colour at the edge of the frame, a near-black outline, and a coloured body around a
// white-hot core. Args: shape (orb, oval, arrow, ring, star, comet), cool colour index, frame.
ASSETGEN_PAINTER(enemyBullet) {
    const std::string shape = args.empty() ? "orb" : args[0];
    const Rgba c = cool(argInt(args, 1, 0));
    const int frame = argInt(args, 2, 0);
    const Rgba ink = hex(0x12061f);
    const Rgba core = Rgba{1, 1, 1, 1};
    const double cx = w / 2.0, cy = h / 2.0;
    const double margin = std::max(1.5, std::min(w, h) * 0.13); // room of the glow
    const double line = std::max(1.6, std::min(w, h) * 0.11);   // outline width
    if (shape == "arrow" || shape == "comet") {
        // Pointing down: the head at the bottom, the body or the tail above it.
        const double head = (w / 2.0 - margin) * (shape == "comet" ? 0.95 : 0.85);
        const double hy = h - margin - head;
        halo(cr, cx, hy, head, std::min(w / 2.0, head + margin * 1.6), c);
        if (shape == "comet") {
            // A flickering tail (longer by frame), then the round head.
            cairo_move_to(cr, cx - head * 0.9, hy);
            cairo_line_to(cr, cx, 1 + (2 - frame % 3) * h * 0.06);
            cairo_line_to(cr, cx + head * 0.9, hy);
            cairo_close_path(cr);
            cairo_pattern_t* t = vGradient(0, hy, withAlpha(c, 0), withAlpha(c, 0.8));
            cairo_set_source(cr, t);
            cairo_fill(cr);
            cairo_pattern_destroy(t);
            cairo_arc(cr, cx, hy, head, 0, 2 * kPi);
            setColor(cr, ink);
            cairo_fill(cr);
            cairo_arc(cr, cx, hy, head - line, 0, 2 * kPi);
            cairo_pattern_t* g = radial(cx, hy, head - line, lighten(c, 0.5), c);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_arc(cr, cx, hy, (head - line) * 0.55, 0, 2 * kPi);
            setColor(cr, core);
            cairo_fill(cr);
            return;
        }
        auto drop = [&](double inset) {
            const double top = margin * 0.5 + inset, bottom = h - margin * 0.5 - inset, hw = head - inset;
            cairo_move_to(cr, cx, bottom);
            cairo_curve_to(cr, cx + hw * 1.3, hy, cx + hw * 0.9, h * 0.28, cx, top);
            cairo_curve_to(cr, cx - hw * 0.9, h * 0.28, cx - hw * 1.3, hy, cx, bottom);
            cairo_close_path(cr);
        };
        drop(0);
        pathGlow(cr, withAlpha(c, 0.8), margin);
        setColor(cr, ink);
        cairo_fill(cr);
        drop(line);
        cairo_pattern_t* g = vGradient(0, h, c, lighten(c, 0.45));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ellipse(cr, cx, hy - head * 0.15, (head - line) * 0.7, (head - line) * 1.0);
        setColor(cr, core);
        cairo_fill(cr);
        return;
    }
    if (shape == "oval") {
        const double rx = w / 2.0 - margin, ry = h / 2.0 - margin;
        ellipse(cr, cx, cy, rx, ry);
        pathGlow(cr, withAlpha(c, 0.8), margin);
        setColor(cr, ink);
        cairo_fill(cr);
        ellipse(cr, cx, cy, rx - line, ry - line);
        cairo_pattern_t* g = radial(cx, cy, ry, lighten(c, 0.45), c);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ellipse(cr, cx, cy + ry * 0.12, (rx - line) * 0.55, (ry - line) * 0.55);
        setColor(cr, core);
        cairo_fill(cr);
        return;
    }
    // Round kinds: "ring" has a dark hollow around a light centre, "star" a four-point spark
    // over its core.
    const double r = std::min(w, h) / 2.0 - margin;
    halo(cr, cx, cy, r, std::min(w, h) / 2.0, c);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, ink);
    cairo_fill(cr);
    const double body = r - line;
    cairo_arc(cr, cx, cy, body, 0, 2 * kPi);
    cairo_pattern_t* g = radial(cx, cy, body, lighten(c, 0.5), c);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (shape == "ring") {
        cairo_arc(cr, cx, cy, body * 0.6, 0, 2 * kPi);
        setColor(cr, ink);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, body * 0.42, 0, 2 * kPi);
        setColor(cr, core);
        cairo_fill(cr);
        return;
    }
    cairo_arc(cr, cx, cy, body * 0.6, 0, 2 * kPi);
    setColor(cr, core);
    cairo_fill(cr);
    if (shape == "star") {
        star(cr, cx, cy, body * 1.05, body * 0.25, 4);
        setColor(cr, Rgba{1, 1, 1, 0.9});
        cairo_fill(cr);
    }
}

// The player's six fighters (level, banking, max-mode and transform frames), their wingmen,
// exhaust flames, the beam backdrop, the shield bubble, life icons and the support aircraft.
// Fighters point up. Geometry is in a unit space [-1, 1]^2 with y down (Art.h).
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

// One fighter design: paired parts are given for the right side and mirrored; the body is a
// symmetric right-half outline.
struct Design {
    Rgba main, mainDark, skin, skinDark, accent, glass;
    std::vector<std::vector<Pt>> under;  // paired parts drawn below the body (wings, tails)
    std::vector<Pt> body;                // right half of the fuselage
    std::vector<std::vector<Pt>> over;   // paired parts drawn over the body (canards, stripes)
    Pt canopy;                           // centre; size in canopyR
    Pt canopyR;
    std::vector<Pt> engines;             // right-side (or centre, x = 0) nozzle centres
    double engineR;
};

const Design& design(int type) {
    static const Design designs[6] = {
        // 1: swept-wing interceptor, red and white.
        {hex(0xff5a4a), hex(0x9c1424), hex(0xffffff), hex(0xaab4c4), hex(0xffc93c), hex(0x59d8ff),
         {{{0.12, 0.55}, {0.44, 0.8}, {0.44, 0.9}, {0.1, 0.84}},
          {{0.12, -0.18}, {0.9, 0.34}, {0.9, 0.5}, {0.14, 0.36}}},
         {{0, -0.96}, {0.1, -0.7}, {0.15, -0.2}, {0.15, 0.55}, {0.1, 0.82}, {0, 0.84}},
         {{{0.14, 0.0}, {0.62, 0.32}, {0.62, 0.38}, {0.14, 0.1}}},
         {0, -0.42}, {0.075, 0.2}, {{0, 0.88}}, 0.09},
        // 2: twin-boom missile carrier with forward-swept wings, green and yellow.
        {hex(0x6ee06a), hex(0x1d7a35), hex(0xf4f7e0), hex(0xa8b48a), hex(0xffe14a), hex(0x66e0ff),
         {{{0.1, 0.04}, {0.9, -0.3}, {0.96, -0.14}, {0.12, 0.3}},
          {{0, 0.58}, {0.4, 0.58}, {0.4, 0.7}, {0, 0.7}},
          {{0.34, -0.62}, {0.48, -0.62}, {0.5, 0.78}, {0.32, 0.78}}},
         {{0, -0.82}, {0.12, -0.62}, {0.16, 0.0}, {0.12, 0.45}, {0, 0.5}},
         {{{0.36, -0.5}, {0.46, -0.5}, {0.46, -0.42}, {0.36, -0.42}}},
         {0, -0.36}, {0.08, 0.18}, {{0.41, 0.82}}, 0.085},
        // 3: delta-wing lancer, blue and cyan.
        {hex(0x4f8dff), hex(0x18357e), hex(0xe8f4ff), hex(0x8aa0c8), hex(0x38f0e8), hex(0x9ff4ff),
         {{{0, -0.9}, {0.16, -0.5}, {0.86, 0.58}, {0.8, 0.72}, {0.3, 0.62}, {0.18, 0.8}, {0, 0.72}}},
         {{0, -0.96}, {0.09, -0.62}, {0.11, 0.6}, {0, 0.7}},
         {{{0.09, -0.44}, {0.32, -0.28}, {0.32, -0.2}, {0.1, -0.28}},
          {{0.3, 0.3}, {0.62, 0.5}, {0.6, 0.56}, {0.3, 0.38}}},
         {0, -0.5}, {0.06, 0.2}, {{0.1, 0.76}}, 0.075},
        // 4: heavy four-engine gunship, orange and gold.
        {hex(0xffa23a), hex(0x9a4a08), hex(0xfff0d0), hex(0xc0a080), hex(0xff5a3c), hex(0x6ad8ff),
         {{{0.14, 0.55}, {0.46, 0.7}, {0.46, 0.82}, {0.12, 0.78}},
          {{0.15, -0.22}, {0.96, -0.06}, {0.96, 0.16}, {0.15, 0.26}},
          {{0.34, -0.42}, {0.46, -0.42}, {0.46, 0.34}, {0.34, 0.34}},
          {{0.62, -0.36}, {0.74, -0.36}, {0.74, 0.3}, {0.62, 0.3}}},
         {{0, -0.88}, {0.16, -0.62}, {0.2, 0.0}, {0.16, 0.7}, {0, 0.8}},
         {{{0.5, -0.04}, {0.58, -0.04}, {0.58, 0.12}, {0.5, 0.12}}},
         {0, -0.5}, {0.09, 0.2}, {{0.4, 0.38}, {0.68, 0.34}}, 0.07},
        // 5: X-wing striker, violet and lime.
        {hex(0xb06bff), hex(0x4b1a8c), hex(0xf0e8ff), hex(0xa898c0), hex(0xc8ff3c), hex(0x7ef0ff),
         {{{0.1, -0.22}, {0.82, -0.64}, {0.92, -0.52}, {0.12, 0.02}},
          {{0.1, 0.2}, {0.86, 0.62}, {0.8, 0.74}, {0.1, 0.44}},
          {{0.8, -0.78}, {0.88, -0.78}, {0.9, -0.5}, {0.82, -0.5}}},
         {{0, -0.96}, {0.08, -0.72}, {0.13, 0.0}, {0.1, 0.7}, {0, 0.8}},
         {{{0.2, -0.24}, {0.6, -0.48}, {0.62, -0.42}, {0.22, -0.18}}},
         {0, -0.46}, {0.06, 0.2}, {{0, 0.84}}, 0.08},
        // 6: crescent-winged phoenix, teal and gold.
        {hex(0x34e0c0), hex(0x0c6a6a), hex(0xffffff), hex(0x9ec8c8), hex(0xffb020), hex(0xfff07a),
         {{{0.1, -0.08}, {0.5, -0.36}, {0.84, -0.56}, {0.97, -0.42}, {0.82, -0.12}, {0.6, 0.14}, {0.34, 0.3},
           {0.12, 0.36}},
          {{0.04, 0.5}, {0.3, 0.86}, {0.14, 0.92}, {0, 0.76}}},
         {{0, -0.92}, {0.1, -0.62}, {0.14, 0.2}, {0.08, 0.56}, {0, 0.62}},
         {{{0.5, -0.28}, {0.8, -0.48}, {0.84, -0.42}, {0.56, -0.2}}},
         {0, -0.4}, {0.07, 0.2}, {{0, 0.66}}, 0.075},
    };
    return designs[std::clamp(type, 1, 6) - 1];
}

// Banking: the wing on the side of the turn is foreshortened, the other slightly too.
Pt bankPt(Pt p, int bank) {
    if (bank == 0) return p;
    double k = (p.x * bank > 0) ? 0.7 : 0.93;
    return {p.x * k + bank * 0.04, p.y};
}

void sidePath(cairo_t* cr, const std::vector<Pt>& right, int side, int bank, Pt shift = {0, 0}) {
    cairo_new_sub_path(cr);
    for (const Pt& p : right) {
        Pt q = bankPt({side * (p.x + shift.x), p.y + shift.y}, bank);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

void bodyPath(cairo_t* cr, const std::vector<Pt>& right, int bank) {
    std::vector<Pt> full = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x != 0) full.push_back({-it->x, it->y});
    cairo_new_sub_path(cr);
    for (const Pt& p : full) {
        Pt q = bankPt(p, bank);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

// The exhaust glow behind each nozzle; `flicker` alternates between the two frames.
void exhaust(cairo_t* cr, Pt at, double r, double flicker, Rgba hot) {
    double len = r * (2.6 + 0.9 * flicker);
    cairo_save(cr);
    cairo_move_to(cr, at.x - r, at.y);
    cairo_curve_to(cr, at.x - r * 0.8, at.y + len * 0.6, at.x - r * 0.2, at.y + len, at.x, at.y + len);
    cairo_curve_to(cr, at.x + r * 0.2, at.y + len, at.x + r * 0.8, at.y + len * 0.6, at.x + r, at.y);
    cairo_close_path(cr);
    cairo_pattern_t* p = vGradient(at.y, at.y + len, withAlpha(lighten(hot, 0.7), 0.95), withAlpha(hot, 0.0));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    lamp(cr, at.x, at.y, r * 0.7, hot, 0.8 + 0.2 * flicker);
}

// Draws fighter `type` banked -1/0/+1, engine frame 0/1, max-mode transformation t in [0, 1].
void drawFighter(cairo_t* cr, int type, int bank, int frame, double t) {
    const Design& d = design(type);
    const double line = 0.045;
    Rgba main = mix(d.main, hex(0xffd84a), 0.25 * t);
    Rgba mainDark = d.mainDark;
    const double flicker = frame % 2 ? 0.0 : 1.0;

    // Max-mode side cannons slide out from under the wings.
    if (t > 0) {
        for (int side : {-1, 1}) {
            double x = 0.25 + 0.38 * t;
            std::vector<Pt> pod{{x - 0.07, -0.1 - 0.5 * t}, {x + 0.07, -0.1 - 0.5 * t}, {x + 0.09, 0.35},
                                {x - 0.09, 0.35}};
            sidePath(cr, pod, side, bank);
            hull(cr, lighten(d.accent, 0.35), darken(d.accent, 0.35), line);
            Pt muzzle = bankPt({side * x, -0.12 - 0.5 * t}, bank);
            lamp(cr, muzzle.x, muzzle.y, 0.05 + 0.03 * t, d.accent, t);
        }
    }
    for (const Pt& e : d.engines)
        for (int side : {-1, 1}) {
            if (e.x == 0 && side < 0) continue; // a centre nozzle is drawn once
            Pt q = bankPt({side * e.x, e.y}, bank);
            exhaust(cr, q, d.engineR, flicker, hex(0xffa040));
        }
    for (const auto& part : d.under)
        for (int side : {-1, 1}) {
            sidePath(cr, part, side, bank);
            bool near = bank != 0 && side == bank;
            Rgba light = near ? darken(main, 0.25) : main;
            hull(cr, light, near ? darken(mainDark, 0.3) : mainDark, line);
        }
    bodyPath(cr, d.body, bank);
    hullH(cr, d.skinDark, d.skin, line);
    bodyPath(cr, d.body, bank);
    sheen(cr, 0.35);
    cairo_new_path(cr);
    for (const auto& part : d.over)
        for (int side : {-1, 1}) {
            sidePath(cr, part, side, bank);
            Rgba a = t > 0 ? mix(d.accent, hex(0xffffff), 0.3 * t) : d.accent;
            hull(cr, lighten(a, 0.2), darken(a, 0.2), line * 0.6, 0);
        }
    // Glowing wing seams in max mode.
    if (t > 0) {
        for (int side : {-1, 1}) {
            Pt a = bankPt({side * 0.2, 0.1}, bank), b = bankPt({side * 0.75, 0.3}, bank);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            pathGlow(cr, withAlpha(d.accent, 0.9 * t), 0.06);
            setColor(cr, withAlpha(lighten(d.accent, 0.6), t));
            cairo_set_line_width(cr, 0.03);
            cairo_stroke(cr);
        }
    }
    Pt c = bankPt(d.canopy, bank);
    canopy(cr, c.x, c.y, d.canopyR.x * (bank ? 0.85 : 1.0), d.canopyR.y, d.glass, line * 0.7);
}

} // namespace

// Fighter frame: args type (1..6), bank (-1, 0, 1), frame (0, 1), transform t (0..1).
ASSETGEN_PAINTER(fighter) {
    unitSpace(cr, w, h, 0.04);
    drawFighter(cr, argInt(args, 0, 1), argInt(args, 1, 0), argInt(args, 2, 0), argDouble(args, 3, 0));
}

// Wingman: a small drone in its fighter's colours; args type (1..6), frame (0, 1).
ASSETGEN_PAINTER(wingman) {
    const Design& d = design(argInt(args, 0, 1));
    const int frame = argInt(args, 1, 0);
    unitSpace(cr, w, h, 0.06);
    const double line = 0.07;
    exhaust(cr, {0, 0.62}, 0.16, frame ? 0.0 : 1.0, hex(0xffa040));
    std::vector<Pt> wing{{0.1, -0.1}, {0.85, 0.3}, {0.8, 0.5}, {0.1, 0.35}};
    for (int side : {-1, 1}) {
        sidePath(cr, wing, side, 0);
        hull(cr, d.main, d.mainDark, line);
    }
    mirroredPath(cr, {{0, -0.9}, {0.22, -0.5}, {0.26, 0.3}, {0.16, 0.62}, {0, 0.66}});
    hullH(cr, d.skinDark, d.skin, line);
    lamp(cr, 0, -0.15, 0.16, d.accent, frame ? 0.7 : 1.0);
    for (int side : {-1, 1}) lamp(cr, side * 0.78, 0.4, 0.08, frame ? d.accent : hex(0xffffff), 0.8);
}

// Max-mode afterburner: two long plumes in the lower part of the picture; args type (1..6).
ASSETGEN_PAINTER(flame) {
    const Design& d = design(argInt(args, 0, 1));
    const double top = h * 0.55;
    for (int side : {-1, 1}) {
        double cx = w / 2.0 + side * w * 0.16;
        for (int layer = 0; layer < 3; ++layer) {
            double rw = w * (0.2 - 0.05 * layer), len = (h - top) * (1.0 - 0.22 * layer);
            cairo_move_to(cr, cx - rw, top);
            cairo_curve_to(cr, cx - rw, top + len * 0.5, cx - rw * 0.2, top + len, cx, top + len);
            cairo_curve_to(cr, cx + rw * 0.2, top + len, cx + rw, top + len * 0.5, cx + rw, top);
            cairo_close_path(cr);
            Rgba c = layer == 0 ? mix(hex(0xff6a20), d.accent, 0.3) : layer == 1 ? hex(0xffc040) : hex(0xffffff);
            cairo_pattern_t* p = vGradient(top, top + len, withAlpha(c, 0.95), withAlpha(c, 0.0));
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        glow(cr, cx, top + 4, w * 0.22, withAlpha(hex(0xffe080), 0.8));
    }
}

// The max-mode beam backdrop: a vertical energy column with a flare at its centre, symmetric so
// that it reads the same when flipped; args colour index (0..2).
ASSETGEN_PAINTER(beamBackdrop) {
    static const Rgba colours[3] = {hex(0xffb030), hex(0x9cff50), hex(0x40d8ff)};
    Rgba c = colours[std::clamp(argInt(args, 0, 0), 0, 2)];
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_pattern_t* col = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(col, 0.0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(col, 0.3, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(col, 0.5, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(col, 0.7, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(col, 1.0, c.r, c.g, c.b, 0);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.3, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, col);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(col);
    cairo_pattern_destroy(fade);
    glow(cr, cx, cy, w * 0.5, withAlpha(c, 0.9));
    glow(cr, cx, cy, w * 0.22, Rgba{1, 1, 1, 0.9});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 8; ++i) {
        cairo_rotate(cr, kPi / 4);
        cairo_move_to(cr, 0, -w * 0.04);
        cairo_line_to(cr, w * (i % 2 ? 0.3 : 0.45), 0);
        cairo_line_to(cr, 0, w * 0.04);
        cairo_close_path(cr);
    }
    setColor(cr, withAlpha(lighten(c, 0.6), 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The shield bubble around the fighter.
ASSETGEN_PAINTER(shieldBubble) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.4, 0.85, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.4, 0.85, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 0.93, 0.5, 0.9, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 1, 1, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * kPi);
    setColor(cr, Rgba{0.85, 1, 1, 0.9});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Hexagon cells faintly across the bubble, and a highlight.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 3, 0, 2 * kPi);
    cairo_clip(cr);
    const double cell = r / 4;
    for (int j = -5; j <= 5; ++j)
        for (int i = -5; i <= 5; ++i) {
            double x = cx + i * cell * 1.5, y = cy + j * cell * 1.732 + (i % 2 ? cell * 0.866 : 0);
            polygon(cr, x, y, cell * 0.92, 6);
        }
    setColor(cr, Rgba{0.7, 0.95, 1, 0.16});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.18);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

// The spare-life icon: the fighter, level, small; args type.
ASSETGEN_PAINTER(lifeIcon) {
    unitSpace(cr, w, h, 0.02);
    drawFighter(cr, argInt(args, 0, 1), 0, 1, 0);
}

// One aircraft of the support squadron: a broad flying wing with a sawtooth trailing edge and
// two propellers, white with orange wingtips and blue roundels, so that it never reads as one
// of the player's arrow-shaped jets.
ASSETGEN_PAINTER(supportPlane) {
    unitSpace(cr, w, h, 0.04);
    const double line = 0.05;
    // A soft white halo marks the squadron as friendly against any background.
    mirroredPath(cr, {{0, -0.62}, {0.98, 0.28}, {0.9, 0.46}, {0.62, 0.3}, {0.44, 0.5}, {0.2, 0.3}, {0, 0.46}});
    pathGlow(cr, hex(0xffffff, 0.35), 0.16);
    hull(cr, hex(0xffffff), hex(0xb4b0a6), line);
    // Orange wingtips and a centre band.
    for (int side : {-1, 1}) {
        sidePath(cr, {{0.72, 0.04}, {0.98, 0.28}, {0.9, 0.46}, {0.66, 0.31}}, side, 0);
        hull(cr, hex(0xffa04a), hex(0xd0500a), line * 0.7, 0.2);
    }
    mirroredPath(cr, {{0, -0.62}, {0.1, -0.52}, {0.1, 0.36}, {0, 0.46}});
    hull(cr, hex(0xffa04a), hex(0xd0500a), line * 0.7, 0.2);
    // Roundels: a blue ring round a white star.
    for (int side : {-1, 1}) {
        cairo_arc(cr, side * 0.46, 0.12, 0.13, 0, 2 * kPi);
        hull(cr, hex(0x4a8cff), hex(0x1a3c9a), line * 0.6, 0.2);
        star(cr, side * 0.46, 0.12, 0.09, 0.04);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    canopy(cr, 0, -0.3, 0.07, 0.14, hex(0x60d0ff), line * 0.7);
    // Two propellers turning on the leading edge: a blurred disc and a hub.
    for (int side : {-1, 1}) {
        const double x = side * 0.3, y = -0.36;
        ellipse(cr, x, y, 0.2, 0.06);
        setColor(cr, hex(0xe8f0ff, 0.45));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a3040, 0.5));
        cairo_set_line_width(cr, line * 0.4);
        cairo_stroke(cr);
        cairo_arc(cr, x, y, 0.045, 0, 2 * kPi);
        hull(cr, hex(0xffd060), hex(0xc08010), line * 0.5, 0);
    }
    lamp(cr, 0.95, 0.36, 0.05, hex(0x40ff80));
    lamp(cr, -0.95, 0.36, 0.05, hex(0xff4040));
}

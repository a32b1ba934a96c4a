// Enemy aircraft, nose down, in three palettes (the sprite sets of the levels), with their morph
// frames (wings unfolding, hulls opening, rotors spinning), and the bonus-stage drone.
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

// The colours work in pairs: main with dark and metal with metalDark shade the hull parts, light
// is for lamps and rotor blades, and glass is for canopies. The table below fills the fields by
// position, so their order matters.
struct Palette {
    Rgba main, dark, metal, metalDark, light, glass;
};

// Set numbers outside 0 to 2 fall back to the nearest set. The reference points into a static
// table and stays valid after the call.
const Palette& enemyPalette(int set) {
    static const Palette p[3] = {
        {hex(0xd8323e), hex(0x5e0c1c), hex(0xc4c8d4), hex(0x5a6070), hex(0xffd23a), hex(0xffa020)},
        {hex(0x9a4ae8), hex(0x32106a), hex(0xc8c0e0), hex(0x544a78), hex(0x3cffd2), hex(0x40e0ff)},
        {hex(0x56667c), hex(0x1a202e), hex(0xaab4c0), hex(0x3a4250), hex(0xff3c96), hex(0xff5ab4)},
    };
    return p[std::clamp(set, 0, 2)];
}

// Default outline width, in the same units as the ship coordinates, which run from about -1 to 1
// with the nose towards positive y.
constexpr double kLine = 0.045;

// Draws a part twice from the outline of its right-hand copy. Each side is a path of its own, so
// the two copies may stand apart from the centre line.
void pairPart(cairo_t* cr, const std::vector<Pt>& right, Rgba light, Rgba dark, double line = kLine) {
    for (int side : {-1, 1}) {
        std::vector<Pt> pts = right;
        if (side < 0) pts = mirrorX(pts);
        polyPath(cr, pts);
        hull(cr, light, dark, line);
    }
}

// Draws one closed shape from its right half. The outlines passed in begin and end at x = 0, so
// the halves meet on the centre line. hullH takes the dark colour first, the reverse of hull in
// pairPart.
void body(cairo_t* cr, const std::vector<Pt>& right, Rgba light, Rgba dark, double line = kLine) {
    mirroredPath(cr, right);
    hullH(cr, dark, light, line);
}

// Small fighter (type 0): swept wings, nose down. `spin` > 0 adds a spinning blade disc.
void smallFighter(cairo_t* cr, const Palette& p, double spin) {
    // Parts are painted back to front: wings, tail fins, body, then canopy and lamps. The body has
    // to follow the wings because it hides their inner ends.
    pairPart(cr, {{0.12, -0.4}, {0.92, -0.78}, {0.96, -0.42}, {0.5, -0.1}, {0.2, 0.45}}, p.main, p.dark, 0.07);
    pairPart(cr, {{0.1, -0.62}, {0.42, -0.95}, {0.48, -0.78}, {0.14, -0.42}}, p.metal, p.metalDark, 0.07);
    body(cr, {{0, -0.92}, {0.22, -0.72}, {0.27, 0.1}, {0.14, 0.72}, {0, 0.95}}, p.metal, p.metalDark, 0.07);
    canopy(cr, 0, 0.32, 0.12, 0.24, p.glass, 0.05);
    for (int side : {-1, 1}) lamp(cr, side * 0.84, -0.6, 0.07, p.light);
    // Phase 0 draws the blades too; only a negative value, such as the -1 passed when the argument
    // is absent, leaves them out.
    if (spin >= 0) {
        cairo_save(cr);
        // One phase step is 72 degrees. Three blades look the same after every 120, so phases 0 to
        // 4 show as 0, 72, 24, 96 and 48 degrees: five different pictures, evenly spaced.
        cairo_rotate(cr, spin * 2 * kPi / 5);
        for (int i = 0; i < 3; ++i) {
            // These turns add up from blade to blade, and the restore below undoes them so that
            // the hub lamp is drawn in ship space.
            cairo_rotate(cr, 2 * kPi / 3);
            ellipse(cr, 0.32, 0, 0.32, 0.07);
            setColor(cr, withAlpha(p.light, 0.75));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        lamp(cr, 0, 0, 0.1, p.light);
    }
}

// Small leader (type 10): a saucer with three fins and a golden core (it carries an item).
void leader(cairo_t* cr, const Palette& p) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The half turn points the first fin at the tail, and the other two then slant towards the
        // nose on either side.
        cairo_rotate(cr, kPi + i * 2 * kPi / 3);
        polyPath(cr, {{-0.2, 0.4}, {0.2, 0.4}, {0.1, 0.95}, {-0.1, 0.95}});
        hull(cr, p.main, p.dark, kLine);
        cairo_restore(cr);
    }
    // The disc's radius of 0.62 covers the inner ends of the fins, which start at 0.4.
    ellipse(cr, 0, 0, 0.62, 0.62);
    hull(cr, p.metal, p.metalDark, kLine);
    ellipse(cr, 0, 0, 0.44, 0.44);
    hull(cr, p.main, p.dark, kLine * 0.8);
    // The core has a fixed colour, so it looks the same in all three sprite sets.
    lamp(cr, 0, 0, 0.22, hex(0xffd040));
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        // The radius of 0.53 puts these lamps on the metal rim left visible between the discs of
        // 0.44 and 0.62.
        lamp(cr, 0.53 * std::cos(a), 0.53 * std::sin(a), 0.045, p.light, 0.8);
    }
}

// Medium manta (type 3 family): curved wings that unfold by t.
void manta(cairo_t* cr, const Palette& p, double t) {
    // The wing tip moves from 0.55 when folded to 0.95 when open, and the other outer points are
    // derived from it.
    double span = 0.55 + 0.4 * t;
    pairPart(cr, {{0.15, -0.5}, {span, -0.6 + 0.1 * t}, {span + 0.04, -0.2}, {0.6 * span, 0.35}, {0.15, 0.5}},
             p.main, p.dark);
    if (t > 0.2) {
        // Rescales t so that the guns start to grow at 0.2 and are full length at 1. For t = 0.6,
        // k is 0.5, the barrels end at y = 0.375 and their lamps sit just beyond, at 0.395.
        double k = (t - 0.2) / 0.8;
        pairPart(cr, {{0.4, 0.0}, {0.48, 0.0}, {0.48, 0.2 + 0.35 * k}, {0.4, 0.2 + 0.35 * k}}, p.metal, p.metalDark);
        for (int side : {-1, 1}) lamp(cr, side * 0.44, 0.22 + 0.35 * k, 0.05, p.light, k);
    }
    body(cr, {{0, -0.85}, {0.22, -0.6}, {0.26, 0.2}, {0.14, 0.8}, {0, 0.95}}, p.metal, p.metalDark);
    pairPart(cr, {{0.05, -0.8}, {0.3, -0.95}, {0.3, -0.82}, {0.1, -0.6}}, p.main, p.dark);
    canopy(cr, 0, 0.35, 0.1, 0.22, p.glass, kLine * 0.7);
    lamp(cr, 0, -0.3, 0.1, p.light, 0.9);
}

// Medium twin-hull gunship (type 4 family): the hulls part by t to bare a central cannon.
void twinHull(cairo_t* cr, const Palette& p, double t) {
    // Half the distance between the hulls, 0.22 closed and 0.38 open. Wings, hulls and the cross
    // bridge all use it, so they move together.
    double gap = 0.22 + 0.16 * t;
    // The cannon comes first so that the bridge covers its rear end. At t = 0 it is left out,
    // since the closed hulls still leave a slot through which it would show.
    if (t > 0) {
        polyPath(cr, {{-0.1, -0.4}, {0.1, -0.4}, {0.08, 0.4 + 0.4 * t}, {-0.08, 0.4 + 0.4 * t}});
        hull(cr, p.metal, p.metalDark, kLine);
        lamp(cr, 0, 0.4 + 0.4 * t, 0.07 + 0.05 * t, p.light, t);
    }
    pairPart(cr, {{gap, -0.25}, {0.95, -0.5}, {0.95, -0.12}, {gap, 0.3}}, p.metal, p.metalDark);
    for (int side : {-1, 1}) {
        double x = side * (gap + 0.16);
        ellipse(cr, x, 0.05, 0.2, 0.86);
        hullH(cr, p.dark, p.main, kLine);
        canopy(cr, x, 0.45, 0.07, 0.16, p.glass, kLine * 0.6);
        lamp(cr, x, -0.78, 0.07, hex(0xffa040));
    }
    // The bridge stretches with the gap and overlaps each hull by 0.04, so no hole opens as they
    // part.
    polyPath(cr, {{-gap, -0.55}, {gap, -0.55}, {gap, -0.35}, {-gap, -0.35}});
    hull(cr, p.main, p.dark, kLine);
}

// Medium rotor craft (type 5): a disc hull inside a spinning rotor ring.
void rotorCraft(cairo_t* cr, const Palette& p) {
    ellipse(cr, 0, 0, 0.95, 0.95);
    setColor(cr, withAlpha(p.dark, 0.35));
    // Keeps the circle's path so that the same outline can be stroked as the rotor ring.
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(p.light, 0.8));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // The blade tips reach about 0.94, just inside the ring of 0.95, and the hull drawn
        // afterwards hides their roots.
        cairo_rotate(cr, i * kPi / 2 + 0.3);
        polyPath(cr, {{0.1, -0.1}, {0.92, -0.2}, {0.92, 0.04}, {0.1, 0.1}});
        hull(cr, p.metal, p.metalDark, kLine);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 0, 0.56, 0.62);
    hull(cr, p.main, p.dark, kLine);
    pairPart(cr, {{0.2, 0.3}, {0.5, 0.55}, {0.42, 0.7}, {0.15, 0.5}}, p.main, p.dark);
    canopy(cr, 0, 0.18, 0.16, 0.2, p.glass, kLine * 0.7);
    lamp(cr, 0, -0.3, 0.09, p.light);
}

// Large bomber (type 6 family): side wings fold out and bomb bays open by t.
void bomber(cairo_t* cr, const Palette& p, double t) {
    double tip = 0.7 + 0.26 * t;
    pairPart(cr, {{0.2, -0.5}, {tip, -0.35 + 0.1 * t}, {tip, -0.1 + 0.1 * t}, {0.22, 0.3}}, p.main, p.dark);
    pairPart(cr, {{0.15, -0.8}, {0.5, -0.92}, {0.52, -0.78}, {0.18, -0.6}}, p.main, p.dark);
    for (int side : {-1, 1}) {
        for (double ex : {0.42, 0.64}) {
            // Leaves out an engine that the wing is too short to carry. Folded, the limit is 0.62,
            // so only the engine at 0.42 shows; the one at 0.64 appears from about t = 0.08.
            if (ex > tip - 0.08) continue;
            ellipse(cr, side * ex, -0.3, 0.07, 0.22);
            hull(cr, p.metal, p.metalDark, kLine * 0.8);
            lamp(cr, side * ex, -0.55, 0.05, hex(0xffa040), 0.8);
        }
    }
    body(cr, {{0, -0.95}, {0.2, -0.85}, {0.28, -0.2}, {0.24, 0.6}, {0.1, 0.92}, {0, 0.96}}, p.metal, p.metalDark);
    // Bomb bays.
    for (int side : {-1, 1}) {
        double open = 0.09 * t;
        // A rectangle is placed by its left edge, so the left door is shifted by its own width of
        // 0.14 to mirror the right one. Opening slides each door outwards by up to 0.09.
        cairo_rectangle(cr, side * 0.05 - (side < 0 ? 0.14 : 0) + side * open, -0.3, 0.14, 0.55);
        hull(cr, p.main, p.dark, kLine * 0.7, 0);
    }
    if (t > 0) {
        // The x terms reduce to -0.09 * t, so the lit opening stays centred and widens as fast as
        // the doors move apart.
        cairo_rectangle(cr, -0.05 - 0.09 * t + 0.05, -0.28, 0.18 * t, 0.5);
        setColor(cr, withAlpha(p.light, 0.8 * t));
        cairo_fill(cr);
    }
    canopy(cr, 0, 0.6, 0.1, 0.2, p.glass, kLine * 0.7);
}

// Large flying wing carrier (type 7).
void flyingWing(cairo_t* cr, const Palette& p) {
    // As in body, only the right half is listed, from tail to nose along the centre line.
    mirroredPath(cr, {{0, -0.55}, {0.5, -0.72}, {0.96, -0.6}, {0.92, -0.36}, {0.55, -0.05}, {0.3, 0.5}, {0, 0.78}});
    hullH(cr, p.dark, p.main, kLine);
    mirroredPath(cr, {{0, -0.45}, {0.35, -0.55}, {0.3, -0.2}, {0.15, 0.3}, {0, 0.5}});
    hull(cr, p.metal, p.metalDark, kLine * 0.8);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) lamp(cr, side * (0.45 + 0.15 * i), -0.5 + 0.06 * i, 0.045, p.light, 0.9);
        lamp(cr, side * 0.2, -0.62, 0.07, hex(0xffa040));
    }
    canopy(cr, 0, 0.3, 0.12, 0.18, p.glass, kLine * 0.7);
}

// Large armoured cruiser (type 8): a long armoured hull with turret pods.
void cruiser(cairo_t* cr, const Palette& p) {
    pairPart(cr, {{0.2, -0.2}, {0.9, 0.0}, {0.9, 0.2}, {0.22, 0.3}}, p.main, p.dark);
    pairPart(cr, {{0.2, -0.75}, {0.6, -0.85}, {0.6, -0.65}, {0.22, -0.5}}, p.main, p.dark);
    body(cr, {{0, -0.96}, {0.28, -0.8}, {0.34, 0.2}, {0.22, 0.8}, {0, 0.96}}, p.metal, p.metalDark);
    for (double y : {-0.45, 0.05}) {
        ellipse(cr, 0, y, 0.16, 0.16);
        hull(cr, p.main, p.dark, kLine * 0.8);
        // The barrel starts at the turret's centre and runs 0.3 towards the nose. It is drawn
        // after the turret so that it lies on top.
        cairo_rectangle(cr, -0.04, y, 0.08, 0.3);
        hull(cr, p.metal, p.metalDark, kLine * 0.6, 0);
    }
    for (int side : {-1, 1}) {
        ellipse(cr, side * 0.7, 0.1, 0.12, 0.12);
        hull(cr, p.metal, p.metalDark, kLine * 0.8);
        lamp(cr, side * 0.7, 0.1, 0.05, p.light);
        lamp(cr, side * 0.16, -0.88, 0.06, hex(0xffa040));
    }
    canopy(cr, 0, 0.55, 0.1, 0.18, p.glass, kLine * 0.7);
}

} // namespace

// Enemy frame: args family (0, 3, 4, 5, 6, 7, 8, 10), sprite set (0..2), morph t (0..1); for
// family 0 a fourth argument >= 0 is the spinning-rotor phase (0..4).
ASSETGEN_PAINTER(enemy) {
    const int family = argInt(args, 0, 0);
    const Palette& p = enemyPalette(argInt(args, 1, 0));
    // The morph value is not clamped, so callers keep it within 0 to 1. Families 3, 4 and 6 are
    // the ones that use it.
    const double t = argDouble(args, 2, 0);
    // This has to come before any drawing, because the ship functions place their parts in unit
    // coordinates and not in pixels.
    unitSpace(cr, w, h, 0.04);
    switch (family) {
    case 0: smallFighter(cr, p, argDouble(args, 3, -1)); break;
    case 10: leader(cr, p); break;
    case 3: manta(cr, p, t); break;
    case 4: twinHull(cr, p, t); break;
    case 5: rotorCraft(cr, p); break;
    case 6: bomber(cr, p, t); break;
    case 7: flyingWing(cr, p); break;
    // Family 8 has no case of its own: it lands here together with any number not listed above.
    default: cruiser(cr, p); break;
    }
}

// The bonus-stage drone: a gold treasure pod with little wings.
ASSETGEN_PAINTER(bonusDrone) {
    unitSpace(cr, w, h, 0.05);
    // The wings go first so that the pod covers their inner ends. The colours are literals, so the
    // drone does not depend on a sprite set.
    pairPart(cr, {{0.3, -0.2}, {0.95, -0.5}, {0.95, -0.1}, {0.35, 0.25}}, hex(0xfff0a0), hex(0xc08a10));
    ellipse(cr, 0, 0, 0.5, 0.7);
    hull(cr, hex(0xffe060), hex(0xc07810), kLine * 1.2);
    gem(cr, 0, 0.05, 0.5, 0.6);
    fillOutline(cr, hex(0x9ff6ff), hex(0x2a8cff), palette::ink, 0.05);
    lamp(cr, 0, -0.55, 0.1, hex(0xfff6c0));
}

// Effects: fireball explosions, boss blasts, the shield burst ring, diamonds, the bonus-stage
// thunder aura, particle textures and the full-screen flash overlays.
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

// Fire colour by heat h in [0, 1]: white, yellow, orange, red, then smoke.
Rgba fire(double heat) {
    // Stops run from coldest to hottest, so index 0 is smoke and index 5 is white.
    static const Rgba stops[] = {hex(0x3a3030), hex(0x8a2a14), hex(0xe8501c), hex(0xffa028), hex(0xffe878),
                                 hex(0xffffff)};
    // Six stops leave five gaps, hence the factor 5. Heat 0.5 becomes 2.5, which picks stops 2 and
    // 3 and mixes them half and half. The clamp lets callers pass values outside 0 to 1, as blob
    // and explosion do.
    heat = std::clamp(heat, 0.0, 1.0) * 5;
    // The cap at 4 keeps i + 1 inside the table: heat 1 gives i = 4 with a mix weight of 1, which
    // is the last stop.
    int i = std::min(4, int(heat));
    return mix(stops[i], stops[i + 1], heat - i);
}

// Draws one soft ball of fire. The gradient's inner circle sits a quarter radius up and to the
// left, so the hot spot is off centre, and the alpha falls to 0 at radius r so that overlapping
// blobs merge without hard edges.
void blob(cairo_t* cr, double x, double y, double r, double heat, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.25, r * 0.1, x, y, r);
    Rgba in = fire(heat + 0.15), out = fire(heat - 0.2);
    cairo_pattern_add_color_stop_rgba(p, 0, in.r, in.g, in.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.75, out.r, out.g, out.b, alpha * 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, out.r, out.g, out.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this releases only the local one.
    cairo_pattern_destroy(p);
}

// Smoke colour: a warm charcoal near the fire, cooling to a blue-grey.
Rgba smoke(double warmth, double alpha) {
    return withAlpha(mix(hex(0x3a3f4a), hex(0x5a3a2a), std::clamp(warmth, 0.0, 1.0)), alpha);
}

// A soft puff of smoke: darker at its heart, its edge fading out.
void puff(cairo_t* cr, double x, double y, double r, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x + r * 0.2, y - r * 0.25, r * 0.05, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, lighten(c, 0.25).r, lighten(c, 0.25).g, lighten(c, 0.25).b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An angular chunk of wreckage: dark metal with a glowing edge while it is hot.
void chunk(cairo_t* cr, double x, double y, double r, double turn, double heat, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, -r, -0.4 * r);
    cairo_line_to(cr, 0.2 * r, -r);
    cairo_line_to(cr, r, -0.1 * r);
    cairo_line_to(cr, 0.3 * r, 0.8 * r);
    cairo_line_to(cr, -0.7 * r, 0.5 * r);
    cairo_close_path(cr);
    setColor(cr, withAlpha(mix(hex(0x23262e), hex(0x6a4030), heat * 0.6), alpha));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(mix(hex(0x8a5030), hex(0xffc060), heat), alpha * (0.4 + 0.6 * heat)));
    cairo_set_line_width(cr, std::max(0.8, r * 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// Explosion frame: args kind (1..3, seeds the shape and sets its weight), frame i, frame count n.
// A white-hot core flashes and a shock ring runs out; a fireball of overlapping blobs rolls
// outwards and cools from yellow through orange and red to a rising charcoal smoke; sparks
// streak out early and chunks of wreckage fly off with glowing edges.
ASSETGEN_PAINTER(explosion) {
    const int kind = argInt(args, 0, 1), i = argInt(args, 1, 0), n = std::max(2, argInt(args, 2, 8));
    const double p = double(i) / (n - 1);
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    const double grow = std::sqrt(p);
    Random rnd(uint64_t(kind) * 977);
    // The core's flash: a wide glow and a blinding centre in the first frames.
    if (p < 0.4) {
        const double f = 1 - p / 0.4;
        glow(cr, cx, cy, R * (0.7 + 0.5 * p), Rgba{1, 0.9, 0.6, 0.9 * f});
        glow(cr, cx, cy, R * (0.4 + 0.3 * p), Rgba{1, 1, 0.95, f});
    }
    // The shock ring, a thin warm line that runs out and fades.
    if (p > 0.05 && p < 0.5) {
        const double f = 1 - p / 0.5;
        cairo_arc(cr, cx, cy, R * (0.3 + 0.75 * grow), 0, 2 * kPi);
        setColor(cr, Rgba{1, 0.85, 0.55, 0.45 * f});
        cairo_set_line_width(cr, R * 0.05 * f + 0.5);
        cairo_stroke(cr);
    }
    // Smoke: puffs that rise, swell and thin out; they take over as the fire dies.
    const int puffs = 6 + kind * 2;
    for (int b = 0; b < puffs; ++b) {
        const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.1, 0.5), s = rnd.range(0.22, 0.36);
        const double show = std::clamp((p - 0.25) / 0.35, 0.0, 1.0) * std::clamp((1.0 - p) / 0.35 + 0.25, 0.0, 1.0);
        if (show <= 0) continue;
        const double dist = R * d * (0.5 + 0.7 * grow);
        puff(cr, cx + dist * std::cos(a), cy + dist * std::sin(a) - R * 0.22 * p, R * s * (0.6 + 0.8 * p),
             smoke(1.2 - p * 1.4, 0.75 * show));
    }
    // The fireball: blobs rolling out (each turns a little round the centre as the frames go).
    const int blobs = 7 + kind * 2;
    const double fade = p < 0.55 ? 1.0 : std::max(0.0, 1.0 - (p - 0.55) / 0.4);
    for (int b = 0; b < blobs; ++b) {
        const double a = rnd.range(0, 2 * kPi) + p * rnd.range(0.4, 1.1), d = rnd.range(0.05, 0.42),
                     s = rnd.range(0.25, 0.42);
        const double dist = R * d * (0.4 + 0.9 * grow);
        const double r = R * s * (0.35 + 0.75 * grow) * (1 - 0.3 * p);
        const double heat = 1.05 - p * 1.3 + rnd.range(-0.1, 0.1);
        if (fade > 0) blob(cr, cx + dist * std::cos(a), cy + dist * std::sin(a) - R * 0.12 * p, r, heat, fade);
    }
    if (fade > 0) blob(cr, cx, cy, R * (0.3 + 0.3 * grow), 1.1 - p * 1.3, fade);
    // Sparks streaking out in the early frames.
    if (p < 0.7) {
        for (int k = 0; k < 10 + kind * 4; ++k) {
            const double a = rnd.range(0, 2 * kPi), v = rnd.range(0.5, 1.0);
            const double r0 = R * (0.2 + 0.75 * p * v), r1 = r0 + R * 0.16 * (1 - p);
            cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
            cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
            setColor(cr, Rgba{1, 0.95, 0.6, 1 - p / 0.7});
            cairo_set_line_width(cr, std::max(1.0, R * 0.03));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Wreckage: chunks thrown out on falling arcs, cooling as they go.
    if (p > 0.3) {
        Random pieces(uint64_t(kind) * 131 + 7); // its own sequence: the same chunks in every frame
        for (int k = 0; k < 3 + kind * 2; ++k) {
            const double a = pieces.range(0, 2 * kPi), v = pieces.range(0.6, 0.95), turn = pieces.range(0, kPi);
            const double dist = R * v * grow;
            const double x = cx + dist * std::cos(a), y = cy + dist * std::sin(a) + R * 0.25 * p * p;
            chunk(cr, x, y, R * pieces.range(0.04, 0.07), turn + p * 4, std::max(0.0, 1 - p * 1.3),
                  std::min(1.0, (1.05 - p) * 3));
        }
    }
}

// A boss blast picture: args style (0 fireball, 1 shock ring, 2 star burst). The game grows
// and fades them over the boss.
ASSETGEN_PAINTER(bossBlast) {
    const int style = argInt(args, 0, 0);
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    if (style == 1) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.45, cx, cy, R);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.4, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.75, 0.4, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.74, 1, 0.6, 0.25, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0.1, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return;
    }
    if (style == 2) {
        glow(cr, cx, cy, R, hex(0xff8030, 0.85));
        star(cr, cx, cy, R * 0.98, R * 0.2, 12);
        cairo_pattern_t* p = radial(cx, cy, R, hex(0xffffff), hex(0xff6020, 0.3));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        glow(cr, cx, cy, R * 0.35, Rgba{1, 1, 1, 1});
        return;
    }
    Random rnd(31);
    glow(cr, cx, cy, R, hex(0xffc060, 0.9));
    for (int b = 0; b < 8; ++b) {
        const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.35, 0.6) * R;
        puff(cr, cx + d * std::cos(a), cy + d * std::sin(a), R * rnd.range(0.2, 0.3), smoke(0.8, 0.7));
    }
    for (int b = 0; b < 14; ++b) {
        const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.1, 0.45) * R;
        blob(cr, cx + d * std::cos(a), cy + d * std::sin(a), R * rnd.range(0.25, 0.45), rnd.range(0.55, 0.95), 1);
    }
    blob(cr, cx, cy, R * 0.45, 1.05, 1);
    glow(cr, cx, cy, R * 0.25, Rgba{1, 1, 1, 0.9});
}

// The white-hot core of a boss's last blast: drawn additively and swelled over the screen.
ASSETGEN_PAINTER(blastCore) {
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.97, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.7, 0.3, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A gun's muzzle flash, drawn additively: args style (gun: a four-pointed star with a hot
// centre; launch: a ring puff for missiles leaving their pods).
ASSETGEN_PAINTER(muzzleFlash) {
    const std::string style = args.empty() ? "gun" : args[0];
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    if (style == "launch") {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.2, cx, cy, R);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.6, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.85, 0.5, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.6, 0.25, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.4, 0.1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        return;
    }
    glow(cr, cx, cy, R, Rgba{1, 0.8, 0.4, 0.55});
    star(cr, cx, cy, R * 0.95, R * 0.16, 4);
    setColor(cr, Rgba{1, 0.92, 0.6, 0.9});
    cairo_fill(cr);
    glow(cr, cx, cy, R * 0.4, Rgba{1, 1, 1, 1});
}

// The shield burst: a bright cyan ring that the game scales up while it fades.
ASSETGEN_PAINTER(shieldRing) {
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    // Stops are measured from 0.3 R to R, so the white peak at 0.86 lies at about 0.9 R. Both end
    // stops have alpha 0, which leaves a hollow ring with soft edges.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.3, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.9, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.6, 0.95, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0.86, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.8, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The shield's ripple where a hit meets it: thin rings of cyan light, brightest at the outside.
ASSETGEN_PAINTER(shieldRipple) {
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    for (int k = 0; k < 3; ++k) {
        const double r = R * (0.55 + 0.2 * k);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        setColor(cr, Rgba{0.6, 0.95, 1, 0.35 + 0.25 * k});
        cairo_set_line_width(cr, R * (0.03 + 0.02 * k));
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, R * 0.93, 0, 2 * kPi);
    setColor(cr, Rgba{1, 1, 1, 0.9});
    cairo_set_line_width(cr, R * 0.035);
    cairo_stroke(cr);
}

// Diamond frame: args colour (0 blue, 1 green, 2 ruby), frame (0..3; a sparkle travels round).
ASSETGEN_PAINTER(diamond) {
    static const Rgba light[3] = {hex(0xbff4ff), hex(0xc8ffb8), hex(0xffc0c8)};
    static const Rgba dark[3] = {hex(0x1a6cf0), hex(0x10a040), hex(0xd01040)};
    // The colour is clamped to the tables, while the frame wraps, so frame 5 repeats frame 1.
    const int c = std::clamp(argInt(args, 0, 0), 0, 2), f = argInt(args, 1, 0) % 4;
    const double cx = w / 2.0, cy = h / 2.0 + 1, gw = w * 0.78, gh = h * 0.7;
    glow(cr, cx, cy, w * 0.5, withAlpha(dark[c], 0.35 + 0.1 * (f % 2)));
    gem(cr, cx, cy, gw, gh);
    fillOutline(cr, light[c], dark[c], darken(dark[c], 0.6), 1.3);
    // Facets.
    const double x0 = cx - gw / 2, y0 = cy - gh / 2;
    // Two open lines share one stroke: a level one at 32% of the gem's height, and a zigzag from
    // the top edge to the bottom point and back.
    cairo_move_to(cr, x0, y0 + gh * 0.32);
    cairo_line_to(cr, x0 + gw, y0 + gh * 0.32);
    cairo_move_to(cr, x0 + gw * 0.25, y0);
    cairo_line_to(cr, x0 + gw * 0.38, y0 + gh * 0.32);
    cairo_line_to(cr, cx, y0 + gh);
    cairo_line_to(cr, x0 + gw * 0.62, y0 + gh * 0.32);
    cairo_line_to(cr, x0 + gw * 0.75, y0);
    setColor(cr, withAlpha(palette::white, 0.55));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    polyPath(cr, {{x0 + gw * 0.25, y0}, {x0 + gw * 0.5, y0}, {x0 + gw * 0.38, y0 + gh * 0.32}, {x0, y0 + gh * 0.32}});
    setColor(cr, withAlpha(palette::white, 0.45));
    cairo_fill(cr);
    static const Pt sparkle[4] = {{0.3, 0.22}, {0.7, 0.3}, {0.55, 0.62}, {0.5, 0.2}};
    const Pt s = sparkle[f];
    // The sparkle is placed in fractions of the whole sprite, not of the gem's box.
    star(cr, w * s.x, h * s.y, w * 0.2, w * 0.04, 4);
    setColor(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
}

// Bonus-stage thunder aura around the fighter: args frame (0..2); crackling arcs on a ring.
ASSETGEN_PAINTER(thunder) {
    const int f = argInt(args, 0, 0);
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    // Here the seed does include the frame, unlike in explosion: the arcs should leap to new
    // places each time, yet every frame must come out the same when painted again.
    Random rnd(uint64_t(100 + f));
    glow(cr, cx, cy, R, hex(0x80c0ff, 0.25));
    for (int bolt = 0; bolt < 6; ++bolt) {
        double a = rnd.range(0, 2 * kPi);
        cairo_move_to(cr, cx + R * 0.35 * std::cos(a), cy + R * 0.35 * std::sin(a));
        for (int k = 1; k <= 6; ++k) {
            double r = R * (0.35 + 0.6 * k / 6.0);
            // Each joint strays from the arc's base angle and not from the joint before, so the
            // arc zigzags without drifting away. The radius goes from 0.35 R to 0.95 R.
            double b = a + rnd.range(-0.35, 0.35);
            cairo_line_to(cr, cx + r * std::cos(b), cy + r * std::sin(b));
        }
        // The glow goes under the bright core. The stroke below uses the same path, so pathGlow
        // has to leave it in place.
        pathGlow(cr, hex(0x60a8ff, 0.9), 5);
        setColor(cr, hex(0xf0f8ff));
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, R * 0.5, 0, 2 * kPi);
    setColor(cr, hex(0xa0d0ff, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Particle texture: args kind (glow, spark, smoke); white so that the emitter colours tint it.
ASSETGEN_PAINTER(particleTexture) {
    const std::string kind = args.empty() ? "glow" : args[0];
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    if (kind == "spark") {
        glow(cr, cx, cy, R * 0.7, Rgba{1, 1, 1, 0.8});
        star(cr, cx, cy, R, R * 0.12, 4);
        setColor(cr, palette::white);
        cairo_fill(cr);
    } else if (kind == "debris") {
        // A jagged chunk, white so the emitter's colours tint it (dark metal to glowing).
        polyPath(cr, {{cx - R * 0.9, cy - R * 0.3}, {cx + R * 0.1, cy - R * 0.9}, {cx + R * 0.85, cy - R * 0.2},
                      {cx + R * 0.4, cy + R * 0.8}, {cx - R * 0.6, cy + R * 0.55}});
        setColor(cr, palette::white);
        cairo_fill(cr);
    } else if (kind == "smoke") {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.4);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else {
        glow(cr, cx, cy, R, palette::white);
    }
}

// A flat colour overlay: args 0xRRGGBB colour and alpha (0..1).
ASSETGEN_PAINTER(flatFill) {
    // Base 16 accepts the digits with or without the 0x prefix. Text that is not hexadecimal makes
    // std::stoul throw.
    const uint32_t rgb = args.empty() ? 0 : uint32_t(std::stoul(args[0], nullptr, 16));
    setColor(cr, hex(rgb, argDouble(args, 1, 1)));
    cairo_paint(cr);
}

// A vignette overlay: transparent centre, the colour towards the edges; args 0xRRGGBB, alpha.
ASSETGEN_PAINTER(vignette) {
    const uint32_t rgb = args.empty() ? 0xff0000 : uint32_t(std::stoul(args[0], nullptr, 16));
    const Rgba c = hex(rgb);
    const double a = argDouble(args, 1, 0.8);
    // The outer radius is half the diagonal, so full alpha is reached exactly in the corners. For
    // 300 by 400 the gradient runs from 90 to 250, and the middle of a long side gets about 0.47
    // of the alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, std::min(w, h) * 0.3, w / 2.0, h / 2.0,
                                                     std::hypot(w, h) / 2.0);
    // The centre keeps 15% of the alpha, 0.12 by default, so the tint covers the whole screen.
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a * 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

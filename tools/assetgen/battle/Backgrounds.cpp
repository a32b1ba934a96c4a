// Level backgrounds (sea, desert, forest, space) that tile vertically without a seam, the bonus
// background and the side decorations. Every feature is drawn at y - h, y and y + h so that the
// top and bottom edges of a tile continue into each other; colours stay muted so that aircraft
// and bullets stand out.
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

// Runs draw(dy) for the copies of a feature above, on and below the tile.
template <class F> void wrapped(int h, F draw) {
    for (int k = -1; k <= 1; ++k) draw(double(k * h));
}

void softBlob(cairo_t* cr, double x, double y, double r, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sea(cairo_t* cr, int w, int h) {
    setColor(cr, hex(0x1d5a96));
    cairo_paint(cr);
    Random rnd(11);
    for (int i = 0; i < 14; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(80, 200);
        Rgba c = rnd.uniform() < 0.5 ? hex(0x103a70, 0.5) : hex(0x2a78b0, 0.35);
        wrapped(h, [&](double dy) { softBlob(cr, x, y + dy, r, c); });
    }
    // A reef with a sandy islet.
    wrapped(h, [&](double dy) {
        softBlob(cr, 380, 240 + dy, 90, hex(0x3ab0c0, 0.45));
        ellipse(cr, 385, 240 + dy, 42, 28);
        fillOutline(cr, hex(0xf0dca0), hex(0xc8a868), hex(0xffffff, 0.6), 3);
        ellipse(cr, 392, 236 + dy, 22, 15);
        fillOutline(cr, hex(0x5aa84a), hex(0x2a6a2a), hex(0x1a4a1a, 0.6), 1.5);
    });
    // Wave crests.
    for (int i = 0; i < 90; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), len = rnd.range(14, 34);
        wrapped(h, [&](double dy) {
            cairo_move_to(cr, x - len / 2, y + dy);
            cairo_curve_to(cr, x - len / 4, y + dy - 4, x + len / 4, y + dy - 4, x + len / 2, y + dy);
        });
        setColor(cr, Rgba{1, 1, 1, rnd.range(0.12, 0.28)});
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void desert(cairo_t* cr, int w, int h) {
    setColor(cr, hex(0xb98f58));
    cairo_paint(cr);
    Random rnd(22);
    // Dune ridges: a lit face above each ridge line, a shadow below.
    for (int i = 0; i < 9; ++i) {
        double y0 = i * h / 9.0 + rnd.range(-20, 20), amp = rnd.range(12, 30), ph = rnd.range(0, 2 * kPi);
        double f = rnd.range(1.0, 2.2) * 2 * kPi / w;
        wrapped(h, [&](double dy) {
            cairo_move_to(cr, 0, y0 + dy + amp * std::sin(ph));
            for (int x = 8; x <= w; x += 8) cairo_line_to(cr, x, y0 + dy + amp * std::sin(ph + f * x));
            cairo_line_to(cr, w, y0 + dy + 40);
            for (int x = w; x >= 0; x -= 8) cairo_line_to(cr, x, y0 + dy + 30 + amp * 0.8 * std::sin(ph + 0.3 + f * x));
            cairo_close_path(cr);
            setColor(cr, hex(0x8a6234, 0.35));
            cairo_fill(cr);
            cairo_move_to(cr, 0, y0 + dy + amp * std::sin(ph));
            for (int x = 8; x <= w; x += 8) cairo_line_to(cr, x, y0 + dy + amp * std::sin(ph + f * x));
            setColor(cr, hex(0xe8c890, 0.5));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    }
    // Rocks.
    for (int i = 0; i < 12; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(8, 22);
        wrapped(h, [&](double dy) {
            ellipse(cr, x + 3, y + dy + 4, r * 1.1, r * 0.7);
            setColor(cr, hex(0x5a3a1a, 0.4));
            cairo_fill(cr);
            polygon(cr, x, y + dy, r, 7, rnd.range(0, 1));
            fillOutline(cr, hex(0xa07850), hex(0x6a4828), hex(0x3a2410, 0.8), 1.5);
        });
    }
}

void forest(cairo_t* cr, int w, int h) {
    setColor(cr, hex(0x2c5a2c));
    cairo_paint(cr);
    Random rnd(33);
    // A winding river, periodic in y.
    auto riverX = [&](double y) { return 300 + 110 * std::sin(2 * kPi * y / h) + 40 * std::sin(4 * kPi * y / h + 1); };
    for (double width : {70.0, 52.0}) {
        cairo_move_to(cr, riverX(-20) - width / 2, -20);
        for (int y = -20; y <= h + 20; y += 10) cairo_line_to(cr, riverX(y) - width / 2, y);
        for (int y = h + 20; y >= -20; y -= 10) cairo_line_to(cr, riverX(y) + width / 2, y);
        cairo_close_path(cr);
        setColor(cr, width > 60 ? hex(0x8a7a4a) : hex(0x3a7aa8));
        cairo_fill(cr);
    }
    // Tree canopies: shadow, crown, highlight.
    for (int i = 0; i < 260; ++i) {
        double x = rnd.range(-10, w + 10), y = rnd.range(0, h), r = rnd.range(12, 26);
        if (std::abs(x - riverX(y)) < 40 + r) continue;
        Rgba c = mix(hex(0x2a6a2a), hex(0x4a8a3a), rnd.uniform());
        wrapped(h, [&](double dy) {
            cairo_arc(cr, x + 4, y + dy + 5, r, 0, 2 * kPi);
            setColor(cr, hex(0x0a200a, 0.45));
            cairo_fill(cr);
            cairo_arc(cr, x, y + dy, r, 0, 2 * kPi);
            setColor(cr, c);
            cairo_fill(cr);
            cairo_arc(cr, x - r * 0.3, y + dy - r * 0.3, r * 0.45, 0, 2 * kPi);
            setColor(cr, withAlpha(lighten(c, 0.3), 0.5));
            cairo_fill(cr);
        });
    }
}

void space(cairo_t* cr, int w, int h) {
    setColor(cr, hex(0x0a0c1e));
    cairo_paint(cr);
    Random rnd(44);
    for (int i = 0; i < 10; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(120, 260);
        Rgba c = rnd.uniform() < 0.5 ? hex(0x4a1a6a, 0.35) : hex(0x1a3a7a, 0.35);
        wrapped(h, [&](double dy) { softBlob(cr, x, y + dy, r, c); });
    }
    for (int i = 0; i < 260; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(0.5, 1.7);
        double a = rnd.range(0.35, 1.0);
        wrapped(h, [&](double dy) {
            cairo_arc(cr, x, y + dy, r, 0, 2 * kPi);
            setColor(cr, Rgba{0.9, 0.95, 1, a});
            cairo_fill(cr);
        });
    }
    // A ringed planet near the left edge.
    wrapped(h, [&](double dy) {
        const double px = 90, py = 560 + dy, pr = 56;
        cairo_arc(cr, px, py, pr, 0, 2 * kPi);
        cairo_pattern_t* p = cairo_pattern_create_radial(px - 20, py - 20, 5, px, py, pr);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.6, 0.45, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.15, 0.2, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, pr * 1.7, 0, 2 * kPi);
        cairo_restore(cr);
        setColor(cr, hex(0xe0c0a0, 0.6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
}

} // namespace

// Level background tile: args kind (0 sea, 1 desert, 2 forest, 3 space).
ASSETGEN_PAINTER(levelBackground) {
    switch (argInt(args, 0, 0)) {
    case 1: desert(cr, w, h); break;
    case 2: forest(cr, w, h); break;
    case 3: space(cr, w, h); break;
    default: sea(cr, w, h); break;
    }
}

// The bonus background (stretched about four times by the game): a violet band with a golden
// centre, constant along y so that it tiles.
ASSETGEN_PAINTER(bonusBackground) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.04, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.55, 0.25, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.04, 0.3);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, w * (0.06 + 0.12 * i), 0, w * 0.02, h);
        setColor(cr, Rgba{1, 0.85, 0.5, 0.08});
        cairo_fill(cr);
    }
}

// A drifting cloud of the haze layers over the ground: soft puffs along a flat oval, light on
// top and a little grey underneath, fading out well inside the frame so that no edge shows.
// Each world's tint and translucency are painted in, so the battle draws it as it is.
// Args: layer (far: thin and flat, near: thicker with a shaded underside), tint (rrggbb),
// opacity (0..1).
ASSETGEN_PAINTER(haze) {
    const bool near = !args.empty() && args[0] == "near";
    const Rgba tint = hex(args.size() > 1 ? static_cast<uint32_t>(std::stoul(args[1], nullptr, 16)) : 0xffffff);
    auto tinted = [&tint](Rgba c) { return Rgba{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; };
    cairo_push_group(cr);
    Random rnd(near ? 71 : 53);
    const int puffs = near ? 11 : 9;
    const double cx = w / 2.0, cy = h / 2.0;
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> all;
    for (int i = 0; i < puffs; ++i) {
        // Along the oval, bigger in the middle; the radius keeps each puff inside the frame.
        const double t = (i + 0.5) / puffs * 2 - 1; // -1 .. 1 across
        const double x = cx + t * (w * 0.34) + rnd.range(-w * 0.03, w * 0.03);
        const double bulge = std::sqrt(std::max(0.0, 1 - t * t));
        const double y = cy + rnd.range(-h * 0.08, h * 0.08) * bulge;
        const double r = std::min({h * (0.22 + 0.22 * bulge) * rnd.range(0.85, 1.1), x - 1, w - 1 - x, y - 1, h - 1 - y});
        all.push_back({x, y, r});
    }
    if (near)
        for (const Puff& p : all) softBlob(cr, p.x + p.r * 0.1, p.y + p.r * 0.25, p.r, tinted(hex(0xb8c0cc, 0.35)));
    for (const Puff& p : all) softBlob(cr, p.x, p.y, p.r, tinted(Rgba{1, 1, 1, near ? 0.55 : 0.45}));
    // Brighter tops on the biggest puffs.
    for (const Puff& p : all)
        if (p.r > h * 0.3) softBlob(cr, p.x - p.r * 0.15, p.y - p.r * 0.2, p.r * 0.6, tinted(Rgba{1, 1, 1, 0.35}));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, argDouble(args, 2, 1.0));
}

// A side decoration, drawn against the left edge: args kind (sea, desert, station, asteroids).
ASSETGEN_PAINTER(decoration) {
    const std::string kind = args.empty() ? "sea" : args[0];
    Random rnd(kind.size() * 17);
    if (kind == "asteroids") {
        for (int i = 0; i < 9; ++i) {
            double x = rnd.range(w * 0.3, w * 0.8), y = rnd.range(h * 0.08, h * 0.92), r = rnd.range(10, w * 0.22);
            polygon(cr, x, y, r, 8, rnd.range(0, 1));
            fillOutline(cr, hex(0x8a7a70), hex(0x3a3030), hex(0x1a1414), 2);
            cairo_arc(cr, x + r * 0.2, y + r * 0.1, r * 0.25, 0, 2 * kPi);
            setColor(cr, hex(0x2a2220, 0.6));
            cairo_fill(cr);
        }
        return;
    }
    if (kind == "station") {
        // Two girders braced together, each ending in a beacon housing at both ends.
        const double top = 26, bottom = h - 26;
        for (double x : {w * 0.25, w * 0.6}) {
            cairo_rectangle(cr, x - 6, top, 12, bottom - top);
            fillOutline(cr, hex(0x8898b0), hex(0x3a4458), hex(0x141a2e), 2);
        }
        for (double y = top + 14; y + 30 < bottom - 10; y += 60) {
            cairo_move_to(cr, w * 0.25, y);
            cairo_line_to(cr, w * 0.6, y + 30);
            cairo_move_to(cr, w * 0.6, y);
            cairo_line_to(cr, w * 0.25, y + 30);
        }
        setColor(cr, hex(0x6a7890));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (double x : {w * 0.25, w * 0.6}) {
            for (int end : {-1, 1}) {
                const double y = end < 0 ? top : bottom;
                roundedRect(cr, x - 10, y - 10, 20, 20, 7);
                fillOutline(cr, hex(0xb0bcd0), hex(0x4a5468), hex(0x141a2e), 2);
                lamp(cr, x, y + end * 14, 4, end < 0 ? hex(0xff5050) : hex(0x60e0ff));
            }
        }
        for (double y : {h * 0.25, h * 0.7}) {
            roundedRect(cr, 0, y - 40, w * 0.9, 80, 12);
            fillOutline(cr, hex(0xb0bcd0), hex(0x4a5468), hex(0x141a2e), 2.5);
            for (int k = 0; k < 4; ++k) lamp(cr, w * (0.15 + 0.2 * k), y, 4, hex(0x60e0ff));
        }
        return;
    }
    // Coast (sea) or canyon rim (desert): land from the left edge to an irregular shore that
    // curves back to the edge at both ends, so the strip starts and ends as a headland.
    const bool sand = kind == "desert";
    constexpr int kStep = 10;
    std::vector<double> edge, reach;
    for (int y = 0; y <= h; y += kStep) {
        const double bulge = std::sin(double(y) / h * kPi);
        reach.push_back(std::min(1.0, bulge * 4)); // how far the surf and the insets follow
        edge.push_back(w * 0.72 * std::pow(bulge, 0.55) + rnd.range(-8, 8) * bulge);
    }
    auto shore = [&](double grow) {
        cairo_move_to(cr, 0, 0);
        for (size_t i = 0; i < edge.size(); ++i)
            cairo_line_to(cr, std::max(0.0, edge[i] + grow * reach[i]), double(i * kStep));
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
    };
    if (!sand) {
        shore(8);
        setColor(cr, hex(0xffffff, 0.5));
        cairo_fill(cr);
        shore(0);
        setColor(cr, hex(0xe8d49a));
        cairo_fill(cr);
        shore(-12);
        fillOutline(cr, hex(0x4a9a44), hex(0x2a6a2a), hex(0x1a3a1a, 0.8), 2);
    } else {
        shore(6);
        setColor(cr, hex(0x4a2a10, 0.5));
        cairo_fill(cr);
        shore(0);
        fillOutline(cr, hex(0xa86a3a), hex(0x6a3a1a), hex(0x3a1a08), 2);
        shore(-16);
        setColor(cr, hex(0xc88a50, 0.8));
        cairo_fill(cr);
    }
}

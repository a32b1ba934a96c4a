// The twelve bosses: six families of silhouettes (arrowhead battleship, claw fortress, twin-turret
// carrier, spire mothership, giant manta, star fortress), each boss with its own palette and
// variant parts, a first and a second form, transform frames between them, two animation frames
// (pulsing core and lamps) and leaning frames. Bosses face down; the sprite hangs from its
// bottom centre, so geometry is given as (x from the centre, height above the bottom) in pixels
// and the guns sit where the bullets start.
#include "Art.h"

#include <algorithm>
#include <cmath>

using namespace assetgen;
using namespace assetgen::art;
using namespace assetgen::kit;

namespace {

struct BossPalette {
    Rgba hull, hullDark, armour, armourDark, energy, lamp;
};

const BossPalette& bossPalette(int b) {
    static const BossPalette p[12] = {
        {hex(0xb8c2d0), hex(0x4a5468), hex(0xd83a3a), hex(0x6a1018), hex(0xff5a3a), hex(0xffd040)},
        {hex(0xd0a060), hex(0x6a4418), hex(0x2ab8a8), hex(0x0c4a48), hex(0x40ffe0), hex(0xfff080)},
        {hex(0x3c5a9c), hex(0x141e44), hex(0xf0c040), hex(0x7a5008), hex(0xffe060), hex(0x80e0ff)},
        {hex(0x8a9a50), hex(0x343c14), hex(0xf08a2a), hex(0x7a3a08), hex(0xffb040), hex(0xff6040)},
        {hex(0x7a48c8), hex(0x2a1050), hex(0x48d8f0), hex(0x10546a), hex(0x60f0ff), hex(0xff80ff)},
        {hex(0x3a3a48), hex(0x101018), hex(0xe03040), hex(0x600c14), hex(0xff4050), hex(0xffa030)},
        {hex(0xe8eef8), hex(0x7888a8), hex(0x3a7cf0), hex(0x102a70), hex(0x60c0ff), hex(0xffffff)},
        {hex(0xc87840), hex(0x5a2a10), hex(0x48c060), hex(0x104a1c), hex(0x80ff80), hex(0xffe060)},
        {hex(0xc02a3a), hex(0x4a0810), hex(0xf0c040), hex(0x7a5008), hex(0xffd060), hex(0xff8040)},
        {hex(0x2a9a9a), hex(0x0a3a40), hex(0xe040b0), hex(0x5a0c48), hex(0xff60d0), hex(0x60fff0)},
        {hex(0xd8c08a), hex(0x6a5430), hex(0x9a50e0), hex(0x3a1468), hex(0xc080ff), hex(0xfff0a0)},
        {hex(0x2a2630), hex(0x08060c), hex(0xff7020), hex(0x6a2008), hex(0xffa030), hex(0xffe060)},
    };
    return p[std::clamp(b, 1, 12) - 1];
}

// Painting context: picture size, form t (0 first, 1 second), animation frame, palette.
struct Boss {
    cairo_t* cr;
    int w, h;
    double t;
    int frame;
    int variant; // 0 for bosses 1..6, 1 for 7..12, 2 for boss 11
    const BossPalette& pal;
    double line = 2.2;

    Pt at(double x, double up) const { return {w / 2.0 + x, h - up}; }
    double pulse() const { return frame % 2 ? 0.75 : 1.0; }

    void path(const std::vector<Pt>& pts) const {
        cairo_new_sub_path(cr);
        for (const Pt& p : pts) {
            Pt q = at(p.x, p.y);
            cairo_line_to(cr, q.x, q.y);
        }
        cairo_close_path(cr);
    }
    void mirrored(const std::vector<Pt>& right) const {
        std::vector<Pt> full = right;
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            if (it->x != 0) full.push_back({-it->x, it->y});
        path(full);
    }
    void pair(const std::vector<Pt>& right, Rgba light, Rgba dark) const {
        for (int side : {-1, 1}) {
            std::vector<Pt> pts = right;
            for (Pt& p : pts) p.x *= side;
            path(pts);
            hull(cr, light, dark, line);
        }
    }
    void shape(const std::vector<Pt>& right, Rgba light, Rgba dark) const {
        mirrored(right);
        hull(cr, light, dark, line);
    }
    void shapeH(const std::vector<Pt>& right, Rgba light, Rgba dark) const {
        mirrored(right);
        hullH(cr, dark, light, line);
    }
    void disc(double x, double up, double r, Rgba light, Rgba dark) const {
        Pt c = at(x, up);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
        hull(cr, light, dark, line);
    }
    void light(double x, double up, double r, Rgba c, double k = 1.0) const {
        Pt q = at(x, up);
        lamp(cr, q.x, q.y, r, c, k);
    }
    // A turret with its barrel pointing down, ending at (x, up) where the bullets start.
    void turret(double x, double up, double size) const {
        Pt m = at(x, up);
        cairo_rectangle(cr, m.x - size * 0.22, m.y - size * 1.1, size * 0.44, size * 1.1);
        hull(cr, pal.hull, pal.hullDark, line * 0.8, 0);
        disc(x, up + size * 1.05, size * 0.62, pal.armour, pal.armourDark);
        light(x, up + size * 1.05, size * 0.22, pal.lamp, pulse());
        light(x, up, size * 0.18, pal.energy, 0.6 + 0.4 * t);
    }
    // The energy core; it grows and brightens in the second form.
    void core(double x, double up, double r) const {
        double k = 0.6 + 0.4 * t;
        Pt c = at(x, up);
        glow(cr, c.x, c.y, r * (2.2 + 0.8 * t) * pulse(), withAlpha(pal.energy, 0.5 * k));
        cairo_arc(cr, c.x, c.y, r * 1.25, 0, 2 * kPi);
        hull(cr, pal.armour, pal.armourDark, line);
        lamp(cr, c.x, c.y, r * (0.8 + 0.2 * t), pal.energy, k * pulse());
    }
    // Glowing seams drawn over the hull in the second form.
    void seam(double x0, double up0, double x1, double up1) const {
        if (t <= 0) return;
        for (int side : {-1, 1}) {
            Pt a = at(side * x0, up0), b = at(side * x1, up1);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            pathGlow(cr, withAlpha(pal.energy, 0.8 * t), 5);
            setColor(cr, withAlpha(lighten(pal.energy, 0.6), t));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    void engines(const std::vector<Pt>& right) const {
        for (const Pt& e : right)
            for (int side : {-1, 1}) {
                Pt q = at(side * e.x, e.y);
                glow(cr, q.x, q.y - 6, 14 * pulse(), withAlpha(hex(0xffa040), 0.8));
                lamp(cr, q.x, q.y, 6, hex(0xffc060), pulse());
            }
    }
};

// Family 1 (bosses 1, 7): an arrowhead battleship; guns near the bottom centre.
void arrowhead(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    b.engines({{W * 0.3, H * 0.98}, {W * 0.6, H * 0.9}});
    // Side sponsons slide outwards in the second form.
    double sx = W * (0.62 + 0.3 * t);
    b.pair({{W * 0.3, H * 0.55}, {sx, H * 0.75}, {sx + W * 0.06, H * 0.4}, {W * 0.4, H * 0.2}}, b.pal.armour,
           b.pal.armourDark);
    if (b.variant) // forward prongs
        b.pair({{W * 0.2, H * 0.3}, {W * 0.36, H * 0.04}, {W * 0.42, H * 0.06}, {W * 0.34, H * 0.36}}, b.pal.hull,
               b.pal.hullDark);
    b.shapeH({{0, H * 0.98}, {W * 0.35, H * 0.96}, {W * 0.82, H * 0.62}, {W * 0.5, H * 0.35}, {W * 0.12, H * 0.03},
              {0, H * 0.0}},
             b.pal.hull, b.pal.hullDark);
    b.shape({{0, H * 0.9}, {W * 0.2, H * 0.85}, {W * 0.32, H * 0.55}, {W * 0.1, H * 0.2}, {0, H * 0.15}}, b.pal.armour,
            b.pal.armourDark);
    b.seam(W * 0.1, H * 0.3, W * 0.6, H * 0.6);
    for (int side : {-1, 1}) b.turret(side * (sx - W * 0.05), H * 0.4, 14);
    b.core(0, H * 0.55, 20 + 6 * t);
    b.turret(0, H * 0.15 - 10, 12);
    for (int i = 0; i < 3; ++i)
        for (int side : {-1, 1}) b.light(side * W * (0.4 + 0.12 * i), H * (0.7 - 0.08 * i), 3.5, b.pal.lamp, b.frame == i % 2 ? 1 : 0.4);
}

// Family 2 (bosses 2, 8, 11): a claw fortress; the claws carry the guns at (+-56, 113).
void clawFortress(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    b.engines({{W * 0.25, H * 0.98}});
    if (b.variant == 2) { // boss 11: a ring hull
        Pt c = b.at(0, H * 0.56);
        const double ring = std::min(W * 0.78, H * 0.43);
        cairo_new_sub_path(b.cr);
        cairo_arc(b.cr, c.x, c.y, ring, 0, 2 * kPi);
        cairo_new_sub_path(b.cr);
        cairo_arc_negative(b.cr, c.x, c.y, ring * 0.7, 2 * kPi, 0);
        hull(b.cr, b.pal.hull, b.pal.hullDark, b.line);
    }
    b.shapeH({{0, H * 0.99}, {W * 0.45, H * 0.95}, {W * 0.7, H * 0.78}, {W * 0.55, H * 0.55}, {W * 0.2, H * 0.42},
              {0, H * 0.4}},
             b.pal.hull, b.pal.hullDark);
    b.shape({{0, H * 0.92}, {W * 0.3, H * 0.88}, {W * 0.38, H * 0.68}, {W * 0.16, H * 0.5}, {0, H * 0.48}},
            b.pal.armour, b.pal.armourDark);
    // Arms: upper arm from the shoulder to the claw, which opens in the second form.
    double open = 8 + 14 * t;
    for (int side : {-1, 1}) {
        std::vector<Pt> arm{{side * W * 0.35, H * 0.75}, {side * W * 0.62, H * 0.72}, {side * 66.0, 140},
                            {side * 46.0, 140}};
        b.path(arm);
        hull(b.cr, b.pal.armour, b.pal.armourDark, b.line);
        b.path({{side * 40.0, 145}, {side * (40.0 - open), 100}, {side * 50.0, 110}, {side * 56.0, 150}});
        hull(b.cr, b.pal.hull, b.pal.hullDark, b.line);
        b.path({{side * 72.0, 145}, {side * (72.0 + open), 100}, {side * 62.0, 110}, {side * 56.0, 150}});
        hull(b.cr, b.pal.hull, b.pal.hullDark, b.line);
        b.light(side * 56.0, 113, 7, b.pal.energy, 0.5 + 0.5 * t);
        if (b.variant == 1) { // boss 8: a second, outer pair of arms
            b.path({{side * W * 0.6, H * 0.8}, {side * W * 0.95, H * 0.62}, {side * W * 0.9, H * 0.45},
                    {side * W * 0.62, H * 0.6}});
            hull(b.cr, b.pal.armour, b.pal.armourDark, b.line);
            b.turret(side * W * 0.86, H * 0.42, 11);
        }
    }
    b.seam(W * 0.12, H * 0.55, W * 0.55, H * 0.78);
    b.core(0, H * 0.68, 18 + 6 * t);
    for (int side : {-1, 1}) b.light(side * W * 0.5, H * 0.88, 5, b.pal.lamp, b.frame ? 0.4 : 1);
}

// Family 3 (bosses 3, 9): a broad carrier with twin turrets at (+-93, 95) and a launcher.
void carrier(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    b.engines({{W * 0.2, H * 0.99}, {W * 0.5, H * 0.96}, {W * 0.8, H * 0.9}});
    double wing = W * (0.82 + 0.16 * t);
    if (b.variant) // boss 9: hexagonal plates behind the deck
        for (int side : {-1, 1}) {
            Pt c = b.at(side * W * 0.7, H * 0.7);
            polygon(b.cr, c.x, c.y, H * 0.22, 6, kPi / 6);
            hull(b.cr, b.pal.armour, b.pal.armourDark, b.line);
        }
    b.shapeH({{0, H * 0.97}, {W * 0.5, H * 0.94}, {wing, H * 0.7}, {wing, H * 0.45}, {W * 0.55, H * 0.22},
              {W * 0.2, H * 0.1}, {0, H * 0.08}},
             b.pal.hull, b.pal.hullDark);
    b.shape({{0, H * 0.9}, {W * 0.28, H * 0.86}, {W * 0.36, H * 0.55}, {W * 0.2, H * 0.3}, {0, H * 0.26}}, b.pal.armour,
            b.pal.armourDark);
    // Deck stripes.
    for (int i = 0; i < 4; ++i) {
        b.path({{-4, H * (0.34 + 0.12 * i)}, {4, H * (0.34 + 0.12 * i)}, {4, H * (0.4 + 0.12 * i)},
                {-4, H * (0.4 + 0.12 * i)}});
        setColor(b.cr, withAlpha(b.pal.lamp, b.frame == i % 2 ? 0.95 : 0.4));
        cairo_fill(b.cr);
    }
    b.seam(W * 0.36, H * 0.5, wing - 10, H * 0.6);
    for (int side : {-1, 1}) b.turret(side * 93.0, 95, 16 + 4 * t);
    b.core(0, H * 0.5 + 10, 14 + 6 * t);
    b.turret(0, H * 0.2, 10);
    for (int side : {-1, 1}) b.light(side * (wing - 8), H * 0.58, 5, b.pal.lamp, b.frame ? 1 : 0.4);
}

// Family 4 (bosses 4, 10): a spire mothership with its main gun at (0, 160).
void spire(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    b.engines({{W * 0.35, H * 0.97}});
    // Rings around the spire; in the second form they spread.
    for (int i = 0; i < 2; ++i) {
        Pt c = b.at(0, H * (0.72 - 0.22 * i));
        double rx = W * (0.9 - 0.15 * i) * (0.85 + 0.15 * t), ry = H * 0.1;
        ellipse(b.cr, c.x, c.y, rx, ry);
        cairo_new_sub_path(b.cr);
        ellipse(b.cr, c.x, c.y, rx * 0.78, ry * 0.55);
        cairo_set_fill_rule(b.cr, CAIRO_FILL_RULE_EVEN_ODD);
        hull(b.cr, b.pal.armour, b.pal.armourDark, b.line);
        cairo_set_fill_rule(b.cr, CAIRO_FILL_RULE_WINDING);
        for (int k = -2; k <= 2; ++k) b.light(k * rx * 0.42, H * (0.72 - 0.22 * i) - ry * 0.6, 3.5, b.pal.lamp, (b.frame + k) % 2 ? 1 : 0.35);
    }
    if (b.variant) // boss 10: trident side blades
        b.pair({{W * 0.2, H * 0.55}, {W * 0.7, H * 0.35}, {W * 0.62, H * 0.1}, {W * 0.5, H * 0.3}, {W * 0.22, H * 0.4}},
               b.pal.hull, b.pal.hullDark);
    b.shapeH({{0, H * 0.99}, {W * 0.3, H * 0.92}, {W * 0.34, H * 0.7}, {W * 0.2, H * 0.58}, {W * 0.14, H * 0.25},
              {W * 0.06, 150}, {0, 140}},
             b.pal.hull, b.pal.hullDark);
    b.seam(W * 0.05, H * 0.3, W * 0.25, H * 0.85);
    b.turret(0, 160, 13 + 3 * t);
    b.core(0, H * 0.5, 18 + 5 * t);
    b.turret(-W * 0.26, H * 0.82, 10);
    b.turret(W * 0.26, H * 0.82, 10);
}

// Family 5 (boss 5): a giant manta whose wing guns sit at (+-40, 110), (+-114, 92), (+-176, 83).
void manta(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    b.engines({{W * 0.15, H * 0.98}, {W * 0.4, H * 0.95}});
    double tip = W * (0.9 + 0.08 * t);
    b.shapeH({{0, H * 0.99}, {W * 0.4, H * 0.95}, {tip, H * 0.62}, {tip, H * 0.3}, {W * 0.7, H * 0.22},
              {W * 0.45, H * 0.32}, {W * 0.2, H * 0.3}, {W * 0.08, H * 0.12}, {0, H * 0.08}},
             b.pal.hull, b.pal.hullDark);
    b.pair({{W * 0.3, H * 0.9}, {W * 0.7, H * 0.75}, {W * 0.6, H * 0.55}, {W * 0.3, H * 0.62}}, b.pal.armour,
           b.pal.armourDark);
    b.shape({{0, H * 0.92}, {W * 0.16, H * 0.85}, {W * 0.2, H * 0.5}, {W * 0.1, H * 0.3}, {0, H * 0.25}}, b.pal.armour,
            b.pal.armourDark);
    b.seam(W * 0.2, H * 0.5, tip - 10, H * 0.45);
    for (int side : {-1, 1}) {
        b.turret(side * 40.0, 110, 10);
        b.turret(side * 114.0, 92, 11);
        b.turret(side * 176.0, 83, 11 + 3 * t);
    }
    b.core(0, H * 0.62, 16 + 6 * t);
    for (int side : {-1, 1}) b.light(side * (tip - 6), H * 0.5, 5, b.pal.lamp, b.frame ? 1 : 0.4);
}

// Family 6 (bosses 6, 12): a star fortress with spikes and guns at (+-50, 145), (+-180, 115).
void starFortress(const Boss& b) {
    const double H = b.h, W = b.w / 2.0, t = b.t;
    const double cy = H * 0.52, r = H * 0.31;
    Pt c = b.at(0, cy);
    const int spikes = b.variant ? 10 : 8;
    cairo_save(b.cr);
    cairo_translate(b.cr, c.x, c.y);
    cairo_rotate(b.cr, t * kPi / spikes);
    for (int i = 0; i < spikes; ++i) {
        double a = i * 2 * kPi / spikes;
        double len = r * (1.25 + 0.2 * t + (i % 2 ? 0.0 : 0.12));
        cairo_new_sub_path(b.cr);
        cairo_move_to(b.cr, r * 0.7 * std::cos(a - 0.25), r * 0.7 * std::sin(a - 0.25));
        cairo_line_to(b.cr, len * std::cos(a), len * std::sin(a));
        cairo_line_to(b.cr, r * 0.7 * std::cos(a + 0.25), r * 0.7 * std::sin(a + 0.25));
        cairo_close_path(b.cr);
        hull(b.cr, b.pal.armour, b.pal.armourDark, b.line);
    }
    cairo_restore(b.cr);
    // Side gun wings reaching (+-180, 115).
    b.pair({{W * 0.3, cy + 10}, {190.0, 132}, {186.0, 100}, {W * 0.3, cy - 30}}, b.pal.hull, b.pal.hullDark);
    cairo_new_sub_path(b.cr);
    cairo_arc(b.cr, c.x, c.y, r, 0, 2 * kPi);
    hull(b.cr, b.pal.hull, b.pal.hullDark, b.line);
    if (b.variant) {
        cairo_new_sub_path(b.cr);
        cairo_arc(b.cr, c.x, c.y, r * 0.8, 0, 2 * kPi);
        setColor(b.cr, withAlpha(b.pal.energy, 0.5 + 0.3 * t));
        cairo_set_line_width(b.cr, 3);
        cairo_stroke(b.cr);
    }
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        lamp(b.cr, c.x + r * 0.88 * std::cos(a), c.y + r * 0.88 * std::sin(a), 3, b.pal.lamp,
             (i + b.frame) % 2 ? 1 : 0.35);
    }
    b.seam(r * 0.2, cy, r * 0.75, cy + r * 0.4);
    for (int side : {-1, 1}) {
        b.turret(side * 50.0, 145, 11);
        b.turret(side * 180.0, 115, 11 + 3 * t);
    }
    b.core(0, cy, r * 0.32);
}

} // namespace

// Boss frame: args boss number (1..12), form t (0 first .. 1 second), animation frame (0, 1),
// lean (-1 .. 1, the transform-2 frames turning the boss to its left or right).
ASSETGEN_PAINTER(boss) {
    const int n = std::clamp(argInt(args, 0, 1), 1, 12);
    const double lean = argDouble(args, 3, 0);
    Boss b{cr, w, h, std::clamp(argDouble(args, 1, 0), 0.0, 1.0), argInt(args, 2, 0), n == 11 ? 2 : (n > 6 ? 1 : 0),
           bossPalette(n)};
    if (lean != 0) {
        // Turn about the bottom centre and shrink a little so the turned boss stays inside.
        cairo_translate(cr, w / 2.0, h * 0.6);
        cairo_rotate(cr, lean * 0.1);
        cairo_scale(cr, 0.94, 0.94);
        cairo_translate(cr, -w / 2.0, -h * 0.6);
    }
    static constexpr int kFamily[12] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 2, 6};
    switch (kFamily[n - 1]) {
    case 1: arrowhead(b); break;
    case 2: clawFortress(b); break;
    case 3: carrier(b); break;
    case 4: spire(b); break;
    case 5: manta(b); break;
    default: starFortress(b); break;
    }
}

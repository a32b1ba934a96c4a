// The icons of the screens: the goods (diamonds, shields, supports, lives), locks, marks,
// trophies and the small pictures on tiles and buttons (see ScreenKit.h).
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {

using kit::hex;
using kit::setColor;
namespace pal = kit::palette;

// ---- icons ---------------------------------------------------------------------------------------

void badge(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    // Paints a shaded disc of radius r with a faint white ring inside it. Both line widths grow
    // with r but have a floor, so the outline never drops below 1.5 and the ring never below 1.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::fillOutline(cr, kit::lighten(c, 0.35), kit::darken(c, 0.3), pal::ink, std::max(1.5, r * 0.1));
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    setColor(cr, Rgba{1, 1, 1, 0.18});
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws one cut stone in the colour c, lightened at the top and darkened at the bottom. The size s
// is nominal: the stone takes 0.9 s by 0.8 s, while the glow is sized at 0.75 s from the centre
// and spreads past it, so leave room around the icon.
void iconDiamond(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    kit::glow(cr, cx, cy, s * 0.75, kit::withAlpha(c, 0.45));
    double w = s * 0.9, h = s * 0.8;
    kit::gem(cr, cx, cy, w, h);
    kit::fillOutline(cr, kit::lighten(c, 0.55), kit::darken(c, 0.25), pal::ink, std::max(1.2, s * 0.06));
    // facets
    double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_set_line_width(cr, std::max(0.8, s * 0.03));
    setColor(cr, Rgba{1, 1, 1, 0.55});
    // The horizontal edge lies at 32 percent of the height. For s = 100 the box is 90 by 80 and
    // the edge is 14.4 above the centre.
    cairo_move_to(cr, x0, y0 + h * 0.32);
    cairo_line_to(cr, x0 + w, y0 + h * 0.32);
    // Starts a second line in the same path: from the top edge through the horizontal one to the
    // bottom tip, and back up on the other side. One stroke then paints it all, so crossings of
    // the translucent white do not get brighter.
    cairo_move_to(cr, x0 + w * 0.25, y0);
    cairo_line_to(cr, x0 + w * 0.38, y0 + h * 0.32);
    cairo_line_to(cr, cx, y0 + h);
    cairo_line_to(cr, x0 + w * 0.62, y0 + h * 0.32);
    cairo_line_to(cr, x0 + w * 0.75, y0);
    cairo_stroke(cr);
    setColor(cr, Rgba{1, 1, 1, 0.8});
    cairo_move_to(cr, x0 + w * 0.3, y0 + h * 0.06);
    cairo_line_to(cr, x0 + w * 0.42, y0 + h * 0.06);
    cairo_line_to(cr, x0 + w * 0.34, y0 + h * 0.26);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a heap of one to eight stones by calling iconDiamond for each. The count is clamped, so
// zero or less still shows one stone and anything above eight shows eight.
void iconDiamondPile(cairo_t* cr, double cx, double cy, double s, int gems) {
    // Each spot holds the x offset, the y offset and the size, all as fractions of s. With s =
    // 200, the spot {0, -0.3, 0.46} is a stone of size 92 placed 60 above the centre. The colours
    // below use the same index, so both tables and the clamp must keep the same length.
    static const double kSpots[][3] = {{0, 0.18, 0.5},       {-0.28, 0.26, 0.42}, {0.28, 0.26, 0.42},
                                       {-0.14, -0.08, 0.44}, {0.16, -0.06, 0.42}, {0, -0.3, 0.46},
                                       {-0.4, 0.0, 0.36},    {0.4, 0.02, 0.36}};
    static const uint32_t kColours[] = {0x4fe3ff, 0x5fa8ff, 0xff5fc8, 0x4fe3ff,
                                        0x7dff9a, 0x4fe3ff, 0xb28cff, 0xff5fc8};
    int n = std::clamp(gems, 1, 8);
    // draw back ones first (higher up)
    for (int i = n - 1; i >= 0; --i) {
        const auto& p = kSpots[i];
        iconDiamond(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, hex(kColours[i]));
    }
}

// Draws the shield in a box of 0.8 s by 0.92 s. The outline goes down the right side from the top
// point to the bottom tip and returns up the left side with mirrored control points, so both
// halves have to be edited together.
void iconShield(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy, s * 0.75, hex(0x5fd3ff, 0.45));
    double w = s * 0.8, h = s * 0.92;
    double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, y0);
    cairo_curve_to(cr, cx + w * 0.25, y0 + h * 0.08, cx + w * 0.4, y0 + h * 0.1, x0 + w, y0 + h * 0.12);
    cairo_curve_to(cr, x0 + w, y0 + h * 0.55, cx + w * 0.3, y0 + h * 0.85, cx, y0 + h);
    cairo_curve_to(cr, cx - w * 0.3, y0 + h * 0.85, x0, y0 + h * 0.55, x0, y0 + h * 0.12);
    cairo_curve_to(cr, cx - w * 0.4, y0 + h * 0.1, cx - w * 0.25, y0 + h * 0.08, cx, y0);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0x9fe8ff), hex(0x1d6fd8), pal::ink, std::max(1.5, s * 0.06));
    // inner emblem
    cairo_new_path(cr);
    // A smaller shield of translucent white over the first one; the gradient below shows through
    // and reads as a raised rim around it.
    cairo_move_to(cr, cx, y0 + h * 0.18);
    cairo_line_to(cr, cx + w * 0.28, y0 + h * 0.26);
    cairo_curve_to(cr, cx + w * 0.26, y0 + h * 0.56, cx + w * 0.12, y0 + h * 0.72, cx, y0 + h * 0.82);
    cairo_curve_to(cr, cx - w * 0.12, y0 + h * 0.72, cx - w * 0.26, y0 + h * 0.56, cx - w * 0.28,
                   y0 + h * 0.26);
    cairo_close_path(cr);
    setColor(cr, Rgba{1, 1, 1, 0.3});
    cairo_fill(cr);
    kit::star(cr, cx, y0 + h * 0.46, s * 0.15, s * 0.065);
    setColor(cr, hex(0xfff6dc));
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconSupport(cairo_t* cr, double cx, double cy, double s) {
    // A trio of small support aircraft flying in a vee.
    cairo_save(cr);
    kit::glow(cr, cx, cy, s * 0.75, hex(0xffb347, 0.4));
    // Draws one aircraft, nose up, centred on (x, y). Its wing span is u = s * k, and the other
    // measures are fractions of u, so k alone sets its size. For s = 100, k = 0.48 gives a span of
    // 48.
    auto jet = [&](double x, double y, double k) {
        double u = s * k;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - u * 0.5);
        cairo_line_to(cr, x + u * 0.1, y - u * 0.2);
        cairo_line_to(cr, x + u * 0.5, y + u * 0.15);
        cairo_line_to(cr, x + u * 0.5, y + u * 0.27);
        cairo_line_to(cr, x + u * 0.1, y + u * 0.18);
        cairo_line_to(cr, x + u * 0.22, y + u * 0.46);
        cairo_line_to(cr, x, y + u * 0.4);
        cairo_line_to(cr, x - u * 0.22, y + u * 0.46);
        cairo_line_to(cr, x - u * 0.1, y + u * 0.18);
        cairo_line_to(cr, x - u * 0.5, y + u * 0.27);
        cairo_line_to(cr, x - u * 0.5, y + u * 0.15);
        cairo_line_to(cr, x - u * 0.1, y - u * 0.2);
        cairo_close_path(cr);
        kit::fillOutline(cr, hex(0xffe39a), hex(0xe0761a), pal::ink, std::max(1.2, u * 0.06));
        cairo_arc(cr, x, y - u * 0.12, u * 0.06, 0, 2 * kPi);
        setColor(cr, hex(0x38c8ff));
        cairo_fill(cr);
    };
    // The leader is larger and comes last because the inner wings of the two behind reach almost
    // to the centre line, and its shape has to lie over them.
    jet(cx - s * 0.27, cy + s * 0.12, 0.48);
    jet(cx + s * 0.27, cy + s * 0.12, 0.48);
    jet(cx, cy - s * 0.12, 0.6);
    cairo_restore(cr);
}

// Draws a heart from two mirrored curves, first up the left side from the bottom tip to the notch,
// then down the right side. The scale is r = 0.45 s; with s = 100 the tip lies about 43 below the
// centre and the notch about 20 above.
void iconLife(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy, s * 0.75, hex(0xff5f7a, 0.45));
    double r = s * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.1, cx - r * 1.0, cy - r * 1.05, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 1.0, cy - r * 1.05, cx + r * 1.3, cy + r * 0.1, cx, cy + r * 0.95);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xff9aa8), hex(0xd81e3c), pal::ink, std::max(1.5, s * 0.06));
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.35, r * 0.18, 0, 2 * kPi);
    setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a padlock, closed or open. The shackle is painted first so that the body hides the ends of
// its legs. The open form uses the same shackle moved sideways, with one leg cut short.
void iconPadlock(cairo_t* cr, double cx, double cy, double s, bool open) {
    cairo_save(cr);
    double bw = s * 0.72, bh = s * 0.5;
    // The top edge of the body. With s = 100 the body is 50 high, so it runs from 5 above the
    // centre to 45 below, and the shackle takes the space over it.
    double by = cy - bh * 0.1;
    // shackle
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    double sr = bw * 0.3;
    // The open shackle moves right by exactly its own radius, which puts its left leg on the
    // centre line of the body.
    double sx = cx + (open ? bw * 0.3 : 0);
    cairo_new_path(cr);
    cairo_move_to(cr, sx - sr, by);
    cairo_line_to(cr, sx - sr, by - bh * 0.35);
    cairo_arc(cr, sx, by - bh * 0.35, sr, kPi, 2 * kPi);
    // Closed, the right leg goes down to the body. Open, it stops at 0.3 of the body height above
    // it, just under the arch, so a clear gap shows.
    cairo_line_to(cr, sx + sr, open ? by - bh * 0.3 : by);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.16);
    // The path is kept for a second, narrower stroke. What remains visible of the wide one is an
    // ink rim of 0.035 s on each side of the metal.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xc9d3e0));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    // body
    kit::roundedRect(cr, cx - bw / 2, by, bw, bh, s * 0.08);
    kit::fillOutline(cr, hex(0xffe07a), hex(0xd08a10), pal::ink, std::max(1.5, s * 0.05));
    cairo_arc(cr, cx, by + bh * 0.4, s * 0.07, 0, 2 * kPi);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.03, by + bh * 0.4, s * 0.06, bh * 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the tick as one path stroked twice: wide in ink, then narrower in c. For s = 100 the
// widths are 24 and 13, which leaves a rim of 5.5 on each side. The round caps and joins carry
// that rim evenly around the ends and the corner.
void iconCheck(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.38, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.24);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.13);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Both diagonals are in one path, so all the ink is laid before any colour. Stroked one after the
// other, the ink of the second bar would cut across the colour of the first.
void iconCross(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    double d = s * 0.3;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.26);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The triangle reaches 0.42 s to the right but only 0.28 s to the left. Its centre of area then
// lies within 0.05 s of cx, so it looks centred on a round button, which it would not if its box
// were centred.
void iconPlay(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.38);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, hex(0xffffff), hex(0xd8e4ff), pal::ink, std::max(1.5, s * 0.08));
    cairo_restore(cr);
}

// Draws the cup with its stem and foot as a single outline, over two handles made of half rings.
// The handles come first so that the rim of the cup overlaps their upper ends.
void iconTrophy(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy - s * 0.1, s * 0.7, hex(0xffd34a, 0.4));
    double lw = std::max(1.5, s * 0.05);
    // handles
    cairo_new_path(cr);
    cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.14, kPi * 0.5, kPi * 1.5);
    // Moves to the exact start of the right handle, 0.14 s above its centre. Without this,
    // cairo_arc would join it to the end of the left handle with a straight line across the cup.
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.32);
    cairo_arc(cr, cx + s * 0.3, cy - s * 0.18, s * 0.14, -kPi * 0.5, kPi * 0.5);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xf5b52a));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    // cup
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
    // From here the outline goes down the right side into the stem, around the foot and back up
    // the left side in mirrored order.
    cairo_curve_to(cr, cx + s * 0.32, cy, cx + s * 0.15, cy + s * 0.08, cx + s * 0.06, cy + s * 0.1);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.24);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.08, cx - s * 0.32, cy, cx - s * 0.32, cy - s * 0.4);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xfff0a0), hex(0xe08a10), pal::ink, lw);
    kit::star(cr, cx, cy - s * 0.2, s * 0.12, s * 0.05);
    setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a star shaded from top to bottom, with a smaller translucent white one inside. The inner
// star is moved down by only half as much as the outer, so it sits slightly above its centre and
// reads as a highlight.
void iconStar(cairo_t* cr, double cx, double cy, double s, Rgba top, Rgba bottom) {
    cairo_save(cr);
    kit::star(cr, cx, cy + s * 0.04, s * 0.5, s * 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, top, bottom, pal::ink, std::max(1.2, s * 0.07));
    kit::star(cr, cx, cy + s * 0.02, s * 0.28, s * 0.12);
    setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a closed chest with two stones on the lid. The layers build on each other: body, lid over
// its upper edge, bands across both, then the clasp, and the stones last.
void iconChest(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy - s * 0.1, s * 0.8, hex(0xffd34a, 0.5));
    double w = s * 0.9, h = s * 0.62;
    // The reference line for all parts, near the top of the lid. The body fills from 0.3 h to h
    // below it, and the lid rises slightly above it.
    double x0 = cx - w / 2, y0 = cy - h * 0.35;
    double lw = std::max(1.5, s * 0.04);
    // body
    kit::roundedRect(cr, x0, y0 + h * 0.3, w, h * 0.7, s * 0.05);
    kit::fillOutline(cr, hex(0xc9743a), hex(0x7a3a14), pal::ink, lw);
    // lid
    cairo_new_path(cr);
    // The lid ends at 0.34 h, a little below the start of the body at 0.3 h, so the two overlap
    // without a gap. Its control points are at -0.2 h, but the curve itself peaks at only about
    // -0.065 h.
    cairo_move_to(cr, x0, y0 + h * 0.34);
    cairo_curve_to(cr, x0, y0 - h * 0.2, x0 + w, y0 - h * 0.2, x0 + w, y0 + h * 0.34);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xe0915a), hex(0x9a4a1c), pal::ink, lw);
    // gold bands
    for (double fx : {0.18, 0.82}) {
        cairo_rectangle(cr, x0 + w * fx - s * 0.04, y0 - h * 0.02, s * 0.08, h * 1.02);
        kit::fillOutline(cr, hex(0xffe27a), hex(0xd09012), pal::ink, lw * 0.7);
    }
    // The horizontal band covers the seam between the lid and the body.
    cairo_rectangle(cr, x0, y0 + h * 0.3, w, h * 0.08);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xd09012), pal::ink, lw * 0.7);
    kit::roundedRect(cr, cx - s * 0.08, y0 + h * 0.26, s * 0.16, s * 0.16, s * 0.03);
    kit::fillOutline(cr, hex(0xfff2a0), hex(0xe0a020), pal::ink, lw * 0.7);
    // gems spilling
    iconDiamond(cr, cx - s * 0.18, y0 - h * 0.02, s * 0.2, hex(0x4fe3ff));
    iconDiamond(cr, cx + s * 0.2, y0 - h * 0.04, s * 0.18, hex(0xff5fc8));
    cairo_restore(cr);
}

// The skull is an arc of 234 degrees over the top, closed by a narrower jaw. The eye sockets and
// the nose are painted on it in ink rather than cut out, so the background does not show through
// them.
void iconSkull(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    double lw = std::max(1.5, s * 0.05);
    cairo_new_path(cr);
    // Runs from the left cheek over the crown to the right cheek. The end angle is written as 2.15
    // pi, above the start angle, so that the arc takes the long way round; the next line then
    // leads from the cheek to the jaw.
    cairo_arc(cr, cx, cy - s * 0.08, s * 0.36, kPi * 0.85, kPi * 2.15);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.38);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.38);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xffffff), hex(0xc4ccd8), pal::ink, lw);
    setColor(cr, pal::ink);
    cairo_arc(cr, cx - s * 0.14, cy - s * 0.06, s * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.14, cy - s * 0.06, s * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.06);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a toothed wheel with a hole in the middle. The rim is a polygon with four points per
// tooth, and the hole is a second outline in the same path, so whatever lies behind the icon stays
// visible through it.
void iconGear(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    int teeth = 8;
    double ro = s * 0.48, ri = s * 0.36;
    // Of every four points, the middle two lie on the outer radius and the others on the inner
    // one, which gives a tooth with sloping sides. With 8 teeth there are 32 points, 11.25 degrees
    // apart; for s = 100 the radius switches between 36 and 48.
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4);
        double r = (i % 4 == 1 || i % 4 == 2) ? ro : ri;
        // The path is empty on the first pass, and cairo then treats a line as a move, so no
        // separate starting point is needed.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Closing the rim leaves the current point on it. This clears that point, so the arc does not
    // begin with a line from the rim to the hole.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim. That and the even-odd rule below each make
    // the middle count as outside.
    cairo_arc_negative(cr, cx, cy, s * 0.15, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    kit::fillOutline(cr, kit::lighten(c, 0.4), kit::darken(c, 0.25), pal::ink, std::max(1.5, s * 0.05));
    cairo_restore(cr);
}

// Drawn upright around the origin and turned by 45 degrees to the left, so the head ends up at the
// upper left. The translation must come before the rotation, or the icon would swing around the
// origin of the caller's space.
void iconWrench(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    cairo_new_path(cr);
    kit::roundedRect(cr, -s * 0.07, -s * 0.2, s * 0.14, s * 0.62, s * 0.06);
    // Keeps the head separate from the handle; otherwise the arc would be joined to it by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -s * 0.3, s * 0.17, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xe8eef6), hex(0x8a9ab0), pal::ink, std::max(1.5, s * 0.05));
    // The mouth of the wrench is an ink bar over the head and not a real opening, so it stays dark
    // on any background.
    cairo_rectangle(cr, -s * 0.06, -s * 0.5, s * 0.12, s * 0.18);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a zigzag of six points, shaded from the single colour c, which also tints the glow. The
// two inner notches lie at 0.06 s below and 0.1 s above the centre, and the distance between them
// sets the thickness of the middle.
void iconBolt(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    kit::glow(cr, cx, cy, s * 0.7, kit::withAlpha(c, 0.4));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.1, cy - s * 0.48);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.48);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.1);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, kit::lighten(c, 0.5), kit::darken(c, 0.2), pal::ink, std::max(1.5, s * 0.06));
    cairo_restore(cr);
}

// Two rings and four ticks share one path, stroked wide in ink and then narrower in c. Since all
// the ink goes down first, the colour runs unbroken where the ticks cross the outer ring.
void iconCrosshair(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, s * 0.34, 0, 2 * kPi);
    // Without this the second ring would be linked to the first by a line, which a stroke would
    // make visible.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * kPi);
    for (int i = 0; i < 4; ++i) {
        // Steps of 90 degrees. Each tick runs from 0.2 s to 0.48 s, so it starts outside the inner
        // ring at 0.14 s and passes through the outer one at 0.34 s.
        double a = i * kPi / 2;
        cairo_move_to(cr, cx + s * 0.2 * std::cos(a), cy + s * 0.2 * std::sin(a));
        cairo_line_to(cr, cx + s * 0.48 * std::cos(a), cy + s * 0.48 * std::sin(a));
    }
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws the handle and frame as one bent line, then the basket over it, then the wheels. The order
// matters because the basket has to hide the part of the frame that runs behind it.
void iconCart(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    double lw = std::max(1.5, s * 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.46, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.14);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xe8eef6));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.44, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.06);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xf08a12), pal::ink, lw);
    // Offsets of the wheels from the centre, as fractions of s. They sit under the frame, which is
    // why they are not symmetrical about cx.
    for (double fx : {-0.14, 0.26}) {
        cairo_arc(cr, cx + s * fx, cy + s * 0.3, s * 0.08, 0, 2 * kPi);
        kit::fillOutline(cr, hex(0xe8eef6), hex(0x8a9ab0), pal::ink, lw);
    }
    cairo_restore(cr);
}

void iconPodium(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    double lw = std::max(1.5, s * 0.05);
    struct Step {
        // Centre offset and height of a step, both as fractions of s.
        double x, h;
        uint32_t top, bottom;
        const char* n;
    };
    // The winner's step comes last on purpose. Steps are 0.32 s wide but only 0.3 s apart, so
    // neighbours overlap by 0.02 s, and the middle one has to lie on top.
    const Step steps[] = {{-0.3, 0.3, 0xd8e4f0, 0x8a9ab0, "2"},
                          {0.3, 0.22, 0xf0b080, 0xa05a28, "3"},
                          {0.0, 0.44, 0xffe27a, 0xe0961a, "1"}};
    for (const Step& st : steps) {
        double x0 = cx + st.x * s - s * 0.16;
        // The steps share a floor at 0.42 s below the centre and differ in height above it. For s
        // = 100 the middle one starts 2 above the centre and the right one 20 below.
        double y0 = cy + s * 0.42 - st.h * s;
        cairo_rectangle(cr, x0, y0, s * 0.32, st.h * s);
        kit::fillOutline(cr, hex(st.top), hex(st.bottom), pal::ink, lw);
        kit::TextStyle t;
        t.size = s * 0.2;
        t.fill = pal::ink;
        // Placed at a fixed distance below the top of the step rather than at its middle, so the
        // number follows the height of the step.
        kit::caption(cr, st.n, x0 + s * 0.16, y0 + s * 0.12, t);
    }
    // The star hovers over the middle step: with s = 100 its radius is 17 and its lower edge stays
    // at least 3 above the centre, just clear of the step.
    iconStar(cr, cx, cy - s * 0.22, s * 0.34);
    cairo_restore(cr);
}

void iconMagnet(cairo_t* cr, double cx, double cy, double s) {
    // A horseshoe magnet: the arch at the top, the two poles pointing down.
    cairo_save(cr);
    double yc = cy - s * 0.04, ro = s * 0.36, ri = s * 0.15, bottom = cy + s * 0.4;
    cairo_new_path(cr);
    // One closed outline: over the outer arch, down to the right pole, up its inner side, back
    // over the inner arch, and the same on the left.
    cairo_arc(cr, cx, yc, ro, kPi, 2 * kPi);
    cairo_line_to(cr, cx + ro, bottom);
    cairo_line_to(cr, cx + ri, bottom);
    cairo_line_to(cr, cx + ri, yc);
    // Goes back from right to left over the top. A plain cairo_arc with these angles would run
    // through the lower half and close the opening between the poles.
    cairo_arc_negative(cr, cx, yc, ri, 2 * kPi, kPi);
    cairo_line_to(cr, cx - ri, bottom);
    cairo_line_to(cr, cx - ro, bottom);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xff7a6a), hex(0xc81e2a), pal::ink, std::max(1.5, s * 0.05));
    for (double side : {-1.0, 1.0}) {
        // The middle of a leg, halfway between the two radii. For s = 100 the legs reach from 15
        // to 36, so the centre is at 25.5 and the tip is 21 wide, exactly the width of the leg.
        double px = cx + side * (ro + ri) / 2;
        cairo_rectangle(cr, px - (ro - ri) / 2, bottom - s * 0.14, ro - ri, s * 0.14);
        kit::fillOutline(cr, hex(0xf4f7fb), hex(0xa8b4c4), pal::ink, std::max(1.0, s * 0.04));
    }
    cairo_restore(cr);
}

// Draws a missile that points up when angle is 0. The angle is in radians and positive values turn
// it clockwise, so pi / 2 points it to the right. It turns about (cx, cy), and the exhaust glow
// turns with it.
void iconMissile(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Painted first and centred just behind the tail, so the body covers the front part of the
    // glow.
    kit::glow(cr, 0, s * 0.42, s * 0.25, hex(0xffa030, 0.8));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -s * 0.48);
    cairo_curve_to(cr, s * 0.1, -s * 0.38, s * 0.1, -s * 0.3, s * 0.1, -s * 0.2);
    cairo_line_to(cr, s * 0.1, s * 0.22);
    cairo_line_to(cr, s * 0.22, s * 0.38);
    cairo_line_to(cr, -s * 0.22, s * 0.38);
    cairo_line_to(cr, -s * 0.1, s * 0.22);
    cairo_line_to(cr, -s * 0.1, -s * 0.2);
    cairo_curve_to(cr, -s * 0.1, -s * 0.3, -s * 0.1, -s * 0.38, 0, -s * 0.48);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xf4f7fb), hex(0x9aa8bc), pal::ink, std::max(1.2, s * 0.05));
    // The stripe is exactly as wide as the body, 0.2 s, and starts just above the point where the
    // curve of the nose meets the straight sides.
    cairo_rectangle(cr, -s * 0.1, -s * 0.22, s * 0.2, s * 0.08);
    setColor(cr, hex(0xe8413c));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::screens

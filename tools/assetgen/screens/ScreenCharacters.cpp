// The people and the enemy flagship of the screens: pilot faces, the commander and the
// invaders' flagship (see ScreenKit.h).
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {

using kit::hex;
using kit::setColor;
namespace pal = kit::palette;

// ---- people ----------------------------------------------------------------------------------------

namespace {

// One row of the face table. The four colours are 0xRRGGBB values passed to hex() when a face is
// drawn, and they are filled by position, so their order here must match the rows of kFaces.
struct FaceLook {
    uint32_t skin, hair, suit, backdrop;
    // Selects the case of the hair switch in pilotFace. Style 1 is also drawn once before the
    // shoulders, and any value without its own case falls to the default shape.
    int hairStyle; // 0 short, 1 long, 2 bun, 3 helmet, 4 mohawk/spiky, 5 bob
    // When true, the goggles take the place of both eyes and brows.
    bool goggles;
};

// Indexed by variant - 1, so variant 1 is the first row. The size must agree with the clamp in
// pilotFace: adding a row means raising the upper limit there as well.
const FaceLook kFaces[9] = {
    {0xf2c7a0, 0x3a2418, 0x2f7bff, 0x1d3a6b, 0, false}, {0xe8b48a, 0xc4502a, 0x8a4dff, 0x3a2060, 1, false},
    {0x8d5a3b, 0x141414, 0x3dbb5a, 0x16402a, 3, true},  {0xf6d2b4, 0xf2d060, 0xe8413c, 0x5a1a22, 5, false},
    {0xb07850, 0x2a1a10, 0xffa21f, 0x5a3a10, 4, false}, {0xf0c098, 0x6a3a1c, 0x1fc8c0, 0x0f4a48, 2, false},
    {0x6a4028, 0x0c0c0c, 0x2f7bff, 0x1d2a5a, 0, true},  {0xf4c8a8, 0x9a9aa8, 0x5a6a88, 0x262c40, 3, false},
    {0xd8a078, 0x1c1c2c, 0xff5fa8, 0x4a1838, 1, true},
};

} // namespace

// Paints a round portrait of radius r centred on (cx, cy). The face is built back to front in a
// fixed space where the disc has radius 50, and each part hides the edges of those under it, so
// the order of the blocks matters. Out-of-range variants are clamped: 0 gives the first face and
// 12 the ninth. r must be above zero, since it is used as a divisor and as a scale.
void pilotFace(cairo_t* cr, double cx, double cy, double r, int variant) {
    const FaceLook& f = kFaces[std::clamp(variant, 1, 9) - 1];
    Rgba skin = hex(f.skin), hair = hex(f.hair), suit = hex(f.suit);
    // Outline width in the caller's units, with a floor of 1.5 so that small portraits keep a
    // visible line. At r = 100 it is 4; at r = 20 the floor applies, because 0.8 would be too
    // thin.
    double lw = std::max(1.5, r * 0.04);
    cairo_save(cr);
    // cairo_save does not cover the current path, so anything the caller left in it is dropped
    // before the disc is added.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* bg =
        kit::radial(cx, cy - r * 0.3, r * 1.2, kit::lighten(hex(f.backdrop), 0.35), hex(f.backdrop));
    cairo_set_source(cr, bg);
    // The path is kept after the fill because the same disc becomes the clip below.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this one can be released as
    // soon as the fill is done.
    cairo_pattern_destroy(bg);
    // From here to the matching restore nothing can paint outside the disc. The shoulders depend
    // on this: they run down to y = 60, beyond the radius of 50.
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 50.0, r / 50.0);
    // Converts the outline width into face units so that the scale just set cancels out. For r =
    // 100, lw = 4 becomes 2 units, and 2 units at scale 2 are 4 again.
    double ulw = lw * 50.0 / r;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // long hair behind the head
    if (f.hairStyle == 1) {
        // Drawn before the suit, neck and head so that only the parts beside and below the face
        // remain visible. The hair on top comes later, from the default case of the switch.
        cairo_new_path(cr);
        cairo_move_to(cr, -22, -14);
        cairo_curve_to(cr, -30, 10, -28, 30, -20, 38);
        cairo_line_to(cr, 20, 38);
        cairo_curve_to(cr, 28, 30, 30, 10, 22, -14);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(hair, 0.15), kit::darken(hair, 0.2), pal::ink, ulw);
    }
    // shoulders / flight suit
    cairo_new_path(cr);
    // The lower corners at y = 60 lie outside the disc, so the clip cuts the suit and its bottom
    // edge is never seen.
    cairo_move_to(cr, -48, 60);
    cairo_curve_to(cr, -46, 36, -30, 28, -12, 26);
    cairo_line_to(cr, 12, 26);
    cairo_curve_to(cr, 30, 28, 46, 36, 48, 60);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(suit, 0.25), kit::darken(suit, 0.35), pal::ink, ulw);
    // collar
    cairo_new_path(cr);
    cairo_move_to(cr, -12, 26);
    cairo_line_to(cr, 0, 40);
    cairo_line_to(cr, 12, 26);
    setColor(cr, hex(0xfff6dc));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // neck
    cairo_rectangle(cr, -7, 14, 14, 14);
    kit::fillOutline(cr, kit::darken(skin, 0.08), kit::darken(skin, 0.2), pal::ink, ulw);
    // head
    cairo_new_path(cr);
    // The scale turns the circle into an ellipse about 18 units wide to each side and 22 high. It
    // is undone before painting because the path keeps its shape while a stroke made under the
    // scale would be thinner at the sides than at the top.
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    cairo_scale(cr, 0.82, 1.0);
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    cairo_restore(cr);
    kit::fillOutline(cr, kit::lighten(skin, 0.12), kit::darken(skin, 0.08), pal::ink, ulw);
    // ears
    for (double side : {-1.0, 1.0}) {
        // Centred on x = 18, right at the edge of the head ellipse, so about half of each ear
        // stands out from it.
        cairo_new_path(cr);
        cairo_arc(cr, side * 18, -2, 4, 0, 2 * kPi);
        kit::fillOutline(cr, skin, kit::darken(skin, 0.12), pal::ink, ulw * 0.8);
    }
    // hair on top
    cairo_new_path(cr);
    switch (f.hairStyle) {
    case 3: // flight helmet
        // With y pointing down, the arc from pi to 2 pi runs over the top, from (-23, -6) to (23,
        // -6). The lines that follow add a cheek piece on each side and leave the face between x =
        // -17 and 17 open.
        cairo_arc(cr, 0, -6, 23, kPi, 2 * kPi);
        cairo_line_to(cr, 23, 4);
        cairo_line_to(cr, 17, 4);
        cairo_line_to(cr, 17, -6);
        cairo_line_to(cr, -17, -6);
        cairo_line_to(cr, -17, 4);
        cairo_line_to(cr, -23, 4);
        cairo_close_path(cr);
        kit::fillOutline(cr, hex(0xe8eef6), hex(0x8a9ab0), pal::ink, ulw);
        // A stripe in the suit colour, running down from the crown of the helmet at y = -29.
        cairo_rectangle(cr, -3, -29, 6, 12);
        setColor(cr, suit);
        cairo_fill(cr);
        break;
    case 4: // spiky
        cairo_move_to(cr, -18, -8);
        // Each pass adds a valley and then a tip, giving seven spikes from x = -18 to 18. The
        // middle one is the tallest: i = 3 puts its tip at y = -32, while i = 0 and i = 6 reach
        // only -26. The valleys alternate between -22 and -24.
        for (int i = 0; i <= 6; ++i) {
            double x = -18 + i * 6;
            cairo_line_to(cr, x - 3, -22 - (i % 2) * 2);
            cairo_line_to(cr, x, -32 + std::abs(i - 3) * 2.0);
        }
        cairo_line_to(cr, 18, -8);
        cairo_curve_to(cr, 10, -16, -10, -16, -18, -8);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(hair, 0.2), hair, pal::ink, ulw);
        break;
    case 5: // bob
        cairo_move_to(cr, -20, 8);
        cairo_curve_to(cr, -26, -20, -12, -30, 0, -29);
        cairo_curve_to(cr, 12, -30, 26, -20, 20, 8);
        cairo_line_to(cr, 14, 8);
        cairo_curve_to(cr, 16, -6, 10, -14, 0, -16);
        cairo_curve_to(cr, -10, -14, -16, -6, -14, 8);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(hair, 0.2), kit::darken(hair, 0.1), pal::ink, ulw);
        break;
    default: // short, long (top part) and bun
        cairo_move_to(cr, -19, -2);
        cairo_curve_to(cr, -22, -24, -8, -30, 2, -28);
        cairo_curve_to(cr, 14, -28, 22, -20, 19, -2);
        cairo_curve_to(cr, 14, -14, 2, -18, -6, -14);
        cairo_curve_to(cr, -12, -12, -16, -8, -19, -2);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(hair, 0.2), kit::darken(hair, 0.1), pal::ink, ulw);
        // The bun sits on the crown and is painted after the hair so that its outline stays whole.
        if (f.hairStyle == 2) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -30, 7, 0, 2 * kPi);
            kit::fillOutline(cr, kit::lighten(hair, 0.2), hair, pal::ink, ulw);
        }
        break;
    }
    // face
    if (f.goggles) {
        cairo_new_path(cr);
        kit::roundedRect(cr, -16, -10, 32, 10, 4);
        kit::fillOutline(cr, hex(0x9fe8ff), hex(0x1d6fd8), pal::ink, ulw);
        cairo_rectangle(cr, -1.5, -10, 3, 10);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    } else {
        // One colour serves both eyes and both brows, since nothing in the loop changes the
        // source.
        setColor(cr, pal::ink);
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, side * 7, -4, 2.4, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_move_to(cr, side * 11, -10);
            cairo_line_to(cr, side * 4, -11);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -5, 8);
    // The control points lie below the end points, and y grows downward, so the mouth curves into
    // a smile.
    cairo_curve_to(cr, -2, 11, 2, 11, 5, 8);
    setColor(cr, hex(0x6a2a1a));
    cairo_set_line_width(cr, 1.8);
    // Stays in force until the restore, so the microphone arm gets round ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // headset mic
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 0);
    // The arm starts at the right ear and ends just beside the mouth.
    cairo_curve_to(cr, 18, 10, 12, 12, 6, 12);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Removes the clip and the face scale together, so the ring below is drawn in the caller's
    // units.
    cairo_restore(cr);
    // ring
    cairo_save(cr);
    cairo_new_path(cr);
    // The radius is reduced by half the line width so that the outer edge of the ring falls
    // exactly on r. It also covers the edge of the clipped picture.
    cairo_arc(cr, cx, cy, r - lw / 2, 0, 2 * kPi);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a half-length figure standing on the line y = bottom and centred on x. Parts are painted
// from back to front: rear hair, coat, neck, head, fringe, then the cap over the fringe. The cap
// peaks at about 133 of the 160 units, so with height = 320 the figure itself is some 267 high and
// the rest is free space above.
void commander(cairo_t* cr, double x, double bottom, double height) {
    // Drawn in a 100 x 160 unit box whose bottom centre is (x, bottom).
    const double k = height / 160.0;
    const Rgba skin = hex(0xf0c4a0), hair = hex(0xb0442a), coat = hex(0x1f4f7a), trim = hex(0xffc93c);
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    cairo_scale(cr, k, k);
    // Given in figure units, so unlike in pilotFace the outlines grow with the figure: at height =
    // 320 the scale is 2 and the line is 3.6 wide.
    const double lw = 1.8;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // hair behind (long, swept)
    cairo_new_path(cr);
    cairo_move_to(cr, -20, -128);
    cairo_curve_to(cr, -34, -100, -32, -70, -22, -62);
    cairo_line_to(cr, 24, -64);
    cairo_curve_to(cr, 34, -80, 32, -110, 20, -128);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(hair, 0.15), kit::darken(hair, 0.25), pal::ink, lw);
    // body: coat
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 0);
    cairo_curve_to(cr, -50, -40, -46, -66, -22, -76);
    cairo_line_to(cr, 22, -76);
    cairo_curve_to(cr, 46, -66, 50, -40, 50, 0);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(coat, 0.25), kit::darken(coat, 0.35), pal::ink, lw);
    // lapels and shirt
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -76);
    cairo_line_to(cr, 0, -50);
    cairo_line_to(cr, 12, -76);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xfff6dc), hex(0xd8d0c0), pal::ink, lw);
    // Multiplying x by side mirrors one set of points, so both lapels stay symmetrical when a
    // number is changed.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 12, -76);
        cairo_line_to(cr, side * 2, -48);
        cairo_line_to(cr, side * 4, -30);
        cairo_line_to(cr, side * 20, -66);
        cairo_close_path(cr);
        kit::fillOutline(cr, kit::lighten(coat, 0.45), coat, pal::ink, lw);
    }
    // epaulettes
    for (double side : {-1.0, 1.0}) {
        // The rectangle is given by its left edge, so it cannot be mirrored by a sign alone. The
        // right one covers 22 to 44, and the left one must start at -44 to cover -44 to -22.
        kit::roundedRect(cr, side > 0 ? 22 : -44, -76, 22, 7, 3);
        kit::fillOutline(cr, kit::lighten(trim, 0.3), kit::darken(trim, 0.2), pal::ink, lw);
    }
    // buttons and medal
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Three buttons at y = -40, -26 and -12, set right of centre.
        cairo_arc(cr, 8, -40 + i * 14, 2.2, 0, 2 * kPi);
        kit::fillOutline(cr, trim, kit::darken(trim, 0.3), pal::ink, 0.8);
    }
    cairo_new_path(cr);
    kit::star(cr, -22, -50, 5, 2.2);
    kit::fillOutline(cr, kit::lighten(trim, 0.4), trim, pal::ink, 0.8);
    // neck
    cairo_rectangle(cr, -7, -88, 14, 14);
    kit::fillOutline(cr, kit::darken(skin, 0.05), kit::darken(skin, 0.2), pal::ink, lw);
    // head
    cairo_new_path(cr);
    // As in pilotFace, the squeeze applies to the path only and is undone before the outline is
    // stroked.
    cairo_save(cr);
    cairo_translate(cr, 0, -106);
    cairo_scale(cr, 0.8, 1.0);
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    cairo_restore(cr);
    kit::fillOutline(cr, kit::lighten(skin, 0.12), kit::darken(skin, 0.06), pal::ink, lw);
    // fringe
    cairo_new_path(cr);
    cairo_move_to(cr, -19, -100);
    cairo_curve_to(cr, -24, -124, -8, -132, 4, -130);
    cairo_curve_to(cr, 16, -130, 24, -120, 19, -98);
    cairo_curve_to(cr, 14, -112, 6, -116, -4, -114);
    cairo_curve_to(cr, -10, -110, -14, -106, -19, -100);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(hair, 0.25), hair, pal::ink, lw);
    // eyes, brows, mouth
    setColor(cr, pal::ink);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, side * 7, -104);
        // Makes the eyes taller than wide, about 2.2 by 2.9 units.
        cairo_scale(cr, 1.0, 1.3);
        cairo_arc(cr, 0, 0, 2.2, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_move_to(cr, side * 11, -111);
        cairo_line_to(cr, side * 4, -112);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -5, -93);
    cairo_curve_to(cr, -2, -90, 2, -90, 5, -93);
    setColor(cr, hex(0xa83a3a));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // officer's cap
    cairo_new_path(cr);
    // Painted after the fringe to hide the upper part of it.
    cairo_move_to(cr, -22, -118);
    cairo_curve_to(cr, -26, -136, 26, -140, 24, -120);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(coat, 0.3), coat, pal::ink, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -118);
    cairo_curve_to(cr, -10, -114, 10, -114, 24, -120);
    cairo_line_to(cr, 24, -116);
    cairo_curve_to(cr, 10, -110, -10, -110, -22, -114);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0x2a2a36), hex(0x101018), pal::ink, lw);
    cairo_new_path(cr);
    kit::star(cr, 1, -127, 4, 1.8);
    kit::fillOutline(cr, kit::lighten(trim, 0.4), trim, pal::ink, 0.7);
    // headset
    cairo_new_path(cr);
    cairo_move_to(cr, 17, -104);
    cairo_curve_to(cr, 18, -92, 12, -88, 6, -89);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws the ship with w as its full span from blade tip to blade tip. The damage level dims the
// outer glow, the engines and the eye, and adds scars on top. Nothing is clamped here: levels 0 to
// 4 keep the computed opacities between 0 and 1, for example 0.1 for the engines and 0.12 for the
// eye at level 4.
void flagship(cairo_t* cr, double cx, double cy, double w, int damage) {
    // Unit space: 200 wide, nose pointing down, centred on (0, 0).
    const double k = w / 200.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double lw = 2.0;
    const Rgba hull = hex(0x6a3048), hullDark = hex(0x220c18), plate = hex(0x9a4050), metal = hex(0x8a8a9a);
    kit::glow(cr, 0, 0, 120, hex(0xff3050, 0.28 - 0.05 * damage));
    // engines at the rear (top)
    for (double side : {-1.0, 1.0}) {
        kit::glow(cr, side * 24, -64, 18, hex(0xff8a3a, 0.9 - 0.2 * damage));
        // Painted before the hull, which then covers the front part of each engine and leaves the
        // rear end sticking out.
        kit::roundedRect(cr, side * 24 - 9, -64, 18, 20, 4);
        kit::fillOutline(cr, kit::lighten(metal, 0.2), kit::darken(metal, 0.5), pal::ink, lw);
    }
    // swept blades
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The blades start at the flank of the hull and are drawn before it, so the hull outline
        // closes the joint. Their tips at x = 100 and -100 set the 200 unit width.
        cairo_move_to(cr, side * 38, -14);
        cairo_line_to(cr, side * 98, -36);
        cairo_line_to(cr, side * 100, -18);
        cairo_line_to(cr, side * 72, 6);
        cairo_line_to(cr, side * 94, 30);
        cairo_line_to(cr, side * 86, 40);
        cairo_line_to(cr, side * 44, 26);
        cairo_close_path(cr);
        kit::fillOutline(cr, plate, hullDark, pal::ink, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, side * 44, -8);
        cairo_line_to(cr, side * 92, -26);
        kit::setColor(cr, hex(0xff6070, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // main hull: an angular hammerhead, nose down
    cairo_new_path(cr);
    // The outline runs clockwise from the middle of the rear. The left half repeats the right with
    // x negated, so a change to one point needs the same change on the other side.
    cairo_move_to(cr, 0, -58);
    cairo_line_to(cr, 30, -54);
    cairo_line_to(cr, 44, -22);
    cairo_line_to(cr, 40, 22);
    cairo_line_to(cr, 56, 38);
    cairo_line_to(cr, 30, 50);
    cairo_line_to(cr, 12, 64);
    cairo_line_to(cr, -12, 64);
    cairo_line_to(cr, -30, 50);
    cairo_line_to(cr, -56, 38);
    cairo_line_to(cr, -40, 22);
    cairo_line_to(cr, -44, -22);
    cairo_line_to(cr, -30, -54);
    cairo_close_path(cr);
    kit::fillOutline(cr, kit::lighten(hull, 0.3), hullDark, pal::ink, lw);
    // armour seams
    kit::setColor(cr, hex(0x000000, 0.35));
    cairo_set_line_width(cr, 1.4);
    // All seams are gathered into one path and stroked once. Where the centre seam crosses the one
    // at y = -36, the translucent black is therefore applied only once and leaves no darker spot.
    for (double y : {-36.0, -12.0, 12.0}) {
        cairo_move_to(cr, -40, y);
        cairo_line_to(cr, 40, y);
    }
    cairo_move_to(cr, 0, -56);
    cairo_line_to(cr, 0, -30);
    cairo_stroke(cr);
    // bridge tower
    kit::roundedRect(cr, -12, -34, 24, 34, 6);
    kit::fillOutline(cr, kit::lighten(plate, 0.2), kit::darken(plate, 0.4), pal::ink, lw);
    for (int i = 0; i < 3; ++i)
        kit::glow(cr, 0, -28 + i * 10.0, 3.5, hex(0xffd060, 0.9));
    // turrets
    const double turrets[][2] = {{-26, -6}, {26, -6}, {-70, -6}, {70, -6}, {-62, 26}, {62, 26}};
    for (const auto& t : turrets) {
        cairo_new_path(cr);
        cairo_arc(cr, t[0], t[1], 7, 0, 2 * kPi);
        kit::fillOutline(cr, kit::lighten(metal, 0.3), kit::darken(metal, 0.4), pal::ink, lw);
        // The barrel points toward the nose and starts inside the turret, so no gap shows between
        // them.
        cairo_rectangle(cr, t[0] - 1.6, t[1] + 2, 3.2, 12);
        kit::setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    // the glowing eye under the nose (dims with damage)
    double coreA = 1.0 - 0.22 * damage;
    kit::glow(cr, 0, 40, 30, hex(0xff2a4a, 0.85 * coreA));
    cairo_new_path(cr);
    cairo_move_to(cr, -22, 38);
    cairo_curve_to(cr, -10, 30, 10, 30, 22, 38);
    cairo_curve_to(cr, 10, 48, -10, 48, -22, 38);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xffb0b8), hex(0xd0102a), pal::ink, lw);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 39);
    cairo_scale(cr, 1.0, 0.4);
    cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
    cairo_restore(cr);
    kit::setColor(cr, hex(0xfff2a0, coreA));
    cairo_fill(cr);
    // damage: torn-out plates, cracks, fires and smoke
    Rng rng(uint64_t(77 + damage));
    // Holes appear from level 2 on: none at level 1, two at level 2, three at level 3.
    for (int d = 0; d < (damage >= 2 ? damage : 0); ++d) {
        double x = rng.uniform(-80, 80), y = rng.uniform(-20, 30);
        cairo_new_path(cr);
        kit::polygon(cr, x, y, rng.uniform(7, 11), 5, rng.uniform(0, 6));
        kit::setColor(cr, hex(0x0a0408));
        cairo_fill(cr);
    }
    // Three cracks per level. Each starts over the hull and wanders through four short segments of
    // up to 9 units along each axis.
    for (int d = 0; d < damage * 3; ++d) {
        double x = rng.uniform(-40, 40), y = rng.uniform(-45, 45);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 4; ++s) {
            x += rng.uniform(-9, 9);
            y += rng.uniform(-9, 9);
            cairo_line_to(cr, x, y);
        }
        kit::setColor(cr, hex(0xffd060, 0.9));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int d = 0; d < damage * 2; ++d) {
        double x = rng.uniform(-80, 80), y = rng.uniform(-30, 40);
        // Layered from large to small: smoke first, shifted toward the rear, then the flame, then
        // its bright core. In another order the smoke would dull the fire.
        kit::glow(cr, x, y - 12, 22, hex(0x303040, 0.55));
        kit::glow(cr, x, y, 13, hex(0xff8a1f, 0.95));
        kit::glow(cr, x, y, 6, hex(0xfff2a0, 1.0));
    }
    cairo_restore(cr);
}

} // namespace assetgen::screens

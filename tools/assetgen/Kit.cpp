// The drawing kit (see Kit.h).
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::kit {
namespace {

// Builds shapes, fills and lettering on a cairo context, from single paths up to whole panels and
// buttons. The path helpers add a closed subpath to the current path, and the fill helpers then
// paint whatever path is current, so a path is built first and painted afterwards. Panels and
// buttons layer these pieces from back to front, because later paint covers earlier paint. Cairo's
// save and restore cover the source, line settings, font and clip but not the current path, so the
// order of calls that consume or keep a path matters throughout.
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFont = "Liberation Sans";

void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

// Sets only the three colours that differ between the predefined buttons; the ink outline, white
// text, pill radius and automatic font size stay at the defaults of ButtonStyle.
ButtonStyle buttonOf(uint32_t top, uint32_t bottom, uint32_t textOutline) {
    ButtonStyle s;
    s.top = hex(top);
    s.bottom = hex(bottom);
    s.textOutline = hex(textOutline);
    return s;
}

} // namespace

// ---- colours ---------------------------------------------------------------------------------

Rgba mix(Rgba a, Rgba b, double t) {
    // t is not clamped, so a value outside 0 to 1 extrapolates past the two colours.
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white target takes the alpha of c, so mixing changes the colour and leaves the transparency
// alone; darken does the same with black.
Rgba lighten(Rgba c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba darken(Rgba c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }
Rgba withAlpha(Rgba c, double a) { return Rgba{c.r, c.g, c.b, a}; }
void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---- paths ------------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 100 by 20
    // box asked for radius 18 gets 10. A negative radius becomes 0, which gives square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    // Only the corners are drawn explicitly. Cairo joins each arc to the end of the previous one
    // with a straight line, which forms the sides, so the arcs must stay in this clockwise order.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, half a tip apart. With 5 points
        // that is 10 corners at 36 degree steps, starting at -90 degrees, which is straight up
        // because y grows downwards.
        double a = -kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void gem(cairo_t* cr, double cx, double cy, double w, double h) {
    double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + w * 0.25, y0);
    cairo_line_to(cr, x0 + w * 0.75, y0);
    cairo_line_to(cr, x0 + w, y0 + h * 0.32);
    cairo_line_to(cr, cx, y0 + h);
    cairo_line_to(cr, x0, y0 + h * 0.32);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int corners, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        double a = rotation + i * 2 * kPi / corners;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// ---- fills ------------------------------------------------------------------------------------

cairo_pattern_t* vGradient(double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    return p;
}

void fillOutline(cairo_t* cr, Rgba top, Rgba bottom, Rgba outline, double outlineWidth) {
    double x0, y0, x1, y1;
    // The extents ignore the line width, so the gradient spans the bare shape. They must be read
    // before the fill consumes the path.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = vGradient(y0, y1, top, bottom);
    cairo_set_source(cr, p);
    if (outlineWidth > 0) {
        // The path has to survive the fill for the stroke to follow it. The stroke is centred on
        // the path, so half of outlineWidth lies outside the shape.
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern, so this drops only the one created here.
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The middle stop makes the glow fall off faster than a straight fade: at 40 % of the radius
    // the alpha is already down to 45 %, where a linear ramp would still have 60 %.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void pathGlow(cairo_t* cr, Rgba c, double width) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    constexpr int kSteps = 5;
    // Goes from the widest, faintest stroke to the narrowest, strongest one, so the layers build
    // up towards the path. For alpha 0.5 and width 8 the first stroke is 16 wide at alpha 0.04 and
    // the last is 3.2 wide at 0.24. Being centred on the path, the widest reaches exactly `width`
    // beyond it.
    for (int i = kSteps; i >= 1; --i) {
        double t = double(i) / kSteps;
        setColor(cr, withAlpha(c, c.a * (1 - t) * 0.5 + 0.04));
        cairo_set_line_width(cr, width * 2 * t);
        cairo_stroke_preserve(cr);
    }
    cairo_restore(cr);
}

void sheen(cairo_t* cr, double alpha) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The white fades to nothing at 55 % of the height, where the rectangle below also ends, so no
    // hard edge shows.
    cairo_pattern_t* p = vGradient(y0, y0 + (y1 - y0) * 0.55, Rgba{1, 1, 1, alpha}, Rgba{1, 1, 1, 0});
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y0, x1 - x0, (y1 - y0) * 0.55);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ---- composites -------------------------------------------------------------------------------

void panel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& s) {
    // The margin keeps the glow inside the box. With the default style it is 8 + 1.5 = 9.5, so a
    // 200 by 100 panel has a body of 181 by 81.
    double m = s.glowWidth + s.outlineWidth / 2;
    double px = x + m, py = y + m, pw = w - 2 * m, ph = h - 2 * m;
    cairo_save(cr);
    roundedRect(cr, px, py, pw, ph, s.radius);
    // Drawn before the body, so that the body covers the inner half of the glow strokes.
    if (s.glowWidth > 0) pathGlow(cr, s.glow, s.glowWidth);
    cairo_pattern_t* body = vGradient(py, py + ph, s.top, s.bottom);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    sheen(cr, 0.12);
    setColor(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth);
    cairo_stroke(cr);
    // Inner highlight line, inset from the outline.
    double inset = s.outlineWidth + 2;
    // The radius shrinks by the same inset, which keeps the corners concentric: with the defaults,
    // inset 5 turns radius 18 into 13.
    roundedRect(cr, px + inset, py + inset, pw - 2 * inset, ph - 2 * inset, std::max(0.0, s.radius - inset));
    setColor(cr, withAlpha(lighten(s.outline, 0.5), 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

ButtonStyle orangeButton() { return buttonOf(0xffd25a, 0xf08a12, 0x7a3300); }
ButtonStyle greenButton() { return buttonOf(0x8af07a, 0x1fa84a, 0x0b4a1e); }
ButtonStyle blueButton() { return buttonOf(0x7cc8ff, 0x2a62e0, 0x0d2466); }
ButtonStyle redButton() { return buttonOf(0xff8a7a, 0xd02a2a, 0x5a0c0c); }
ButtonStyle greyButton() { return buttonOf(0xc8d0dc, 0x6a7688, 0x262c36); }

void button(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
            const ButtonStyle& s) {
    // The line is 6 % of the height but at least 2, so small buttons keep a visible edge: height
    // 100 gives 6, height 20 gives 2 instead of 1.2.
    double lw = std::max(2.0, h * 0.06);
    double bx = x + lw, by = y + lw, bw = w - 2 * lw, bh = h - 2 * lw;
    double r = s.radius < 0 ? bh / 2 : s.radius;
    cairo_save(cr);
    // Base (darker lip at the bottom), then the face.
    roundedRect(cr, bx, by + bh * 0.06, bw, bh * 0.94, r);
    setColor(cr, darken(s.bottom, 0.35));
    cairo_fill(cr);
    // The face ends at 90 % of the height while the base reaches the full height, which leaves the
    // lip showing below. A pill radius is half the full height, so roundedRect reduces it for this
    // shorter shape.
    roundedRect(cr, bx, by, bw, bh * 0.9, r);
    cairo_pattern_t* face = vGradient(by, by + bh * 0.9, s.top, s.bottom);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    sheen(cr, 0.4);
    cairo_new_path(cr);
    // The outline follows the full height, so it encloses face and lip together.
    roundedRect(cr, bx, by, bw, bh, r);
    setColor(cr, s.outline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (!label.empty()) {
        TextStyle t;
        t.size = s.fontSize < 0 ? bh * 0.45 : s.fontSize;
        t.fill = s.text;
        t.outline = s.textOutline;
        t.outlineWidth = std::max(2.0, t.size * 0.14);
        // The caption is centred at 45 % of the height, the middle of the face and not of the
        // whole button. The width limit keeps it off the round ends: a 200 by 100 pill has bw 188
        // and r 44, leaving 135.2.
        caption(cr, label, x + w / 2, by + bh * 0.45, t, bw - 2 * r * 0.6);
    }
    cairo_restore(cr);
}

// ---- text -------------------------------------------------------------------------------------

double textWidth(cairo_t* cr, const std::string& s, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // The advance is returned, not the ink width, so leading and trailing spaces count.
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& style, Align align) {
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    if (align == Align::Centre) x -= e.x_advance / 2;
    if (align == Align::Right) x -= e.x_advance;
    if (style.shadow.a > 0) {
        cairo_move_to(cr, x + style.shadowOffset, y + style.shadowOffset);
        cairo_text_path(cr, s.c_str());
        setColor(cr, style.shadow);
        // The shadow is thickened by the same outline width, so it matches the silhouette of the
        // outlined letters.
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroking before filling lets the fill cover the inner half of the line, so letters keep
        // their weight and an outline of 4 shows about 2.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& s, double cx, double cy, TextStyle style, double maxWidth) {
    if (maxWidth > 0) {
        double w = textWidth(cr, s, style);
        // Scales by the ratio of the widths: text 150 wide at size 24 with a limit of 100 drops to
        // size 16. The outline width is not scaled. A limit of zero or less skips this.
        if (w > maxWidth) style.size *= maxWidth / w;
    }
    cairo_save(cr);
    selectFont(cr, style);
    // Measured again after shrinking, since the vertical position depends on the final size.
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // y_bearing is the ink's top relative to the baseline, negative above it. With y_bearing -15,
    // height 20 and cy 50 the baseline is 55, and the ink spans 40 to 60.
    double baseline = cy - (e.y_bearing + e.height / 2);
    text(cr, s, cx, baseline, style, Align::Centre);
}

} // namespace assetgen::kit

// The screens' drawing routines: randomness, arguments, scenery, text, digit strips and the
// fighters (see ScreenKit.h); icons and characters are in ScreenIcons.cpp and ScreenCharacters.cpp.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen::screens {

using kit::hex;
using kit::setColor;
namespace pal = kit::palette;

// ---- deterministic randomness ------------------------------------------------------------------

uint64_t Rng::next() {
    // This is the xorshift64* generator. A nonzero state never becomes zero, while a zero state
    // would map to itself and return 0 on each call. The constants and the order of the shifts fix
    // the sequence for a seed, so changing them redraws the scenery built from it.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform(double lo, double hi) {
    // Dropping 11 bits leaves 53, as many as a double's significand holds, so the fraction is an
    // exact multiple of 2^-53 in the range 0 up to but not including 1.
    return lo + (hi - lo) * double(next() >> 11) / double(1ull << 53);
}

int Rng::below(int n) {
    // A non-positive n returns 0 without drawing a number, so it does not advance the sequence.
    return n <= 0 ? 0 : int(next() % uint64_t(n));
}

// ---- arguments -----------------------------------------------------------------------------------

std::string joinArgs(const Args& args, size_t from) {
    // The words are joined with single spaces first and decoded afterwards. A from at or past the
    // end gives an empty string.
    std::string out;
    for (size_t i = from; i < args.size(); ++i) {
        if (i > from) out += ' ';
        out += args[i];
    }
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        // An underscore becomes a space and a backslash followed by n becomes a line break, so
        // day_one\ngo gives "day one", then "go" on a new line. Any other backslash is kept as it
        // stands, and an underscore cannot be escaped.
        if (out[i] == '_') {
            result += ' ';
        } else if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
            result += '\n';
            // Steps over the n, which would otherwise be copied as a letter.
            ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

int argInt(const Args& args, size_t i, int fallback) {
    // The fallback covers only an absent argument. One that is present but not numeric gives 0,
    // because atoi does.
    return i < args.size() ? std::atoi(args[i].c_str()) : fallback;
}

std::string argStr(const Args& args, size_t i, const std::string& fallback) {
    return i < args.size() ? args[i] : fallback;
}

kit::ButtonStyle buttonStyleNamed(const std::string& name) {
    if (name == "green") return kit::greenButton();
    if (name == "blue") return kit::blueButton();
    if (name == "red") return kit::redButton();
    if (name == "grey") return kit::greyButton();
    if (name == "purple") {
        kit::ButtonStyle s;
        s.top = hex(0xd6a8ff);
        s.bottom = hex(0x7a36e0);
        s.textOutline = hex(0x2e0d66);
        return s;
    }
    if (name == "teal") {
        kit::ButtonStyle s;
        s.top = hex(0x8ff7e6);
        s.bottom = hex(0x14a89a);
        s.textOutline = hex(0x064a44);
        return s;
    }
    // Unknown names end up here too, so callers always get a usable style.
    return kit::orangeButton();
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        // The piece after the last break is kept even when empty, so the result has at least one
        // entry: an empty string gives one empty line, and "a\n" gives "a" and an empty line.
        lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// ---- scenery -------------------------------------------------------------------------------------

void skyGradient(cairo_t* cr, double w, double h, const std::vector<Rgba>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    for (size_t i = 0; i < stops.size(); ++i) {
        // Spreads the stops evenly, so three of them land at 0, 0.5 and 1. The single-stop case
        // avoids dividing 0 by 0.
        double t = stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1);
        cairo_pattern_add_color_stop_rgba(p, t, stops[i].r, stops[i].g, stops[i].b, stops[i].a);
    }
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void starfield(cairo_t* cr, double w, double yMax, uint64_t seed, int count, double alpha) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The order of the draws is part of the picture: an extra or moved call to rng shifts the
        // stars that follow for the same seed.
        double x = rng.uniform(0, w), y = rng.uniform(0, yMax);
        double r = rng.uniform(0.5, 1.8);
        // Stars fade towards the lower limit: the last factor is 1 at y = 0 and 0.4 at yMax.
        double a = alpha * rng.uniform(0.35, 1.0) * (1.0 - 0.6 * y / yMax);
        setColor(cr, Rgba{1, 1, 0.95, a});
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        // Radii run from 0.5 to 1.8, so a bit under a quarter of the stars are large enough for a
        // halo.
        if (r > 1.5) kit::glow(cr, x, y, r * 4, Rgba{0.8, 0.9, 1, a * 0.35});
    }
}

void cloud(cairo_t* cr, double cx, double cy, double size, Rgba top, Rgba bottom) {
    // Each row is an x offset, a y offset and a radius, all as fractions of size.
    static const double kPuffs[][3] = {
        {-0.32, 0.05, 0.2}, {-0.12, -0.1, 0.27}, {0.12, -0.06, 0.24}, {0.32, 0.06, 0.18}, {0.0, 0.1, 0.22}};
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& p : kPuffs) {
        // Without a new sub-path, cairo_arc would draw a line from the end of the previous puff to
        // the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * size, cy + p[1] * size, p[2] * size, 0, 2 * kPi);
    }
    cairo_pattern_t* g = kit::vGradient(cy - 0.35 * size, cy + 0.3 * size, top, bottom);
    cairo_set_source(cr, g);
    // Filling the puffs as one path keeps translucent colours from doubling up where the circles
    // overlap.
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void sea(cairo_t* cr, double w, double y0, double y1, Rgba top, Rgba bottom, uint64_t seed) {
    cairo_pattern_t* g = kit::vGradient(y0, y1, top, bottom);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One row of glints per 9 units of depth; a strip shallower than that gets none.
    int rows = int((y1 - y0) / 9);
    for (int i = 0; i < rows; ++i) {
        double t = double(i) / std::max(1, rows);
        // Squaring t crowds the rows near the horizon, as perspective would. With a depth of 90
        // there are 10 rows: the first lies 4 below y0 and the sixth, at t = 0.5, lies 25.5 below
        // it.
        double y = y0 + 4 + (y1 - y0 - 4) * t * t;
        // As t stays below 1, a row has 3 to 8 glints, and they grow longer, thicker and fainter
        // towards the viewer.
        int n = 3 + int(t * 6);
        for (int k = 0; k < n; ++k) {
            double x = rng.uniform(0, w);
            double len = rng.uniform(6, 18) * (0.5 + t);
            setColor(cr, Rgba{1, 1, 1, 0.10 + 0.18 * (1 - t)});
            cairo_set_line_width(cr, 1 + t * 1.5);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len, y);
            cairo_stroke(cr);
        }
    }
}

void skyline(cairo_t* cr, double x0, double x1, double baseY, double height, uint64_t seed, Rgba body,
             Rgba windows) {
    Rng rng(seed);
    double x = x0;
    cairo_save(cr);
    // The last building may run past x1. Each step is at least 12 - 3 = 9 units, so the loop ends.
    while (x < x1) {
        double bw = rng.uniform(12, 30);
        double bh = rng.uniform(0.3, 1.0) * height;
        int kind = rng.below(4);
        cairo_new_path(cr);
        if (kind == 0) { // domed hall
            cairo_rectangle(cr, x, baseY - bh * 0.7, bw, bh * 0.7);
            // With y pointing down, the angles from pi to 2 pi trace the upper half circle. It
            // starts at the rectangle's top left corner, where closing the rectangle left the
            // current point.
            cairo_arc(cr, x + bw / 2, baseY - bh * 0.7, bw / 2, kPi, 2 * kPi);
        } else if (kind == 1) { // spire
            cairo_rectangle(cr, x, baseY - bh * 0.8, bw, bh * 0.8);
            cairo_move_to(cr, x + bw * 0.3, baseY - bh * 0.8);
            // The tip reaches 1.15 times bh, so a spire can rise above the given height.
            cairo_line_to(cr, x + bw / 2, baseY - bh * 1.15);
            cairo_line_to(cr, x + bw * 0.7, baseY - bh * 0.8);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x, baseY - bh, bw, bh);
        }
        setColor(cr, body);
        cairo_fill(cr);
        // lit windows
        for (double wy = baseY - bh * 0.6; wy < baseY - 4; wy += 6) {
            for (double wx = x + 3; wx < x + bw - 3; wx += 5) {
                // A number is drawn for every window slot, lit or not, so a change to the grid
                // also alters the buildings after it.
                if (rng.below(3) == 0) {
                    setColor(cr, windows);
                    cairo_rectangle(cr, wx, wy, 2, 2.5);
                    cairo_fill(cr);
                }
            }
        }
        // A negative step overlaps neighbours and a positive one leaves a narrow gap.
        x += bw + rng.uniform(-3, 2);
    }
    cairo_restore(cr);
}

void headland(cairo_t* cr, double w, double baseY, double height, int dir, Rgba top, Rgba bottom) {
    // A positive dir grows the land from the left edge, otherwise from the right. It also
    // multiplies the x offsets below, so it should be 1 or -1 for the land to reach 42% of the
    // width.
    double ex = dir > 0 ? 0 : w;
    double span = w * 0.42;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, ex, baseY + 2);
    cairo_line_to(cr, ex, baseY - height);
    cairo_curve_to(cr, ex + dir * span * 0.3, baseY - height * 1.05, ex + dir * span * 0.55,
                   baseY - height * 0.7, ex + dir * span * 0.7, baseY - height * 0.55);
    cairo_curve_to(cr, ex + dir * span * 0.85, baseY - height * 0.45, ex + dir * span * 0.92,
                   baseY - height * 0.1, ex + dir * span, baseY + 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = kit::vGradient(baseY - height, baseY, top, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int count, Rgba c, double rotation) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // The rim keeps the same colour with zero alpha, so the rays fade out without darkening.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    for (int i = 0; i < count; ++i) {
        double a = rotation + i * 2 * kPi / count;
        // A ray fills half of its share of the circle: 12 rays are 30 degrees apart, each 15 wide
        // with a gap of 15.
        double half = kPi / count * 0.5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
        cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
    cairo_save(cr);
    // Half the diagonal puts full strength exactly in the corners. At 800 by 600 the radius is
    // 500, the middle stays clear out to 275, and the left and right edges reach about 0.56 of the
    // strength at mid-height.
    double r = std::hypot(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.55, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.05, strength);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// ---- text ----------------------------------------------------------------------------------------

void heading(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth, Rgba top,
             Rgba bottom) {
    kit::TextStyle st;
    st.size = size;
    if (maxWidth > 0) {
        double tw = kit::textWidth(cr, s, st);
        // Text is only ever shrunk: a width of 400 against a limit of 300 takes size 40 down to
        // 30. A maxWidth of 0 or less turns the limit off.
        if (tw > maxWidth) st.size *= maxWidth / tw;
    }
    cairo_save(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double x = cx - e.x_advance / 2;
    // Centres the inked box, not the baseline. With a y_bearing of -20 and a height of 20 the
    // baseline falls 10 below cy.
    double y = cy - (e.y_bearing + e.height / 2);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    // Glow, outline and face share one path and are painted from back to front, so pathGlow has to
    // leave the path in place.
    kit::pathGlow(cr, hex(0xffb347, 0.55), st.size * 0.22);
    setColor(cr, pal::ink);
    // The face later covers the inner half of this stroke, so at size 50 the line is 8 wide and
    // about 4 shows.
    cairo_set_line_width(cr, std::max(2.0, st.size * 0.16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = kit::vGradient(y + e.y_bearing, y + e.y_bearing + e.height, top, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& s, double x, double baseline, double size, Rgba fill,
           kit::Align align, bool bold) {
    kit::TextStyle st;
    st.size = size;
    st.bold = bold;
    st.fill = fill;
    st.outline = hex(0x0a0f20, 0.85);
    // Below size 12.5 the outline stops shrinking, at 1.5.
    st.outlineWidth = std::max(1.5, size * 0.12);
    kit::text(cr, s, x, baseline, st, align);
}

// ---- digits ----------------------------------------------------------------------------------------

void digitStrip(cairo_t* cr, double w, double h, const DigitStyle& style) {
    // Digit d fills the cell starting at d * cell, so a reader can cut the strip into ten equal
    // parts.
    double cell = w / 10;
    cairo_save(cr);
    cairo_select_font_face(cr, "Liberation Sans",
                           style.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    // Size the glyphs so that the tallest fits the cell height and the widest the cell width.
    double size = h * style.sizeFactor * 1.3;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e8;
    cairo_text_extents(cr, "8", &e8);
    // The 8 is measured at a trial size and stands in for all the digits. Room is kept for the
    // outline on both sides plus one unit.
    double fit =
        std::min((h - style.outlineWidth * 2 - 1) / e8.height,
                 ((style.glyphWidth > 0 ? style.glyphWidth : cell) - style.outlineWidth * 2 - 1) / e8.width);
    // The second term caps growth, at 1 when sizeFactor is 0.86. With an 8 measuring 25 wide, a
    // cell of 25 and an outline of 2, the fit is 20 / 25 = 0.8 and the size drops by a fifth.
    size *= std::min(fit, 1.0 * style.sizeFactor / 0.86);
    cairo_set_font_size(cr, size);
    for (int d = 0; d < 10; ++d) {
        char s[2] = {char('0' + d), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        // Centring each digit by its own ink, not its advance, puts a narrow 1 in the middle of
        // its cell too.
        double x = d * cell + cell / 2 - (e.x_bearing + e.width / 2);
        double y = h / 2 - (e.y_bearing + e.height / 2);
        cairo_save(cr);
        cairo_rectangle(cr, d * cell, 0, cell, h);
        // Keeps outlines and slanted glyphs out of the neighbouring cells. A clip can only shrink,
        // so each digit needs its own save and restore.
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s);
        if (style.outlineWidth > 0) {
            setColor(cr, style.outline);
            // Doubled because the fill hides the inner half, leaving outlineWidth visible outside
            // the glyph.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_pattern_t* g =
            kit::vGradient(y + e.y_bearing, y + e.y_bearing + e.height, style.top, style.bottom);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// ---- fighters ------------------------------------------------------------------------------------

// The fighters are the battle's own aircraft (the "fighter" painter), so the hangar, the title
// and the menus show exactly what the player flies.
Rgba fighterColour(int type) {
    static const uint32_t kBody[6] = {0xff5a4a, 0x6ee06a, 0x4f8dff, 0xffa23a, 0xb06bff, 0x34e0c0};
    // Types count from 1, and out-of-range values take the nearest entry: 0 gives the first colour
    // and 9 the sixth.
    return hex(kBody[std::clamp(type, 1, 6) - 1]);
}

void fighter(cairo_t* cr, double cx, double cy, double size, int type, bool locked) {
    PaintFn paint = findPainter("fighter");
    // With no such painter registered, nothing is drawn.
    if (!paint) return;
    const Args args{std::to_string(std::clamp(type, 1, 6)), "0", "0", "0"};
    // The painter takes whole pixels, so the size is rounded and kept to at least 1. The centring
    // below uses the rounded value.
    const int px = std::max(1, int(std::lround(size)));
    cairo_save(cr);
    cairo_translate(cr, cx - px / 2.0, cy - px / 2.0);
    if (!locked) {
        paint(cr, px, px, args);
    } else {
        // A dark silhouette with a faint rim: the aircraft as a mask.
        cairo_push_group(cr);
        paint(cr, px, px, args);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, -1.5);
        kit::setColor(cr, hex(0x7080a8, 0.6));
        // A mask uses only the group's alpha, so the aircraft's own colours vanish. The pale copy
        // sits 1.5 higher, and the dark one painted over it leaves just a rim along the upper
        // edges.
        cairo_mask(cr, shape);
        cairo_restore(cr);
        kit::setColor(cr, hex(0x1a2036));
        cairo_mask(cr, shape);
        // cairo_pop_group hands over ownership of the pattern, so it is released here.
        cairo_pattern_destroy(shape);
    }
    cairo_restore(cr);
}

} // namespace assetgen::screens

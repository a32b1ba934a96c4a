// The screens' drawing routines (see ScreenKit.h).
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
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * double(next() >> 11) / double(1ull << 53);
}

int Rng::below(int n) {
    return n <= 0 ? 0 : int(next() % uint64_t(n));
}

// ---- arguments -----------------------------------------------------------------------------------

std::string joinArgs(const Args& args, size_t from) {
    std::string out;
    for (size_t i = from; i < args.size(); ++i) {
        if (i > from) out += ' ';
        out += args[i];
    }
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '_') {
            result += ' ';
        } else if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

int argInt(const Args& args, size_t i, int fallback) {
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
    return kit::orangeButton();
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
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
        double x = rng.uniform(0, w), y = rng.uniform(0, yMax);
        double r = rng.uniform(0.5, 1.8);
        double a = alpha * rng.uniform(0.35, 1.0) * (1.0 - 0.6 * y / yMax);
        setColor(cr, Rgba{1, 1, 0.95, a});
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.5) kit::glow(cr, x, y, r * 4, Rgba{0.8, 0.9, 1, a * 0.35});
    }
}

void cloud(cairo_t* cr, double cx, double cy, double size, Rgba top, Rgba bottom) {
    static const double kPuffs[][3] = {
        {-0.32, 0.05, 0.2}, {-0.12, -0.1, 0.27}, {0.12, -0.06, 0.24}, {0.32, 0.06, 0.18}, {0.0, 0.1, 0.22}};
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& p : kPuffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * size, cy + p[1] * size, p[2] * size, 0, 2 * kPi);
    }
    cairo_pattern_t* g = kit::vGradient(cy - 0.35 * size, cy + 0.3 * size, top, bottom);
    cairo_set_source(cr, g);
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
    int rows = int((y1 - y0) / 9);
    for (int i = 0; i < rows; ++i) {
        double t = double(i) / std::max(1, rows);
        double y = y0 + 4 + (y1 - y0 - 4) * t * t;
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
    while (x < x1) {
        double bw = rng.uniform(12, 30);
        double bh = rng.uniform(0.3, 1.0) * height;
        int kind = rng.below(4);
        cairo_new_path(cr);
        if (kind == 0) { // domed hall
            cairo_rectangle(cr, x, baseY - bh * 0.7, bw, bh * 0.7);
            cairo_arc(cr, x + bw / 2, baseY - bh * 0.7, bw / 2, kPi, 2 * kPi);
        } else if (kind == 1) { // spire
            cairo_rectangle(cr, x, baseY - bh * 0.8, bw, bh * 0.8);
            cairo_move_to(cr, x + bw * 0.3, baseY - bh * 0.8);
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
                if (rng.below(3) == 0) {
                    setColor(cr, windows);
                    cairo_rectangle(cr, wx, wy, 2, 2.5);
                    cairo_fill(cr);
                }
            }
        }
        x += bw + rng.uniform(-3, 2);
    }
    cairo_restore(cr);
}

void headland(cairo_t* cr, double w, double baseY, double height, int dir, Rgba top, Rgba bottom) {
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
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    for (int i = 0; i < count; ++i) {
        double a = rotation + i * 2 * kPi / count;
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
        if (tw > maxWidth) st.size *= maxWidth / tw;
    }
    cairo_save(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double x = cx - e.x_advance / 2;
    double y = cy - (e.y_bearing + e.height / 2);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    kit::pathGlow(cr, hex(0xffb347, 0.55), st.size * 0.22);
    setColor(cr, pal::ink);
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
    st.outlineWidth = std::max(1.5, size * 0.12);
    kit::text(cr, s, x, baseline, st, align);
}

// ---- icons ---------------------------------------------------------------------------------------

void badge(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::fillOutline(cr, kit::lighten(c, 0.35), kit::darken(c, 0.3), pal::ink, std::max(1.5, r * 0.1));
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
    setColor(cr, Rgba{1, 1, 1, 0.18});
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
}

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
    cairo_move_to(cr, x0, y0 + h * 0.32);
    cairo_line_to(cr, x0 + w, y0 + h * 0.32);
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

void iconDiamondPile(cairo_t* cr, double cx, double cy, double s, int gems) {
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
    jet(cx - s * 0.27, cy + s * 0.12, 0.48);
    jet(cx + s * 0.27, cy + s * 0.12, 0.48);
    jet(cx, cy - s * 0.12, 0.6);
    cairo_restore(cr);
}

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

void iconPadlock(cairo_t* cr, double cx, double cy, double s, bool open) {
    cairo_save(cr);
    double bw = s * 0.72, bh = s * 0.5;
    double by = cy - bh * 0.1;
    // shackle
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    double sr = bw * 0.3;
    double sx = cx + (open ? bw * 0.3 : 0);
    cairo_new_path(cr);
    cairo_move_to(cr, sx - sr, by);
    cairo_line_to(cr, sx - sr, by - bh * 0.35);
    cairo_arc(cr, sx, by - bh * 0.35, sr, kPi, 2 * kPi);
    cairo_line_to(cr, sx + sr, open ? by - bh * 0.3 : by);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.16);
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

void iconTrophy(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy - s * 0.1, s * 0.7, hex(0xffd34a, 0.4));
    double lw = std::max(1.5, s * 0.05);
    // handles
    cairo_new_path(cr);
    cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.14, kPi * 0.5, kPi * 1.5);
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

void iconChest(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    kit::glow(cr, cx, cy - s * 0.1, s * 0.8, hex(0xffd34a, 0.5));
    double w = s * 0.9, h = s * 0.62;
    double x0 = cx - w / 2, y0 = cy - h * 0.35;
    double lw = std::max(1.5, s * 0.04);
    // body
    kit::roundedRect(cr, x0, y0 + h * 0.3, w, h * 0.7, s * 0.05);
    kit::fillOutline(cr, hex(0xc9743a), hex(0x7a3a14), pal::ink, lw);
    // lid
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0 + h * 0.34);
    cairo_curve_to(cr, x0, y0 - h * 0.2, x0 + w, y0 - h * 0.2, x0 + w, y0 + h * 0.34);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xe0915a), hex(0x9a4a1c), pal::ink, lw);
    // gold bands
    for (double fx : {0.18, 0.82}) {
        cairo_rectangle(cr, x0 + w * fx - s * 0.04, y0 - h * 0.02, s * 0.08, h * 1.02);
        kit::fillOutline(cr, hex(0xffe27a), hex(0xd09012), pal::ink, lw * 0.7);
    }
    cairo_rectangle(cr, x0, y0 + h * 0.3, w, h * 0.08);
    kit::fillOutline(cr, hex(0xffe27a), hex(0xd09012), pal::ink, lw * 0.7);
    kit::roundedRect(cr, cx - s * 0.08, y0 + h * 0.26, s * 0.16, s * 0.16, s * 0.03);
    kit::fillOutline(cr, hex(0xfff2a0), hex(0xe0a020), pal::ink, lw * 0.7);
    // gems spilling
    iconDiamond(cr, cx - s * 0.18, y0 - h * 0.02, s * 0.2, hex(0x4fe3ff));
    iconDiamond(cr, cx + s * 0.2, y0 - h * 0.04, s * 0.18, hex(0xff5fc8));
    cairo_restore(cr);
}

void iconSkull(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    double lw = std::max(1.5, s * 0.05);
    cairo_new_path(cr);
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

void iconGear(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    int teeth = 8;
    double ro = s * 0.48, ri = s * 0.36;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4);
        double r = (i % 4 == 1 || i % 4 == 2) ? ro : ri;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.15, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    kit::fillOutline(cr, kit::lighten(c, 0.4), kit::darken(c, 0.25), pal::ink, std::max(1.5, s * 0.05));
    cairo_restore(cr);
}

void iconWrench(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    cairo_new_path(cr);
    kit::roundedRect(cr, -s * 0.07, -s * 0.2, s * 0.14, s * 0.62, s * 0.06);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -s * 0.3, s * 0.17, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xe8eef6), hex(0x8a9ab0), pal::ink, std::max(1.5, s * 0.05));
    cairo_rectangle(cr, -s * 0.06, -s * 0.5, s * 0.12, s * 0.18);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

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

void iconCrosshair(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, s * 0.34, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * kPi);
    for (int i = 0; i < 4; ++i) {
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
        double x, h;
        uint32_t top, bottom;
        const char* n;
    };
    const Step steps[] = {{-0.3, 0.3, 0xd8e4f0, 0x8a9ab0, "2"},
                          {0.3, 0.22, 0xf0b080, 0xa05a28, "3"},
                          {0.0, 0.44, 0xffe27a, 0xe0961a, "1"}};
    for (const Step& st : steps) {
        double x0 = cx + st.x * s - s * 0.16;
        double y0 = cy + s * 0.42 - st.h * s;
        cairo_rectangle(cr, x0, y0, s * 0.32, st.h * s);
        kit::fillOutline(cr, hex(st.top), hex(st.bottom), pal::ink, lw);
        kit::TextStyle t;
        t.size = s * 0.2;
        t.fill = pal::ink;
        kit::caption(cr, st.n, x0 + s * 0.16, y0 + s * 0.12, t);
    }
    iconStar(cr, cx, cy - s * 0.22, s * 0.34);
    cairo_restore(cr);
}

void iconMagnet(cairo_t* cr, double cx, double cy, double s) {
    // A horseshoe magnet: the arch at the top, the two poles pointing down.
    cairo_save(cr);
    double yc = cy - s * 0.04, ro = s * 0.36, ri = s * 0.15, bottom = cy + s * 0.4;
    cairo_new_path(cr);
    cairo_arc(cr, cx, yc, ro, kPi, 2 * kPi);
    cairo_line_to(cr, cx + ro, bottom);
    cairo_line_to(cr, cx + ri, bottom);
    cairo_line_to(cr, cx + ri, yc);
    cairo_arc_negative(cr, cx, yc, ri, 2 * kPi, kPi);
    cairo_line_to(cr, cx - ri, bottom);
    cairo_line_to(cr, cx - ro, bottom);
    cairo_close_path(cr);
    kit::fillOutline(cr, hex(0xff7a6a), hex(0xc81e2a), pal::ink, std::max(1.5, s * 0.05));
    for (double side : {-1.0, 1.0}) {
        double px = cx + side * (ro + ri) / 2;
        cairo_rectangle(cr, px - (ro - ri) / 2, bottom - s * 0.14, ro - ri, s * 0.14);
        kit::fillOutline(cr, hex(0xf4f7fb), hex(0xa8b4c4), pal::ink, std::max(1.0, s * 0.04));
    }
    cairo_restore(cr);
}

void iconMissile(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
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
    cairo_rectangle(cr, -s * 0.1, -s * 0.22, s * 0.2, s * 0.08);
    setColor(cr, hex(0xe8413c));
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- digits ----------------------------------------------------------------------------------------

void digitStrip(cairo_t* cr, double w, double h, const DigitStyle& style) {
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
    double fit =
        std::min((h - style.outlineWidth * 2 - 1) / e8.height,
                 ((style.glyphWidth > 0 ? style.glyphWidth : cell) - style.outlineWidth * 2 - 1) / e8.width);
    size *= std::min(fit, 1.0 * style.sizeFactor / 0.86);
    cairo_set_font_size(cr, size);
    for (int d = 0; d < 10; ++d) {
        char s[2] = {char('0' + d), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        double x = d * cell + cell / 2 - (e.x_bearing + e.width / 2);
        double y = h / 2 - (e.y_bearing + e.height / 2);
        cairo_save(cr);
        cairo_rectangle(cr, d * cell, 0, cell, h);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s);
        if (style.outlineWidth > 0) {
            setColor(cr, style.outline);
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
    return hex(kBody[std::clamp(type, 1, 6) - 1]);
}

void fighter(cairo_t* cr, double cx, double cy, double size, int type, bool locked) {
    PaintFn paint = findPainter("fighter");
    if (!paint) return;
    const Args args{std::to_string(std::clamp(type, 1, 6)), "0", "0", "0"};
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
        cairo_mask(cr, shape);
        cairo_restore(cr);
        kit::setColor(cr, hex(0x1a2036));
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
    cairo_restore(cr);
}

// ---- people ----------------------------------------------------------------------------------------

namespace {

struct FaceLook {
    uint32_t skin, hair, suit, backdrop;
    int hairStyle; // 0 short, 1 long, 2 bun, 3 helmet, 4 mohawk/spiky, 5 bob
    bool goggles;
};

const FaceLook kFaces[9] = {
    {0xf2c7a0, 0x3a2418, 0x2f7bff, 0x1d3a6b, 0, false}, {0xe8b48a, 0xc4502a, 0x8a4dff, 0x3a2060, 1, false},
    {0x8d5a3b, 0x141414, 0x3dbb5a, 0x16402a, 3, true},  {0xf6d2b4, 0xf2d060, 0xe8413c, 0x5a1a22, 5, false},
    {0xb07850, 0x2a1a10, 0xffa21f, 0x5a3a10, 4, false}, {0xf0c098, 0x6a3a1c, 0x1fc8c0, 0x0f4a48, 2, false},
    {0x6a4028, 0x0c0c0c, 0x2f7bff, 0x1d2a5a, 0, true},  {0xf4c8a8, 0x9a9aa8, 0x5a6a88, 0x262c40, 3, false},
    {0xd8a078, 0x1c1c2c, 0xff5fa8, 0x4a1838, 1, true},
};

} // namespace

void pilotFace(cairo_t* cr, double cx, double cy, double r, int variant) {
    const FaceLook& f = kFaces[std::clamp(variant, 1, 9) - 1];
    Rgba skin = hex(f.skin), hair = hex(f.hair), suit = hex(f.suit);
    double lw = std::max(1.5, r * 0.04);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* bg =
        kit::radial(cx, cy - r * 0.3, r * 1.2, kit::lighten(hex(f.backdrop), 0.35), hex(f.backdrop));
    cairo_set_source(cr, bg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 50.0, r / 50.0);
    double ulw = lw * 50.0 / r;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // long hair behind the head
    if (f.hairStyle == 1) {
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
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    cairo_scale(cr, 0.82, 1.0);
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    cairo_restore(cr);
    kit::fillOutline(cr, kit::lighten(skin, 0.12), kit::darken(skin, 0.08), pal::ink, ulw);
    // ears
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, side * 18, -2, 4, 0, 2 * kPi);
        kit::fillOutline(cr, skin, kit::darken(skin, 0.12), pal::ink, ulw * 0.8);
    }
    // hair on top
    cairo_new_path(cr);
    switch (f.hairStyle) {
    case 3: // flight helmet
        cairo_arc(cr, 0, -6, 23, kPi, 2 * kPi);
        cairo_line_to(cr, 23, 4);
        cairo_line_to(cr, 17, 4);
        cairo_line_to(cr, 17, -6);
        cairo_line_to(cr, -17, -6);
        cairo_line_to(cr, -17, 4);
        cairo_line_to(cr, -23, 4);
        cairo_close_path(cr);
        kit::fillOutline(cr, hex(0xe8eef6), hex(0x8a9ab0), pal::ink, ulw);
        cairo_rectangle(cr, -3, -29, 6, 12);
        setColor(cr, suit);
        cairo_fill(cr);
        break;
    case 4: // spiky
        cairo_move_to(cr, -18, -8);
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
    cairo_curve_to(cr, -2, 11, 2, 11, 5, 8);
    setColor(cr, hex(0x6a2a1a));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // headset mic
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 0);
    cairo_curve_to(cr, 18, 10, 12, 12, 6, 12);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    // ring
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - lw / 2, 0, 2 * kPi);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void commander(cairo_t* cr, double x, double bottom, double height) {
    // Drawn in a 100 x 160 unit box whose bottom centre is (x, bottom).
    const double k = height / 160.0;
    const Rgba skin = hex(0xf0c4a0), hair = hex(0xb0442a), coat = hex(0x1f4f7a), trim = hex(0xffc93c);
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    cairo_scale(cr, k, k);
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
        kit::roundedRect(cr, side > 0 ? 22 : -44, -76, 22, 7, 3);
        kit::fillOutline(cr, kit::lighten(trim, 0.3), kit::darken(trim, 0.2), pal::ink, lw);
    }
    // buttons and medal
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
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
        kit::roundedRect(cr, side * 24 - 9, -64, 18, 20, 4);
        kit::fillOutline(cr, kit::lighten(metal, 0.2), kit::darken(metal, 0.5), pal::ink, lw);
    }
    // swept blades
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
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
    for (int d = 0; d < (damage >= 2 ? damage : 0); ++d) {
        double x = rng.uniform(-80, 80), y = rng.uniform(-20, 30);
        cairo_new_path(cr);
        kit::polygon(cr, x, y, rng.uniform(7, 11), 5, rng.uniform(0, 6));
        kit::setColor(cr, hex(0x0a0408));
        cairo_fill(cr);
    }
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
        kit::glow(cr, x, y - 12, 22, hex(0x303040, 0.55));
        kit::glow(cr, x, y, 13, hex(0xff8a1f, 0.95));
        kit::glow(cr, x, y, 6, hex(0xfff2a0, 1.0));
    }
    cairo_restore(cr);
}

} // namespace assetgen::screens

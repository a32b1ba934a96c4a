// Helpers shared by the battle painters (see Art.h).
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen::art {

// The whole word has to be a number: "12" gives 12, while "12px" gives the fallback, as does a
// missing word.
int argInt(const Args& args, size_t i, int fallback) {
    if (i >= args.size()) return fallback;
    char* end = nullptr;
    long v = std::strtol(args[i].c_str(), &end, 10);
    return (end && *end == '\0') ? int(v) : fallback;
}

double argDouble(const Args& args, size_t i, double fallback) {
    if (i >= args.size()) return fallback;
    char* end = nullptr;
    double v = std::strtod(args[i].c_str(), &end);
    return (end && *end == '\0') ? v : fallback;
}

// Each call adds a fixed step to the state and mixes a copy of it, so equal starting states give
// equal sequences and repeatable pictures.
uint64_t Random::next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Random::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Moves the origin to the centre and scales so that 1 reaches the shorter side less the margin:
// 100 x 60 with margin 0.1 gives 30 * 0.9 = 27 pixels per unit. The transform stays in force for
// the caller.
double unitSpace(cairo_t* cr, int w, int h, double margin) {
    double s = std::min(w, h) / 2.0 * (1.0 - margin);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, s);
    return s;
}

// Follows the right half in order, then its mirror image backwards, which closes the outline.
// Points with x exactly 0 lie on the axis and are not repeated.
void mirroredPath(cairo_t* cr, const std::vector<Pt>& right) {
    if (right.empty()) return;
    cairo_new_sub_path(cr);
    for (const Pt& p : right) cairo_line_to(cr, p.x, p.y);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x != 0) cairo_line_to(cr, -it->x, it->y);
    cairo_close_path(cr);
}

void polyPath(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

std::vector<Pt> mirrorX(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    for (const Pt& p : pts) out.push_back({-p.x, p.y});
    return out;
}

// Works on the current path, which the caller must build first. The extents set the gradient's
// range, and the fill preserves the path so that the outline can be stroked last, over the fill.
void hull(cairo_t* cr, Rgba light, Rgba dark, double line, double sheenAlpha) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = kit::vGradient(y0, y1, light, dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (sheenAlpha > 0) kit::sheen(cr, sheenAlpha);
    kit::setColor(cr, kit::palette::ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void hullH(cairo_t* cr, Rgba left, Rgba right, double line) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    kit::setColor(cr, kit::palette::ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The scale is undone before anything is stroked, so outlines keep an even width; the path itself
// survives the restore. Both radii must be non-zero, or cairo rejects the matrix.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void canopy(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba glass, double line) {
    ellipse(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = kit::vGradient(cy - ry, cy + ry, kit::lighten(glass, 0.55), kit::darken(glass, 0.45));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    kit::setColor(cr, kit::palette::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    ellipse(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.32, ry * 0.38);
    kit::setColor(cr, Rgba{1, 1, 1, 0.75});
    cairo_fill(cr);
}

// The glow is painted first so that the lamp's disc lies on top of it; intensity affects only the
// glow.
void lamp(cairo_t* cr, double cx, double cy, double r, Rgba c, double intensity) {
    kit::glow(cr, cx, cy, r * 2.4, kit::withAlpha(c, 0.55 * intensity));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = kit::radial(cx, cy, r, kit::lighten(c, 0.85), c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace assetgen::art

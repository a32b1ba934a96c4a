// Helpers shared by the battle painters: argument parsing, a deterministic random source,
// symmetric polygon paths in a unit space, and the glossy "hull" fill used by every aircraft.
#pragma once
#include "Kit.h"
#include "Painter.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::art {

using kit::Rgba;

constexpr double kPi = 3.14159265358979323846;

// The i-th argument as an integer or double; `fallback` when absent or not a number.
int argInt(const Args& args, size_t i, int fallback = 0);
double argDouble(const Args& args, size_t i, double fallback = 0);

// A small deterministic generator (splitmix64) so that every run paints the same pixels.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next();
    double uniform();                          // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t m_state;
};

struct Pt {
    double x, y;
};

// Moves the origin to the picture centre and scales so that the unit square [-1, 1]^2 maps to
// the largest centred square of the picture (y down). Returns the pixels per unit.
double unitSpace(cairo_t* cr, int w, int h, double margin = 0.0);

// Builds a closed path from the right half of a left-right symmetric outline (points from the
// top centre round to the bottom centre; x >= 0) and its mirror image.
void mirroredPath(cairo_t* cr, const std::vector<Pt>& rightHalf);
// Closed polygon through the points.
void polyPath(cairo_t* cr, const std::vector<Pt>& pts);
// Mirror of a point list (x -> -x).
std::vector<Pt> mirrorX(const std::vector<Pt>& pts);

// Fills the current path with a vertical gradient (light to dark), adds a sheen and an ink
// outline of `line` units. Consumes the path.
void hull(cairo_t* cr, Rgba light, Rgba dark, double line, double sheenAlpha = 0.3);
// Like hull with a horizontal gradient from the left edge to the right edge.
void hullH(cairo_t* cr, Rgba left, Rgba right, double line);
// A glass canopy ellipse with a highlight.
void canopy(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba glass, double line);
// A glowing round light (engine, core, lamp).
void lamp(cairo_t* cr, double cx, double cy, double r, Rgba c, double intensity = 1.0);
// Ellipse path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

} // namespace assetgen::art

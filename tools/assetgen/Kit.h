// The drawing kit shared by every painter: colours and a palette, paths for common shapes
// (rounded rectangles, stars, gems), filled and outlined shapes with gradients and glow, panels,
// buttons with captions, and text in Liberation Sans through cairo's toy text API.
// All coordinates are cairo user units (= pixels of the picture being painted).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen::kit {

// The game's subtitle: one wording on the splash, the loading screen and the title's ribbon.
constexpr const char* kSubtitle = "DEFENDERS OF THE COAST";

// ---- colours ---------------------------------------------------------------------------------

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr Rgba hex(uint32_t rgb, double a = 1.0) {
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t); // t = 0 gives a, 1 gives b (alpha mixed too)
Rgba lighten(Rgba c, double t);     // towards white by t
Rgba darken(Rgba c, double t);      // towards black by t
Rgba withAlpha(Rgba c, double a);
void setColor(cairo_t* cr, Rgba c);

// The house palette: outlines are a dark ink, highlights a warm white.
namespace palette {
constexpr Rgba ink = hex(0x141a2e);
constexpr Rgba white = hex(0xffffff);
constexpr Rgba cream = hex(0xfff6dc);
constexpr Rgba gold = hex(0xffc93c);
constexpr Rgba orange = hex(0xff8a1f);
constexpr Rgba red = hex(0xe8413c);
constexpr Rgba pink = hex(0xff5fa8);
constexpr Rgba purple = hex(0x8a4dff);
constexpr Rgba blue = hex(0x2f7bff);
constexpr Rgba sky = hex(0x5fd3ff);
constexpr Rgba cyan = hex(0x38f0e8);
constexpr Rgba green = hex(0x3ddc63);
constexpr Rgba lime = hex(0xb4f03c);
constexpr Rgba steel = hex(0x8ea3b8);
constexpr Rgba slate = hex(0x3b4a66);
constexpr Rgba night = hex(0x1d2540);
constexpr Rgba panelTop = hex(0x2c3d6b);
constexpr Rgba panelBottom = hex(0x141d3a);
constexpr Rgba panelEdge = hex(0x7fb2ff);
} // namespace palette

// ---- paths (they only build the current path) --------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A star with `points` tips, first tip straight up.
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points = 5);
// A cut gem: flat top table, pointed bottom, inside the box (cx - w/2, cy - h/2, w, h).
void gem(cairo_t* cr, double cx, double cy, double w, double h);
// A regular polygon with its first corner at angle `rotation` (radians, 0 = +x, y down).
void polygon(cairo_t* cr, double cx, double cy, double r, int corners, double rotation = 0);

// ---- fills ------------------------------------------------------------------------------------

// Vertical linear gradient over [y0, y1]; caller destroys. Same for radial.
cairo_pattern_t* vGradient(double y0, double y1, Rgba top, Rgba bottom);
cairo_pattern_t* radial(double cx, double cy, double r, Rgba inner, Rgba outer);

// Fills the current path with a top-to-bottom gradient over its extents, then strokes it with an
// outline of the given width (0 = none). Consumes the path.
void fillOutline(cairo_t* cr, Rgba top, Rgba bottom, Rgba outline, double outlineWidth);
// Soft round glow: a radial fade from `c` at the centre to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgba c);
// Glow around the current path: strokes it several times with widening, fading lines.
// Keeps the path.
void pathGlow(cairo_t* cr, Rgba c, double width);
// A white sheen over the top part of the current path (clipped to it). Keeps the path.
void sheen(cairo_t* cr, double alpha = 0.35);

// ---- composites -------------------------------------------------------------------------------

struct PanelStyle {
    Rgba top = palette::panelTop;
    Rgba bottom = palette::panelBottom;
    Rgba outline = palette::panelEdge;
    Rgba glow = hex(0x7fb2ff, 0.5);
    double radius = 18;
    double outlineWidth = 3;
    double glowWidth = 8; // 0 = no glow; the glow needs this much margin inside the picture
};
// A rounded panel filling (x, y, w, h) minus the glow margin: gradient body, light outline, glow,
// and a thin inner highlight line.
void panel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& style = {});

struct ButtonStyle {
    Rgba top = hex(0xffd25a);
    Rgba bottom = hex(0xf08a12);
    Rgba outline = palette::ink;
    Rgba text = palette::white;
    Rgba textOutline = hex(0x6b3200);
    double radius = -1;   // -1: half the height (pill)
    double fontSize = -1; // -1: 45 % of the height
};
// Predefined button colours.
ButtonStyle orangeButton();
ButtonStyle greenButton();
ButtonStyle blueButton();
ButtonStyle redButton();
ButtonStyle greyButton();
// A glossy button filling (x, y, w, h) with a centred caption (empty = none).
void button(cairo_t* cr, double x, double y, double w, double h, const std::string& caption,
            const ButtonStyle& style = {});

// ---- text -------------------------------------------------------------------------------------

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 24;          // font size in pixels
    bool bold = true;
    Rgba fill = palette::white;
    Rgba outline = palette::ink;
    double outlineWidth = 0;   // 0 = no outline (stroked under the fill)
    Rgba shadow = hex(0x000000, 0.0); // alpha 0 = no drop shadow
    double shadowOffset = 2;
};

// Width in pixels of `s` at the style's size and weight.
double textWidth(cairo_t* cr, const std::string& s, const TextStyle& style);
// Draws `s` with its baseline at y; x is the left edge, centre or right edge by `align`.
void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& style,
          Align align = Align::Left);
// Draws `s` centred on (cx, cy) (vertically by its ink extents), shrunk to fit maxWidth if > 0.
void caption(cairo_t* cr, const std::string& s, double cx, double cy, TextStyle style,
             double maxWidth = 0);

} // namespace assetgen::kit

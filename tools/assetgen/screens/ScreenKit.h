// Drawing routines shared by the painters of the menu screens and dialogs, on top of the common
// kit (Kit.h): a seeded random source, scenery (sky, sea, coast, city, clouds, stars), headings,
// the icons of the game's goods (diamonds, shields, supports, lives), digit strips, the fighters
// as seen on the hangar cards, pilot faces, the commander, and the enemy flagship.
// All coordinates are cairo user units (= pixels of the picture being painted).
#pragma once
#include "Kit.h"
#include "Painter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::screens {

using kit::Rgba;

constexpr double kPi = 3.14159265358979323846;

// ---- deterministic randomness ------------------------------------------------------------------

// xorshift64*: the same sequence on every platform for a given seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    double uniform(double lo, double hi); // [lo, hi)
    int below(int n);                     // 0 .. n-1
private:
    uint64_t m_state;
};

// ---- arguments -----------------------------------------------------------------------------------

// Manifest words from index `from` on, joined by spaces; '_' inside a word also becomes a space
// and "\n" a line break, so one word can carry a caption.
std::string joinArgs(const Args& args, size_t from);
// Word `i` as an integer, or `fallback` when it is missing.
int argInt(const Args& args, size_t i, int fallback);
std::string argStr(const Args& args, size_t i, const std::string& fallback);
// "orange", "green", "blue", "red", "grey", "purple", "teal" -> a button style.
kit::ButtonStyle buttonStyleNamed(const std::string& name);
// Splits at '\n'.
std::vector<std::string> splitLines(const std::string& s);

// ---- scenery -------------------------------------------------------------------------------------

// Fills (0, 0, w, h) with a vertical gradient through the given colour stops (evenly spaced).
void skyGradient(cairo_t* cr, double w, double h, const std::vector<Rgba>& stops);
// Small twinkling stars in (0, 0, w, yMax).
void starfield(cairo_t* cr, double w, double yMax, uint64_t seed, int count, double alpha = 1.0);
// A puffy cloud centred on (cx, cy) about `size` wide.
void cloud(cairo_t* cr, double cx, double cy, double size, Rgba top, Rgba bottom);
// The sea from y0 to y1 with sparkling wave lines.
void sea(cairo_t* cr, double w, double y0, double y1, Rgba top, Rgba bottom, uint64_t seed);
// A coastal city skyline standing on baseY, its towers up to `height` tall.
void skyline(cairo_t* cr, double x0, double x1, double baseY, double height, uint64_t seed, Rgba body,
             Rgba windows);
// A rocky headland rising from baseY on the left (dir = 1) or right (dir = -1) edge.
void headland(cairo_t* cr, double w, double baseY, double height, int dir, Rgba top, Rgba bottom);
// A soft light beam / ray fan from (cx, cy).
void rays(cairo_t* cr, double cx, double cy, double r, int count, Rgba c, double rotation = 0);
// Darkens the picture's edges.
void vignette(cairo_t* cr, double w, double h, double strength);

// ---- text ----------------------------------------------------------------------------------------

// A bold heading: gold gradient face, dark outline, soft glow behind, centred on (cx, cy) and
// shrunk to maxWidth.
void heading(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth,
             Rgba top = kit::hex(0xfff1a8), Rgba bottom = kit::hex(0xffa21f));
// Plain readable text with a thin dark outline (left, centre or right aligned by `align`).
void label(cairo_t* cr, const std::string& s, double x, double baseline, double size, Rgba fill,
           kit::Align align = kit::Align::Left, bool bold = true);

// ---- icons (centred on cx, cy; s = overall size) ------------------------------------------------

void iconDiamond(cairo_t* cr, double cx, double cy, double s, Rgba c = kit::hex(0x4fe3ff));
void iconDiamondPile(cairo_t* cr, double cx, double cy, double s, int gems);
void iconShield(cairo_t* cr, double cx, double cy, double s);
void iconSupport(cairo_t* cr, double cx, double cy, double s);
void iconLife(cairo_t* cr, double cx, double cy, double s);
void iconPadlock(cairo_t* cr, double cx, double cy, double s, bool open = false);
void iconCheck(cairo_t* cr, double cx, double cy, double s, Rgba c = kit::hex(0x3ddc63));
void iconCross(cairo_t* cr, double cx, double cy, double s, Rgba c = kit::hex(0xffffff));
void iconPlay(cairo_t* cr, double cx, double cy, double s);
void iconTrophy(cairo_t* cr, double cx, double cy, double s);
void iconStar(cairo_t* cr, double cx, double cy, double s, Rgba top = kit::hex(0xfff39a),
              Rgba bottom = kit::hex(0xffa41c));
void iconChest(cairo_t* cr, double cx, double cy, double s);
void iconSkull(cairo_t* cr, double cx, double cy, double s);
void iconWrench(cairo_t* cr, double cx, double cy, double s);
void iconGear(cairo_t* cr, double cx, double cy, double s, Rgba c);
void iconBolt(cairo_t* cr, double cx, double cy, double s, Rgba c = kit::hex(0xffe14a));
void iconCrosshair(cairo_t* cr, double cx, double cy, double s, Rgba c);
void iconCart(cairo_t* cr, double cx, double cy, double s);
void iconPodium(cairo_t* cr, double cx, double cy, double s);
void iconMagnet(cairo_t* cr, double cx, double cy, double s);
void iconMissile(cairo_t* cr, double cx, double cy, double s, double angle = 0);
// A round badge of colour c with an outline, as a backdrop for an icon.
void badge(cairo_t* cr, double cx, double cy, double r, Rgba c);

// ---- digits ----------------------------------------------------------------------------------------

struct DigitStyle {
    Rgba top = kit::hex(0xffffff);
    Rgba bottom = kit::hex(0xc8d8ff);
    Rgba outline = kit::hex(0x141a2e);
    double outlineWidth = 3;
    double sizeFactor = 0.86; // glyph height / cell height
    bool italic = false;
    double glyphWidth = 0; // widest glyph allowed, in pixels; 0 = the cell width
};
// Ten equal cells 0..9 across (0, 0, w, h).
void digitStrip(cairo_t* cr, double w, double h, const DigitStyle& style);

// ---- characters and craft ----------------------------------------------------------------------

// Fighter `type` 1..6 seen from above, nose up, centred on (cx, cy) in a square `size` wide.
// `locked` draws it as a dark silhouette.
void fighter(cairo_t* cr, double cx, double cy, double size, int type, bool locked = false);
// The main colour of fighter `type` (1..6).
Rgba fighterColour(int type);
// A pilot's head and shoulders in a circle of radius r; `variant` 1..9 changes skin, hair,
// helmet and suit.
void pilotFace(cairo_t* cr, double cx, double cy, double r, int variant);
// The squadron commander, head to waist, standing on (x, bottom), `height` tall.
void commander(cairo_t* cr, double x, double bottom, double height);
// The invaders' flagship seen from below, centred on (cx, cy), `w` wide; damage 0..3 adds
// cracks, fires and missing plates.
void flagship(cairo_t* cr, double cx, double cy, double w, int damage);

} // namespace assetgen::screens

// Painters of the practice battles: the level map's PRACTICE switch, its boss practice list
// (the panel and one plate per level), and the end panel of a practice battle.
#include "ScreenKit.h"

#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

const Rgba kPracticeTeal = hex(0x3ff0d8);

// A panel with a teal edge and a title band; `closeRoom` keeps the top-right corner free for
// the close button.
void practiceDialog(cairo_t* cr, double w, double h, const std::string& title, bool closeRoom) {
    kit::PanelStyle ps;
    ps.outline = kPracticeTeal;
    ps.glow = hex(0x3ff0d8, 0.45);
    kit::panel(cr, 0, 0, w, h, ps);
    const double bx = 34, bw = w - 68 - (closeRoom ? 44 : 0);
    kit::roundedRect(cr, bx, 18, bw, 44, 16);
    kit::fillOutline(cr, hex(0x5ff5e0), hex(0x12948a), pal::ink, 2.5);
    heading(cr, title, bx + bw / 2, 40, 26, bw - 30, hex(0xffffff), hex(0xd0fff8));
}

} // namespace

// The level map's switch between a battle and a practice: a slide switch over its caption.
// Args: "on" or "off".
ASSETGEN_PAINTER(scr_practice_toggle) {
    const bool on = argStr(args, 0, "off") == "on";
    // The switch: a pill with its knob on the right and lit when on, on the left and dark when off.
    const double sw = w * 0.62, sh = h * 0.4, sx = (w - sw) / 2, sy = 4;
    if (on) kit::glow(cr, w / 2, sy + sh / 2, sw * 0.55, hex(0x3ff0d8, 0.55));
    kit::roundedRect(cr, sx, sy, sw, sh, sh / 2);
    kit::fillOutline(cr, on ? hex(0x8ff7e6) : hex(0x59627a), on ? hex(0x14a89a) : hex(0x2a3142), pal::ink, 2.5);
    const double r = sh / 2 - 3, kx = on ? sx + sw - sh / 2 : sx + sh / 2, ky = sy + sh / 2;
    cairo_arc(cr, kx, ky + 1.5, r, 0, 2 * kPi);
    kit::setColor(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, kx, ky, r, 0, 2 * kPi);
    kit::fillOutline(cr, hex(0xffffff), on ? hex(0xd0fff8) : hex(0xb8c0d0), pal::ink, 2);
    if (on) iconCheck(cr, kx, ky, r * 1.3, hex(0x0b8a7c));
    kit::TextStyle t;
    t.size = h * 0.3;
    t.fill = on ? hex(0xb8fff4) : hex(0xdde3ee);
    t.outline = pal::ink;
    t.outlineWidth = 3.5;
    kit::caption(cr, "PRACTICE", w / 2, h * 0.76, t, w - 6);
}

// The boss practice list: title and a close corner; the game lays the level plates on it.
ASSETGEN_PAINTER(scr_boss_list_panel) {
    practiceDialog(cr, w, h, "BOSS PRACTICE", true);
    label(cr, "Fight the boss of a level you have won.", w / 2.0, 92, 15, hex(0xbfd0f0), kit::Align::Centre, false);
    label(cr, "Nothing is won or spent.", w / 2.0, 112, 15, hex(0xbfd0f0), kit::Align::Centre, false);
}

// One level's plate in the boss practice list; the game shows the boss's name on its lower half.
// Args: the level number.
ASSETGEN_PAINTER(scr_boss_row) {
    const int level = argInt(args, 0, 1);
    kit::roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    kit::fillOutline(cr, hex(0x1c2a52), hex(0x0c1330), hex(0x5fa8ff), 2);
    kit::roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    kit::sheen(cr, 0.25);
    cairo_new_path(cr);
    iconCrosshair(cr, 24, 24, 26, hex(0xffb4a8));
    label(cr, "LEVEL " + std::to_string(level), 44, 31, 18, hex(0xffe27a));
}

// The end panel of a practice battle: title, and the captions of the three figures drawn on it
// (the time, with its colon, the hits taken, the score); room is left between the figures and
// the two buttons at the bottom for a third button.
ASSETGEN_PAINTER(scr_practice_panel) {
    practiceDialog(cr, w, h, "PRACTICE REPORT", false);
    iconCrosshair(cr, w / 2.0, 104, 52, hex(0xb8fff4));
    // rows at screen y 342, 397, 452 = panel y 182, 237, 292 (the panel is centred on the screen)
    const double top = 400 - h / 2.0;
    const struct {
        double y;
        const char* caption;
    } rows[3] = {{342, "TIME"}, {397, "HITS TAKEN"}, {452, "SCORE"}};
    for (const auto& r : rows) {
        const double y = r.y - top;
        kit::roundedRect(cr, 26, y - 23, w - 52, 46, 16);
        kit::fillOutline(cr, hex(0x0a0f24, 0.85), hex(0x141d3a, 0.85), hex(0x3ff0d8, 0.6), 1.5);
        label(cr, r.caption, 44, y + 7, 19, hex(0xb8fff4));
    }
    // The time's colon, at the centre of the figures' column (design x 365 = panel x 335).
    const double colonX = 365 - (260 - w / 2.0), timeY = rows[0].y - top;
    for (double dy : {-7.0, 7.0}) {
        cairo_arc(cr, colonX, timeY + dy, 3.6, 0, 2 * kPi);
        kit::fillOutline(cr, hex(0xffffff), hex(0xc8d8ff), pal::ink, 1.5);
    }
}

} // namespace assetgen::screens

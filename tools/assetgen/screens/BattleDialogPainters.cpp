// Painters of the battle's dialogs: the level result panel and its buttons, the "mission
// complete" banner, the continue offer with room for the countdown, the shield and support
// offers, their buy button, and the pause panel with its four buttons.
#include "ScreenKit.h"

#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

// A dialog body with a red title band; `closeRoom` keeps the top-right corner free for the
// close button.
void dialog(cairo_t* cr, double w, double h, const std::string& title, bool closeRoom) {
    kit::panel(cr, 0, 0, w, h);
    double bx = 34, bw = w - 68 - (closeRoom ? 40 : 0);
    kit::roundedRect(cr, bx, 18, bw, 44, 16);
    kit::fillOutline(cr, hex(0xff6a5a), hex(0xb8282a), pal::ink, 2.5);
    heading(cr, title, bx + bw / 2, 40, 26, bw - 30, hex(0xffffff), hex(0xffd0c0));
}

// A line with a diamond and a price, centred on cx.
void priceLine(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    kit::TextStyle t;
    t.size = size;
    t.outline = pal::ink;
    t.outlineWidth = 3;
    double tw = kit::textWidth(cr, text, t);
    double x0 = cx - (tw + size * 1.3) / 2;
    iconDiamond(cr, x0 + size * 0.5, cy, size * 1.05);
    kit::caption(cr, text, x0 + size * 1.3 + tw / 2, cy, t);
}

} // namespace

// The level result panel: title, trophy, and the captions of the three figures drawn on it.
ASSETGEN_PAINTER(scr_result_panel) {
    kit::PanelStyle ps;
    ps.outline = hex(0xffc93c);
    ps.glow = hex(0xffc93c, 0.5);
    kit::panel(cr, 0, 0, w, h, ps);
    rays(cr, w / 2.0, 70, w * 0.6, 16, hex(0xffe27a, 0.12));
    iconTrophy(cr, w / 2.0, 62, 70);
    heading(cr, "MISSION REPORT", w / 2.0, 126, 32, w - 60);
    // rows at screen y 342, 397, 452 = panel y 182, 237, 292 (the panel is centred on the screen)
    const double top = 400 - h / 2.0;
    const struct {
        double y;
        const char* caption;
        const char* icon;
    } rows[3] = {{342, "DIAMONDS", "diamond"}, {397, "KILLS", "skull"}, {452, "SCORE", "star"}};
    for (const auto& r : rows) {
        double y = r.y - top;
        kit::roundedRect(cr, 26, y - 23, w - 52, 46, 16);
        kit::fillOutline(cr, hex(0x0a0f24, 0.85), hex(0x141d3a, 0.85), hex(0x5fa8ff, 0.6), 1.5);
        std::string icon = r.icon;
        if (icon == "diamond")
            iconDiamond(cr, 52, y, 28);
        else if (icon == "skull")
            iconSkull(cr, 52, y, 28);
        else
            iconStar(cr, 52, y, 28);
        label(cr, r.caption, 76, y + 7, 19, hex(0xffe27a));
    }
    label(cr, "Well flown, pilot!", w / 2.0, 348, 15, hex(0xbfd0f0), kit::Align::Centre, false);
}

// The "mission complete" banner shown when a level is won.
ASSETGEN_PAINTER(scr_win_banner) {
    double cx = w / 2.0, cy = h / 2.0;
    kit::glow(cr, cx, cy, w * 0.45, hex(0xffd27a, 0.45));
    // wings
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        for (int f = 0; f < 3; ++f) {
            double y = cy - h * 0.22 + f * h * 0.16;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx + side * w * 0.2, y + h * 0.1);
            cairo_line_to(cr, cx + side * (w * 0.5 - 6 - f * 14), y - h * 0.04);
            cairo_line_to(cr, cx + side * (w * 0.44 - f * 14), y + h * 0.12);
            cairo_line_to(cr, cx + side * w * 0.2, y + h * 0.2);
            cairo_close_path(cr);
        }
        kit::fillOutline(cr, hex(0xd8e8ff), hex(0x3a6ad0), pal::ink, 2.5);
    }
    heading(cr, "MISSION", cx, cy - h * 0.2, h * 0.34, w * 0.6);
    heading(cr, "COMPLETE!", cx, cy + h * 0.2, h * 0.4, w * 0.8);
}

// The continue offer: a ring in the middle keeps room for the countdown digits.
ASSETGEN_PAINTER(scr_continue_offer) {
    dialog(cr, w, h, "OUT OF LIVES", true);
    label(cr, "Continue the fight?", w / 2.0, 96, 20, hex(0xffffff), kit::Align::Centre);
    label(cr, "The price grows by 5000 with each continue", w / 2.0, 116, 12, hex(0xbfd0f0), kit::Align::Centre,
          false);
    double cx = w / 2.0, cy = h / 2.0;
    cairo_arc(cr, cx, cy, 72, 0, 2 * kPi);
    cairo_pattern_t* g = kit::radial(cx, cy, 72, hex(0x3a0a14, 0.9), hex(0x14040a, 0.9));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    kit::pathGlow(cr, hex(0xff4050, 0.8), 5);
    kit::setColor(cr, hex(0xff6a5a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    iconLife(cr, cx - 96, cy, 40);
    iconLife(cr, cx + 96, cy, 40);
    // Two columns: the price (left) and the player's balance (right). The game draws both
    // numbers after their diamonds, from x 0.27 w - 20 and 0.73 w - 20 on the line y 0.735 h:
    // the price grows with every continue, the balance is the player's.
    const double row = h * 0.735;
    for (auto [colX, caption] : {std::pair{w * 0.27, "PRICE"}, std::pair{w * 0.73, "YOU HAVE"}}) {
        label(cr, caption, colX, h * 0.675, 14, hex(0xffe27a), kit::Align::Centre);
        iconDiamond(cr, colX - 34, row, 22);
    }
}

// The offer of five shields or five support calls. Args: "shield" or "support".
ASSETGEN_PAINTER(scr_stock_offer) {
    bool shield = argStr(args, 0, "shield") == "shield";
    dialog(cr, w, h, shield ? "OUT OF SHIELDS" : "OUT OF SUPPORT", true);
    label(cr, shield ? "Get 5 shields" : "Get 5 support calls", w / 2.0, 100, 22, hex(0xffffff),
          kit::Align::Centre);
    double cy = 170;
    kit::glow(cr, w / 2.0, cy, 120, hex(0x5fd3ff, 0.25));
    for (int i = 0; i < 5; ++i) {
        double x = w / 2.0 + (i - 2) * 66;
        double y = cy + (i % 2 ? 14 : -8);
        if (shield)
            iconShield(cr, x, y, 58);
        else
            iconSupport(cr, x, y, 64);
    }
    label(cr, "x 5", w / 2.0, 250, 26, hex(0xffe27a), kit::Align::Centre);
    priceLine(cr, "10000", w / 2.0, h * 0.7, 22);
}

// The buy button of the offers.
ASSETGEN_PAINTER(scr_offer_buy) {
    kit::ButtonStyle s = kit::orangeButton();
    kit::button(cr, 2, 2, w - 4, h - 4, "", s);
    iconDiamond(cr, 34, h * 0.45, h * 0.5);
    kit::TextStyle t;
    t.size = h * 0.42;
    t.outline = s.textOutline;
    t.outlineWidth = 4;
    kit::caption(cr, "BUY", w / 2.0 + 12, h * 0.44, t);
}

// The pause panel: the whole screen dimmed and a framed panel behind the five buttons.
ASSETGEN_PAINTER(scr_pause_panel) {
    kit::setColor(cr, hex(0x050814, 0.55));
    cairo_paint(cr);
    double pw = 340, ph = 520, px = (w - pw) / 2, py = 190;
    kit::panel(cr, px, py, pw, ph);
    heading(cr, "PAUSED", w / 2.0, py + 42, 34, pw - 60);
}

// A pause button with an icon. Args: colour, icon (play, home, sound_on, sound_off, cart, gear),
// caption.
ASSETGEN_PAINTER(scr_pause_button) {
    std::string icon = argStr(args, 1, "play");
    kit::ButtonStyle s = buttonStyleNamed(argStr(args, 0, "green"));
    kit::button(cr, 2, 2, w - 4, h - 4, "", s);
    double ix = 38, iy = h * 0.45, is = h * 0.5;
    if (icon == "play")
        iconPlay(cr, ix, iy, is);
    else if (icon == "home") {
        cairo_move_to(cr, ix, iy - is * 0.45);
        cairo_line_to(cr, ix + is * 0.45, iy);
        cairo_line_to(cr, ix + is * 0.3, iy);
        cairo_line_to(cr, ix + is * 0.3, iy + is * 0.4);
        cairo_line_to(cr, ix - is * 0.3, iy + is * 0.4);
        cairo_line_to(cr, ix - is * 0.3, iy);
        cairo_line_to(cr, ix - is * 0.45, iy);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        kit::fillOutline(cr, hex(0xffffff), hex(0xd8e4ff), pal::ink, 2);
    } else if (icon == "sound_on" || icon == "sound_off") {
        cairo_move_to(cr, ix - is * 0.4, iy - is * 0.16);
        cairo_line_to(cr, ix - is * 0.15, iy - is * 0.16);
        cairo_line_to(cr, ix + is * 0.12, iy - is * 0.4);
        cairo_line_to(cr, ix + is * 0.12, iy + is * 0.4);
        cairo_line_to(cr, ix - is * 0.15, iy + is * 0.16);
        cairo_line_to(cr, ix - is * 0.4, iy + is * 0.16);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        kit::fillOutline(cr, hex(0xffffff), hex(0xd8e4ff), pal::ink, 2);
        if (icon == "sound_on") {
            for (double r : {is * 0.28, is * 0.46}) {
                cairo_arc(cr, ix + is * 0.12, iy, r, -0.8, 0.8);
                cairo_new_sub_path(cr);
            }
            kit::setColor(cr, pal::ink);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke_preserve(cr);
            kit::setColor(cr, hex(0xffffff));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        } else {
            iconCross(cr, ix + is * 0.42, iy, is * 0.5, hex(0xff6a5a));
        }
    } else if (icon == "cart")
        iconCart(cr, ix, iy, is * 1.1);
    else if (icon == "gear")
        iconGear(cr, ix, iy, is * 0.95, hex(0xffffff));
    kit::TextStyle t;
    t.size = h * 0.38;
    t.outline = s.textOutline;
    t.outlineWidth = 4;
    kit::caption(cr, joinArgs(args, 2), w / 2.0 + 18, h * 0.44, t, w - 96);
}

} // namespace assetgen::screens

// Painters of the upgrade workshop, the supply shop and the daily gift: backdrops with the row
// captions and product cards, the buttons, the tutorial pointer, and the gift day cards with
// their glow and taken mark.
#include "ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {
namespace {

using kit::hex;
namespace pal = kit::palette;

// Both fill colours are 0.92 opaque, so a little of the backdrop stays visible through the plate.
// The balance plate, the price wells and the level bar wells of scr_upgrade_bg come from here and
// differ in size, radius and edge colour.
void darkPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgba edge) {
    kit::roundedRect(cr, x, y, w, h, r);
    kit::fillOutline(cr, hex(0x1c2850, 0.92), hex(0x0c1228, 0.92), edge, 2);
}

// A pointing hand (index finger up-left), tip at (x, y).
void hand(cairo_t* cr, double x, double y, double s) {
    // The shape is drawn in units of a hundredth of s, with the fingertip near the origin. The
    // origin is moved to (x, y) before the scale and the rotation, so the hand grows and turns
    // about its tip. The -0.5 radians turn an upright finger about 29 degrees to the left.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s / 100.0, s / 100.0);
    cairo_rotate(cr, -0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 0);
    cairo_curve_to(cr, -8, -8, 8, -8, 8, 0);
    cairo_line_to(cr, 8, 40);
    cairo_curve_to(cr, 12, 34, 22, 36, 22, 44);
    cairo_curve_to(cr, 26, 38, 36, 40, 36, 48);
    cairo_curve_to(cr, 40, 44, 50, 46, 48, 56);
    cairo_line_to(cr, 46, 80);
    cairo_curve_to(cr, 44, 96, 30, 104, 14, 104);
    cairo_curve_to(cr, -4, 104, -12, 94, -18, 84);
    cairo_line_to(cr, -34, 58);
    cairo_curve_to(cr, -38, 50, -28, 44, -22, 50);
    cairo_line_to(cr, -8, 64);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::fillOutline(cr, hex(0xffffff), hex(0xe0e6f0), pal::ink, 4);
    cairo_restore(cr);
}

// Text and icon of one upgrade row. The icon is a key that rowIcon compares with its own list, so
// a new key needs a branch there too.
struct UpgradeRow {
    const char* name;
    const char* detail; // caption under the level bar (left of the rate, if any)
    const char* icon;
};

// Row r of scr_upgrade_bg reads entry r - 1. The order matters beyond the names: the first three
// entries are laid out as rows with a rate, the last three as plain captions.
const UpgradeRow kRows[6] = {
    {"GEM MAGNET", "BONUS", "magnet"},      {"WINGMEN", "POWER", "support"},
    {"MAIN GUN", "POWER", "bolt"},          {"MAX MODE", "Longer max mode", "star"},
    {"SHIELD", "Tougher shield", "shield"}, {"SUPPORT CALL", "Stronger support", "missile"},
};

// A name that matches no branch draws nothing and raises no error, so a misspelt key shows up as
// an empty place in the row.
void rowIcon(cairo_t* cr, const std::string& icon, double cx, double cy, double s) {
    if (icon == "magnet")
        iconMagnet(cr, cx, cy, s);
    else if (icon == "support")
        iconSupport(cr, cx, cy, s);
    else if (icon == "bolt")
        iconBolt(cr, cx, cy, s);
    else if (icon == "star")
        iconStar(cr, cx, cy, s);
    else if (icon == "shield")
        iconShield(cr, cx, cy, s);
    else if (icon == "missile")
        iconMissile(cr, cx, cy, s, 0.6);
}

// One line of a product's contents: icon and "x N" text.
void goodsLine(cairo_t* cr, const std::string& icon, const std::string& text, double x, double y,
               double size) {
    // x is the left edge of the line and y the middle of the icon, so the icon centre is moved
    // right by half its size.
    if (icon == "diamond")
        iconDiamond(cr, x + size / 2, y, size);
    else if (icon == "support")
        iconSupport(cr, x + size / 2, y, size);
    else if (icon == "shield")
        iconShield(cr, x + size / 2, y, size);
    else if (icon == "life")
        iconLife(cr, x + size / 2, y, size);
    // The text starts 6 pixels after the icon box. With x 44 and size 26 the icon is centred at 57
    // and the text begins at 76, set 7.8 lower than the icon centre.
    label(cr, text, x + size + 6, y + size * 0.3, size * 0.72, hex(0xffffff));
}

} // namespace

// The workshop: title, balance plate, six upgrade rows with their names and bar captions.
ASSETGEN_PAINTER(scr_upgrade_bg) {
    skyGradient(cr, w, h, {hex(0x101838), hex(0x1c2a5a), hex(0x141e44), hex(0x0a0f24)});
    // blueprint grid
    kit::setColor(cr, hex(0x5fa8ff, 0.08));
    // The vertical and horizontal lines are gathered into one path and stroked once. Separate
    // strokes would blend the faint colour twice where lines cross and leave brighter dots there.
    cairo_set_line_width(cr, 1);
    for (double x = 0; x < w; x += 20) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 20) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // The fighter is drawn into a group first and then blended as a whole at 0.06. Fading its
    // shapes one by one would let the parts show through each other.
    cairo_push_group(cr);
    fighter(cr, w * 0.5, h * 0.5, 420, 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.06);
    heading(cr, "WORKSHOP", w * 0.62, 40, 36, 280);
    darkPlate(cr, 34, 62, 210, 36, 18, hex(0x5fd3ff));
    for (int r = 1; r <= 6; ++r) {
        const UpgradeRow& row = kRows[r - 1];
        // Row 1 has its middle at 165 and its panel from 112 to 207, and row 2 starts at 212,
        // which leaves a gap of 5. The upgrade preview in ComposeScreens.cpp puts its row buttons
        // at the same 65 + 100 * r, so both must move together.
        double cy = 65 + 100.0 * r;
        double top = cy - 53, bottom = cy + 42;
        kit::PanelStyle ps;
        ps.glowWidth = 3;
        ps.radius = 14;
        kit::panel(cr, 8, top, w - 16, bottom - top, ps);
        rowIcon(cr, row.icon, 34, top + 26, 28);
        label(cr, row.name, 54, top + 33, 17, hex(0xffe27a));
        // price well with a diamond
        darkPlate(cr, 22, cy - 10, 160, 30, 15, hex(0xffc93c, 0.7));
        // The well runs from cy - 10 to cy + 20, so its middle is cy + 5. The diamond sits there
        // at the left end and leaves the rest of the well free for the price digits.
        iconDiamond(cr, 40, cy + 5, 20);
        // level bar well
        darkPlate(cr, 194, top - 1, 158, 28, 10, hex(0x3ddc63, 0.6));
        // caption under the bar
        bool rate = r <= 3;
        // In the first three rows the caption stands left of a number drawn later, and its height
        // differs per row to fit. Row 1 gives 181, row 2 gives 267 and row 3 gives 369, each 5
        // below the digit centres 176, 262 and 364 in the upgrade preview. The other rows use cy +
        // 10.
        label(cr, row.detail, 200,
              cy +
                  (r == 1   ? 16
                   : r == 2 ? 2
                            : 4) +
                  (rate ? 0 : 6),
              rate ? 14 : 13, rate ? hex(0x9fd8ff) : hex(0xc8d8f0));
    }
}

// A row button of the workshop. Args: "max" for the maxed-out look.
ASSETGEN_PAINTER(scr_upgrade_button) {
    // The comparison is exact, so any other argument gives the green UPGRADE button.
    bool max = argStr(args, 0, "") == "max";
    kit::ButtonStyle s = max ? kit::orangeButton() : kit::greenButton();
    // The maxed look starts from the orange style and replaces its two face colours and the text
    // outline with gold tones. Everything else in the style is kept.
    if (max) {
        s.top = hex(0xfff0a0);
        s.bottom = hex(0xe0a010);
        s.textOutline = hex(0x6a3a00);
    }
    kit::button(cr, 2, 2, w - 4, h - 4, max ? "MAX" : "UPGRADE", s);
    if (max) {
        // The stars are centred 17 pixels in from the two ends and slightly above the middle, on
        // either side of the short word MAX.
        iconStar(cr, 17, h * 0.44, 16);
        iconStar(cr, w - 17, h * 0.44, 16);
    }
}

// The button that opens the shop from the workshop.
ASSETGEN_PAINTER(scr_get_diamonds_button) {
    kit::ButtonStyle s = kit::orangeButton();
    s.fontSize = h * 0.36;
    // The button is painted with no text of its own, because the caption has to be shifted 16
    // pixels to the right to leave room for the diamond at its left end. The caption is drawn
    // separately below with the outline colour of the same style.
    kit::button(cr, 2, 2, w - 4, h - 4, "", s);
    iconDiamond(cr, 36, h * 0.45, h * 0.5);
    kit::TextStyle t;
    t.size = h * 0.36;
    t.outline = s.textOutline;
    t.outlineWidth = 4;
    kit::caption(cr, "GET GEMS", w / 2.0 + 16, h * 0.44, t, w - 80);
}

// The percent sign after a rate.
ASSETGEN_PAINTER(scr_percent) {
    // The fill is the same light blue as the rate captions in scr_upgrade_bg, so change the two
    // together.
    kit::TextStyle t;
    t.size = h * 0.9;
    t.fill = hex(0x9fd8ff);
    t.outline = hex(0x0a2050);
    t.outlineWidth = 3;
    kit::caption(cr, "%", w / 2.0, h / 2.0, t, w - 2);
}

// The blinking tutorial pointer: a glowing frame with a hand.
ASSETGEN_PAINTER(scr_tutorial_pointer) {
    // The inset of 8 leaves room for the glow of 7 within the picture, and a radius of half the
    // height makes the ends round. The stroke below draws the same path again, so it depends on
    // pathGlow leaving that path in place.
    kit::roundedRect(cr, 8, 8, w - 16, h - 16, (h - 16) / 2.0);
    kit::pathGlow(cr, hex(0xffe27a, 0.9), 7);
    kit::setColor(cr, hex(0xfff6a0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The hand comes last and covers the frame. It reaches about 0.9 of its size below the tip, so
    // from 0.58 h it ends near 0.96 h, just inside the picture.
    hand(cr, w * 0.78, h * 0.58, h * 0.42);
}

namespace {

// A price tag: a gold pill of height h centred on (cx, cy) with the price in dark ink.
void priceTag(cairo_t* cr, const std::string& price, double cx, double cy, double h) {
    kit::TextStyle t;
    t.size = h * 0.62;
    t.fill = hex(0x3a1a00);
    const double w = kit::textWidth(cr, price, t) + h * 0.9;
    kit::roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    kit::fillOutline(cr, hex(0xfff1a8), hex(0xffb21f), pal::ink, 2);
    kit::caption(cr, price, cx, cy, t);
}

// The goods of a package around its chest (centre cx, cy; s = the chest's size).
void packageGoods(cairo_t* cr, double cx, double cy, double s, int gems) {
    kit::glow(cr, cx, cy, s * 0.85, hex(0xffc93c, 0.35));
    iconChest(cr, cx, cy + s * 0.06, s);
    iconDiamondPile(cr, cx - s * 0.54, cy + s * 0.31, s * 0.46, gems / 2 + 2);
    iconShield(cr, cx + s * 0.58, cy - s * 0.23, s * 0.35);
    iconSupport(cr, cx + s * 0.55, cy + s * 0.28, s * 0.38);
}

} // namespace

// The supply shop: two package cards and three single offers, each with its goods, what it holds
// and its price. The BUY buttons are the game's, at their design places (packs: y 261 and 445;
// offers: y 658); each price sits on its button's line (packs) or just above it (offers). The
// prices are what the store lists for the products the shell sells under codes 1 to 5.
ASSETGEN_PAINTER(scr_shop_bg) {
    skyGradient(cr, w, h, {hex(0x1a1030), hex(0x3a1e5a), hex(0x24184a), hex(0x0c0a1c)});
    rays(cr, w / 2.0, 40, h, 24, hex(0xffc93c, 0.08));
    starfield(cr, w, h, 27, 50, 0.5);
    heading(cr, "SUPPLY SHOP", w / 2.0, 48, 40, w - 80);
    label(cr, "Stock up for the battles ahead", w / 2.0, 90, 15, hex(0xd8c8ff), kit::Align::Centre, false);
    struct Pack {
        double top, bottom, buttonY;
        const char* name;
        const char* ribbon;
        const char* diamonds;
        const char* supports;
        const char* shields;
        const char* lives;
        const char* price;
        int gems;
    };
    const Pack packs[2] = {{112, 302, 261, "SUPER PACK", nullptr, "50000", "10", "10", "1", "$4.99", 5},
                           {312, 484, 445, "BEST PACK", "BEST VALUE", "150000", "15", "15", "3", "$9.99", 8}};
    for (const Pack& p : packs) {
        kit::PanelStyle ps;
        ps.top = hex(0x3a2a7a);
        ps.bottom = hex(0x160e3a);
        ps.outline = hex(0xffc93c);
        ps.glow = hex(0xffc93c, 0.45);
        kit::panel(cr, 16, p.top, w - 32, p.bottom - p.top, ps);
        heading(cr, p.name, 162, p.top + 30, 28, 250);
        // contents, two columns
        double y1 = p.top + 62, y2 = p.top + 90;
        goodsLine(cr, "diamond", std::string("x ") + p.diamonds, 44, y1, 26);
        goodsLine(cr, "life", std::string("x ") + p.lives, 180, y1, 26);
        goodsLine(cr, "support", std::string("x ") + p.supports, 44, y2, 26);
        goodsLine(cr, "shield", std::string("x ") + p.shields, 180, y2, 26);
        // the goods on the right, the price under them on the BUY button's line
        const double gx = 392;
        const double goodsBottom = p.buttonY - 26;
        const double size = std::min(112.0, (goodsBottom - p.top) * 0.95);
        packageGoods(cr, gx, p.top + (goodsBottom - p.top) / 2 + 4, size, p.gems);
        priceTag(cr, p.price, gx, p.buttonY, 38);
        if (p.ribbon) {
            double rx = w - 200, ry = p.top - 12;
            kit::roundedRect(cr, rx, ry, 150, 28, 10);
            kit::fillOutline(cr, hex(0xff6a5a), hex(0xc8282a), pal::ink, 2);
            kit::TextStyle t;
            t.size = 16;
            t.outline = hex(0x4a0a0a);
            t.outlineWidth = 2.5;
            kit::caption(cr, p.ribbon, rx + 75, ry + 14, t, 130);
        }
    }
    // three single offers
    struct Offer {
        double cx;
        const char* name;
        const char* icon;
        const char* amount;
        const char* price;
    };
    const Offer offers[3] = {{100, "DIAMONDS", "diamond", "x 10000", "$0.99"},
                             {261, "SUPPORT", "support", "x 5", "$0.99"},
                             {421, "SHIELDS", "shield", "x 5", "$0.99"}};
    for (const Offer& o : offers) {
        double top = 500, bottom = 694, cw = 150;
        kit::PanelStyle ps;
        ps.glowWidth = 4;
        kit::panel(cr, o.cx - cw / 2, top, cw, bottom - top, ps);
        label(cr, o.name, o.cx, top + 25, 16, hex(0xffe27a), kit::Align::Centre);
        std::string icon = o.icon;
        if (icon == "diamond")
            iconDiamondPile(cr, o.cx, top + 58, 52, 6);
        else if (icon == "support")
            iconSupport(cr, o.cx, top + 58, 56);
        else
            iconShield(cr, o.cx, top + 58, 50);
        label(cr, o.amount, o.cx, top + 102, 18, hex(0xffffff), kit::Align::Centre);
        priceTag(cr, o.price, o.cx, top + 119, 24);
    }
}

// The daily gift panel: title, subtitle and the frames of the seven days.
ASSETGEN_PAINTER(scr_gift_panel) {
    // Paints the panel, the rays over it and the two lines of text. The day cards are separate
    // pictures, made by scr_gift_item, and are laid on top.
    kit::PanelStyle ps;
    ps.top = hex(0x3a2a7a);
    ps.bottom = hex(0x160e3a);
    ps.outline = hex(0xffc93c);
    ps.glow = hex(0xffc93c, 0.5);
    kit::panel(cr, 0, 0, w, h, ps);
    rays(cr, w / 2.0, 60, w * 0.8, 16, hex(0xffe27a, 0.08));
    heading(cr, "DAILY GIFT", w / 2.0, 56, 40, w - 80);
    label(cr, "Fly every day for a bigger reward!", w / 2.0, 96, 15, hex(0xe0d0ff), kit::Align::Centre,
          false);
}

// A gift day card. Args: day 1..7.
ASSETGEN_PAINTER(scr_gift_item) {
    // The number picks both the layout and the contents, and day 1 is the fallback when no
    // argument is given. Day 7 is the one wide card, with its own caption and proportions.
    int day = argInt(args, 0, 1);
    bool wide = day == 7;
    kit::roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    kit::fillOutline(cr, hex(0x4a6ad8), hex(0x1a2a6a), hex(0xbfd8ff), 2.5);
    // header band
    kit::roundedRect(cr, 4, 4, w - 8, 28, 14);
    // The band is a translucent dark layer over the card's own colours. It is 28 high with a
    // radius of 14, so its ends are half circles.
    kit::setColor(cr, hex(0x0a1030, 0.6));
    cairo_fill(cr);
    kit::TextStyle t;
    t.size = 17;
    t.fill = hex(0xffe27a);
    t.outline = pal::ink;
    t.outlineWidth = 2.5;
    kit::caption(cr, wide ? "DAY 7 AND AFTER" : "DAY " + std::to_string(day), w / 2.0, 18, t, w - 20);
    // The icon size follows the width on the narrow cards. A card 100 wide gives 56, and day 2
    // then puts its two icons 14.56 to the left and right of the middle.
    double cx = w / 2.0, cy = wide ? h * 0.55 : h * 0.52, s = wide ? h * 0.6 : w * 0.56;
    std::string amount;
    switch (day) {
    case 1:
        iconDiamondPile(cr, cx, cy, s, 3);
        amount = "500";
        break;
    case 2:
        iconSupport(cr, cx - s * 0.26, cy, s * 0.6);
        iconShield(cr, cx + s * 0.26, cy, s * 0.56);
        amount = "x1 + x1";
        break;
    case 3:
        iconDiamondPile(cr, cx, cy, s, 5);
        amount = "1000";
        break;
    case 4:
        iconSupport(cr, cx - s * 0.24, cy - s * 0.05, s * 0.56);
        iconShield(cr, cx + s * 0.24, cy - s * 0.05, s * 0.52);
        // The badge of radius 14 is centred at 48, so its top is at 34 and clears the header band,
        // which ends at 32. The question mark must follow the badge or it would be hidden.
        badge(cr, w - 24, 48, 14, hex(0x8a4dff));
        heading(cr, "?", w - 24, 48, 22, 0);
        amount = "x2";
        break;
    case 5:
        iconDiamondPile(cr, cx, cy, s, 6);
        amount = "1500";
        break;
    case 6:
        iconDiamondPile(cr, cx, cy, s, 8);
        amount = "2000";
        break;
    default:
        // The wide card spreads four icons across its width at 16, 40, 64 and 84 percent, and
        // sizes them by the height.
        cy = h * 0.5;
        iconDiamondPile(cr, w * 0.16, cy, h * 0.42, 5);
        iconChest(cr, w * 0.4, cy, h * 0.52);
        iconShield(cr, w * 0.64, cy, h * 0.38);
        iconSupport(cr, w * 0.84, cy, h * 0.42);
        amount = "1000 + x2";
        break;
    }
    kit::TextStyle a;
    a.size = wide ? 20 : 18;
    a.outline = pal::ink;
    a.outlineWidth = 3;
    kit::caption(cr, amount, w / 2.0, h - (wide ? 16 : 18), a, w - 16);
}

// The glow behind the day on offer. Args: "wide" for the seventh day.
ASSETGEN_PAINTER(scr_gift_glow) {
    // The same value serves as inset and as glow width, so the glow has exactly the margin it
    // needs. Raising one without the other would cut the glow off at the picture's edge.
    double m = 10;
    kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 18);
    kit::pathGlow(cr, hex(0xffd34a, 0.95), m);
    kit::setColor(cr, hex(0xffe27a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The rays start in the middle and reach past the frame along the longer side. The middle part
    // is covered once the day card is laid over this picture.
    rays(cr, w / 2.0, h / 2.0, std::max(w, h) * 0.6, 14, hex(0xfff0a0, 0.35));
}

// The mark on a day already taken.
ASSETGEN_PAINTER(scr_pass_mark) {
    // The radius stops 4 short of the nearer edge because the ring of width 4 adds 2 outside it.
    // In an 80 x 80 picture r is 36 and the ring ends at 38 of 40.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::setColor(cr, hex(0x0a3a1a, 0.55));
    cairo_fill(cr);
    // cairo_fill has used up the first circle, so the path is built again for the ring.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    kit::setColor(cr, hex(0x3ddc63));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    iconCheck(cr, cx, cy, r * 1.4);
}

} // namespace assetgen::screens

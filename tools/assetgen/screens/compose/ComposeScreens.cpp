// Composes previews of the menu screens from generated assets, for looking at the art in place:
// each screen is a list of pictures (plain images or sprite frames) put at their design
// positions on a 520 x 800 canvas, plus sample numbers drawn from the digit strips.
// Usage: compose-screens <assets-dir> <out-dir>   (build and run it with compose.sh)
#include <cairo.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The screen functions below use plain numbers such as 260, 400 and 800 for the middle and the
// bottom, so changing these two constants alone resizes the canvas without moving the pictures.
// Values written as 800 - k * 800 are shares of the height measured from the bottom.
constexpr int kW = 520, kH = 800;

// One picture inside a sheet: the path of the sheet's texture, relative to the assets folder, and
// the rectangle in pixels from the texture's top left corner.
struct Frame {
    std::string texture;
    int x = 0, y = 0, w = 0, h = 0;
};

// Set once in main before anything is loaded, since loadImage and loadSheet put it in front of
// their paths.
std::string g_assets;
// Frames of all loaded sheets by frame name. put and sizeOf look here first, so a frame hides a
// plain file of the same name.
std::map<std::string, Frame> g_frames;
// Cache of loaded pictures by relative path. It owns the surfaces, so callers must not destroy
// what loadImage returns; main releases them at the end. A null entry records a file that could
// not be loaded.
std::map<std::string, cairo_surface_t*> g_images;

// A file that cannot be opened gives an empty string rather than an error, so loadSheet then
// simply finds no frames.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Loads a PNG or JPEG into a premultiplied cairo surface (nullptr when missing).
cairo_surface_t* loadImage(const std::string& rel) {
    // A remembered failure counts as a hit too, so a missing file is tried on disk once.
    auto it = g_images.find(rel);
    if (it != g_images.end()) return it->second;
    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver four bytes per pixel in the order red, green,
    // blue, alpha, whatever the file holds.
    unsigned char* px = stbi_load((g_assets + "/" + rel).c_str(), &w, &h, &n, 4);
    cairo_surface_t* s = nullptr;
    if (px) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // Cairo asks for a flush before its pixels are written directly, and for mark_dirty
        // afterwards so that it notices the change.
        cairo_surface_flush(s);
        unsigned char* dst = cairo_image_surface_get_data(s);
        // Rows of the surface are stepped by cairo's stride, which need not equal four times the
        // width, while the rows from stb_image are packed.
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + (y * w + x) * 4;
                unsigned a = p[3];
                // Cairo expects colours already multiplied by alpha, in one native 32-bit value
                // with alpha at the top, and stb_image gives them unmultiplied. Red 200 at alpha
                // 128 is stored as 200 * 128 / 255 = 100. Without this step soft edges would come
                // out too bright.
                uint32_t v =
                    (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
                *reinterpret_cast<uint32_t*>(dst + y * stride + x * 4) = v;
            }
        }
        cairo_surface_mark_dirty(s);
        stbi_image_free(px);
    }
    g_images[rel] = s;
    return s;
}

// Picks the texture name and the frames out of the plist text with two patterns instead of parsing
// the XML. A frame name that occurs again, in this sheet or a later one, replaces the earlier
// entry.
void loadSheet(const std::string& plist) {
    std::string text = readFile(g_assets + "/" + plist);
    // The texture name is given relative to the sheet, so the sheet's folder is put in front of
    // it: BattleScene/boss5.plist gives BattleScene/, while common.plist gives no prefix.
    std::string dir = plist.find('/') == std::string::npos ? "" : plist.substr(0, plist.rfind('/') + 1);
    std::smatch m;
    std::regex tex("<key>textureFileName</key>\\s*<string>([^<]+)</string>");
    std::string texture = std::regex_search(text, m, tex) ? dir + m[1].str() : "";
    // An entry matches when its dict begins with the frame key and holds whole numbers without
    // spaces. The text {{10,20},{64,32}} gives x 10, y 20, width 64 and height 32. Entries written
    // in another way are passed over without a message.
    std::regex frame("<key>([^<]+)</key>\\s*<dict>\\s*<key>frame</"
                     "key>\\s*<string>\\{\\{(\\d+),(\\d+)\\},\\{(\\d+),(\\d+)\\}\\}</string>");
    for (auto i = std::sregex_iterator(text.begin(), text.end(), frame); i != std::sregex_iterator(); ++i) {
        Frame f;
        f.texture = texture;
        f.x = std::stoi((*i)[2]);
        f.y = std::stoi((*i)[3]);
        f.w = std::stoi((*i)[4]);
        f.h = std::stoi((*i)[5]);
        g_frames[(*i)[1]] = f;
    }
}

// Owns one drawing surface, transparent at first, and its context. The surface must stay declared
// before the context, which is created from it. Pass it by reference, because a copy would hold
// the same two pointers and release them a second time.
struct Canvas {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(surface);
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Width and height of a picture (frame or file); 0 x 0 when missing.
std::pair<double, double> sizeOf(const std::string& name) {
    // The lookup order is the same as in put, so the size belongs to the picture that put will
    // draw. Screens use it to place buttons by shares of a dialog's size; for a missing dialog
    // those positions collapse onto its centre.
    auto f = g_frames.find(name);
    if (f != g_frames.end()) return {f->second.w, f->second.h};
    cairo_surface_t* s = loadImage(name);
    if (!s) return {0, 0};
    return {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

// Puts a picture with its anchor point at design (x, y-from-top).
void put(Canvas& c, const std::string& name, double x, double y, double sx = 1, double sy = 1,
         double opacity = 1, double ax = 0.5, double ay = 0.5) {
    // ax runs from the left edge and ay from the bottom edge of the picture, although y itself is
    // measured from the top. With ax 1 and ay 0 the lower right corner lands on (x, y), which is
    // how woman.png is set into the corner at (520, 800).
    cairo_surface_t* src = nullptr;
    double fx = 0, fy = 0, fw = 0, fh = 0;
    auto f = g_frames.find(name);
    if (f != g_frames.end()) {
        src = loadImage(f->second.texture);
        fx = f->second.x;
        fy = f->second.y;
        fw = f->second.w;
        fh = f->second.h;
    } else if ((src = loadImage(name))) {
        fw = cairo_image_surface_get_width(src);
        fh = cairo_image_surface_get_height(src);
    }
    if (!src) {
        // A missing picture is reported and left out, and the rest of the screen is still
        // composed.
        std::fprintf(stderr, "compose: missing %s\n", name.c_str());
        return;
    }
    cairo_save(c.cr);
    // The steps act on the picture in reverse order: it is shifted to its anchor, then scaled,
    // then moved to (x, y). Scaling therefore keeps the anchor in place, and a negative sx mirrors
    // the picture about it.
    cairo_translate(c.cr, x, y);
    cairo_scale(c.cr, sx, sy);
    cairo_translate(c.cr, -ax * fw, -(1 - ay) * fh);
    // The clip keeps neighbouring frames of the same texture out of the result, and the source is
    // shifted so that the frame's own corner falls on the origin.
    cairo_rectangle(c.cr, 0, 0, fw, fh);
    cairo_clip(c.cr);
    cairo_set_source_surface(c.cr, src, -fx, -fy);
    cairo_paint_with_alpha(c.cr, opacity);
    cairo_restore(c.cr);
}

// Draws a number from a ten-cell strip centred on (x, y) (align 0) or starting right of x (1)
// or ending at x (2); `tighten` is subtracted from the cell step.
void number(Canvas& c, const std::string& strip, long value, double x, double y, int align,
            double tighten = 0) {
    // The strip holds the digits 0 to 9 in ten cells of equal width, so a cell is a tenth of the
    // picture. The value must not be negative, as a minus sign has no cell. A missing strip draws
    // nothing.
    cairo_surface_t* s = loadImage(strip);
    if (!s) return;
    double cw = cairo_image_surface_get_width(s) / 10.0, ch = cairo_image_surface_get_height(s);
    std::string digits = std::to_string(value);
    double step = cw - tighten;
    int n = int(digits.size());
    // ux is the centre of the last digit, and the digits are drawn from there to the left. With
    // three digits and a step of 20, align 0 gives centres x + 20, x and x - 20. Align 1 puts the
    // first digit at x + 20, and align 2 puts the last one on x itself.
    double ux = align == 2 ? x : align == 0 ? x + (n - 1) / 2.0 * step : x + n * step;
    for (int i = 0; i < n; ++i) {
        int d = digits[n - 1 - i] - '0';
        double dx = ux - i * step;
        cairo_save(c.cr);
        cairo_rectangle(c.cr, dx - cw / 2, y - ch / 2, cw, ch);
        cairo_clip(c.cr);
        // The strip is shifted left by d cells so that the wanted digit falls into the clipped
        // cell. With cells 20 wide, a 7 moves it by 140.
        cairo_set_source_surface(c.cr, s, dx - cw / 2 - d * cw, y - ch / 2);
        cairo_paint(c.cr);
        cairo_restore(c.cr);
    }
}

void label(Canvas& c, const std::string& text, double x, double y, double size, double ax = 0.5) {
    // Draws white text split at line breaks, with the whole block centred on y. ax is the share of
    // a line's width that lies left of x: 0.5 centres it and 0 starts it at x. Empty text draws
    // nothing.
    cairo_select_font_face(c.cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(c.cr, size);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    // Lines are 1.2 times the font size apart, so the first one moves up by half of that for each
    // further line. Two lines at size 20 are centred at y - 12 and y + 12; the baseline then lies
    // another 7 lower.
    double y0 = y - (all.size() - 1) * size * 0.6;
    for (size_t i = 0; i < all.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(c.cr, all[i].c_str(), &e);
        cairo_move_to(c.cr, x - ax * e.x_advance, y0 + i * size * 1.2 + size * 0.35);
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_show_text(c.cr, all[i].c_str());
    }
}

// Names of the written screens in the order of saving. overviews uses it to find the files again
// and to arrange them.
std::vector<std::string> g_saved;

// The canvas is left as it is, so a caller can go on drawing and save a second state of the same
// screen, as title does for its exit dialog.
void save(Canvas& c, const std::string& out, const std::string& name) {
    cairo_surface_write_to_png(c.surface, (out + "/" + name + ".png").c_str());
    g_saved.push_back(name);
}

// Sheets of four screens at half size (overview-1.png, ...), quicker to look through.
void overviews(const std::string& out) {
    // Reads the saved pictures back from disk, so it has to run after the screens. The 26 names
    // saved below make seven sheets, and the last one holds two screens on the grey ground.
    for (size_t first = 0; first < g_saved.size(); first += 4) {
        Canvas c;
        cairo_set_source_rgb(c.cr, 0.2, 0.2, 0.2);
        cairo_paint(c.cr);
        for (size_t i = first; i < std::min(first + 4, g_saved.size()); ++i) {
            cairo_surface_t* s =
                cairo_image_surface_create_from_png((out + "/" + g_saved[i] + ".png").c_str());
            // The whole division picks the row and the remainder picks the column. The fourth
            // picture of a sheet has offset 3 and goes to (260, 400).
            double x = (i - first) % 2 * kW / 2.0, y = (i - first) / 2 * kH / 2.0;
            cairo_save(c.cr);
            cairo_translate(c.cr, x, y);
            cairo_scale(c.cr, 0.5, 0.5);
            cairo_set_source_surface(c.cr, s, 0, 0);
            cairo_paint(c.cr);
            cairo_restore(c.cr);
            cairo_surface_destroy(s);
        }
        cairo_surface_write_to_png(c.surface,
                                   (out + "/overview-" + std::to_string(first / 4 + 1) + ".png").c_str());
    }
}

void title(const std::string& out) {
    Canvas c;
    put(c, "TitleScene/bg.jpg", 260, 400);
    put(c, "TitleScene/effect.png", 260, 165, 1, 1, 0.6);
    put(c, "TitleScene/plane.png", 238, 447);
    put(c, "TitleScene/title.png", 273, 133);
    put(c, "pressx.png", 260, 690);
    save(c, out, "title");
    // The exit dialog is laid over the title screen already saved, on the same canvas. The splash
    // below gets a new canvas so that nothing shines through around the logo.
    put(c, "exit_bg.png", 260, 400);
    put(c, "exit_game.png", 260, 375);
    put(c, "back.png", 190, 425);
    put(c, "exit_ok.png", 330, 425);
    save(c, out, "title_exit");
    Canvas s;
    put(s, "TitleScene/logo.png", 260, 400);
    save(s, out, "splash");
}

void mainMenu(const std::string& out) {
    Canvas c;
    put(c, "MainMenuScene/bg.jpg", 260, 400);
    // The first entry names its type and the others are converted to it; without that the list
    // would not compile.
    for (auto [x, y] : {std::pair{60.0, 300.0}, {420.0, 200.0}, {300.0, 90.0}})
        put(c, "effect_star.png", x, y);
    put(c, "MainMenuScene/close.png", 480, 51);
    put(c, "MainMenuScene/start.png", 154, 495);
    put(c, "MainMenuScene/boss_locked.png", 140, 628);
    put(c, "MainMenuScene/upgrade_unlocked.png", 387, 487);
    put(c, "MainMenuScene/showVideo_But.png", 387, 627);
    put(c, "MainMenuScene/achievement.png", 65, 758);
    put(c, "MainMenuScene/shop.png", 263, 741);
    put(c, "MainMenuScene/ranking.png", 456, 758);
    // The badge is set off from the achievement button's centre by 50 to the right and 48 up, and
    // the number below uses the resulting point (115, 710). Move all three together.
    put(c, "MainMenuScene/achievement_badge.png", 65 + 50, 758 - 48);
    number(c, "num_small.png", 12, 115, 710, 0);
    save(c, out, "menu");
    put(c, "msg.png", 260, 490, 1.5, 1.5);
    label(c, "Congrats! You've received 1000 diamonds!", 260, 490, 16);
    save(c, out, "menu_reward");
}

void shop(const std::string& out) {
    Canvas c;
    put(c, "MainMenuScene/bg.jpg", 260, 400);
    put(c, "ShopScene/bg.jpg", 260, 400);
    // The buttons fit the cards laid out in scr_shop_bg: 261 lies within the first package card,
    // 112 to 302, and 445 within the second, 312 to 484. The three small ones share the x centres
    // of the single offers.
    put(c, "ShopScene/btn_buy_1.png", 162, 261);
    put(c, "ShopScene/btn_buy_1.png", 161, 445);
    put(c, "ShopScene/btn_buy_2.png", 100, 658);
    put(c, "ShopScene/btn_buy_2.png", 261, 658);
    put(c, "ShopScene/btn_buy_2.png", 421, 658);
    put(c, "ok.png", 260, 727);
    save(c, out, "shop");
}

void result(const std::string& out) {
    Canvas c;
    put(c, "BattleScene/bg_level_0.jpg", 260, 400);
    put(c, "black_alpha.png", 260, 400);
    put(c, "level_result.png", 260, 400);
    auto [pw, ph] = sizeOf("level_result.png");
    // Buttons are placed by shares of the dialog's size, counted from its lower left corner. For a
    // dialog of 400 x 500 left is 60 and bottom 650, so the first button goes to x 179.2 and y
    // 595.
    double left = 260 - pw / 2, bottom = 400 + ph / 2;
    put(c, "goto_upgrade.png", left + 0.298 * pw, bottom - 0.11 * ph);
    put(c, "level_continue.png", left + 0.704 * pw, bottom - 0.11 * ph);
    // The negative tighten widens the step, so these digits stand one pixel further apart than
    // their cells.
    number(c, "big_score.png", 12840, 365, 342, 0, -1);
    number(c, "big_score.png", 87, 365, 397, 0, -1);
    number(c, "big_score.png", 245300, 365, 452, 0, -1);
    save(c, out, "result");
    Canvas g;
    put(g, "BattleScene/bg_level_1.jpg", 260, 400);
    put(g, "black_alpha.png", 260, 400);
    put(g, "need_extra_life.png", 260, 400);
    // The size variables are filled again for another dialog, so left and bottom must be worked
    // out anew before they are used.
    std::tie(pw, ph) = sizeOf("need_extra_life.png");
    left = 260 - pw / 2;
    bottom = 400 + ph / 2;
    put(g, "need_get.png", left + 0.5 * pw, bottom - 0.115 * ph);
    put(g, "need_close.png", left + 0.9 * pw, bottom - 0.91 * ph);
    put(g, "BattleScene/gameover_counter_3.png", 260, 400);
    save(g, out, "continue");
    Canvas p;
    put(p, "BattleScene/bg_level_2.jpg", 260, 400);
    put(p, "BattleScene/pause_alpha.png", 260, 400);
    // k is the height as a share counted from the bottom: 0.6275 gives y 298, and smaller values
    // lie further down.
    for (auto [n, k] : {std::pair{"BattleScene/pause_continue.png", 0.6275},
                        {"BattleScene/pause_mainmenu.png", 0.52},
                        {"BattleScene/pause_sound_on.png", 0.418},
                        {"BattleScene/pause_shop.png", 0.308}})
        put(p, n, 260, 800 - k * 800);
    save(p, out, "pause");
    Canvas o;
    put(o, "BattleScene/bg_level_3.jpg", 260, 400);
    put(o, "black_alpha.png", 260, 400);
    put(o, "need_extra_shield.png", 260, 400);
    std::tie(pw, ph) = sizeOf("need_extra_shield.png");
    left = 260 - pw / 2;
    bottom = 400 + ph / 2;
    put(o, "need_get.png", left + 0.5 * pw, bottom - 0.115 * ph);
    put(o, "need_close.png", left + 0.9 * pw, bottom - 0.913 * ph);
    put(o, "font_gamewin.png", 260, 160, 0.6, 0.6);
    save(o, out, "offer");
    // an achievement banner as it hangs below the top edge
    Canvas b;
    put(b, "BattleScene/bg_level_0.jpg", 260, 400);
    auto [dw, dh] = sizeOf("woman_small_dlg.png");
    put(b, "woman_small_dlg.png", 260, 80);
    // This picture is anchored at the middle of its left edge, so it starts 36 percent across the
    // banner whatever its own width is.
    put(b, "item_17.png", 260 - dw / 2 + 0.36 * dw, 80 + dh / 2 - 0.3 * dh, 1, 1, 1, 0, 0.5);
    save(b, out, "banner");
}

void upgrade(const std::string& out) {
    Canvas c;
    put(c, "PlaneUpgradeScene/update.jpg", 260, 400);
    // Sample prices and levels by row. The levels include 0, 9 and 10, so an empty bar, an almost
    // full one and a maxed row can be seen on one picture.
    const int prices[6] = {300, 1500, 3000, 10000, 90000, 5000};
    const int levels[6] = {0, 1, 2, 3, 9, 10};
    for (int r = 1; r <= 6; ++r) {
        int L = levels[r - 1];
        put(c, L == 10 ? "PlaneUpgradeScene/max.png" : "PlaneUpgradeScene/btn_upgrade.png", 417,
            65 + 100 * r);
        // At level 10 there is nothing more to buy, so the price is left out and the maxed button
        // takes the place of the upgrade button.
        if (L < 10) number(c, "PlaneUpgradeScene/num_yellow.png", prices[r - 1], 83, 70 + 100 * r, 1, 8);
        // Ten arrows make up the level bar: those below the level are solid and the rest are
        // faint. At level 3 the first three are solid and seven are faint. They span 205 to 340,
        // inside the well that scr_upgrade_bg draws.
        for (int i = 0; i < 10; ++i)
            put(c, "arrow.png", 205 + 15 * i, 25 + 100 * r, 1, 1, i < L ? 1.0 : 50 / 255.0);
    }
    // Centre of the last rate digit for the first three rows, and the x of the percent sign after
    // it. The captions in scr_upgrade_bg are set to the same heights.
    const double rateEnd[3][2] = {{300, 176}, {330, 262}, {330, 364}}, rateSign[3] = {325, 352, 352};
    for (int r = 0; r < 3; ++r) {
        // Shows ten times the level after the current one, capped at 100. The levels 0, 1 and 2
        // give 10, 20 and 30.
        number(c, "PlaneUpgradeScene/num_blue.png", 10 * std::min(levels[r] + 1, 10), rateEnd[r][0],
               rateEnd[r][1], 2, 5);
        put(c, "PlaneUpgradeScene/num_rate.png", rateSign[r], rateEnd[r][1]);
    }
    put(c, "diamond.png", 60, 80, 0.6, 0.6);
    number(c, "PlaneUpgradeScene/num_blue.png", 123450, 90, 80, 1, 5);
    put(c, "back.png", 100, 755);
    put(c, "PlaneUpgradeScene/btn_getDiamond.png", 410, 755);
    save(c, out, "upgrade");
    // The whole screen is dimmed first, then the button of row 2 is drawn again at full brightness
    // with the pointer around it. The y of 265 is 65 + 100 * 2.
    put(c, "black_alpha.png", 260, 400);
    put(c, "PlaneUpgradeScene/btn_upgrade.png", 417, 265);
    put(c, "PlaneUpgradeScene/tutorial.png", 417, 265);
    save(c, out, "upgrade_tutorial");
}

void levelSelect(const std::string& out) {
    Canvas c;
    auto [mw, mh] = sizeOf("SelectLevelScene/map.jpg");
    // Positions of the twelve level buttons as shares of the map's width, and below of its height
    // counted from the bottom. They follow the map picture, so the buttons stay on their spots if
    // its size changes.
    const double fx[12] = {0.072642, 0.142941, 0.214411, 0.294083, 0.381957, 0.449326,
                           0.529584, 0.668424, 0.657293, 0.793204, 0.861160, 0.884007};
    const double fy[12] = {0.4,     0.609375, 0.728125, 0.525, 0.41875, 0.66875,
                           0.46875, 0.25,     0.784375, 0.775, 0.29375, 0.78125};
    // Sample state: the second page, as pages count from 0 here, and the fifth level as the
    // furthest one reached, as levels count from 1.
    int page = 1, best = 5;
    // A page moves the map 364 to the left. The map's middle lies at 0.687 of the height from the
    // bottom, which is y 250.4, and mapTop is half the map's height above it. This has to agree
    // with the left middle anchor used in the next call.
    double mapLeft = -364.0 * page, mapTop = 800 - 0.687 * 800 - mh / 2;
    put(c, "SelectLevelScene/map.jpg", mapLeft, 800 - 0.687 * 800, 1, 1, 1, 0, 0.5);
    for (int i = 0; i < 12; ++i) {
        double bx = mapLeft + mw * fx[i], by = mapTop + mh - mh * fy[i];
        // With best 5, buttons 0 to 3 are past levels with stars, button 4 is the current one with
        // its own picture and the target mark, and 5 to 11 are drawn at half opacity.
        put(c, i == best - 1 ? "SelectLevelScene/btn_level.png" : "SelectLevelScene/btd_level.png", bx, by, 1,
            1, i < best ? 1.0 : 0.5);
        if (i < best - 1) {
            double sw = sizeOf("SelectLevelScene/level_star.png").first;
            double bh = sizeOf("SelectLevelScene/btd_level.png").second;
            // The star count is made up to show the different looks: levels 0, 1, 2 and 3 get 1,
            // 2, 3 and 1 solid stars, and the others stay faint.
            for (int k = 0; k < 3; ++k)
                put(c, "SelectLevelScene/level_star.png", bx + (k - 1) * sw, by + bh * 0.5, 1, 1,
                    k < (i % 3) + 1 ? 1 : 50 / 255.0);
        }
        if (i == best - 1) put(c, "SelectLevelScene/target_level.png", bx, by);
    }
    // These full-screen layers come after the map and its buttons, because the map is wider than
    // its place on the screen and they have to lie over it.
    put(c, "SelectLevelScene/bg1.png", 260, 400);
    put(c, "SelectLevelScene/bg4_mask.png", 260, 400);
    put(c, "SelectLevelScene/bg5_frame.png", 260, 400);
    put(c, "SelectLevelScene/btn_left.png", 36, 231);
    put(c, "SelectLevelScene/btn_right_selected.png", 483, 231);
    put(c, "SelectPlaneScene/btn_back.png", 121, 742);
    put(c, "SelectPlaneScene/btn_ok2.png", 398, 742);
    put(c, "SelectLevelScene/effect.png", 200, 520, 1.73, 1);
    put(c, "boss4_1_0.png", 200, 553, 0.5, 0.5);
    put(c, "bossname4.png", 354, 490);
    int a = 4;
    // Sample amounts worked out from a: with 4 they are 200, 600 and 1600, written from the lowest
    // line upwards.
    number(c, "num_gift.png", 100 + 25 * a, 375, 601, 0);
    number(c, "num_gift.png", 100 + 125 * a, 375, 577, 0);
    number(c, "num_gift.png", 1000 + 150 * a, 375, 552, 0);
    put(c, "SelectLevelScene/currentpage.png", 227 + 20 * page, 703);
    save(c, out, "level_select");
}

void planeSelect(const std::string& out) {
    Canvas c;
    put(c, "PlaneMergeScene/bg.jpg", 260, 400);
    put(c, "SelectPlaneScene/plane_bg2.png", 260, 266);
    put(c, "SelectPlaneScene/platform.png", 260, 583);
    // Places of the six cards on the ring. Slot 0 is the chosen card in front at full size, and
    // the others are drawn at half size.
    const double xs[6] = {260, 410, 400, 260, 120, 110}, ys[6] = {510, 500, 490, 480, 490, 500};
    int type = 2;
    // Slots are drawn by rising y, from 480 at the back to 510 in front, so nearer cards cover the
    // ones behind them.
    for (int s : {3, 2, 4, 1, 5, 0}) { // far cards first
        // Turns a slot into a plane index, with type counted from 1. For type 2, slot 0 gives
        // index 1, so plane2 is in front, and slot 5 wraps round to index 0. Indexes from 3 on use
        // the locked pictures.
        int k = (s + type - 1) % 6;
        std::string img =
            "SelectPlaneScene/plane" + std::to_string(k + 1) + (k >= 3 ? "_locked" : "") + ".png";
        double sc = s == 0 ? 1.0 : 0.5;
        put(c, img, xs[s], ys[s], sc, sc);
    }
    put(c, "SelectPlaneScene/fg.png", 260, 400);
    put(c, "SelectPlaneScene/frame.png", 260, 400);
    put(c, "SelectPlaneScene/driver_sn1.png", 260, 635);
    put(c, "SelectPlaneScene/select_left.png", 50, 510);
    put(c, "SelectPlaneScene/select_right.png", 470, 510);
    put(c, "SelectPlaneScene/btn_back.png", 121, 742);
    put(c, "SelectPlaneScene/bts_ok2.png", 398, 742);
    save(c, out, "plane_select");
    put(c, "black_alpha.png", 260, 400);
    put(c, "SelectPlaneScene/purchase_plane5.png", 260, 400);
    auto [dw, dh] = sizeOf("SelectPlaneScene/purchase_plane5.png");
    // Both buttons are placed from the measured size of the dialog, so they follow it when the
    // picture is made larger or smaller.
    put(c, "SelectPlaneScene/btn_ok.png", 260 - dw / 2 + 0.807 * dw, 400 + dh / 2 - 0.22 * dh);
    put(c, "need_close.png", 260 - dw / 2 + 0.9 * dw, 400 + dh / 2 - 0.913 * dh);
    save(c, out, "plane_purchase");
}

void gift(const std::string& out) {
    Canvas c;
    put(c, "MainMenuScene/bg.jpg", 260, 400);
    put(c, "black_alpha.png", 260, 400);
    put(c, "GiftLayer/bg.png", 260, 800 - 0.53 * 800);
    // Centres of the day cards: two rows of three, with the seventh alone in the middle below.
    const double sx[7] = {130, 260, 390, 130, 260, 390, 260}, sy[7] = {264, 264, 264, 426, 426, 426, 580};
    // Day 4 is the one on offer. Its glow is drawn before the cards so that it stays behind them,
    // and the marks for days 1 to 3 come afterwards so that they lie on top.
    int day = 4;
    put(c, "GiftLayer/goldmask1.png", sx[day - 1], sy[day - 1]);
    for (int i = 0; i < 7; ++i)
        put(c, "GiftLayer/item" + std::to_string(i + 1) + ".png", sx[i], sy[i]);
    for (int i = 0; i < day - 1; ++i)
        put(c, "GiftLayer/passmark.png", sx[i], sy[i]);
    put(c, "GiftLayer/btn_get.png", 261, 678);
    save(c, out, "gift");
    // A second canvas shows the seventh day, with the other glow picture and marks on the six days
    // before it. It is then dimmed under the character and her speech.
    Canvas g;
    put(g, "MainMenuScene/bg.jpg", 260, 400);
    put(g, "black_alpha.png", 260, 400);
    put(g, "GiftLayer/bg.png", 260, 800 - 0.53 * 800);
    put(g, "GiftLayer/goldmask2.png", sx[6], sy[6]);
    for (int i = 0; i < 7; ++i)
        put(g, "GiftLayer/item" + std::to_string(i + 1) + ".png", sx[i], sy[i]);
    for (int i = 0; i < 6; ++i)
        put(g, "GiftLayer/passmark.png", sx[i], sy[i]);
    put(g, "GiftLayer/btn_get.png", 261, 678);
    put(g, "black_alpha.png", 260, 400);
    put(g, "woman.png", 520, 800, 1, 1, 1, 1, 0);
    label(g, "Welcome,\nYou got Shield X 2\n and 1000 diamonds.", 0.3 * 520, 800 - 0.65 * 800, 20);
    save(g, out, "gift_character");
}

void achievements(const std::string& out) {
    Canvas c;
    put(c, "AchievementScene/bg.jpg", 260, 400);
    auto [mw, mh] = sizeOf("AchievementScene/mask.png");
    // Top left corner of the window in which the list of boards is seen, worked out from the size
    // of the mask picture.
    double wx = 260 - mw / 2, wy = (800 - 0.4625 * 800) - mh / 2;
    auto [bw, bh] = sizeOf("board.png");
    double gw = sizeOf("btn_get.png").first;
    // boards inside the window (y from the window's bottom), clipped to it
    cairo_save(c.cr);
    // put narrows the clip further and restores it afterwards, so this window stays in force for
    // the whole loop and boards that reach beyond it are cut off.
    cairo_rectangle(c.cr, wx, wy, mw, mh);
    cairo_clip(c.cr);
    for (int i = 0; i < 6; ++i) {
        // The height is counted up from the window's bottom, and boards follow each other at 1.05
        // of their own height. With a window 500 high and boards of 100 the first three are at
        // 430, 325 and 220. The next line turns this into a y from the top.
        double by = 0.9 * mh - i * 1.05 * bh - 20;
        double cy = wy + mh - by;
        put(c, "board.png", 260, cy);
        put(c, "item_" + std::to_string(i + 1) + ".png", 260 - bw / 2 + 0.45 * bw, cy);
        // The button's left edge belongs at 75 percent of the board, and put anchors at the
        // middle, so half the button's width is added.
        double gx = 260 - bw / 2 + 0.75 * bw + 0.5 * gw;
        // The rows show three states: the first is marked as taken, the next two offer the button,
        // and the rest have neither.
        if (i == 1 || i == 2) put(c, "btn_get.png", gx, cy);
        if (i == 0) put(c, "get_mark.png", gx, cy);
    }
    cairo_restore(c.cr);
    put(c, "diamond.png", 60, 98, 0.6, 0.6);
    number(c, "AchievementScene/number.png", 45210, 90, 97, 1);
    number(c, "AchievementScene/number.png", 3, 353, 137, 2);
    put(c, "ok.png", 260, 750);
    save(c, out, "achievements");
}

void ranking(const std::string& out) {
    Canvas c;
    put(c, "TitleScene/bg.jpg", 260, 400);
    put(c, "TitleScene/plane.png", 260, 400);
    put(c, "black_alpha.png", 260, 400);
    put(c, "RankScene/effect_rotate.png", 260, 350);
    put(c, "RankScene/rank_text.png", 260, 350);
    auto [bw, bh] = sizeOf("RankScene/rank_board.png");
    // Draws one board with its name, score, rank and arrow. Mirroring flips just the board
    // picture; the texts and digits are drawn separately with their own set of shares, so they
    // stay readable.
    auto board = [&](double cx, double cy, bool mirror, const char* name, long score, long rank) {
        put(c, "RankScene/rank_board.png", cx, cy, mirror ? -1 : 1, 1);
        double l = cx - bw / 2, bot = cy + bh / 2;
        double rx = mirror ? 0.1625 : 0.83, nx = mirror ? 0.7389 : 0.2586, sx = mirror ? 0.603 : 0.3965;
        double ny = mirror ? 0.4 : 0.407, sy = mirror ? 0.19 : 0.207;
        // The shares are counted up from the board's bottom edge: 1.092 puts the arrow above the
        // mirrored board and -0.135 puts the other one below its board.
        put(c, mirror ? "RankScene/arrow_up.png" : "RankScene/arrow_down.png",
            l + (mirror ? 0.1625 : 0.827) * bw, bot - (mirror ? 1.092 : -0.135) * bh);
        label(c, name, l + nx * bw, bot - ny * bh, 20);
        label(c, "Score： " + std::to_string(score), l + sx * bw, bot - sy * bh, 20);
        number(c, "RankScene/rank_number.png", rank, l + rx * bw, bot - 0.607 * bh, 0);
    };
    board(260, 451, false, "Gilbert", 24420, 4981);
    board(260, 221, true, "Alan", 24520, 4980);
    put(c, "RankScene/btn_continue.png", 260, 640);
    save(c, out, "rank_up");
    Canvas t;
    put(t, "TitleScene/bg.jpg", 260, 400);
    put(t, "RankScene/showrank_bg.png", 260, 400);
    put(t, "RankScene/selectrank.png", 260, 800 - 0.46 * 800);
    put(t, "RankScene/btn_ok.png", 260, 734);
    const char* names[14] = {"Hazel", "Brent", "Ruby", "Todd",  "Emma", "Leo",  "Alan",
                             "Sally", "Keith", "Dawn", "Craig", "Rose", "Fred", "Tina"};
    // Rows are stacked from the bottom up, from y 684 to 138 in steps of 42, with the rank getting
    // better and the score rising by 100. Row 6 comes out as Alan with rank 4980 and score 24520,
    // the same as on the board above, so keep the two in step.
    for (int i = 0; i < 14; ++i) {
        double y = 800 - (0.145 * 800 + 42 * i);
        label(t, std::to_string(4980 + 6 - i), 0.15 * 520, y, 20, 0);
        put(t, "RankScene/playerface_" + std::to_string(i % 9 + 1) + ".png", 0.3 * 520, y, 0.3, 0.3);
        label(t, names[i], 0.423 * 520, y, 20, 0);
        label(t, std::to_string(24520 + 100 * i - 600), 0.7 * 520, y, 20, 0);
    }
    save(t, out, "rank_table");
    Canvas n;
    put(n, "TitleScene/bg.jpg", 260, 400);
    put(n, "RankScene/namesetting_bg.png", 260, 400);
    auto [fw, fh] = sizeOf("RankScene/playerface_1.png");
    // The faces below are drawn at 0.8, so the measured size is scaled too before it is used as
    // the grid step with a gap of 10.
    fw *= 0.8;
    fh *= 0.8;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            // Column 1 falls on x 260. Row 0 is the top one, because yb is counted from the bottom
            // and gets smaller with r.
            double x = 260 - (fw + 10) + (fw + 10) * col, yb = 0.485 * 800 - (fh + 10) * r;
            put(n, "RankScene/playerface_" + std::to_string(3 * r + col + 1) + ".png", x, 800 - yb, 0.8, 0.8);
            // Row 0 and column 1 hold face 2, which is also the face shown large above the grid.
            if (r == 0 && col == 1) put(n, "RankScene/selectface.png", x, 800 - yb, 0.8, 0.8);
        }
    put(n, "RankScene/playerface_2.png", 260, 148);
    put(n, "RankScene/btn_makename.png", 260, 800 - 0.58 * 800);
    put(n, "RankScene/btn_ok.png", 260, 734);
    label(n, "Alan", 0.15 * 520, 800 - 0.646 * 800, 30, 0);
    save(n, out, "rank_name");
}

void story(const std::string& out) {
    Canvas c;
    put(c, "StoryScene/story1.jpg", 260, 400);
    put(c, "StoryScene/light_0.png", 420, 106, 0.5, 0.5);
    // The text pictures are anchored at the middle of their left edge, so lines of different width
    // start at the same x.
    for (int i = 0; i < 3; ++i)
        put(c, "StoryScene/story_page1_" + std::to_string(i) + ".png", 50, 520 + 60 * i, 1, 1, 1, 0, 0.5);
    put(c, "StoryScene/btn_skip.png", 440, 740);
    save(c, out, "story1");
    Canvas d;
    put(d, "StoryScene/story2.jpg", 260, 400);
    // Points of the small lights, used as the top right corner of the picture, since both anchor
    // values are 1.
    const double st[6][2] = {{341, 690}, {310, 598}, {395, 556}, {23, 294}, {60, 228}, {121, 138}};
    for (auto& p : st)
        put(d, "StoryScene/light_1.png", p[0], p[1], 0.3, 0.3, 100 / 255.0, 1, 1);
    for (int i = 0; i < 4; ++i)
        put(d, "StoryScene/story_page2_" + std::to_string(i) + ".png", 35, 520 + 50 * i, 1, 1, 1, 0, 0.5);
    put(d, "StoryScene/btn_skip.png", 440, 740);
    save(d, out, "story2");
}

void merge(const std::string& out) {
    Canvas c;
    put(c, "PlaneMergeScene/bg1.jpg", 260, 400);
    // Number of planes merged so far. It picks the monster picture, fills that many bars and plane
    // frames, and sets the length of the total bar.
    int k = 1;
    put(c, "PlaneMergeScene/monster_" + std::to_string(k) + ".png", 260, 800 - 0.7 * 800);
    for (int j = 0; j < 3; ++j) {
        double x = 0.25 * (j + 1) * 520;
        put(c, "PlaneMergeScene/bar_bg.png", x, 430);
        if (j < k) put(c, "PlaneMergeScene/bar_0" + std::to_string(j + 1) + ".png", x, 430);
        put(c, "PlaneMergeScene/frame_0" + std::to_string(j + 1) + ".png", x, 550);
        if (j < k) put(c, "SelectPlaneScene/plane" + std::to_string(j + 1) + ".png", x, 550, 0.4, 0.4);
    }
    put(c, "PlaneMergeScene/totalbar_frame.png", 260, 660);
    cairo_save(c.cr);
    // The full bar is drawn but clipped on the right. Its track starts at 260 - 200 = 60 and is
    // 400 long, and a merged plane counts for a quarter, so k = 1 cuts it at 160. The restore lets
    // the plane picture after it appear whole.
    cairo_rectangle(c.cr, 0, 0, 260 - 200 + 400 * 0.25 * k, 800);
    cairo_clip(c.cr);
    put(c, "PlaneMergeScene/totalbar.png", 260, 660);
    cairo_restore(c.cr);
    put(c, "SelectPlaneScene/plane2.png", 260, 800 - 0.65 * 800);
    save(c, out, "merge");
    // The character scene reuses the finished screen, dimmed, so it must come after the first
    // save.
    put(c, "black_alpha.png", 260, 400);
    put(c, "woman.png", 520, 800, 1, 1, 1, 1, 0);
    label(c, "Fighter 1 was unlocked.\nPlease go to the battlefield\nto unlock all fighters.", 0.3 * 520,
          800 - 0.65 * 800, 20);
    save(c, out, "character");
}

} // namespace

// Loads the sheets, composes the screens and then the overviews. Missing pictures are reported on
// stderr but do not change the exit code; a wrong number of arguments ends with 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compose-screens <assets-dir> <out-dir>\n");
        return 2;
    }
    g_assets = argv[1];
    std::string out = argv[2];
    // The sheets have to be loaded before the first screen, because a frame that is not yet known
    // would be looked for as a plain file.
    for (const char* sheet :
         {"common.plist", "AchievementScene/achievement.plist", "SelectLevelScene/bossname.plist",
          "BattleScene/battlescene.plist", "BattleScene/boss5.plist"})
        loadSheet(sheet);
    // The order of these calls is the order of the pictures on the overview sheets.
    title(out);
    mainMenu(out);
    shop(out);
    result(out);
    upgrade(out);
    levelSelect(out);
    planeSelect(out);
    gift(out);
    achievements(out);
    ranking(out);
    story(out);
    merge(out);
    overviews(out);
    // The canvases were local to the screen functions and are already gone, so the cached pictures
    // can be released now. Null entries stand for files that failed to load.
    for (auto& [name, s] : g_images)
        if (s) cairo_surface_destroy(s);
    return 0;
}

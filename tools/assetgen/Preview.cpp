// Contact sheets: frames laid out in a grid of cells on a checkerboard, each scaled to fit its
// cell and captioned with its name and size.
#include "Preview.h"

#include "Kit.h"
#include "Output.h"

#include <algorithm>

namespace assetgen {
namespace {

constexpr int kCell = 150;    // largest side of a frame inside its cell
constexpr int kLabel = 26;    // caption height under each cell
constexpr int kColumns = 10;

void checkerboard(cairo_t* cr, int w, int h) {
    for (int y = 0; y < h; y += 10)
        for (int x = 0; x < w; x += 10) {
            bool dark = ((x / 10) + (y / 10)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.7, dark ? 0.55 : 0.7, dark ? 0.6 : 0.75);
            cairo_rectangle(cr, x, y, 10, 10);
            cairo_fill(cr);
        }
}

} // namespace

void writeContactSheet(const SheetSpec& sheet, const SurfaceMap& pictures, const std::string& dir) {
    const int n = int(sheet.frames.size());
    const int cols = std::min(kColumns, std::max(1, n));
    const int rows = (n + cols - 1) / cols;
    const int cellW = kCell + 10, cellH = kCell + 10 + kLabel;
    const int W = cols * cellW, H = std::max(1, rows * cellH);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    checkerboard(cr, W, H);
    for (int i = 0; i < n; ++i) {
        const PictureSpec& f = sheet.frames[size_t(i)];
        const int cx = (i % cols) * cellW, cy = (i / cols) * cellH;
        auto it = pictures.find(f.name);
        if (it != pictures.end()) {
            // Small frames are shown twice as large so that their detail can be judged.
            double scale = std::min(2.0, double(kCell) / std::max(f.w, f.h));
            cairo_save(cr);
            cairo_translate(cr, cx + 5 + (kCell - f.w * scale) / 2, cy + 5 + (kCell - f.h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, it->second, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_rectangle(cr, cx, cy + kCell + 10, cellW, kLabel);
        cairo_fill(cr);
        kit::TextStyle t;
        t.size = 10;
        t.bold = false;
        kit::caption(cr, f.name, cx + cellW / 2.0, cy + kCell + 10 + 8, t, cellW - 4);
        kit::caption(cr, std::to_string(f.w) + "x" + std::to_string(f.h), cx + cellW / 2.0,
                     cy + kCell + 10 + 19, t, cellW - 4);
    }
    cairo_destroy(cr);
    std::string name = sheet.plist;
    std::replace(name.begin(), name.end(), '/', '_');
    writeImage(s, dir + "/" + name + ".png");
    cairo_surface_destroy(s);
}

} // namespace assetgen

// The composed battle frame for looking at the battle art together.
#include "Kit.h"
#include "Output.h"
#include "Preview.h"

namespace assetgen {

void writeBattlePreview(const SurfaceMap& pictures, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 520, 800);
    cairo_t* cr = cairo_create(s);
    kit::setColor(cr, kit::palette::night);
    cairo_paint(cr);
    (void)pictures;
    cairo_destroy(cr);
    writeImage(s, path);
    cairo_surface_destroy(s);
}

} // namespace assetgen

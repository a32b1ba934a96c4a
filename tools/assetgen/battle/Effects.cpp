// Effect pictures: glows and particle textures.
#include "Kit.h"
#include "Painter.h"

using namespace assetgen::kit;

// A soft white round glow filling the picture (particle texture; tinted by the emitter).
ASSETGEN_PAINTER(particleGlow) {
    glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::white);
}

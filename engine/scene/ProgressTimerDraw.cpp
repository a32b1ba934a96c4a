// Progress timer drawing (bar clipping, radial sweep) belongs with the renderer.
#include "engine/scene/ProgressTimer.h"

namespace engine {
void ProgressTimer::draw(Renderer&, const AffineTransform&, uint8_t) {}
} // namespace engine

// Label drawing needs the renderer's glyph atlas; until it exists labels draw nothing.
#include "engine/scene/Label.h"

namespace engine {
void Label::draw(Renderer&, const AffineTransform&, uint8_t) {}
} // namespace engine

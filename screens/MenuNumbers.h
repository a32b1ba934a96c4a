// The menus' number layout (the main menu's badge count, the level map's boss figures, the
// upgrade screen's prices): digits of a strip image one step apart, the step being the cell
// width w = strip width * fScaleX / 10 less `closer` points (0 for most screens). Align 2 ends
// the number at the point (units digit there), align 0 centres it on the point, any other align
// starts it one step right of the point (units digit at point.x + n * step).
#pragma once
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace screens {

// Adds the digits of |value| from the strip `image` (taken from the texture cache; nothing when
// it is missing) to `owner` at z `z`, tags tagBase, tagBase + 1, ... from the units digit on.
void drawMenuNumber(engine::Node* owner, const std::string& image, long long value, engine::Vec2 point, int align,
                    int z, int tagBase, float closer = 0);

} // namespace screens

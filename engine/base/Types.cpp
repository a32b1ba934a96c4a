/*
 * Finds the upright rectangle enclosing a transformed one, from the extremes of its four mapped
 * corners.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Turned by 90 degrees, a 2 by 1 rectangle gives a 1 by 2 box.
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine

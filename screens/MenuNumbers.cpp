#include "screens/MenuNumbers.h"

#include "app/DigitStrip.h"
#include "engine/assets/Texture2D.h"

namespace screens {

void drawMenuNumber(engine::Node* owner, const std::string& image, long long value, engine::Vec2 point, int align,
                    int z, int tagBase, float closer) {
    engine::Texture2D* strip = engine::TextureCache::getInstance().addImage(image);
    if (!strip) return;
    const float w = app::digitCellWidth(strip) - closer;
    const int n = app::digitCount(value);
    float unitsX = point.x + static_cast<float>(n) * w;
    if (align == 2) unitsX = point.x;
    // Odd n: (n - 1) / 2 steps right of the point; even n: n / 2 - 0.5 steps. Both are (n - 1) / 2.
    else if (align == 0) unitsX = point.x + static_cast<float>(n - 1) * 0.5f * w;
    app::drawDigits(owner, strip, value, engine::Vec2(unitsX, point.y), w, z, tagBase);
}

} // namespace screens

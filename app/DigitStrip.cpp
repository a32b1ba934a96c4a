/*
 * Draws whole numbers as rows of sprites cut from one image of ten digits. drawDigitStrip fetches
 * the image, works out where the units digit goes and passes that to drawDigits, which peels
 * digits off the right end and moves left. The sign is dropped, so -25 looks like 25.
 */
#include "app/DigitStrip.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace app {
namespace {
constexpr int kCells = 10;

unsigned long long magnitude(long long value) {
    // Negating in unsigned arithmetic keeps the most negative value defined.
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
} // namespace

int digitCount(long long value) {
    unsigned long long v = magnitude(value);
    // Starting at one gives zero a digit of its own.
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

float digitCellWidth(const engine::Texture2D* strip) {
    return strip ? static_cast<float>(strip->getPixelsWide()) * fScaleX / kCells : 0.0f;
}

void drawDigits(engine::Node* owner, engine::Texture2D* strip, long long value, engine::Vec2 unitsDigit,
                float step, int z, int baseTag) {
    if (!owner || !strip) return;
    const float cellW = strip->getContentSize().width / kCells; // points
    const float cellH = strip->getContentSize().height;
    unsigned long long v = magnitude(value);
    const int n = digitCount(value);
    float x = unitsDigit.x;
    for (int i = 0; i < n; ++i) {
        // For 305 the passes yield 5, 0 and 3, with tags baseTag, baseTag + 1 and baseTag + 2.
        int digit = static_cast<int>(v % 10);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            strip, engine::Rect(static_cast<float>(digit) * cellW, 0, cellW, cellH));
        sprite->setPosition(x, unitsDigit.y);
        CommonUtiles::setNormalScale(sprite);
        owner->addChild(sprite, z, baseTag + i);
        v /= 10;
        x -= step;
    }
}

void drawDigitStrip(engine::Node* owner, const std::string& image, long long value, engine::Vec2 point,
                    bool leftAligned, int z, int baseTag) {
    engine::Texture2D* strip = engine::TextureCache::getInstance().addImage(image);
    if (!strip) return;
    const float c = digitCellWidth(strip);
    const float n = static_cast<float>(digitCount(value));
    // With three digits and c = 20, the units digit lies 62 right of point.x when left-aligned and
    // 21 when centred. n is a float, so (n - 1) / 2 keeps its half for even digit counts.
    float unitsX = leftAligned ? point.x + n * c + (n - 1) : point.x + (n - 1) / 2 * (c + 1);
    drawDigits(owner, strip, value, engine::Vec2(unitsX, point.y), c + 1, z, baseTag);
}

} // namespace app

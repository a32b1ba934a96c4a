// Numbers drawn from digit strips: an image of the ten digits 0..9 in equal cells side by side.
// Each digit is its own sprite (normal scale) with consecutive tags from a base tag, units digit
// first; the caller removes the old tag range before drawing again.
#pragma once
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Texture2D;
} // namespace engine

namespace app {

// Decimal digits of |value| (1 for 0).
int digitCount(long long value);
// On-screen width of one cell of `strip`: image width * fScaleX / 10.
float digitCellWidth(const engine::Texture2D* strip);

// Adds the digits of |value| to `owner`: the units digit at `unitsDigit`, each next digit `step`
// points further left, z-order `z`, tags baseTag, baseTag + 1, ... Nothing when `strip` is null.
void drawDigits(engine::Node* owner, engine::Texture2D* strip, long long value, engine::Vec2 unitsDigit,
                float step, int z, int baseTag);

// The battle HUD's layout of a number from the strip image `image` (taken from the texture
// cache, skipped when missing): cell width c = digitCellWidth, one point between digits. Left-
// aligned, the number starts at point.x (units digit at point.x + n*c + (n - 1)); centred, the
// number's middle is at point.x (units digit at point.x + (n - 1)/2 * (c + 1)).
void drawDigitStrip(engine::Node* owner, const std::string& image, long long value, engine::Vec2 point,
                    bool leftAligned, int z, int baseTag);

} // namespace app

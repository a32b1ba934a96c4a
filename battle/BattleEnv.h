// What the battle files take from the application shell: the game-state globals and screen
// metrics, the design-coordinate and scale helpers, sounds, digit strips, the run counters and
// the sprite helper that takes a frame of the loaded sheets or else the image file of a name.
#pragma once

#include "app/CommonUtiles.h"
#include "app/DigitStrip.h"
#include "app/GameGlobals.h"
#include "app/RunStats.h"
#include "app/Widgets.h"

namespace battle {

// The battle names frames and image files the same way (app/Widgets.h).
using app::makeSprite;

} // namespace battle

// What the battle files take from the application shell: the game-state globals and screen
// metrics, the design-coordinate and scale helpers, sounds, digit strips and the run counters;
// plus one sprite helper of the battle's own.
#pragma once
#include <string>

#include "app/CommonUtiles.h"
#include "app/DigitStrip.h"
#include "app/GameGlobals.h"
#include "app/RunStats.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace battle {

// A sprite showing a named frame of the loaded sheets, or else the image file of that name
// (the battle names both kinds the same way); empty when neither exists.
inline engine::Sprite* makeSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().spriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

} // namespace battle

// Helpers every screen uses: design coordinates (520 x 800, y from the top) to screen points,
// the two scale policies, sounds under the music option, and the aiming angle between two
// points. They read the screen metrics and bOptionMusic (app/GameGlobals.h) and keep no state.
#pragma once
#include <string>

#include "engine/base/Types.h"

namespace engine {
struct VoiceLimit;
}

namespace engine {
class Node;
}

// Design x (0..520 from the left) to screen points: x * winSize.width / 520.
float getX(int x);
// Design y (0..800 from the TOP) to screen points: (800 - y) * winSize.height / 800.
float getY(int y);

class CommonUtiles {
public:
    // Stretches to the screen: scale x = fScaleX * fScaleRetina, y = fScaleY * fScaleRetina.
    // For full-screen backgrounds, panels and HUD bars.
    static void setNormalScale(engine::Node* node);
    // Keeps proportions: uniform scale fScaleN * fScaleRetina. For aircraft, bullets, items, buttons.
    static void setAdjustScale(engine::Node* node);
    // For a child of a node with the normal scale: undoes the parent's stretch, so the child
    // shows at the adjust scale (a round button inside a stretched panel stays round).
    static void setAdjustScaleInNormal(engine::Node* node);
};

// Plays background music at the player's music volume (g_iMusicVolume; full volume by
// default). Does not look at bOptionMusic: callers check it.
void playBKGSound(const std::string& file, bool loop);
// Plays an effect at the player's effects volume (g_iEffectsVolume), or nothing when
// bOptionMusic is off.
void playEffectSound(const std::string& file, bool loop = false);
// The same under a voice limit (engine/audio/VoiceLimiter.h), for an effect heard many times a
// second.
void playLimitedEffectSound(const std::string& file, const engine::VoiceLimit& limit);

// Angle from `from` to `to` in whole degrees, counter-clockwise from +x, 0..358. The offsets
// are truncated to integers first and the radians are turned into degrees with a factor of
// 57.0, so results run about 0.5 % small (a true 45 gives 44, a true 180 gives 179); every aimed
// motion of the game is bent by exactly this.
int getDegreeTwoPoints(engine::Vec2 from, engine::Vec2 to);

// Flying a battle: the aircraft is dragged by the bot's finger as a player's would drag it. It
// keeps low on the screen, dodges the incoming bullets nearest to their closest approach, lines
// up under an enemy, goes for falling items, taps the shield button when a hit is imminent and
// the support button when the screen is crowded (only with stock left: an empty stock button
// opens an offer), and ends a first-time hint with the tap the hint asks for.
#pragma once
#include <random>
#include <unordered_map>

#include "engine/base/Types.h"

class BossBattleScene;
namespace engine {
class Node;
}

namespace bot {

class Fingers;

class AutoplayPilot {
public:
    // One decision per host step: moves the finger, maybe taps a button.
    void step(BossBattleScene* battle, Fingers& fingers, std::mt19937& random);

    // The bot's tuning, in screen points and frames.
    static constexpr float kMaxMove = 14; // finger travel per frame
    static constexpr int kLookAhead = 24; // frames of bullet flight considered

    // Where the bot wants the aircraft next (for tests): the best candidate of the last step.
    engine::Vec2 lastTarget() const { return m_lastTarget; }
    int shieldsUsed() const { return m_iShieldsUsed; }
    int supportsCalled() const { return m_iSupportsCalled; }

    // Where the steering finger goes down, and the box it stays in (it is lifted and put down
    // again at the anchor when it would leave): clear of every button and of the band where a
    // tap beside the pause panel would leave the battle.
    static engine::Vec2 fingerAnchor();
    static bool fingerInBox(engine::Vec2 at);

private:
    struct Track {
        engine::Vec2 position;
        engine::Vec2 velocity; // points per frame, from the previous step
    };
    // How much flying to `c` risks a hit by the tracked bullets and enemies; 0 when safe.
    float danger(engine::Vec2 c, float hitX, float hitY, int frames) const;
    engine::Vec2 preferredPoint(BossBattleScene* battle, engine::Vec2 P) const;
    void updateTracks(BossBattleScene* battle);
    // Taps a HUD button showing `image`; false when it cannot be pressed now.
    bool tapHudButton(BossBattleScene* battle, Fingers& fingers, const char* image);
    void steer(BossBattleScene* battle, Fingers& fingers, engine::Vec2 delta);

    std::unordered_map<const engine::Node*, Track> m_bullets, m_enemies;
    engine::Vec2 m_lastTarget;
    int m_iShieldsUsed = 0;
    int m_iSupportsCalled = 0;
    int m_iSupportCooldown = 0; // frames until the bot may call support again
    int m_iHintWait = 0;        // frames until the next tap on a hint
};

} // namespace bot

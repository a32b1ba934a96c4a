// The autoplay bot: flies the aircraft of a running battle through the same touch interface a
// player's finger uses, and presses the shield and support buttons. It keeps low on the
// screen, dodges the incoming bullets nearest to their closest approach, lines up under an
// enemy, goes for falling items, uses a shield when a hit is imminent and calls support when
// the screen is crowded; a first-time hint it ends with the tap the hint asks for. Its only
// randomness is the game's seeded source, so a run with a fixed seed is reproducible.
#pragma once
#include <unordered_map>

#include "engine/base/Types.h"

class BossBattleScene;
namespace engine {
class Node;
}

namespace battle {

// Turns the bot on in this host: from the next step on, every battle the Director runs is
// flown by it. Survives scene changes; Director::reset() turns it off.
void enableAutoplay();

class AutoplayPilot {
public:
    // One decision per fixed step: moves the finger, maybe presses a button.
    void step(BossBattleScene* battle);

    // The bot's tuning, in screen points and frames.
    static constexpr float kMaxMove = 14; // finger travel per frame
    static constexpr int kLookAhead = 24; // frames of bullet flight considered
    static constexpr float kDangerRadius = 30;

    // Where the bot wants the aircraft next (for tests): the best candidate of the last step.
    engine::Vec2 lastTarget() const { return m_lastTarget; }
    int shieldsUsed() const { return m_iShieldsUsed; }
    int supportsCalled() const { return m_iSupportsCalled; }

private:
    struct Track {
        engine::Vec2 position;
        engine::Vec2 velocity; // points per frame, from the previous step
    };
    // How much flying to `c` risks a hit by the tracked bullets and enemies; 0 when safe.
    float danger(engine::Vec2 c, float hitX, float hitY, int frames) const;
    engine::Vec2 preferredPoint(BossBattleScene* battle, engine::Vec2 P) const;
    void updateTracks(BossBattleScene* battle);
    void release(BossBattleScene* battle);

    std::unordered_map<const engine::Node*, Track> m_bullets, m_enemies;
    bool m_bFingerDown = false;
    engine::Vec2 m_ptFinger;
    engine::Vec2 m_lastTarget;
    int m_iShieldsUsed = 0;
    int m_iSupportsCalled = 0;
    int m_iSupportCooldown = 0; // frames until the bot may call support again
};

} // namespace battle

// The whole-game bot. Every host step it finds the screen on top — the topmost open overlay by
// its name, else the running scene by its registry name — lets that screen's pilot act
// (bot/Pilot.h), counts the visits of each screen, and feeds the watchdog, which ends a run
// that stopped getting anywhere with the result "stuck". As a campaign it also ends the run
// once all twelve levels are won or its battles are spent. The bot's own choices draw from its
// own random source, never from the game's, so a recording of a bot run replays without it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "bot/Fingers.h"
#include "bot/RunTally.h"
#include "bot/Watchdog.h"

namespace engine {
class Node;
}

namespace bot {

class Pilot;

// What the bot has done so far.
struct Tally {
    int attempts = 0;        // battles started, practices not counted
    int practices = 0;       // practice battles started (app/Practice.h)
    int upgradesBought = 0;  // upgrades bought in the upgrade screen
    int planesBought = 0;    // aircraft bought
    std::set<int> levelsWon; // campaign levels (1..12) won at least once
    int lastLevel = 0;       // the level of the last battle whose outcome is known
    bool lastWon = false;    // and whether it was won
};

class Bot {
public:
    explicit Bot(uint32_t seed);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // One host step: the pilot of the screen on top acts, the watchdog counts.
    void step();

    Fingers& fingers() { return m_fingers; }
    std::mt19937& random() { return m_random; }
    Tally& tally() { return m_tally; }
    const Tally& tally() const { return m_tally; }
    // Visits of each screen so far, by name.
    const std::map<std::string, int>& visits() const { return m_visits; }
    // What the run did as the game shows it (what the report says, and a replay counts the same).
    const RunTally& observed() const { return m_observed; }
    // The screen on top at the last step ("" during a scene transition).
    const std::string& screen() const { return m_strScreen; }
    bool isStuck() const { return m_bStuck; }
    // Whether the diamonds buy an upgrade worth going to the upgrade screen for.
    bool wantsUpgrade() const;

    // Makes this a campaign: the run ends (Director::end) once all twelve levels are won or
    // `maxAttempts` battles were started, as soon as the battle that decided it has gone.
    void setCampaign(int maxAttempts) { m_iMaxAttempts = maxAttempts; }
    // Battles are flown with the keyboard's or gamepad's controls instead of the finger
    // (bot/Autoplay.h).
    void setFlyingByControls(bool on) { m_bFlyingByControls = on; }
    bool isFlyingByControls() const { return m_bFlyingByControls; }
    bool campaignOver() const;
    bool isCampaign() const { return m_iMaxAttempts > 0; }

    static constexpr int kCampaignLevels = 12;

private:
    void endIfCampaignOver();

    // The pilot of one visit of a screen: a scene's lasts while that scene runs (an overlay
    // over it does not end the visit), an overlay's while that overlay is open.
    struct Visit {
        const engine::Node* node = nullptr; // identity only, never dereferenced
        std::unique_ptr<Pilot> pilot;
    };
    // Starts a new visit when `node` is not the one of `visit`.
    void visit(Visit& visit, const std::string& name, const engine::Node* node);

    Fingers m_fingers;
    std::mt19937 m_random;
    Tally m_tally;
    RunTally m_observed;
    std::map<std::string, int> m_visits;
    std::string m_strScreen;
    Visit m_scene, m_overlay;
    Watchdog m_watchdog;
    bool m_bStuck = false;
    int m_iMaxAttempts = 0; // 0: not a campaign
    bool m_bFlyingByControls = false;
};

// The screen on top now and its node: the topmost visible overlay in the running scene, else
// the running scene. "" and nullptr during a transition, while a scene replacement is pending
// and with no scene.
std::string screenOnTop(engine::Node*& node);

// Starts the bot of this process on the Director's before-step hooks (replacing one that
// runs); stopBot() removes it. runningBot() is nullptr when none runs.
Bot& startBot(uint32_t seed);
void stopBot();
Bot* runningBot();

} // namespace bot

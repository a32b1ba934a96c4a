// What a run did, seen from the game rather than from a player's choices: each screen's visits,
// the battles and practices started, the campaign levels won, the upgrades and aircraft bought. A replay has
// no bot, so it counts these itself and its report has the same members as the bot's run it
// replays (bot/Session.h: addBotReport).
#pragma once
#include <map>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Node;
}

namespace bot {

class RunTally {
public:
    // Once per step, before the step (where the bot looks at the screens).
    void step();
    // levels_won, attempts, practices, upgrades_bought, planes_bought and screens, as the bot's
    // report has them.
    void addReport(nlohmann::ordered_json& report) const;

private:
    std::map<std::string, int> m_visits;
    const engine::Node* m_pScene = nullptr; // the visit counted last; identity only
    const engine::Node* m_pOverlay = nullptr;
    int m_iAttempts = 0;  // battles started, practices not counted
    int m_iPractices = 0; // practice battles started
    int m_iBattleLevel = 0; // the level the battle being visited plays
    std::set<int> m_levelsWon;
    int m_iUpgradeLevels = -1; // the sum of the six upgrade levels when last seen on the upgrade screen
    int m_iUpgradesBought = 0;
    int m_iPlanesOwned = -1;   // aircraft unlocked when last seen on the hangar
    int m_iPlanesBought = 0;
};

// The tally of this process on the Director's before-step hooks (a replay of a bot's run);
// runningTally() is nullptr when none runs.
void startTally();
void stopTally();
const RunTally* runningTally();

} // namespace bot

// What a host needs around a bot or replay run: the header of a new recording taken from the
// engine as it is now, the data folder a replay or a campaign runs in, and the report members
// the bot adds.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bot/Recording.h"

namespace bot {

class Bot;

// The header of a recording of the run about to start: seed, date and flags as given, the
// Director's view size, the hash of `assetDir` and the settings store's current state.
Recording recordingHeader(long seed, const std::string& date, const std::vector<std::string>& flags,
                          const std::string& assetDir);

// Whether `dir` is a data folder a fresh profile can start in: missing, or an empty folder.
// False with a message for the user otherwise.
bool isFreshDataFolder(const std::string& dir, std::string& error);
// Makes `dir` (fresh, see above) hold the recording's stored state as its settings.json.
bool prepareReplayFolder(const std::string& dir, const Recording& recording, std::string& error);

// The bot's report members: levels_won, attempts, upgrades_bought, planes_bought and
// screens (each screen's name with its visits; every registered screen is listed), as the game
// shows them (bot/RunTally.h).
void addBotReport(const Bot& bot, nlohmann::ordered_json& report);

} // namespace bot

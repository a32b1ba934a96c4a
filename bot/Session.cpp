/*
 * Prepares what surrounds a run: the header of a new recording, the data folder a replay starts
 * in, and the bot's part of the report. recordingHeader stores the settings as text, and
 * prepareReplayFolder later writes that text back as settings.json, after isFreshDataFolder has
 * agreed to the folder.
 */
#include "bot/Session.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Screens.h"
#include "bot/Bot.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"

namespace bot {

Recording recordingHeader(long seed, const std::string& date, const std::vector<std::string>& flags,
                          const std::string& assetDir) {
    engine::Director* director = engine::Director::getInstance();
    Recording header;
    header.seed = seed;
    header.date = date;
    header.flags = flags;
    header.viewPoints = director->getWinSize();
    header.viewPixels = director->getWinSizeInPixels();
    header.assetHash = hashAssetFolder(assetDir);
    // Taken at the moment of the call, so call this before the run changes any setting.
    header.state = engine::SettingsStore::shared().contents();
    return header;
}

bool isFreshDataFolder(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // With an error_code these filesystem calls report failure through it instead of throwing.
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    if (!fs::is_directory(dir, ec)) {
        error = dir + " is not a folder";
        return false;
    }
    // A folder that cannot be read sets ec and is refused like one that is not empty.
    if (fs::is_empty(dir, ec) && !ec) return true;
    const bool profile = fs::exists(fs::path(dir) / "settings.json", ec) || fs::exists(fs::path(dir) / "settings.json.bak", ec);
    error = dir + (profile ? " already holds a profile" : " is not empty") + "; give a new or empty folder";
    return false;
}

bool prepareReplayFolder(const std::string& dir, const Recording& recording, std::string& error) {
    if (!isFreshDataFolder(dir, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(std::filesystem::path(dir) / "settings.json", std::ios::binary);
    out << recording.state;
    // Closed before the check, so that a failure to flush the last bytes also shows in the
    // stream's state.
    out.close();
    if (ec || !out) {
        error = "cannot write the recorded state into " + dir;
        return false;
    }
    return true;
}

void addBotReport(const Bot& bot, nlohmann::ordered_json& report) {
    // As the game shows it, so that a replay of the run, which counts the same, reports the same.
    bot.observed().addReport(report);
}

} // namespace bot

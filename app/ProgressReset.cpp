#include "app/ProgressReset.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "app/Options.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// settings-reset-YYYYMMDD-HHMMSS.json beside the settings file, "-2", "-3", ... added when a
// copy of that second exists already.
fs::path datedCopyPath(const fs::path& folder) {
    const std::tm now = engine::today();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    fs::path path = folder / (std::string("settings-reset-") + stamp + ".json");
    for (int n = 2; fs::exists(path); ++n)
        path = folder / (std::string("settings-reset-") + stamp + "-" + std::to_string(n) + ".json");
    return path;
}

// Copies `from` to `to` through a temporary file renamed over it, so `to` is never half written.
bool replaceFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const fs::path temporary = to.string() + ".tmp";
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, to, error);
    if (error) engine::log("settings: could not replace %s: %s", to.string().c_str(), error.message().c_str());
    return !error;
}

} // namespace

bool keptByReset(const std::string& key) {
    const OptionRow* row = findOption(key);
    return row && row->kind != OptionRow::Kind::Action;
}

std::string resetProgress(engine::SettingsStore& store) {
    const std::string file = store.path();
    if (file.empty() || !store.flushSync()) return "";
    const fs::path settings(file), folder = settings.parent_path();
    const fs::path copy = datedCopyPath(folder);
    std::error_code error;
    fs::copy_file(settings, copy, error);
    if (error) {
        engine::log("settings: could not keep %s before the reset: %s", copy.string().c_str(), error.message().c_str());
        return "";
    }

    const nlohmann::json members = nlohmann::json::parse(store.contents(), nullptr, false);
    if (members.is_object())
        for (const auto& member : members.items())
            if (!keptByReset(member.key())) store.remove(member.key());
    store.flushSync();
    // The flush kept the old progress as the backup: the fresh state replaces it too. The store
    // is opened again, so that what it kept of the old backup goes as well (a key missing from
    // settings.json is taken from the backup).
    replaceFile(settings, fs::path(file + ".bak"));
    store.open(folder.string());
    engine::log("settings: progress reset; the previous file is kept as %s", copy.filename().string().c_str());

    forgetLoadedGameState();
    loadGameState(store);
    return copy.string();
}

} // namespace app

// The names of the settings store's files in its data folder (see SettingsStore.h).
// Internal to engine/storage.
#pragma once
#include <string>
#include <system_error>

namespace engine::settings_files {

inline constexpr const char* kFile = "settings.json";

struct Names {
    explicit Names(const std::string& dir)
        : file(dir + "/" + kFile), backup(file + ".bak"), temp(file + ".tmp"), backupTemp(backup + ".tmp") {}

    std::string file;       // the current state
    std::string backup;     // the previous good state
    std::string temp;       // the next state while it is written
    std::string backupTemp; // the next backup while it is made
};

// The last component of a path, for log lines.
inline std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// An errno value as text (thread-safe, unlike strerror).
inline std::string describe(int error) { return std::error_code(error, std::generic_category()).message(); }

} // namespace engine::settings_files

// The names of the settings store's files in its data folder (see SettingsStore.h).
// Internal to engine/storage.
#pragma once
#include <string>
#include <system_error>
#include <vector>

namespace engine {
class FileOps;
}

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

// Keys for a log line: the first three quoted (each cut to 40 bytes), then how many more.
std::string quoteKeys(const std::vector<std::string>& keys);

// Moves a damaged file, or whatever else is in the way, to <path>.corrupt, or .corrupt.2,
// .corrupt.3, ... when that name is taken, so that nothing moved aside is ever replaced.
// Returns what was done, for a log line ("moved it to settings.json.corrupt"); `moved` says
// whether it was moved.
std::string moveAside(FileOps& ops, const std::string& path, bool* moved = nullptr);

} // namespace engine::settings_files

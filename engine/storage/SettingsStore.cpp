// The settings store: typed values over one JSON object, and loading with its fall-backs
// (settings.json, then settings.json.bak, then the defaults). The flush is in SettingsStoreWriter.cpp.
#include "engine/storage/SettingsStore.h"

#include <cerrno>
#include <climits> // INT_MIN, INT_MAX
#include <cmath>   // std::isfinite
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsFiles.h"

namespace engine {

using nlohmann::json;
using settings_files::baseName;
using settings_files::describe;

struct SettingsStore::Values {
    json root = json::object();
};

namespace {

enum class ReadResult { Good, Missing, Damaged };

// Reads `path` as a JSON object into `root`; on Damaged, `reason` says why.
ReadResult readObject(FileOps& ops, const std::string& path, json& root, std::string& reason) {
    std::string text;
    const int error = ops.readFile(path, text);
    if (error == ENOENT || error == ENOTDIR) {
        return ReadResult::Missing;
    }
    if (error != 0) {
        reason = describe(error);
        return ReadResult::Damaged;
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        reason = text.empty() ? "empty" : "not valid JSON";
        return ReadResult::Damaged;
    }
    if (!parsed.is_object()) {
        reason = "not a JSON object";
        return ReadResult::Damaged;
    }
    root = std::move(parsed);
    return ReadResult::Good;
}

// Moves a damaged file to <path>.corrupt, or .corrupt.2, .corrupt.3, ... when that name is taken,
// so that no damaged file is ever replaced. Returns what was done, for the log line.
std::string moveAside(FileOps& ops, const std::string& path) {
    for (int i = 1; i < 1000; ++i) {
        const std::string target = path + ".corrupt" + (i == 1 ? "" : "." + std::to_string(i));
        if (ops.exists(target)) {
            continue;
        }
        const int error = ops.rename(path, target);
        if (error != 0) {
            return "could not move it aside (" + describe(error) + ")";
        }
        return "moved it to " + baseName(target);
    }
    return "could not move it aside (too many damaged copies)";
}

struct Loaded {
    json root = json::object();
    bool bRead = false;          // a file was loaded
    bool bCurrentIsGood = false; // settings.json itself was loaded
    std::vector<std::string> notes;
};

Loaded loadFiles(FileOps& ops, const std::string& dir) {
    const settings_files::Names names(dir);
    Loaded loaded;
    // A temporary file is left only by a flush that never finished, so its flush never reported
    // success: settings.json still holds the state before it.
    if (ops.exists(names.temp) && ops.remove(names.temp) == 0) {
        loaded.notes.push_back("removed an unfinished write (" + baseName(names.temp) + ")");
    }
    ops.remove(names.backupTemp);

    std::string reason;
    const ReadResult current = readObject(ops, names.file, loaded.root, reason);
    if (current == ReadResult::Good) {
        loaded.bRead = loaded.bCurrentIsGood = true;
        return loaded;
    }
    if (current == ReadResult::Damaged) {
        loaded.notes.push_back(baseName(names.file) + " is damaged (" + reason + "), " +
                               moveAside(ops, names.file));
    }
    const ReadResult backup = readObject(ops, names.backup, loaded.root, reason);
    if (backup == ReadResult::Good) {
        if (current == ReadResult::Missing) {
            loaded.notes.push_back(baseName(names.file) + " is missing");
        }
        loaded.notes.push_back("loaded " + baseName(names.backup));
        loaded.bRead = true;
        return loaded;
    }
    if (backup == ReadResult::Damaged) {
        loaded.notes.push_back(baseName(names.backup) + " is damaged (" + reason + "), " +
                               moveAside(ops, names.backup));
    }
    if (current != ReadResult::Missing || backup != ReadResult::Missing) {
        loaded.notes.push_back("using the defaults");
    }
    return loaded;
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

} // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : m_pValues(std::make_unique<Values>()) {
    m_writer = std::thread(&SettingsStore::writerLoop, this);
}

SettingsStore::~SettingsStore() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_cond.notify_all();
    m_writer.join();
}

bool SettingsStore::open(const std::string& dataDir, std::shared_ptr<FileOps> ops) {
    waitForWrites();
    if (!ops) {
        ops = std::make_shared<PosixFileOps>();
    }
    std::string dir = dataDir;
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    if (dir.empty()) {
        log("settings: no data folder given; settings are kept in memory only");
        m_strDir.clear();
        m_pValues->root = json::object();
        return false;
    }

    const int dirError = ops->makeDirectories(dir);
    Loaded loaded = loadFiles(*ops, dir);
    if (dirError != 0) {
        loaded.notes.push_back("the folder cannot be written (" + describe(dirError) + ")" +
                               (loaded.bRead ? "" : "; settings are kept in memory only"));
    }
    {
        // The writer is idle (waitForWrites above) and only the game thread hands it work.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_target = Target{dir, ops, loaded.bCurrentIsGood};
        m_strOnDisk.clear();
        m_iFailedWrites = 0;
        m_strLastError.clear();
    }
    m_strDir = dir;
    m_pValues->root = std::move(loaded.root);
    if (!loaded.notes.empty()) {
        log("settings: %s: %s", dir.c_str(), join(loaded.notes).c_str());
    }
    return loaded.bRead || dirError == 0;
}

int SettingsStore::getInteger(const std::string& key, int def) const {
    const auto it = m_pValues->root.find(key);
    if (it == m_pValues->root.end()) {
        return def;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(INT_MAX) ? static_cast<int>(value) : def;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<int64_t>();
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : def;
    }
    return def;
}

bool SettingsStore::getBool(const std::string& key, bool def) const {
    const auto it = m_pValues->root.find(key);
    return it != m_pValues->root.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const auto it = m_pValues->root.find(key);
    return it != m_pValues->root.end() && it->is_string() ? it->get<std::string>() : def;
}

double SettingsStore::getDouble(const std::string& key, double def) const {
    const auto it = m_pValues->root.find(key);
    return it != m_pValues->root.end() && it->is_number() ? it->get<double>() : def;
}

void SettingsStore::setInteger(const std::string& key, int value) {
    m_pValues->root[key] = value;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    m_pValues->root[key] = value;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    m_pValues->root[key] = value;
}

void SettingsStore::setDouble(const std::string& key, double value) {
    if (std::isfinite(value)) {
        m_pValues->root[key] = value;
    } else {
        m_pValues->root[key] = nullptr;
    }
}

bool SettingsStore::has(const std::string& key) const {
    return m_pValues->root.contains(key);
}

void SettingsStore::remove(const std::string& key) {
    m_pValues->root.erase(key);
}

std::string SettingsStore::path() const {
    return m_strDir.empty() ? std::string() : settings_files::Names(m_strDir).file;
}

std::string SettingsStore::serialise() const {
    return m_pValues->root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace engine

// The settings store: typed values over one JSON object, and loading with its fall-backs
// (settings.json, then settings.json.bak, then the defaults). The flush is in SettingsStoreWriter.cpp.
#include "engine/storage/SettingsStore.h"

#include <cerrno>
#include <climits> // INT_MIN, INT_MAX
#include <cmath>   // std::isfinite
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsFiles.h"
#include "engine/storage/SettingsValues.h"

namespace engine {

using nlohmann::json;
using settings_files::baseName;
using settings_files::describe;

struct SettingsStore::Backup {
    std::string text;                // settings.json.bak as read at open(); cleared once parsed
    std::optional<json> root;        // its members, once parsed and found to be an object
    bool bParsed = false;

    // The member `key`, parsing the text on first use; nullptr when absent.
    const json* find(const std::string& key);
};

namespace {

enum class ReadResult { Good, Missing, Damaged };

// Why a file could not be read, for the log line.
std::string describeRead(int error) {
    switch (error) {
    case ENODEV: return "not a regular file";
    case EFBIG: return "larger than " + std::to_string(FileOps::kMaxFileSize >> 20) + " MB";
    default: return describe(error);
    }
}

// Parses `text` as a JSON object into `root`; on failure `reason` says why. A member nested deeper
// than kMaxNesting is left out and its key added to `tooDeep`: the parser builds nothing below
// that depth, so neither it nor anything done later with the values (copies, comparisons,
// serialising) goes deeper, however deep the text.
bool parseObject(const std::string& text, json& root, std::string& reason, std::vector<std::string>& tooDeep) {
    std::string key; // of the member being parsed
    std::vector<std::string> deep;
    const auto limitDepth = [&](int depth, json::parse_event_t event, json& parsed) {
        // `depth` counts the containers around the event: 1 inside the root object.
        if (event == json::parse_event_t::key && depth == 1) {
            key = parsed.get_ref<const std::string&>();
        } else if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                   depth > SettingsStore::kMaxNesting) {
            if (deep.empty() || deep.back() != key) {
                deep.push_back(key);
            }
            return false; // not built
        }
        return true;
    };
    json parsed = json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        reason = text.empty() ? "empty" : "not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    for (const std::string& member : deep) {
        if (parsed.erase(member) != 0) {
            tooDeep.push_back(member);
        }
    }
    root = std::move(parsed);
    return true;
}

// A note for the load's log line on the members parseObject left out.
std::string describeTooDeep(const std::vector<std::string>& keys) {
    return "dropped " + settings_files::quoteKeys(keys) + " (nested deeper than " +
           std::to_string(SettingsStore::kMaxNesting) + ")";
}

// Reads `path` as a JSON object into `root`; on Damaged, `reason` says why. Members left out for
// their depth are noted in `notes`.
ReadResult readObject(FileOps& ops, const std::string& path, json& root, std::string& reason,
                      std::vector<std::string>& notes) {
    std::string text;
    const int error = ops.readFile(path, text);
    if (error == ENOENT || error == ENOTDIR) {
        return ReadResult::Missing;
    }
    if (error != 0) {
        reason = describeRead(error);
        return ReadResult::Damaged;
    }
    std::vector<std::string> tooDeep;
    if (!parseObject(text, root, reason, tooDeep)) {
        return ReadResult::Damaged;
    }
    if (!tooDeep.empty()) {
        notes.push_back(baseName(path) + ": " + describeTooDeep(tooDeep));
    }
    return ReadResult::Good;
}

struct Loaded {
    json root = json::object();
    bool bRead = false;          // a file was loaded
    bool bCurrentIsGood = false; // settings.json itself was loaded
    std::string backupText;      // settings.json.bak beside a good settings.json, for later look-ups
    std::vector<std::string> notes;
};

// Removes what a flush that never finished left at `path`; something that cannot be removed
// (a folder) is moved aside, since every later flush needs the name.
void clearLeftover(FileOps& ops, const std::string& path, std::vector<std::string>& notes) {
    if (!ops.exists(path)) {
        return;
    }
    const int error = ops.remove(path);
    if (error == 0) {
        // A temporary file is left only by a flush that never finished, so its flush never
        // reported success: settings.json still holds the state before it.
        notes.push_back("removed an unfinished write (" + baseName(path) + ")");
    } else if (error != ENOENT) {
        notes.push_back(baseName(path) + " is in the way of every save (" + describe(error) + "), " +
                        settings_files::moveAside(ops, path));
    }
}

Loaded loadFiles(FileOps& ops, const std::string& dir) {
    const settings_files::Names names(dir);
    Loaded loaded;
    clearLeftover(ops, names.temp, loaded.notes);
    clearLeftover(ops, names.backupTemp, loaded.notes);

    std::string reason;
    const ReadResult current = readObject(ops, names.file, loaded.root, reason, loaded.notes);
    if (current == ReadResult::Good) {
        loaded.bRead = loaded.bCurrentIsGood = true;
        const int backupError = ops.readFile(names.backup, loaded.backupText);
        if (backupError == EISDIR) {
            // A folder there would fail every flush's backup step.
            loaded.notes.push_back(baseName(names.backup) + " is a folder, " +
                                   settings_files::moveAside(ops, names.backup));
        }
        if (backupError != 0) {
            loaded.backupText.clear();
        }
        return loaded;
    }
    if (current == ReadResult::Damaged) {
        loaded.notes.push_back(baseName(names.file) + " is damaged (" + reason + "), " +
                               settings_files::moveAside(ops, names.file));
    }
    const ReadResult backup = readObject(ops, names.backup, loaded.root, reason, loaded.notes);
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
                               settings_files::moveAside(ops, names.backup));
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

// Integers within int's range; anything else is none.
std::optional<int> asInteger(const json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        return v <= static_cast<uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> asBool(const json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

} // namespace

namespace settings_files {

std::string quoteKeys(const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 3, kKeyLimit = 40;
    std::string named;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) {
        std::string quoted = json(keys[i]).dump(-1, ' ', false, json::error_handler_t::replace);
        if (quoted.size() > kKeyLimit) {
            quoted.resize(kKeyLimit);
            quoted += "...";
        }
        named += (i == 0 ? "" : ", ") + quoted;
    }
    if (keys.size() > kNamed) {
        named += " and " + std::to_string(keys.size() - kNamed) + " more";
    }
    return named;
}

std::string moveAside(FileOps& ops, const std::string& path, bool* moved) {
    if (moved) {
        *moved = false;
    }
    for (int i = 1; i < 1000; ++i) {
        const std::string target = path + ".corrupt" + (i == 1 ? "" : "." + std::to_string(i));
        if (ops.exists(target)) {
            continue;
        }
        const int error = ops.rename(path, target);
        if (error != 0) {
            return "could not move it aside (" + describe(error) + ")";
        }
        if (moved) {
            *moved = true;
        }
        return "moved it to " + baseName(target);
    }
    return "could not move it aside (too many damaged copies)";
}

} // namespace settings_files

namespace {
SettingsStore* g_standIn = nullptr;
} // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return g_standIn ? *g_standIn : store;
}

void SettingsStore::setStandIn(SettingsStore* standIn) {
    g_standIn = standIn;
}

SettingsStore::SettingsStore() : m_pValues(std::make_shared<Values>()), m_pBackup(std::make_unique<Backup>()) {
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
    m_pBackup = std::make_unique<Backup>();
    m_pScratchValues.reset(); // the values of another folder
    if (dir.empty()) {
        log("settings: no data folder given; settings are kept in memory only");
        m_strDir.clear();
        m_pValues = std::make_shared<Values>();
        m_bValuesShared = false;
        ++m_iRevision;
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
        m_iOpenedAt = m_iQueued;
        m_iVersionOnDisk.reset();
        m_iFailedWrites = 0;
        m_strLeftOut.clear();
    }
    m_strDir = dir;
    auto values = std::make_shared<Values>();
    for (auto& [key, value] : loaded.root.items()) {
        values->members.emplace(key, std::make_shared<const json>(std::move(value)));
    }
    m_pValues = std::move(values);
    m_bValuesShared = false;
    ++m_iRevision;
    m_pBackup->text = std::move(loaded.backupText);
    if (!loaded.notes.empty()) {
        log("settings: %s: %s", dir.c_str(), join(loaded.notes).c_str());
    }
    return loaded.bRead || dirError == 0;
}

namespace {

// The member `key` of `values`, or nullptr.
const json* member(const std::map<std::string, std::shared_ptr<const json>>& members, const std::string& key) {
    const auto it = members.find(key);
    return it == members.end() ? nullptr : it->second.get();
}

} // namespace

int SettingsStore::getInteger(const std::string& key, int def) const {
    return findInteger(key).value_or(def);
}

bool SettingsStore::getBool(const std::string& key, bool def) const {
    return findBool(key).value_or(def);
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const json* value = member(m_pValues->members, key);
    return value && value->is_string() ? value->get<std::string>() : def;
}

double SettingsStore::getDouble(const std::string& key, double def) const {
    const json* value = member(m_pValues->members, key);
    return value && value->is_number() ? value->get<double>() : def;
}

std::optional<int> SettingsStore::findInteger(const std::string& key) const {
    const json* value = member(m_pValues->members, key);
    return value ? asInteger(*value) : std::nullopt;
}

std::optional<bool> SettingsStore::findBool(const std::string& key) const {
    const json* value = member(m_pValues->members, key);
    return value ? asBool(*value) : std::nullopt;
}

const json* SettingsStore::Backup::find(const std::string& key) {
    if (!bParsed) {
        bParsed = true;
        json parsed;
        std::string reason;
        std::vector<std::string> tooDeep; // a second opinion on single values: dropped without a word
        if (parseObject(text, parsed, reason, tooDeep)) {
            root = std::move(parsed);
        }
        std::string().swap(text);
    }
    if (!root) {
        return nullptr;
    }
    const auto it = root->find(key);
    return it == root->end() ? nullptr : &*it;
}

std::optional<int> SettingsStore::findBackupInteger(const std::string& key) {
    const json* value = m_pBackup->find(key);
    return value ? asInteger(*value) : std::nullopt;
}

std::optional<bool> SettingsStore::findBackupBool(const std::string& key) {
    const json* value = m_pBackup->find(key);
    return value ? asBool(*value) : std::nullopt;
}

std::optional<std::string> SettingsStore::findBackupString(const std::string& key) {
    const json* value = m_pBackup->find(key);
    return value && value->is_string() ? std::optional<std::string>(value->get<std::string>()) : std::nullopt;
}

std::string SettingsStore::valueText(const std::string& key, size_t limit) const {
    const json* value = member(m_pValues->members, key);
    if (!value) {
        return "";
    }
    std::string text = value->dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > limit) {
        text.resize(limit);
        text += "...";
    }
    return text;
}

SettingsStore::Values& SettingsStore::mutableValues() {
    // A snapshot handed to the writer shares the member list (not only while the writer holds
    // it: it may still be reading it when this runs), so the first change after a flush copies
    // the list; the values themselves stay shared.
    if (m_bValuesShared) {
        m_pValues = std::make_shared<Values>(*m_pValues);
        m_bValuesShared = false;
    }
    ++m_iRevision; // the caller changes the members now
    return *m_pValues;
}

template <typename T>
void SettingsStore::setMember(const std::string& key, const T& value) {
    json next = value;
    const json* current = member(m_pValues->members, key);
    if (current && *current == next && current->type() == next.type()) {
        return;
    }
    mutableValues().members[key] = std::make_shared<const json>(std::move(next));
    ++m_iVersion;
}

void SettingsStore::setInteger(const std::string& key, int value) {
    setMember(key, value);
}

void SettingsStore::setBool(const std::string& key, bool value) {
    setMember(key, value);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    setMember(key, value);
}

void SettingsStore::setDouble(const std::string& key, double value) {
    if (std::isfinite(value)) {
        setMember(key, value);
    } else {
        setMember(key, nullptr);
    }
}

bool SettingsStore::has(const std::string& key) const {
    return m_pValues->members.count(key) != 0;
}

void SettingsStore::remove(const std::string& key) {
    if (has(key)) {
        mutableValues().members.erase(key);
        ++m_iVersion;
    }
}

void SettingsStore::beginScratch() {
    if (m_pScratchValues) return;
    // Kept as they are: the next change copies the list (mutableValues), so these stay put.
    m_pScratchValues = m_pValues;
    m_bValuesShared = true;
    m_iScratchVersion = m_iVersion;
}

void SettingsStore::endScratch() {
    if (!m_pScratchValues) return;
    m_pValues = std::move(m_pScratchValues);
    m_bValuesShared = true; // a snapshot handed over before the scratch may share them
    ++m_iRevision;
    // No flush ran since, so the disk holds no state numbered past this one: the version of the
    // values put back tells the next flush truly whether they are on disk already.
    m_iVersion = m_iScratchVersion;
}

std::string SettingsStore::path() const {
    return m_strDir.empty() ? std::string() : settings_files::Names(m_strDir).file;
}


} // namespace engine

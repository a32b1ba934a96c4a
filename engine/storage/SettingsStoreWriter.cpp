// The settings store's flush: the hand-over of snapshots to the writer thread, and the durable
// write of one snapshot.
//
// A write goes: settings.json.tmp is written and synced; the current settings.json gets a second
// name settings.json.bak.tmp (hard link, or a synced copy where links are not supported), which
// atomically replaces settings.json.bak; settings.json.tmp atomically replaces settings.json; the
// folder is synced. A crash at any point leaves settings.json complete (old or new state) and
// settings.json.bak complete (the state before it, or the one before that).
#include <algorithm>
#include <cerrno>
#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsFiles.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsValues.h"

namespace engine {

using nlohmann::json;
using settings_files::baseName;
using settings_files::describe;

namespace {

// Closes a file handle that a failed step left open. The close may fail or throw itself; the
// step's own error is the one reported.
class OpenFile {
public:
    OpenFile(FileOps& ops, int fd) : m_ops(ops), m_fd(fd) {}
    ~OpenFile() {
        if (m_fd >= 0) {
            try {
                m_ops.close(m_fd);
            } catch (...) {
            }
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }
    int close() {
        const int fd = m_fd;
        m_fd = -1;
        return m_ops.close(fd);
    }

private:
    FileOps& m_ops;
    int m_fd = -1;
};

// Whether a rename failed because a folder (or something else no rename replaces) is at `to`.
bool renameBlockedByFolder(int code) {
    return code == EISDIR || code == ENOTEMPTY || code == EEXIST;
}

// Whether a removal failed because the name is a folder (EISDIR on Linux, EPERM by POSIX).
bool removeBlockedByFolder(int code) {
    return code == EISDIR || code == EPERM;
}

// Moves a folder found at `path` (the failed step's `code` said so) aside, with one log line, or
// every later flush would fail on it. False with `error` set when it cannot be moved.
bool moveOutOfTheWay(FileOps& ops, const std::string& path, int code, std::string& error) {
    bool moved = false;
    const std::string done = settings_files::moveAside(ops, path, &moved);
    if (!moved) {
        error = baseName(path) + " is in the way (" + describe(code) + ") and " + done;
        return false;
    }
    log("settings: %s is in the way of every save (%s), %s", baseName(path).c_str(), describe(code).c_str(),
        done.c_str());
    return true;
}

// Clears a temporary name before a flush uses it: a flush that failed before its rename leaves
// its file, and a folder may have been made there since. False with `error` set when the name
// cannot be cleared. A name that is not there is left alone, so that a read-only folder fails
// at the create that follows, with its cause.
bool clearWritePath(FileOps& ops, const std::string& path, std::string& error) {
    if (!ops.exists(path)) {
        return true;
    }
    const int code = ops.remove(path);
    if (code == 0 || code == ENOENT) {
        return true;
    }
    if (removeBlockedByFolder(code)) {
        return moveOutOfTheWay(ops, path, code, error);
    }
    error = "removing " + baseName(path) + ": " + describe(code);
    return false;
}

// Renames `from` over `to`; a folder at `to` is moved aside and the rename tried again. False
// with `error` set when it fails.
bool renameOver(FileOps& ops, const std::string& from, const std::string& to, std::string& error) {
    int code = ops.rename(from, to);
    if (renameBlockedByFolder(code)) {
        if (!moveOutOfTheWay(ops, to, code, error)) {
            return false;
        }
        code = ops.rename(from, to);
    }
    if (code != 0) {
        error = "replacing " + baseName(to) + ": " + describe(code);
        return false;
    }
    return true;
}

// Writes `data` as a new, synced file `path`. Returns 0, or the failed step's errno value with
// `error` naming the step.
int writeNewFile(FileOps& ops, const std::string& path, const std::string& data, std::string& error) {
    const std::string name = baseName(path);
    int fd = -1;
    int code = ops.create(path, fd);
    if (code != 0) {
        error = "creating " + name + ": " + describe(code);
        return code;
    }
    OpenFile file(ops, fd);
    if ((code = ops.write(file.fd(), data)) != 0) {
        error = "writing " + name + ": " + describe(code);
    } else if ((code = ops.sync(file.fd())) != 0) {
        error = "syncing " + name + ": " + describe(code);
    } else if ((code = file.close()) != 0) {
        error = "closing " + name + ": " + describe(code);
    }
    return code;
}

// Gives the current settings.json the name settings.json.bak. The link (or copy) gets a temporary
// name first, so that the old backup is replaced in one atomic rename.
bool makeBackup(FileOps& ops, const settings_files::Names& names, std::string& error) {
    if (!clearWritePath(ops, names.backupTemp, error)) {
        return false;
    }
    int code = ops.link(names.file, names.backupTemp);
    if (code != 0 && code != ENOENT) {
        // No hard links on this file system (or the link failed): a synced copy instead.
        std::string current;
        code = ops.readFile(names.file, current);
        if (code == EISDIR) {
            return true; // a folder made at settings.json: nothing to back up (the new state's rename moves it aside)
        }
        if (code != 0 && code != ENOENT) {
            error = "reading " + baseName(names.file) + " for the backup: " + describe(code);
            return false;
        }
        if (code == 0 && writeNewFile(ops, names.backupTemp, current, error) != 0) {
            ops.remove(names.backupTemp);
            return false;
        }
    }
    if (code == ENOENT) {
        return true; // settings.json was removed behind the store's back: nothing to back up
    }
    if (!renameOver(ops, names.backupTemp, names.backup, error)) {
        ops.remove(names.backupTemp);
        return false;
    }
    return true;
}

} // namespace

namespace {

// Appends `key` as a JSON string: as it is when it needs no escapes (every key the game uses).
void appendQuoted(std::string& text, const std::string& key) {
    const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
        text += '"';
        text += key;
        text += '"';
    } else {
        text += json(key).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

} // namespace

std::string SettingsStore::serialise(const Values& values, std::vector<std::string>* leftOut) {
    if (values.members.empty()) {
        return "{}\n";
    }
    // The layout of an indented dump of a flat object ("{", a line a member, "}"); for the game's
    // settings, all plain values, the text is the same. Keys in the map's (sorted) order.
    struct Line {
        const std::string* key;
        size_t begin, size; // in `text`, without the ",\n" after it
    };
    std::vector<Line> lines;
    lines.reserve(values.members.size());
    std::string text = "{\n";
    for (const auto& [key, value] : values.members) {
        const size_t begin = text.size();
        text += "  ";
        appendQuoted(text, key);
        text += ": ";
        text += value->dump(-1, ' ', false, json::error_handler_t::replace);
        lines.push_back({&key, begin, text.size() - begin});
        text += ",\n";
    }
    text.resize(text.size() - 2);
    text += "\n}\n";
    if (text.size() <= FileOps::kMaxFileSize) {
        return text;
    }
    // A number may be written longer than it was read ("1e14" as "100000000000000.0"), so a file
    // the load accepted can come out too large to be loaded again: the largest members go first.
    size_t size = text.size();
    while (size > FileOps::kMaxFileSize && !lines.empty()) {
        const auto largest = std::max_element(lines.begin(), lines.end(),
                                              [](const Line& a, const Line& b) { return a.size < b.size; });
        size -= largest->size + 2;
        if (leftOut) {
            leftOut->push_back(*largest->key);
        }
        lines.erase(largest);
    }
    if (lines.empty()) {
        return "{}\n";
    }
    std::string kept = "{\n";
    for (const Line& line : lines) {
        kept.append(text, line.begin, line.size);
        kept += &line == &lines.back() ? "\n}\n" : ",\n";
    }
    return kept;
}

std::string SettingsStore::contents() const {
    return serialise(*m_pValues);
}

uint64_t SettingsStore::flush() {
    if (m_strDir.empty() || m_pScratchValues) {
        return 0;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool idle = !m_bHasPending && !m_bWriting;
        if (idle && m_iWritten == m_iQueued && m_iVersionOnDisk == m_iVersion) {
            return m_iQueued; // the file already holds exactly this state
        }
        m_pPending = m_pValues; // shared: the next change copies the list (mutableValues)
        m_bValuesShared = true;
        m_iPendingVersion = m_iVersion;
        m_bHasPending = true;
        ticket = ++m_iQueued;
    }
    m_cond.notify_all();
    return ticket;
}

bool SettingsStore::isWritten(uint64_t ticket) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ticket > m_iOpenedAt && m_iWritten >= ticket;
}

bool SettingsStore::waitUntilWritten(uint64_t ticket, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, timeout, [&] { return ticket > m_iOpenedAt && m_iWritten >= ticket; });
}

bool SettingsStore::flushSync() {
    if (m_strDir.empty() || m_pScratchValues) {
        return false;
    }
    flush();
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t mine = m_iQueued;
    m_cond.wait(lock, [&] { return m_iDone >= mine; });
    return m_iWritten >= mine;
}

void SettingsStore::waitForWrites() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [&] { return m_iDone == m_iQueued; });
}

bool SettingsStore::waitForWrites(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, timeout, [&] { return m_iDone == m_iQueued; });
}

void SettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cond.wait(lock, [&] { return m_bHasPending || m_bStop; });
        if (!m_bHasPending) {
            return; // stopping, and everything handed over is written
        }
        std::shared_ptr<const Values> snapshot = std::move(m_pPending);
        m_bHasPending = false;
        m_bWriting = true;
        const uint64_t number = m_iQueued;
        const uint64_t version = m_iPendingVersion;
        lock.unlock();

        std::string error;
        bool ok = false;
        try {
            ok = writeSnapshot(*snapshot, error);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown exception";
        }
        reportWrite(ok, error);

        lock.lock();
        m_bWriting = false;
        m_iDone = number;
        if (ok) {
            m_iWritten = number;
            m_iVersionOnDisk = version;
        }
        m_cond.notify_all();
    }
}

bool SettingsStore::writeSnapshot(const Values& values, std::string& error) {
    FileOps& ops = *m_target.pOps;
    const settings_files::Names names(m_target.strDir);
    std::vector<std::string> leftOut;
    const std::string text = serialise(values, &leftOut);
    reportLeftOut(leftOut);

    // 1. The new state, complete and on the device, under the temporary name.
    if (!clearWritePath(ops, names.temp, error)) {
        return false;
    }
    int code = writeNewFile(ops, names.temp, text, error);
    if (code == ENOENT && !ops.exists(m_target.strDir)) {
        // The data folder was removed while the game runs: without it nothing after is saved.
        if (const int made = ops.makeDirectories(m_target.strDir); made != 0) {
            error = "the folder is gone and cannot be made again: " + describe(made);
            return false;
        }
        log("settings: the data folder %s was gone; made it again", m_target.strDir.c_str());
        code = writeNewFile(ops, names.temp, text, error);
    }
    if (code != 0) {
        ops.remove(names.temp);
        return false;
    }

    // 2. The current good file becomes the backup.
    if (m_target.bCurrentIsGood && !makeBackup(ops, names, error)) {
        ops.remove(names.temp);
        return false;
    }

    // 3. The new state replaces the current one, and the folder's entries are made durable.
    if (!renameOver(ops, names.temp, names.file, error)) {
        ops.remove(names.temp);
        return false;
    }
    m_target.bCurrentIsGood = true;
    if ((code = ops.syncDirectory(m_target.strDir)) != 0) {
        error = "syncing the folder: " + describe(code);
        return false;
    }
    return true;
}

void SettingsStore::reportLeftOut(const std::vector<std::string>& leftOut) {
    const std::string keys = leftOut.empty() ? std::string() : settings_files::quoteKeys(leftOut);
    if (!keys.empty() && keys != m_strLeftOut) {
        log("settings: left out %s of %s/%s, which would otherwise be larger than %zu MB", keys.c_str(),
            m_target.strDir.c_str(), settings_files::kFile, FileOps::kMaxFileSize >> 20);
    }
    m_strLeftOut = keys;
}

void SettingsStore::reportWrite(bool ok, const std::string& error) {
    if (ok) {
        if (m_iFailedWrites > 0) {
            log("settings: wrote %s/%s again after %d failed attempt%s", m_target.strDir.c_str(),
                settings_files::kFile, m_iFailedWrites, m_iFailedWrites == 1 ? "" : "s");
        }
        m_iFailedWrites = 0;
        return;
    }
    // A full disk or a read-only folder fails every flush: one line for the run, with the cause
    // of its first failure.
    if (++m_iFailedWrites == 1) {
        log("settings: could not write %s/%s (%s); the previous file is kept", m_target.strDir.c_str(),
            settings_files::kFile, error.c_str());
    }
}

} // namespace engine

// The settings store's flush: the hand-over of snapshots to the writer thread, and the durable
// write of one snapshot.
//
// A write goes: settings.json.tmp is written and synced; the current settings.json gets a second
// name settings.json.bak.tmp (hard link, or a synced copy where links are not supported), which
// atomically replaces settings.json.bak; settings.json.tmp atomically replaces settings.json; the
// folder is synced. A crash at any point leaves settings.json complete (old or new state) and
// settings.json.bak complete (the state before it, or the one before that).
#include <cerrno>
#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsFiles.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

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

// Writes `data` as a new, synced file `path`; `error` names the failed step.
bool writeNewFile(FileOps& ops, const std::string& path, const std::string& data, std::string& error) {
    const std::string name = baseName(path);
    int fd = -1;
    int code = ops.create(path, fd);
    if (code != 0) {
        error = "creating " + name + ": " + describe(code);
        return false;
    }
    OpenFile file(ops, fd);
    if ((code = ops.write(file.fd(), data)) != 0) {
        error = "writing " + name + ": " + describe(code);
    } else if ((code = ops.sync(file.fd())) != 0) {
        error = "syncing " + name + ": " + describe(code);
    } else if ((code = file.close()) != 0) {
        error = "closing " + name + ": " + describe(code);
    }
    return code == 0;
}

// Gives the current settings.json the name settings.json.bak. The link (or copy) gets a temporary
// name first, so that the old backup is replaced in one atomic rename.
bool makeBackup(FileOps& ops, const settings_files::Names& names, std::string& error) {
    ops.remove(names.backupTemp);
    int code = ops.link(names.file, names.backupTemp);
    if (code != 0 && code != ENOENT) {
        // No hard links on this file system (or the link failed): a synced copy instead.
        std::string current;
        code = ops.readFile(names.file, current);
        if (code != 0 && code != ENOENT) {
            error = "reading " + baseName(names.file) + " for the backup: " + describe(code);
            return false;
        }
        if (code == 0 && !writeNewFile(ops, names.backupTemp, current, error)) {
            ops.remove(names.backupTemp);
            return false;
        }
    }
    if (code == ENOENT) {
        return true; // settings.json was removed behind the store's back: nothing to back up
    }
    if ((code = ops.rename(names.backupTemp, names.backup)) != 0) {
        error = "replacing " + baseName(names.backup) + ": " + describe(code);
        ops.remove(names.backupTemp);
        return false;
    }
    return true;
}

} // namespace

void SettingsStore::flush() {
    if (m_strDir.empty()) {
        return;
    }
    std::string text = serialise();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool idle = !m_bHasPending && !m_bWriting;
        if (idle && m_iWritten == m_iQueued && text == m_strOnDisk) {
            return; // the file already holds exactly this state
        }
        m_strPending = std::move(text);
        m_bHasPending = true;
        ++m_iQueued;
    }
    m_cond.notify_all();
}

bool SettingsStore::flushSync() {
    if (m_strDir.empty()) {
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

void SettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cond.wait(lock, [&] { return m_bHasPending || m_bStop; });
        if (!m_bHasPending) {
            return; // stopping, and everything handed over is written
        }
        std::string text = std::move(m_strPending);
        m_bHasPending = false;
        m_bWriting = true;
        const uint64_t number = m_iQueued;
        lock.unlock();

        std::string error;
        bool ok = false;
        try {
            ok = writeSnapshot(text, error);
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
            m_strOnDisk = std::move(text);
        }
        m_cond.notify_all();
    }
}

bool SettingsStore::writeSnapshot(const std::string& text, std::string& error) {
    FileOps& ops = *m_target.pOps;
    const settings_files::Names names(m_target.strDir);

    // 1. The new state, complete and on the device, under the temporary name.
    ops.remove(names.temp); // left by a flush that failed before its rename
    if (!writeNewFile(ops, names.temp, text, error)) {
        ops.remove(names.temp);
        return false;
    }

    // 2. The current good file becomes the backup.
    if (m_target.bCurrentIsGood && !makeBackup(ops, names, error)) {
        ops.remove(names.temp);
        return false;
    }

    // 3. The new state replaces the current one, and the folder's entries are made durable.
    if (const int code = ops.rename(names.temp, names.file); code != 0) {
        error = "replacing " + baseName(names.file) + ": " + describe(code);
        ops.remove(names.temp);
        return false;
    }
    m_target.bCurrentIsGood = true;
    if (const int code = ops.syncDirectory(m_target.strDir); code != 0) {
        error = "syncing the folder: " + describe(code);
        return false;
    }
    return true;
}

void SettingsStore::reportWrite(bool ok, const std::string& error) {
    if (ok) {
        if (m_iFailedWrites > 0) {
            log("settings: wrote %s/%s again after %d failed attempt%s", m_target.strDir.c_str(),
                settings_files::kFile, m_iFailedWrites, m_iFailedWrites == 1 ? "" : "s");
        }
        m_iFailedWrites = 0;
        m_strLastError.clear();
        return;
    }
    // A full disk fails every flush the same way: one line for the run, and one per new reason.
    ++m_iFailedWrites;
    if (error != m_strLastError) {
        log("settings: could not write %s/%s (%s); the previous file is kept", m_target.strDir.c_str(),
            settings_files::kFile, error.c_str());
        m_strLastError = error;
    }
}

} // namespace engine

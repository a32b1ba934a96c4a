// The settings store: typed key/value settings with defaults, kept in `settings.json` in the data
// folder, with a durable flush done by a writer thread.
//
// Files in the data folder:
//   settings.json          one JSON object; integers and reals as numbers, booleans as true/false,
//                          strings as strings; members the store does not know are kept
//   settings.json.bak      the previous good settings.json, replaced at every flush
//   settings.json.tmp      the next state while a flush writes it (a leftover is removed at load)
//   settings.json.bak.tmp  the next backup while a flush makes it (likewise)
//   settings.json.corrupt  a damaged settings.json moved aside at load (.corrupt.2, ... when taken);
//                          likewise anything that is not a regular file (a FIFO, a device), a
//                          file over 16 MB, and a folder in the way of any of the names above
//
// Getters, setters and flushes are called from the game thread only. A flush hands the writer
// thread a snapshot that shares the members' values with the store (values are immutable; a
// setter replaces its member's value), and the writer serialises it, so a flush costs the game
// thread the same however large the members it does not change are. The game thread never
// waits for the disk except in flushSync() and waitForWrites().
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileOps;

class SettingsStore {
public:
    // The process-wide store the game uses: the player's, or while a stand-in is set, that one.
    static SettingsStore& shared();
    // A recording played back inside the game runs on a store of its own, so that the player's
    // store (its values, its folder, its writes) stays exactly as it was: while `standIn` is set,
    // shared() returns it. nullptr gives the player's store back. The caller owns the stand-in.
    static void setStandIn(SettingsStore* standIn);

    // The deepest a member's value may nest arrays and objects. A member nested deeper (no
    // setting is; a hand edit or another program made it) is dropped at load, with one log line.
    static constexpr int kMaxNesting = 64;

    SettingsStore();
    ~SettingsStore(); // waits for every queued flush
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Loads <dataDir>/settings.json, creating the folder when missing. A damaged or unreadable file
    // is moved aside and the backup, then the defaults, are used; what happened is logged in one
    // line. Returns false only when nothing could be read and the folder cannot be written (the
    // store then works in memory and every flush fails). Waits for the writes queued for the
    // folder opened before. `ops` defaults to the POSIX file operations.
    bool open(const std::string& dataDir, std::shared_ptr<FileOps> ops = nullptr);

    // A missing key, or a value of another type, reads as `def`. Integers outside the range of
    // int read as `def` too; getDouble accepts any JSON number.
    int getInteger(const std::string& key, int def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    double getDouble(const std::string& key, double def = 0) const;

    // The value when the key holds one of that type (an integer within int's range), else none:
    // for callers that tell a missing key from a damaged value.
    std::optional<int> findInteger(const std::string& key) const;
    std::optional<bool> findBool(const std::string& key) const;
    // The same from settings.json.bak as it was when open() loaded settings.json (none when the
    // backup was missing, damaged, or itself what open() loaded). Read on first use.
    std::optional<int> findBackupInteger(const std::string& key);
    std::optional<bool> findBackupBool(const std::string& key);
    std::optional<std::string> findBackupString(const std::string& key);
    // The stored value as JSON text for log lines, cut to `limit` bytes ("..." added); "" when absent.
    std::string valueText(const std::string& key, size_t limit = 40) const;

    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    // Bytes that are not UTF-8 are written as U+FFFD.
    void setString(const std::string& key, const std::string& value);
    // JSON has no NaN or infinity: such a value is stored as null and reads as the default.
    void setDouble(const std::string& key, double value);

    bool has(const std::string& key) const;
    void remove(const std::string& key);

    // Hands a snapshot of the current state to the writer thread and returns at once. Snapshots
    // waiting behind a write in progress are replaced by the newest one; a state already on disk
    // is not written again. Returns the snapshot's number, a ticket for isWritten(); 0 before
    // open(). A failed write keeps the state in memory, and the next flush writes it again; a run
    // of failures is logged in one line with its cause, and a write that works again in another.
    // A folder made at one of the files' names, or a data folder removed, while the game runs is
    // moved aside, or made again, by the next flush (one log line).
    uint64_t flush();
    // Returns true once the current state is on disk, false when the write failed (logged).
    bool flushSync();
    // Blocks until every snapshot handed over so far has been written or has failed.
    void waitForWrites();
    // The same for at most `timeout`; true when nothing is left to write. A write still running
    // then goes on by itself on the writer thread.
    bool waitForWrites(std::chrono::milliseconds timeout);
    // Whether the state of flush ticket `ticket` is on disk: that snapshot, or a later one of the
    // same open(), was written. Any thread.
    bool isWritten(uint64_t ticket) const;
    // Blocks until isWritten(ticket) or until `timeout` has passed; returns isWritten(ticket).
    // Any thread; a failed write does not end the wait (a later flush may still write it).
    bool waitUntilWritten(uint64_t ticket, std::chrono::milliseconds timeout) const;

    // Scratch changes (a run that must leave no trace). From beginScratch() on, the setters change
    // the values in memory as usual but nothing reaches the disk: flush() hands nothing to the
    // writer and returns 0, flushSync() returns false. endScratch() puts back the values as they
    // were when the scratch began and lets flushes write again. States handed over before the
    // scratch are still written. A second beginScratch() keeps the first one's values; open()
    // ends a scratch without putting anything back. Game thread.
    void beginScratch();
    void endScratch();
    bool inScratch() const { return m_pScratchValues != nullptr; }

    // <dataDir>/settings.json; empty before open().
    std::string path() const;
    // The current state as the text a flush writes to settings.json (members sorted by key).
    // Game thread.
    std::string contents() const;
    // Goes up with every change of the members (and with every open()): while it stays the same,
    // so does contents(). Game thread.
    uint64_t revision() const { return m_iRevision; }

private:
    struct Values; // the members, each an immutable JSON value; keeps the JSON library out of here
    struct Backup; // settings.json.bak as open() found it, parsed on first use
    struct Target {
        std::string strDir;                // the data folder
        std::shared_ptr<FileOps> pOps;     // never null after open()
        bool bCurrentIsGood = false;       // settings.json holds a complete good state (backed up next flush)
    };

    // The members for a change: un-shared from a snapshot the writer may hold. Game thread.
    Values& mutableValues();
    // Sets `key` to `value` unless it holds that value already.
    template <typename T>
    void setMember(const std::string& key, const T& value);
    // A snapshot as the text of settings.json: one member a line, each value compact, so the text
    // grows with what the members hold however deep they nest. When that text would be larger than
    // the load accepts (FileOps::kMaxFileSize), the largest members are left out until it fits and
    // their keys go to `leftOut`. Writer thread, and contents().
    static std::string serialise(const Values& values, std::vector<std::string>* leftOut = nullptr);
    void writerLoop();
    // Writes one snapshot durably; false with `error` set when a step failed. Writer thread only.
    bool writeSnapshot(const Values& values, std::string& error);
    // Logs the members a snapshot left out, once for as long as the same ones are. Writer thread.
    void reportLeftOut(const std::vector<std::string>& leftOut);
    // Logs the first failure of a run of failures, with its cause, and the recovery.
    void reportWrite(bool ok, const std::string& error);

    std::shared_ptr<Values> m_pValues;       // game thread only; shared read-only with snapshots
    bool m_bValuesShared = false;            // game thread: m_pValues was handed to the writer
    std::unique_ptr<Backup> m_pBackup;       // game thread only
    std::string m_strDir;                    // game thread's copy of the open folder; empty before open()
    uint64_t m_iVersion = 0;                 // game thread: counts the changes since open()
    std::shared_ptr<Values> m_pScratchValues; // game thread: the values as beginScratch() found them
    uint64_t m_iScratchVersion = 0;          // game thread: m_iVersion then
    uint64_t m_iRevision = 0;                // game thread: counts every change, open() included

    mutable std::mutex m_mutex;              // guards everything below except the writer-only fields
    mutable std::condition_variable m_cond;  // signalled on every hand-over and every finished write
    std::shared_ptr<const Values> m_pPending; // the newest snapshot not yet taken by the writer
    uint64_t m_iPendingVersion = 0;          // m_iVersion when m_pPending was taken
    bool m_bHasPending = false;
    bool m_bWriting = false;                 // the writer holds a snapshot it has not finished
    bool m_bStop = false;                    // set by the destructor; the writer drains and exits
    uint64_t m_iQueued = 0;                  // number of the newest snapshot handed over
    uint64_t m_iDone = 0;                    // number of the newest snapshot written or failed
    uint64_t m_iWritten = 0;                 // number of the newest snapshot written successfully
    uint64_t m_iOpenedAt = 0;                // m_iQueued when open() last ran: older tickets never count
    std::optional<uint64_t> m_iVersionOnDisk; // m_iVersion of snapshot m_iWritten; none since open()

    Target m_target;                         // writer thread while it writes; open() while it is idle
    int m_iFailedWrites = 0;                 // writer only: failures in a row; reset by open()
    std::string m_strLeftOut;                // writer only: the members left out, as last logged

    std::thread m_writer;                    // started last, stopped first
};

} // namespace engine

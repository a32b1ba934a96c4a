// Tests of engine::SettingsStore: typed values, reloading, fall-backs for damaged files, the
// writer thread, failing file operations at every step of a flush, and a writer killed at random.
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <poll.h>     // poll()
#include <signal.h>   // kill(), SIGKILL
#include <fcntl.h>    // open() of a FIFO's write end
#include <sys/stat.h> // mkfifo()
#include <sys/wait.h> // waitpid()
#include <unistd.h>   // fork(), pipe(), read(), write(), _exit()

#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "tests/TestSupport.h"

namespace {

using engine::SettingsStore;
using nlohmann::json;
namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it.
struct TempDir : testsupport::TempFolder {
    TempDir() : TempFolder("kestrova-settings") {}
};

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Collects the log lines written while it lives (the writer thread logs too).
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }

    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::string text() {
        std::string all;
        for (const std::string& line : lines()) {
            all += line + "\n";
        }
        return all;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

// ---------------------------------------------------------------------------------------------
// Values and reloading

TEST(SettingsStoreTest, TypedValuesDefaultsAndWrongTypes) {
    TempDir dir;
    writeText(dir / "settings.json", R"({"Diamonds": 42, "Negative": -7, "Huge": 10000000000,
        "Real": 2.5, "MusicOption": true, "PlayerName": "Alan", "Digits": "12",
        "FromAnotherBuild": {"nested": [1, "two", null]}})");
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(store.path(), dir / "settings.json");

    EXPECT_EQ(store.getInteger("Diamonds", -1), 42);
    EXPECT_EQ(store.getInteger("Negative"), -7);
    EXPECT_EQ(store.getInteger("Missing", 5), 5);
    EXPECT_FALSE(store.has("Missing"));
    // A value of another type, or an integer that int cannot hold, reads as the default.
    EXPECT_EQ(store.getInteger("Huge", -1), -1);
    EXPECT_EQ(store.getInteger("Real", -1), -1);
    EXPECT_EQ(store.getInteger("MusicOption", -1), -1);
    EXPECT_EQ(store.getInteger("Digits", -1), -1);
    EXPECT_TRUE(store.getBool("MusicOption"));
    EXPECT_TRUE(store.getBool("Diamonds", true));
    EXPECT_FALSE(store.getBool("PlayerName"));
    EXPECT_EQ(store.getString("PlayerName"), "Alan");
    EXPECT_EQ(store.getString("Diamonds", "none"), "none");
    EXPECT_EQ(store.getDouble("Real"), 2.5);
    EXPECT_EQ(store.getDouble("Diamonds"), 42.0); // any number reads as a real
    EXPECT_EQ(store.getDouble("MusicOption", -1), -1);

    store.setInteger("Diamonds", 43);
    store.setBool("Tutorial0", true);
    store.setString("PlayerName", "Zoe");
    store.setDouble("Volume", 0.75);
    store.setDouble("NotANumber", std::nan(""));
    store.setString("BadBytes", "a\xff" "b");
    store.remove("Digits");
    EXPECT_FALSE(store.has("Digits"));
    EXPECT_EQ(store.getDouble("NotANumber", -1), -1);
    ASSERT_TRUE(store.flushSync());

    const json file = json::parse(readText(dir / "settings.json").value());
    EXPECT_TRUE(file["Diamonds"].is_number_integer());
    EXPECT_EQ(file["Diamonds"], 43);
    EXPECT_EQ(file["Tutorial0"], true);
    EXPECT_EQ(file["PlayerName"], "Zoe");
    EXPECT_EQ(file["Volume"], 0.75);
    EXPECT_TRUE(file["NotANumber"].is_null());
    EXPECT_EQ(file["BadBytes"], "a\xef\xbf\xbd" "b"); // U+FFFD
    EXPECT_FALSE(file.contains("Digits"));
    EXPECT_EQ(file["FromAnotherBuild"], json::parse(R"({"nested": [1, "two", null]})"));
    EXPECT_EQ(file["Huge"], 10000000000LL);
}

TEST(SettingsStoreTest, FlushedStateSurvivesReopening) {
    enum class Finish { FlushSync, FlushThenWait, FlushThenDestroy };
    for (const Finish finish : {Finish::FlushSync, Finish::FlushThenWait, Finish::FlushThenDestroy}) {
        SCOPED_TRACE(static_cast<int>(finish));
        TempDir dir;
        const std::string dataDir = dir / "nested/data"; // created by open()
        {
            SettingsStore store;
            ASSERT_TRUE(store.open(dataDir));
            store.setInteger("Diamonds", 1234);
            store.setBool("MusicOption", false);
            store.setString("PlayerName", "Kit");
            if (finish == Finish::FlushSync) {
                ASSERT_TRUE(store.flushSync());
            } else {
                store.flush();
                if (finish == Finish::FlushThenWait) {
                    store.waitForWrites();
                }
            }
            if (finish != Finish::FlushThenDestroy) {
                ASSERT_TRUE(fs::exists(dataDir + "/settings.json"));
            }
        }
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(dataDir));
        EXPECT_EQ(reopened.getInteger("Diamonds"), 1234);
        EXPECT_FALSE(reopened.getBool("MusicOption", true));
        EXPECT_EQ(reopened.getString("PlayerName"), "Kit");
    }

    // One store re-opened on another folder flushes there, and reads the first folder back.
    TempDir first, second;
    SettingsStore store;
    ASSERT_TRUE(store.open(first.path()));
    store.setInteger("Diamonds", 1);
    store.flush();
    ASSERT_TRUE(store.open(second.path()));
    EXPECT_FALSE(store.has("Diamonds"));
    store.setInteger("Diamonds", 2);
    ASSERT_TRUE(store.flushSync());
    ASSERT_TRUE(store.open(first.path()));
    EXPECT_EQ(store.getInteger("Diamonds"), 1);
    // The backup is the file as it was before the last flush.
    store.setInteger("Diamonds", 3);
    ASSERT_TRUE(store.flushSync());
    EXPECT_EQ(json::parse(readText(first / "settings.json.bak").value())["Diamonds"], 1);
}

// A scratch run changes the values in memory only: nothing it sets reaches the disk, and its
// end puts back every member (changed, added, removed) as the scratch found it.
TEST(SettingsStoreTest, AScratchWritesNothingAndItsEndPutsTheValuesBack) {
    TempDir dir;
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setInteger("Diamonds", 100);
    store.setBool("Story", true);
    store.flush(); // handed over before the scratch: still written
    const std::string before = store.contents();

    store.beginScratch();
    EXPECT_TRUE(store.inScratch());
    store.setInteger("Diamonds", 900);
    store.setInteger("LevelStar3", 3);
    store.remove("Story");
    EXPECT_EQ(store.getInteger("Diamonds"), 900);
    EXPECT_EQ(store.flush(), 0u);
    EXPECT_FALSE(store.flushSync());
    store.beginScratch(); // a second begin keeps the first one's values
    store.setInteger("Diamonds", 901);
    store.waitForWrites();
    const std::string onDisk = readText(dir / "settings.json").value();
    EXPECT_EQ(json::parse(onDisk)["Diamonds"], 100);
    EXPECT_FALSE(json::parse(onDisk).contains("LevelStar3"));

    store.endScratch();
    EXPECT_FALSE(store.inScratch());
    EXPECT_EQ(store.contents(), before);
    // The state put back is on disk already; a change after the scratch is written again.
    EXPECT_TRUE(store.flushSync());
    EXPECT_EQ(readText(dir / "settings.json").value(), onDisk);
    store.setInteger("Diamonds", 101);
    ASSERT_TRUE(store.flushSync());
    EXPECT_EQ(json::parse(readText(dir / "settings.json").value())["Diamonds"], 101);

    // open() ends a scratch and keeps the newly read values.
    store.beginScratch();
    store.setInteger("Diamonds", 5);
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.inScratch());
    store.endScratch();
    EXPECT_EQ(store.getInteger("Diamonds"), 101);
}

TEST(SettingsStoreTest, OpenWithoutUsableFolderKeepsValuesInMemory) {
    TempDir dir;
    writeText(dir / "file", "not a folder");
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.open(dir / "file/data"));
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    store.setInteger("Diamonds", 9);
    EXPECT_EQ(store.getInteger("Diamonds"), 9);
    EXPECT_FALSE(store.flushSync());

    SettingsStore unopened; // before open() a flush has nowhere to go
    unopened.setInteger("Diamonds", 9);
    unopened.flush();
    EXPECT_FALSE(unopened.flushSync());
}

// Holds every sync until released, and counts the files created.
class GateOps : public engine::PosixFileOps {
public:
    int create(const std::string& path, int& fd) override {
        ++creates;
        return PosixFileOps::create(path, fd);
    }
    int sync(int fd) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bEntered = true;
        m_cond.notify_all();
        m_cond.wait(lock, [&] { return m_bOpen; });
        return PosixFileOps::sync(fd);
    }
    // False when no sync came within a long while (a flush that syncs nothing), instead of
    // waiting for ever.
    bool waitUntilHeld() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::seconds(10), [&] { return m_bEntered; });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bOpen = true;
        }
        m_cond.notify_all();
    }
    std::atomic<int> creates = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_bEntered = false; // a sync has started
    bool m_bOpen = false;
};

TEST(SettingsStoreTest, PendingFlushesCoalesceWithoutBlockingTheCaller) {
    TempDir dir;
    auto ops = std::make_shared<GateOps>();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path(), ops));
    store.setInteger("Diamonds", 0);
    store.flush();
    ASSERT_TRUE(ops->waitUntilHeld()) << "the flush synced nothing"; // the writer now waits inside sync
    for (int i = 1; i <= 100; ++i) {
        store.setInteger("Diamonds", i);
        store.flush(); // returns although the disk is stuck
    }
    ops->release();
    store.waitForWrites();
    EXPECT_EQ(ops->creates, 2); // the stuck write, then one write of the newest snapshot
    EXPECT_EQ(json::parse(readText(dir / "settings.json").value())["Diamonds"], 100);

    // A state that is already on disk is not written again.
    EXPECT_TRUE(store.flushSync());
    store.flush();
    store.waitForWrites();
    EXPECT_EQ(ops->creates, 2);
}

// Records the steps of a flush by file name.
class RecordingOps : public engine::PosixFileOps {
public:
    int create(const std::string& path, int& fd) override {
        const int code = PosixFileOps::create(path, fd);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names[fd] = fs::path(path).filename().string();
        m_steps.push_back("create " + m_names[fd]);
        return code;
    }
    int sync(int fd) override {
        record("sync " + name(fd));
        return PosixFileOps::sync(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        record("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string());
        return PosixFileOps::rename(from, to);
    }
    int syncDirectory(const std::string& dir) override {
        record("sync folder");
        return PosixFileOps::syncDirectory(dir);
    }
    // The steps since the last call.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_steps, {});
    }

private:
    void record(const std::string& step) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back(step);
    }
    std::string name(int fd) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names[fd];
    }
    std::mutex m_mutex;
    std::map<int, std::string> m_names;
    std::vector<std::string> m_steps;
};

// The new state is on the device before it replaces the old file, and the replacement is made
// durable after it: a flush that skipped either sync would still pass every other test here.
TEST(SettingsStoreTest, AFlushSyncsTheNewFileBeforeTheRenameAndTheFolderAfter) {
    TempDir dir;
    auto ops = std::make_shared<RecordingOps>();
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path(), ops));
    store.setInteger("Diamonds", 1);
    ASSERT_TRUE(store.flushSync());
    EXPECT_EQ(ops->take(), (std::vector<std::string>{"create settings.json.tmp", "sync settings.json.tmp",
                                                     "rename settings.json.tmp settings.json", "sync folder"}));
    store.setInteger("Diamonds", 2);
    ASSERT_TRUE(store.flushSync()); // with a backup this time
    EXPECT_EQ(ops->take(), (std::vector<std::string>{"create settings.json.tmp", "sync settings.json.tmp",
                                                "rename settings.json.bak.tmp settings.json.bak",
                                                "rename settings.json.tmp settings.json", "sync folder"}));
}

// ---------------------------------------------------------------------------------------------
// Damaged files at load

TEST(SettingsStoreTest, DamagedFileFallsBackToBackupThenDefaults) {
    const std::string good = R"({"Diamonds": 5, "PlayerName": "Alan"})";
    const std::string backup = R"({"Diamonds": 4})";
    const std::string kFolder = "<folder>"; // settings.json is a folder: it cannot be read
    struct Case {
        const char* name;
        std::optional<std::string> current, backup, temp;
        int diamonds;                                   // -1: the defaults
        std::optional<std::string> corrupt, backupCorrupt; // expected contents of the moved files
    };
    const Case cases[] = {
        {"truncated", good.substr(0, 20), backup, {}, 4, good.substr(0, 20), {}},
        {"garbage", std::string("\0\xffnot json", 10), backup, {}, 4, std::string("\0\xffnot json", 10), {}},
        {"empty", "", backup, {}, 4, "", {}},
        {"not an object", "[1, 2, 3]", backup, {}, 4, "[1, 2, 3]", {}},
        {"unreadable", kFolder, backup, {}, 4, {}, {}},
        {"damaged, no backup", "{\"Diamonds\": ", {}, {}, -1, "{\"Diamonds\": ", {}},
        {"damaged, damaged backup", "}", "{", {}, -1, "}", "{"},
        {"missing, backup", {}, backup, {}, 4, {}, {}},
        {"unfinished write left", good, backup, good.substr(0, 9), 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.current == kFolder) {
            fs::create_directory(dir / "settings.json");
        } else if (c.current) {
            writeText(dir / "settings.json", *c.current);
        }
        if (c.backup) {
            writeText(dir / "settings.json.bak", *c.backup);
        }
        if (c.temp) {
            writeText(dir / "settings.json.tmp", *c.temp);
        }
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInteger("Diamonds", -1), c.diamonds);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        if (c.current == kFolder) {
            EXPECT_TRUE(fs::is_directory(dir / "settings.json.corrupt"));
        } else {
            EXPECT_EQ(readText(dir / "settings.json.corrupt"), c.corrupt);
        }
        EXPECT_EQ(readText(dir / "settings.json.bak.corrupt"), c.backupCorrupt);
        EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
        if (c.diamonds == -1) {
            EXPECT_FALSE(store.has("PlayerName"));
        }

        // The next flush writes a good file, and the damaged copies stay.
        store.setBool("Flushed", true);
        ASSERT_TRUE(store.flushSync());
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(dir.path()));
        EXPECT_EQ(reopened.getInteger("Diamonds", -1), c.diamonds);
        EXPECT_TRUE(reopened.getBool("Flushed"));
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        if (c.corrupt) {
            EXPECT_EQ(readText(dir / "settings.json.corrupt"), c.corrupt);
        }
    }
}

TEST(SettingsStoreTest, DamagedFileNeverReplacesAnEarlierDamagedCopy) {
    TempDir dir;
    writeText(dir / "settings.json.corrupt", "first");
    writeText(dir / "settings.json.corrupt.2", "second");
    writeText(dir / "settings.json", "third");
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(readText(dir / "settings.json.corrupt"), "first");
    EXPECT_EQ(readText(dir / "settings.json.corrupt.2"), "second");
    EXPECT_EQ(readText(dir / "settings.json.corrupt.3"), "third");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("settings.json.corrupt.3"), std::string::npos) << log.text();
}

// Runs open() on another thread; a FIFO would block it in the kernel, so after a while its
// write end is opened and closed, which ends the read, and the hang is reported as a failure.
bool openWithoutHanging(SettingsStore& store, const std::string& dir, const std::string& fifo) {
    std::atomic<bool> done = false;
    std::thread opener([&] {
        store.open(dir);
        done = true;
    });
    for (int i = 0; i < 1000 && !done; ++i) {
        ::usleep(10000);
    }
    const bool hung = !done;
    if (hung && !fifo.empty()) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    opener.join();
    return !hung;
}

TEST(SettingsStoreTest, FilesThatAreNotWhatTheySeemAreSetAsideAndSavesGoOn) {
    const std::string backup = R"({"Diamonds": 4})";
    enum class Thing { Fifo, LinkToDevZero, Oversized, FolderAtTemp, FolderAtBackupTemp, FolderAtBackup };
    struct Case {
        const char* name;
        Thing thing;
        const char* path;  // what is put there
        const char* moved; // where it is found afterwards
        int diamonds;      // loaded
    };
    const Case cases[] = {
        {"a FIFO", Thing::Fifo, "settings.json", "settings.json.corrupt", 4},
        {"a link to /dev/zero", Thing::LinkToDevZero, "settings.json", "settings.json.corrupt", 4},
        {"a file over 16 MB", Thing::Oversized, "settings.json", "settings.json.corrupt", 4},
        {"a folder at the temporary name", Thing::FolderAtTemp, "settings.json.tmp", "settings.json.tmp.corrupt", 5},
        {"a folder at the backup's temporary name", Thing::FolderAtBackupTemp, "settings.json.bak.tmp",
         "settings.json.bak.tmp.corrupt", 5},
        {"a folder at the backup", Thing::FolderAtBackup, "settings.json.bak", "settings.json.bak.corrupt", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string at = dir / c.path;
        std::string fifo;
        switch (c.thing) {
        case Thing::Fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            fifo = at;
            break;
        case Thing::LinkToDevZero:
            fs::create_symlink("/dev/zero", at);
            break;
        case Thing::Oversized:
            writeText(at, "{\"Diamonds\": 5, \"Pad\": \"" + std::string(16u << 20, 'x') + "\"}");
            break;
        default:
            fs::create_directories(at + "/inside"); // not empty, so no unlink or rmdir takes it
            writeText(dir / "settings.json", R"({"Diamonds": 5})");
            break;
        }
        if (c.thing != Thing::FolderAtBackup) {
            writeText(dir / "settings.json.bak", backup);
        }
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(openWithoutHanging(store, dir.path(), fifo)) << "open() blocked on the FIFO";
        EXPECT_EQ(store.getInteger("Diamonds", -1), c.diamonds);
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(fs::path(c.moved).filename().string()), std::string::npos) << log.text();
        EXPECT_TRUE(fs::symlink_status(dir / c.moved).type() != fs::file_type::not_found);

        // Every save from now on works, and keeps its backup.
        for (int diamonds : {6, 7}) {
            store.setInteger("Diamonds", diamonds);
            ASSERT_TRUE(store.flushSync()) << log.text();
        }
        EXPECT_EQ(json::parse(readText(dir / "settings.json").value())["Diamonds"], 7);
        EXPECT_EQ(json::parse(readText(dir / "settings.json.bak").value())["Diamonds"], 6);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
    }
}

TEST(SettingsStoreTest, AFolderMadeInTheWayOfASaveIsMovedAsideByTheNextSave) {
    for (const char* name : {"settings.json", "settings.json.tmp", "settings.json.bak.tmp", "settings.json.bak"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setInteger("Diamonds", 1);
        ASSERT_TRUE(store.flushSync());
        fs::remove(dir / name);
        fs::create_directories(dir / name + "/inside");
        LogCapture log;
        store.setInteger("Diamonds", 2);
        ASSERT_TRUE(store.flushSync()) << log.text();
        EXPECT_EQ(json::parse(readText(dir / "settings.json").value())["Diamonds"], 2);
        EXPECT_TRUE(fs::is_directory(dir / name + ".corrupt/inside"));
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
    }
}

TEST(SettingsStoreTest, ADataFolderRemovedWhileRunningIsMadeAgainByTheNextSave) {
    TempDir dir;
    const std::string data = dir / "profile/data";
    SettingsStore store;
    ASSERT_TRUE(store.open(data));
    store.setInteger("Diamonds", 1);
    ASSERT_TRUE(store.flushSync());
    fs::remove_all(dir / "profile");
    LogCapture log;
    for (const int diamonds : {2, 3}) {
        store.setInteger("Diamonds", diamonds);
        ASSERT_TRUE(store.flushSync()) << log.text();
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.lines()[0].find(data), std::string::npos) << log.text();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(data));
    EXPECT_EQ(reopened.getInteger("Diamonds"), 3);
    EXPECT_EQ(reopened.findBackupInteger("Diamonds"), 2);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

TEST(SettingsStoreTest, TheBackupIsReadAsOpenFoundIt) {
    TempDir dir;
    writeText(dir / "settings.json", R"({"Diamonds": "lots", "Music": 0})");
    writeText(dir / "settings.json.bak", R"({"Diamonds": 500, "Music": true, "Huge": 1e300})");
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.findInteger("Diamonds"), std::nullopt);
    EXPECT_EQ(store.findBool("Music"), std::nullopt);
    EXPECT_EQ(store.valueText("Diamonds"), "\"lots\"");
    store.setBool("Flushed", true);
    ASSERT_TRUE(store.flushSync()); // settings.json.bak now holds the damaged file
    EXPECT_EQ(store.findBackupInteger("Diamonds"), 500);
    EXPECT_EQ(store.findBackupBool("Music"), true);
    EXPECT_EQ(store.findBackupInteger("Huge"), std::nullopt);
    EXPECT_EQ(store.findBackupInteger("Missing"), std::nullopt);

    // A backup that open() itself loaded is no second opinion.
    TempDir damaged;
    writeText(damaged / "settings.json", "{");
    writeText(damaged / "settings.json.bak", R"({"Diamonds": 500})");
    SettingsStore fallback;
    ASSERT_TRUE(fallback.open(damaged.path()));
    EXPECT_EQ(fallback.findInteger("Diamonds"), 500);
    EXPECT_EQ(fallback.findBackupInteger("Diamonds"), std::nullopt);
}

// Bytes allocated by the current thread while `t_counting` is set (operator new is replaced below).
thread_local bool t_counting = false;
thread_local size_t t_allocated = 0;

TEST(SettingsStoreTest, AFlushCopiesNoValueTheGameDidNotChange) {
    TempDir dir;
    const size_t kLarge = 10u << 20;
    writeText(dir / "settings.json", "{\"FromAnotherBuild\": \"" + std::string(kLarge, 'x') + "\"}");
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    for (int i = 0; i < 60; ++i) {
        store.setInteger("Key" + std::to_string(i), i);
    }
    t_allocated = 0;
    t_counting = true;
    for (int diamonds = 1; diamonds <= 20; ++diamonds) {
        store.setInteger("Diamonds", diamonds);
        store.flush();
    }
    t_counting = false;
    EXPECT_LT(t_allocated, kLarge / 10) << "the game thread serialised or copied the large member";
    store.waitForWrites();
    const json file = json::parse(readText(dir / "settings.json").value());
    EXPECT_EQ(file["Diamonds"], 20);
    EXPECT_EQ(file["FromAnotherBuild"].get<std::string>().size(), kLarge); // kept
}

// Arrays and objects in turn, `depth` deep around the number 1, as compact JSON text.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += i % 2 == 0 ? "[" : "{\"k\":";
        close += i % 2 == 0 ? "]" : "}";
    }
    std::reverse(close.begin(), close.end());
    return open + "1" + close;
}

// A member nested deeper than kMaxNesting is dropped at load with one log line; the others are
// written one a line with compact values, so a file grows with what it holds (pretty-printing
// grows with the square of the depth) and every save can be read back, the backup too.
TEST(SettingsStoreTest, DeeplyNestedMembersAreDroppedAndWhatIsKeptIsWrittenCompactly) {
    const int kLimit = SettingsStore::kMaxNesting;
    struct Case {
        int depth;
        bool kept;
    };
    const Case cases[] = {{1, true}, {kLimit, true}, {kLimit + 1, false}, {3000, false}, {100000, false}};
    const std::string other = R"({"a":[1,{"b":null,"c":"d"}],"e":{}})";
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        TempDir dir;
        const std::string deep = nested(c.depth);
        writeText(dir / "settings.json", "{\"Diamonds\": 5, \"Deep\": " + deep + ", \"Other\": " + other + "}");
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.has("Deep"), c.kept);
        EXPECT_EQ(store.getInteger("Diamonds"), 5);
        ASSERT_EQ(log.lines().size(), c.kept ? 0u : 1u) << log.text();
        if (!c.kept) {
            EXPECT_NE(log.text().find("\"Deep\""), std::string::npos) << log.text();
        }
        for (const int diamonds : {6, 7}) { // the second save makes the first the backup
            store.setInteger("Diamonds", diamonds);
            ASSERT_TRUE(store.flushSync()) << log.text();
        }
        const std::string text = readText(dir / "settings.json").value();
        EXPECT_EQ(text, store.contents());
        const std::string expected = "{\n" + (c.kept ? "  \"Deep\": " + deep + ",\n" : std::string()) +
                                     "  \"Diamonds\": 7,\n  \"Other\": " + other + "\n}\n";
        EXPECT_EQ(text.substr(0, 200), expected.substr(0, 200));
        EXPECT_EQ(text.size(), expected.size());

        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(dir.path()));
        EXPECT_EQ(reopened.getInteger("Diamonds"), 7);
        EXPECT_EQ(reopened.has("Deep"), c.kept);
        EXPECT_EQ(reopened.valueText("Other", 100), other);
        EXPECT_EQ(reopened.findBackupInteger("Diamonds"), 6);
        EXPECT_EQ(log.lines().size(), c.kept ? 0u : 1u) << log.text();
    }
}

// The load refuses a file over FileOps::kMaxFileSize, and a number can be written longer than it
// was read (1e14 is written 100000000000000.0): a save leaves out the largest members until the
// file fits, with one log line for as long as that lasts, rather than write what the next start
// would refuse.
TEST(SettingsStoreTest, ASaveNeverWritesAFileTooLargeToLoad) {
    TempDir dir;
    std::string numbers = "1e14";
    while (numbers.size() < engine::FileOps::kMaxFileSize / 3) {
        numbers += ",1e14";
    }
    writeText(dir / "settings.json", "{\"Diamonds\": 5, \"Numbers\": [" + numbers + "], \"Small\": [1e14]}");
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.path()));
    ASSERT_TRUE(store.has("Numbers"));
    LogCapture log;
    for (const int diamonds : {6, 7}) {
        store.setInteger("Diamonds", diamonds);
        ASSERT_TRUE(store.flushSync()) << log.text();
        const std::string text = readText(dir / "settings.json").value();
        EXPECT_LE(text.size(), engine::FileOps::kMaxFileSize);
        EXPECT_EQ(text.substr(0, 100),
                  "{\n  \"Diamonds\": " + std::to_string(diamonds) + ",\n  \"Small\": [100000000000000.0]\n}\n");
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find("\"Numbers\""), std::string::npos) << log.text();

    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInteger("Diamonds"), 7);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

// ---------------------------------------------------------------------------------------------
// Failing file operations

// Real file operations that fail, or stop for good (throw), from the k-th call after arm().
class FaultOps : public engine::PosixFileOps {
public:
    enum class Mode { Fail, Stop }; // Fail: call k returns an error; Stop: call k and all later throw

    ~FaultOps() override {
        for (const int fd : m_openFiles) {
            PosixFileOps::close(fd); // left open by a stopped flush
        }
    }
    void arm(Mode mode, int k) {
        m_mode = mode;
        m_faultAt = k;
        m_calls = 0;
        fired = false;
    }
    void disarm() { m_faultAt = 0; }

    int makeDirectories(const std::string& dir) override {
        return fault(EIO) ? m_error : PosixFileOps::makeDirectories(dir);
    }
    int readFile(const std::string& path, std::string& contents) override {
        return fault(EIO) ? m_error : PosixFileOps::readFile(path, contents);
    }
    bool exists(const std::string& path) override { return !fault(EIO) && PosixFileOps::exists(path); }
    int create(const std::string& path, int& fd) override {
        if (fault(ENOSPC)) {
            return m_error;
        }
        const int error = PosixFileOps::create(path, fd);
        if (error == 0) {
            m_openFiles.insert(fd);
        }
        return error;
    }
    int write(int fd, std::string_view data) override {
        return fault(ENOSPC) ? m_error : PosixFileOps::write(fd, data);
    }
    int sync(int fd) override { return fault(EIO) ? m_error : PosixFileOps::sync(fd); }
    int close(int fd) override {
        if (fault(EIO)) {
            return m_error;
        }
        m_openFiles.erase(fd);
        return PosixFileOps::close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        return fault(EIO) ? m_error : PosixFileOps::rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override {
        return fault(EPERM) ? m_error : PosixFileOps::link(from, to);
    }
    int remove(const std::string& path) override { return fault(EIO) ? m_error : PosixFileOps::remove(path); }
    int syncDirectory(const std::string& dir) override {
        return fault(EIO) ? m_error : PosixFileOps::syncDirectory(dir);
    }

    bool fired = false; // the fault happened since arm()

private:
    // True when this call fails with `error`; throws when the flush is to stop here.
    bool fault(int error) {
        if (m_faultAt == 0) {
            return false;
        }
        ++m_calls;
        if (m_calls < m_faultAt || (m_calls > m_faultAt && m_mode == Mode::Fail)) {
            return false;
        }
        fired = true;
        if (m_mode == Mode::Stop) {
            throw std::runtime_error("stopped at call " + std::to_string(m_faultAt));
        }
        m_error = error;
        return true;
    }

    Mode m_mode = Mode::Fail;
    int m_faultAt = 0; // 0: no fault
    int m_calls = 0;
    int m_error = 0;
    std::set<int> m_openFiles;
};

// The old state and the new one differ in every key, and in which keys exist.
void setState(SettingsStore& store, int generation) {
    store.setInteger("Diamonds", generation * 100);
    store.setString("PlayerName", "gen" + std::to_string(generation));
    store.setBool("Story", generation % 2 == 0);
    store.remove("Only" + std::to_string(generation - 1));
    store.setInteger("Only" + std::to_string(generation), generation);
}

// The generation that `file` holds entirely, or -1 when it is a mix or unreadable.
int generationOf(const json& file) {
    if (!file.is_object() || !file.contains("Diamonds") || !file["Diamonds"].is_number_integer()) {
        return -1;
    }
    const int g = file["Diamonds"].get<int>() / 100;
    const json expected = {{"Diamonds", g * 100},
                           {"PlayerName", "gen" + std::to_string(g)},
                           {"Story", g % 2 == 0},
                           {"Only" + std::to_string(g), g}};
    return file == expected ? g : -1;
}

int generationOfFile(const std::string& path) {
    const std::optional<std::string> text = readText(path);
    return text ? generationOf(json::parse(*text, nullptr, false)) : -1;
}

// The generation a new store loads from `dir` entirely, or -1 when it is a mix.
int generationOfStore(const std::string& dir) {
    SettingsStore store;
    store.open(dir);
    const int g = store.getInteger("Diamonds", -100) / 100;
    const bool whole = store.getString("PlayerName") == "gen" + std::to_string(g) &&
                       store.has("Story") && store.getBool("Story") == (g % 2 == 0) &&
                       store.getInteger("Only" + std::to_string(g)) == g &&
                       !store.has("Only" + std::to_string(g - 1)) && !store.has("Only" + std::to_string(g + 1));
    return whole ? g : -1;
}

TEST(SettingsStoreFaultTest, AFlushFailingOrStoppingAtAnyStepLeavesTheOldOrTheNewState) {
    for (const FaultOps::Mode mode : {FaultOps::Mode::Fail, FaultOps::Mode::Stop}) {
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE((mode == FaultOps::Mode::Fail ? "fail at call " : "stop at call ") +
                         std::to_string(k));
            TempDir dir;
            auto ops = std::make_shared<FaultOps>();
            SettingsStore store;
            ASSERT_TRUE(store.open(dir.path(), ops));
            setState(store, 1);
            ASSERT_TRUE(store.flushSync());
            setState(store, 2); // settings.json holds 2, settings.json.bak holds 1
            ASSERT_TRUE(store.flushSync());

            LogCapture log;
            ops->arm(mode, k);
            setState(store, 3);
            const bool ok = store.flushSync();
            ops->disarm();
            if (!ops->fired) {
                EXPECT_TRUE(ok);
                break; // k is past the last call of a flush
            }
            // Both files stay complete, whatever happened to the flush.
            const int current = generationOfFile(dir / "settings.json");
            EXPECT_TRUE(current == 2 || current == 3) << current;
            const int backup = generationOfFile(dir / "settings.json.bak");
            EXPECT_TRUE(backup == 1 || backup == 2) << backup;
            if (ok) {
                EXPECT_EQ(current, 3); // the step's failure was worked around (a copy for a link)
            } else {
                ASSERT_EQ(log.lines().size(), 1u) << log.text();
                EXPECT_NE(log.lines()[0].find("could not write"), std::string::npos) << log.text();
            }
            // A new process (after a crash) loads one whole state, never a mix.
            const int loaded = generationOfStore(dir.path());
            EXPECT_TRUE(loaded == 2 || loaded == 3) << loaded;
            EXPECT_EQ(loaded, current);

            // The same store tries again at its next flush, and that flush succeeds.
            ASSERT_TRUE(store.flushSync());
            EXPECT_EQ(generationOfStore(dir.path()), 3);
            EXPECT_EQ(generationOfFile(dir / "settings.json.bak"), ok ? 2 : current);
            if (!ok) {
                const std::vector<std::string> lines = log.lines();
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& line) {
                                            return line.find("again after 1 failed attempt") != std::string::npos;
                                        }),
                          1)
                    << log.text();
            }
        }
        EXPECT_GT(k, 10); // every step of a full flush was tried
    }
}

// Real file operations in a folder that is read-only while `readOnly` is set: with EROFS as on a
// file system mounted read-only (every change fails so, even of a name that is not there), with
// EACCES as in a folder without write permission (a missing name is still ENOENT). The tests run
// as root, whom a folder's permissions do not stop.
class ReadOnlyOps : public engine::PosixFileOps {
public:
    explicit ReadOnlyOps(int error) : m_error(error) {}

    int makeDirectories(const std::string& dir) override {
        return readOnly ? m_error : PosixFileOps::makeDirectories(dir);
    }
    int create(const std::string& path, int& fd) override {
        return readOnly ? m_error : PosixFileOps::create(path, fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        return readOnly ? m_error : PosixFileOps::rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override {
        return readOnly ? m_error : PosixFileOps::link(from, to);
    }
    int remove(const std::string& path) override {
        if (readOnly) {
            return m_error == EACCES && !exists(path) ? ENOENT : m_error;
        }
        return PosixFileOps::remove(path);
    }

    std::atomic<bool> readOnly = false;

private:
    const int m_error;
};

TEST(SettingsStoreFaultTest, AReadOnlyFolderLogsOneLineWithItsCauseAndOneWhenSavingWorksAgain) {
    for (const int error : {EROFS, EACCES}) {
        const std::string cause = std::generic_category().message(error);
        SCOPED_TRACE(cause);
        TempDir dir;
        auto ops = std::make_shared<ReadOnlyOps>(error);
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path(), ops));
        store.setInteger("Diamonds", 1);
        ASSERT_TRUE(store.flushSync());

        LogCapture log;
        ops->readOnly = true;
        for (int diamonds = 2; diamonds <= 21; ++diamonds) {
            store.setInteger("Diamonds", diamonds);
            EXPECT_FALSE(store.flushSync());
        }
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(cause), std::string::npos) << log.text();
        EXPECT_EQ(log.lines()[0].find("in the way"), std::string::npos) << log.text();

        ops->readOnly = false;
        store.setInteger("Diamonds", 22);
        ASSERT_TRUE(store.flushSync());
        ASSERT_EQ(log.lines().size(), 2u) << log.text();
        EXPECT_NE(log.lines()[1].find("again after 20 failed attempts"), std::string::npos) << log.text();
        EXPECT_EQ(json::parse(readText(dir / "settings.json").value())["Diamonds"], 22);
        EXPECT_EQ(json::parse(readText(dir / "settings.json.bak").value())["Diamonds"], 1);
    }
}

// ---------------------------------------------------------------------------------------------
// A writer killed at random moments

// Child process: counts up from the stored counter, flushing every value and reporting each one
// that flushSync confirmed on `reportFd`. Never returns; killed by the parent.
[[noreturn]] void runFlushingChild(const std::string& dir, int reportFd) {
    engine::setLogSink([](const std::string&) {});
    SettingsStore store;
    store.open(dir);
    for (int n = store.getInteger("Counter") + 1;; ++n) {
        store.setInteger("Counter", n);
        for (int i = 0; i < 60; ++i) {
            store.setInteger("Key" + std::to_string(i), n + i);
        }
        store.setString("PlayerName", "player " + std::to_string(n));
        if (!store.flushSync()) {
            _exit(3);
        }
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(4);
        }
    }
}

// Reads the reported values until the pipe closes (or, with `first`, until one arrives) and
// returns the last one; 0 when none came within `timeoutMs`.
int readReports(int fd, bool first, int timeoutMs) {
    int last = 0;
    std::string bytes;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) {
            return last;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return last;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        const size_t whole = bytes.size() / sizeof(int) * sizeof(int);
        if (whole > 0) {
            std::memcpy(&last, bytes.data() + whole - sizeof(int), sizeof(int));
            bytes.erase(0, whole);
            if (first) {
                return last;
            }
        }
    }
}

TEST(SettingsStoreCrashTest, KilledWhileFlushingLeavesTheLastOrTheOneBeforeLastState) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMicroseconds(0, 10000);
    int previous = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runFlushingChild(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        const int firstReport = readReports(fds[0], true, 5000);
        ::usleep(static_cast<useconds_t>(runMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int lastReport = std::max(firstReport, readReports(fds[0], false, 5000));
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        ASSERT_GT(firstReport, previous);

        // settings.json is whole, and holds the last confirmed flush or the one after it (done,
        // but killed before it could report it).
        const json file = json::parse(readText(dir / "settings.json").value_or(""), nullptr, false);
        ASSERT_TRUE(file.is_object());
        const int counter = file.value("Counter", -1);
        EXPECT_TRUE(counter == lastReport || counter == lastReport + 1)
            << counter << " after report " << lastReport;

        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInteger("Counter"), counter);
        for (int i = 0; i < 60; i += 7) {
            EXPECT_EQ(store.getInteger("Key" + std::to_string(i)), counter + i);
        }
        EXPECT_EQ(store.getString("PlayerName"), "player " + std::to_string(counter));
        EXPECT_EQ(log.text().find("damaged"), std::string::npos) << log.text();
        previous = counter;
    }
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
}

} // namespace

// Counts what the current thread allocates while t_counting is set; otherwise plain malloc/free.
// Every form of new and delete that may meet another is replaced, so the sanitizer sees pairs
// (GCC cannot see that the replacements below belong together).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (t_counting) {
        t_allocated += size;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) {
        t_allocated += size;
    }
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

// Fuzz target: the settings store's load and the game-state load over it. The input is
// settings.json, and after its first NUL byte settings.json.bak, in a data folder held in
// memory; the store loads them with its fall-backs, the game state is read from the store with
// its ranges and the backup's values, and what was loaded is flushed (serialised on the writer
// thread) into the same memory. What the flush wrote must be a file the load accepts as it is:
// within the size limit, a JSON object, the store's own contents.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "engine/base/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsStore.h"

namespace {

// A data folder in memory. Handles are numbers into `open`.
class MemoryOps : public engine::FileOps {
public:
    int makeDirectories(const std::string&) override { return 0; }
    int readFile(const std::string& path, std::string& contents) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_files.find(path);
        if (it == m_files.end()) return ENOENT;
        if (it->second.size() > kMaxFileSize) return EFBIG;
        contents = it->second;
        return 0;
    }
    bool exists(const std::string& path) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_files.count(path) != 0;
    }
    int create(const std::string& path, int& fd) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_files.count(path)) return EEXIST;
        m_files[path];
        fd = ++m_lastFd;
        m_open[fd] = path;
        return 0;
    }
    int write(int fd, std::string_view data) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[m_open.at(fd)].append(data);
        return 0;
    }
    int sync(int) override { return 0; }
    int close(int fd) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open.erase(fd);
        return 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_files.find(from);
        if (it == m_files.end()) return ENOENT;
        m_files[to] = it->second;
        m_files.erase(from);
        return 0;
    }
    int link(const std::string&, const std::string&) override { return EPERM; } // the copy path
    int remove(const std::string& path) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_files.erase(path) ? 0 : ENOENT;
    }
    int syncDirectory(const std::string&) override { return 0; }

    void put(const std::string& path, std::string contents) { m_files[path] = std::move(contents); }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<int, std::string> m_open;
    int m_lastFd = 2;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::SettingsStore* store = [] {
        engine::setLogSink([](const std::string&) {});
        return new engine::SettingsStore(); // lives for the whole run, with its writer thread
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    auto ops = std::make_shared<MemoryOps>();
    ops->put("/data/settings.json", input.substr(0, nul));
    if (nul != std::string::npos) ops->put("/data/settings.json.bak", input.substr(nul + 1));
    store->open("/data", ops);
    app::loadGameState(*store);
    store->setInteger("Diamonds", store->getInteger("Diamonds") + 1 > 0 ? 1 : 0);
    if (!store->flushSync()) __builtin_trap();
    std::string written;
    if (ops->readFile("/data/settings.json", written) != 0) __builtin_trap(); // EFBIG: over the limit
    if (written != store->contents()) __builtin_trap();
    if (!nlohmann::json::parse(written, nullptr, false).is_object()) __builtin_trap();
    return 0;
}

// Settings store flush costs on a store of 60 keys, in a folder under /tmp:
//   BM_SettingsFlush      flush() calls the game thread can make per second (the writer coalesces
//                         them; disk_writes_per_flush says how many became real writes)
//   BM_SettingsFlushWithLargeUnknownMember  the same with a 10 MB member the game does not know
//   BM_SettingsFlushSync  the latency of a durable flushSync() (two fsyncs and two renames)
#include <atomic>
#include <cstdlib> // mkdtemp()
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Counts the files the writer creates: one per real write.
class CountingOps : public engine::PosixFileOps {
public:
    int create(const std::string& path, int& fd) override {
        ++creates;
        return PosixFileOps::create(path, fd);
    }
    std::atomic<long> creates = 0;
};

class BenchDir {
public:
    BenchDir() {
        char pattern[] = "/tmp/kestrova-settings-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A store with the game's number of keys, mostly integers.
void fill(engine::SettingsStore& store) {
    for (int i = 0; i < 54; ++i) {
        store.setInteger("Key" + std::to_string(i), i * 37);
    }
    for (int i = 0; i < 5; ++i) {
        store.setBool("Flag" + std::to_string(i), i % 2 == 0);
    }
    store.setString("PlayerName", "Alan");
}

void BM_SettingsFlush(benchmark::State& state) {
    BenchDir dir;
    auto ops = std::make_shared<CountingOps>();
    engine::SettingsStore store;
    store.open(dir.path(), ops);
    fill(store);
    store.flushSync();
    const long createsBefore = ops->creates;
    int diamonds = 0;
    for (auto _ : state) {
        store.setInteger("Diamonds", ++diamonds); // a diamond picked up, as in battle
        store.flush();
    }
    store.waitForWrites(); // after the timed loop
    state.SetItemsProcessed(state.iterations());
    state.counters["disk_writes_per_flush"] =
        static_cast<double>(ops->creates - createsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingsFlush);

// The same with a 10 MB member the game does not know (kept from another build or a hand edit):
// the game thread's cost of a flush must not grow with it.
void BM_SettingsFlushWithLargeUnknownMember(benchmark::State& state) {
    BenchDir dir;
    {
        engine::SettingsStore writer;
        writer.open(dir.path());
        writer.setString("FromAnotherBuild", std::string(10u << 20, 'x'));
        writer.flushSync();
    }
    engine::SettingsStore store;
    store.open(dir.path());
    fill(store);
    store.flushSync();
    int diamonds = 0;
    for (auto _ : state) {
        store.setInteger("Diamonds", ++diamonds);
        store.flush();
    }
    store.waitForWrites();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsFlushWithLargeUnknownMember)->Unit(benchmark::kMicrosecond);

void BM_SettingsFlushSync(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store;
    store.open(dir.path());
    fill(store);
    int diamonds = 0;
    for (auto _ : state) {
        store.setInteger("Diamonds", ++diamonds);
        if (!store.flushSync()) {
            state.SkipWithError("flushSync failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsFlushSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

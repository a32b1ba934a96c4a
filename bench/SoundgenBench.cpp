// Wall time of one full soundgen run (every music track and effect, rendered and encoded on
// one thread per file) into a folder under /tmp. The build runs it whenever the generator
// changes, so it should stay within a few seconds.
#include <benchmark/benchmark.h>

#include <cstdlib> // std::system, mkdtemp
#include <filesystem>
#include <string>

namespace {

void BM_SoundgenAllFiles(benchmark::State& state) {
    char pattern[] = "/tmp/kestrova-soundgen-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string command = std::string("'") + KESTROVA_SOUNDGEN + "' '" + pattern + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("soundgen failed");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_SoundgenAllFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

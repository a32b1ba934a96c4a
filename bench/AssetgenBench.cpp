// Wall time of one full asset generation (every image, sheet and particle definition of the
// manifest) on two threads, as on a two-core build machine, into a folder under /tmp. The build
// runs it whenever the generator or the manifest changes, so it should stay within seconds.
#include <benchmark/benchmark.h>

#include <cstdlib> // std::system, mkdtemp
#include <filesystem>
#include <string>

namespace {

void BM_AssetgenAllAssetsTwoThreads(benchmark::State& state) {
    char pattern[] = "/tmp/kestrova-assetgen-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string command = std::string("'") + KESTROVA_ASSETGEN + "' --jobs 2 --manifest '" +
                                KESTROVA_MANIFEST + "' --out '" + pattern + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("assetgen failed");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_AssetgenAllAssetsTwoThreads)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

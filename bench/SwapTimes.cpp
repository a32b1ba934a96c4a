// A preloaded library for the window benchmarks (bench/perf-table.sh): at every buffer swap of a
// window (SDL_GL_SwapWindow) it notes the wall-clock time (CLOCK_REALTIME) and the CPU time the
// process has used so far, all threads (CLOCK_PROCESS_CPUTIME_ID), both in nanoseconds, one swap
// a line; at exit it adds the process's peak resident memory. The file is named by
// KESTROVA_SWAP_LOG. Nothing in the game links it.
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h> // dlsym(RTLD_NEXT): the real SDL function

namespace {

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::FILE* logFile() {
    static std::FILE* file = [] {
        const char* path = std::getenv("KESTROVA_SWAP_LOG");
        return path ? std::fopen(path, "w") : nullptr; // flushed and closed by exit()
    }();
    return file;
}

// "peak_rss_kb N" from the kernel's high-water mark of the resident set.
__attribute__((destructor)) void writePeakMemory() {
    std::FILE* file = logFile();
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!file || !status) return;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) std::fprintf(file, "peak_rss_kb %ld\n", kb);
    }
    std::fclose(status);
    std::fflush(file);
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    if (std::FILE* file = logFile())
        std::fprintf(file, "%lld %lld\n", nanoseconds(CLOCK_REALTIME), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
}

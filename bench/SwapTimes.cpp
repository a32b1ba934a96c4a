// A preloaded library for the window benchmarks (bench/perf-table.sh): at every buffer swap of a
// window (SDL_GL_SwapWindow) it notes the wall-clock time (CLOCK_REALTIME) and the CPU time the
// process has used so far, all threads (CLOCK_PROCESS_CPUTIME_ID), both in nanoseconds, one swap
// a line; at exit it adds the process's peak resident memory. The file is named by
// KESTROVA_SWAP_LOG. With KESTROVA_PEAK_SMAPS=FILE it also copies /proc/self/smaps (every
// mapping's resident size) into FILE at the swap with the largest resident set, and notes that
// swap and the C library's heap then (in use, in blocks mapped one by one, held free) as a
// "peak_at" line: where the peak memory is (bench/memory-at-peak.sh). Nothing in the game links
// it.
//
// With KESTROVA_SWAP_RSS=1 each swap's line also has the resident set then and its high-water
// mark so far, in kB (where a long run's peak came, and whether inside a frame).
//
// Two more variables drive a program that has no frame count or autoplay of its own (the
// comparison game of bench/perf-table.sh): KESTROVA_SWAP_KEYS="60:Return 64:-Return 90:space"
// pushes a key press (or, with "-", its release) into SDL's event queue after the given swap,
// keys named as SDL_GetKeyFromName names them; KESTROVA_SWAP_LIMIT=N ends the process after its
// Nth swap, the peak memory written first.
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h> // dlsym(RTLD_NEXT): the real SDL function
#include <malloc.h> // mallinfo2: heap in use and held free
#include <sstream>
#include <string>
#include <unistd.h> // _exit
#include <vector>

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

// A line of /proc/self/status in kB ("VmRSS: %ld kB", "VmHWM: %ld kB").
long statusKb(const char* format) {
    long kb = 0;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) && std::sscanf(line, format, &kb) != 1) {}
    std::fclose(status);
    return kb;
}
long residentKb() { return statusKb("VmRSS: %ld kB"); }

// At the swap with the largest resident set so far, the mappings as they are. (A high-water
// mark reached inside a frame and left before its swap, such as a decoding buffer, is not seen
// here: VmHWM at exit tells it.)
void copyMappingsAtPeak(long swap) {
    static const char* path = std::getenv("KESTROVA_PEAK_SMAPS");
    static long copiedAt = 0; // the resident set of the last copy
    if (!path) return;
    const long rss = residentKb();
    if (rss < copiedAt + 256) return;
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = std::fopen(path, "w");
    if (in && out) {
        char buffer[1 << 16];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
        copiedAt = rss;
        const struct mallinfo2 heap = mallinfo2();
        if (std::FILE* file = logFile())
            std::fprintf(file, "peak_at swap %ld rss_kb %ld heap_in_use %zu heap_mapped %zu heap_free %zu\n", swap,
                         rss, heap.uordblks, heap.hblkhd, heap.fordblks);
    }
    if (in) std::fclose(in);
    if (out) std::fclose(out);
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

struct KeyAtSwap {
    long swap = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool press = true;
};

// KESTROVA_SWAP_KEYS, parsed once; entries naming no key are left out.
const std::vector<KeyAtSwap>& scriptedKeys() {
    static const std::vector<KeyAtSwap> keys = [] {
        std::vector<KeyAtSwap> parsed;
        const char* text = std::getenv("KESTROVA_SWAP_KEYS");
        std::istringstream words(text ? text : "");
        std::string word;
        while (words >> word) {
            const size_t colon = word.find(':');
            if (colon == std::string::npos) continue;
            KeyAtSwap entry;
            entry.swap = std::atol(word.substr(0, colon).c_str());
            std::string name = word.substr(colon + 1);
            if (!name.empty() && name[0] == '-') {
                entry.press = false;
                name.erase(0, 1);
            }
            entry.key = SDL_GetKeyFromName(name.c_str());
            if (entry.key != SDLK_UNKNOWN) parsed.push_back(entry);
        }
        return parsed;
    }();
    return keys;
}

void pushScriptedKeys(SDL_Window* window, long swap) {
    for (const KeyAtSwap& entry : scriptedKeys()) {
        if (entry.swap != swap) continue;
        SDL_Event event{};
        event.type = entry.press ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.state = entry.press ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = entry.key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(entry.key);
        SDL_PushEvent(&event);
    }
}

void endAfterSwapLimit(long swap) {
    static const long limit = [] {
        const char* text = std::getenv("KESTROVA_SWAP_LIMIT");
        return text ? std::atol(text) : 0L;
    }();
    if (limit <= 0 || swap < limit) return;
    writePeakMemory();
    _exit(0); // the program's own exit handlers are not run: it is stopped, not quit
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    static long swaps = 0;
    static const bool withResident = std::getenv("KESTROVA_SWAP_RSS") != nullptr;
    if (std::FILE* file = logFile()) {
        if (withResident)
            std::fprintf(file, "%lld %lld %ld %ld\n", nanoseconds(CLOCK_REALTIME),
                         nanoseconds(CLOCK_PROCESS_CPUTIME_ID), residentKb(), statusKb("VmHWM: %ld kB"));
        else
            std::fprintf(file, "%lld %lld\n", nanoseconds(CLOCK_REALTIME), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    }
    copyMappingsAtPeak(++swaps);
    pushScriptedKeys(window, swaps);
    endAfterSwapLimit(swaps);
}

// soundgen: writes every sound the game names into one folder.
//   soundgen <out-dir>    renders all files (one thread per file); exit code 1 on any failure
#include "Effects.h"
#include "Encode.h"
#include "Music.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace soundgen;

constexpr float kMusicQuality = 0.0f;  // about 64 kbit/s stereo VBR: a phone's speaker or headset hears no more
constexpr float kEffectQuality = 0.3f; // short mono effects, about 64 kbit/s: transients stay crisp
constexpr int kMp3Kbps = 128; // the explosions' hard attacks overshoot full scale at lower MP3 rates

enum class Format { OggMusic, OggEffect, Mp3Effect };

// The format decides which pointer render calls, without a null check: OggMusic entries need music
// set, both effect formats need effect set. The other pointer stays null.
struct SoundFile {
    const char* name; // relative to the output folder
    Format format;
    Stereo (*music)();
    Mono (*effect)();
};

constexpr SoundFile kFiles[] = {
    {"stage.ogg", Format::OggMusic, &stageTheme, nullptr},
    {"bgm_boss.ogg", Format::OggMusic, &bossTheme, nullptr},
    {"bonus.ogg", Format::OggMusic, &bonusTheme, nullptr},
    {"explosion_01.mp3", Format::Mp3Effect, nullptr, &explosionSmall},
    {"explosion_02.mp3", Format::Mp3Effect, nullptr, &explosionMedium},
    {"explosion_03.mp3", Format::Mp3Effect, nullptr, &explosionLarge},
    {"explosion_heavy.ogg", Format::OggEffect, nullptr, &explosionHeavy},
    {"boss_break.ogg", Format::OggEffect, nullptr, &bossBreak},
    {"hit.ogg", Format::OggEffect, nullptr, &hitTick},
    {"toolcatch.ogg", Format::OggEffect, nullptr, &itemCatch},
    {"best_shooting.ogg", Format::OggEffect, nullptr, &beamStart},
    {"bullet.ogg", Format::OggEffect, nullptr, &gunShot},
    {"level_complete.ogg", Format::OggEffect, nullptr, &levelComplete},
    {"player_hurt.ogg", Format::OggEffect, nullptr, &playerHurt},
    {"warning.ogg", Format::OggEffect, nullptr, &warningSiren},
    {"entry.ogg", Format::OggEffect, nullptr, &entry},
    {"transform.ogg", Format::OggEffect, nullptr, &transform},
    {"qing.ogg", Format::OggEffect, nullptr, &chime},
    {"word.ogg", Format::OggEffect, nullptr, &typeTick},
};

// A fixed Ogg serial per file (FNV-1a of its name), so the bytes never depend on the run.
std::uint32_t serialFor(const char* name) {
    // Multiplication wraps modulo 2^32, which unsigned arithmetic guarantees. The cast to unsigned
    // char keeps the result the same whether plain char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char* c = name; *c; ++c) {
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    }
    return hash;
}

// Generates the samples and encodes them in one call. It touches no shared mutable state itself,
// and an exception from the generator or the writer passes through to the worker in main.
void render(const SoundFile& file, const std::filesystem::path& dir) {
    const std::string path = (dir / file.name).string();
    switch (file.format) {
    case Format::OggMusic:
        writeOgg(path, file.music(), kMusicQuality, serialFor(file.name));
        break;
    case Format::OggEffect:
        writeOgg(path, file.effect(), kEffectQuality, serialFor(file.name));
        break;
    case Format::Mp3Effect:
        writeMp3(path, file.effect(), kMp3Kbps);
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <out-dir>\n");
        // Wrong usage returns 2, so a calling script can tell it from a failed run, which returns
        // 1.
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    // A folder that already exists is not an error here, so repeated runs into the same place
    // work.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // The lock and the list are declared outside the inner block because the workers refer to them
    // and must be finished before either is destroyed.
    std::mutex failureLock;
    std::vector<std::string> failures;
    {
        // Each jthread joins in its destructor, so the closing brace of this block waits for all
        // files. After it, failures can be read without the lock.
        std::vector<std::jthread> workers;
        for (const SoundFile& file : kFiles) {
            // The table entry is captured by copy, while dir, failureLock and failures are
            // captured by reference.
            workers.emplace_back([&, file] {
                // An exception leaving a thread function would end the whole process through
                // std::terminate. Catching it here turns it into a message and lets the other
                // files finish.
                try {
                    render(file, dir);
                } catch (const std::exception& e) {
                    const std::lock_guard lock(failureLock);
                    failures.push_back(std::string(file.name) + ": " + e.what());
                }
            });
        }
    }
    // Messages appear in the order the workers failed, which can differ between runs and from the
    // table order.
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "soundgen: %s\n", failure.c_str());
    }
    return failures.empty() ? 0 : 1;
}

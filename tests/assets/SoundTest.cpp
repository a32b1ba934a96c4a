// The generated sounds: every file the game plays decodes at 44.1 kHz with a length fitting its
// use and no clipping, the music loops without a seam, and soundgen writes the same bytes on
// every run. Ogg is decoded with stb_vorbis, MP3 with libmpg123 (gapless, so the encoder delay
// is trimmed and lengths are exact).
#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h> // implementation in libstb
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h> // WIFEXITED, WEXITSTATUS of std::system
#include <unistd.h>   // getpid: per-process temporary folders
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = KESTROVA_ASSETS;
const fs::path kSoundgen = kAssets.parent_path() / "tools/assetgen/sound/soundgen";

struct Expected {
    const char* name;
    int channels;
    double minSeconds;
    double maxSeconds;
    float maxPeak; // the often repeated shot and tick are kept well below full scale
};

constexpr float kFullScale = 0.999f;

// One row per file the game names; lengths fit where each one plays.
const Expected kSounds[] = {
    {"stage.ogg", 2, 30.0, 60.0, kFullScale},
    {"bgm_boss.ogg", 2, 30.0, 60.0, kFullScale},
    {"bonus.ogg", 2, 30.0, 60.0, kFullScale},
    {"explosion_01.mp3", 1, 0.3, 1.0, kFullScale},
    {"explosion_02.mp3", 1, 0.5, 1.3, kFullScale},
    {"explosion_03.mp3", 1, 1.5, 3.0, kFullScale},
    {"explosion_heavy.ogg", 1, 0.5, 1.2, 0.75f}, // a layer under explosion_02: the two stay in range
    {"boss_break.ogg", 1, 2.5, 3.0, kFullScale}, // the boss's three seconds of coming apart
    {"hit.ogg", 1, 0.03, 0.1, 0.5f},             // many a second under a voice limit: short and quiet
    {"toolcatch.ogg", 1, 0.2, 0.8, kFullScale},
    {"best_shooting.ogg", 1, 0.5, 1.5, kFullScale},
    {"bullet.ogg", 1, 0.03, 0.15, 0.5f},  // a shot every few volleys: short and unobtrusive
    {"level_complete.ogg", 1, 1.5, 4.0, kFullScale},
    {"player_hurt.ogg", 1, 0.2, 1.0, kFullScale},
    {"warning.ogg", 1, 2.0, 3.0, kFullScale}, // covers the warning sign's blinking
    {"entry.ogg", 1, 0.8, 1.6, kFullScale},   // the aircraft climbs in for 1 s
    {"transform.ogg", 1, 0.8, 2.0, kFullScale},
    {"qing.ogg", 1, 0.8, 2.0, kFullScale},
    {"word.ogg", 1, 0.02, 0.09, 0.5f}, // one per 0.1 s typewriter tick: must end before the next
};

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
    double seconds() const { return channels ? double(samples.size()) / channels / double(rate) : 0.0; }
    std::vector<float> channel(int c) const {
        std::vector<float> out;
        for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels)) {
            out.push_back(samples[i]);
        }
        return out;
    }
};

Decoded decodeOgg(const fs::path& path) {
    Decoded out;
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!vorbis) {
        return out;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    out.rate = static_cast<long>(info.sample_rate);
    out.channels = info.channels;
    std::vector<float> chunk(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const int n = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, chunk.data(),
                                                               static_cast<int>(chunk.size()));
        if (n <= 0) {
            break;
        }
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + n * info.channels);
    }
    stb_vorbis_close(vorbis);
    out.ok = true;
    return out;
}

Decoded decodeMp3(const fs::path& path) {
    Decoded out;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) {
        return out;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Float output at the file's own rate: overshoots past full scale stay visible.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    int encoding = 0;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK &&
        mpg123_getformat(mh, &out.rate, &out.channels, &encoding) == MPG123_OK) {
        std::vector<float> chunk(8192);
        int status = MPG123_OK;
        while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
            std::size_t bytes = 0;
            status = mpg123_read(mh, chunk.data(), chunk.size() * sizeof(float), &bytes);
            out.samples.insert(out.samples.end(), chunk.begin(),
                               chunk.begin() + static_cast<std::ptrdiff_t>(bytes / sizeof(float)));
        }
        out.ok = status == MPG123_DONE;
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return out;
}

Decoded decode(const fs::path& path) {
    return path.extension() == ".mp3" ? decodeMp3(path) : decodeOgg(path);
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += double(x[i]) * x[i];
    }
    return std::sqrt(sum / double(to - from));
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int runSoundgen(const std::string& args) {
    const std::string command = "'" + kSoundgen.string() + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh folder, removed at the end of the test.
struct TempDir {
    explicit TempDir(const char* label)
        : path(fs::temp_directory_path() / ("kestrova-sound-" + std::to_string(getpid()) + "-" + label)) {
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

} // namespace

TEST(SoundFiles, EachDecodesAt44kHzWithItsLengthAndLevel) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Decoded d = decode(kAssets / "sound" / e.name);
        ASSERT_TRUE(d.ok) << "missing or undecodable";
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, e.channels);
        EXPECT_GE(d.seconds(), e.minSeconds);
        EXPECT_LE(d.seconds(), e.maxSeconds);
        ASSERT_FALSE(d.samples.empty());
        float peak = 0.0f;
        for (float s : d.samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, e.maxPeak) << "clipped or too loud";
        EXPECT_GE(peak, 0.2f) << "nearly silent";
        if (e.channels == 1) {
            // Effects start and stop at silence, so triggering or cutting them does not click.
            EXPECT_LT(std::fabs(d.samples.front()), 0.02f);
            EXPECT_LT(std::fabs(d.samples.back()), 0.02f);
        }
    }
}

TEST(SoundFiles, MusicLoopsWithoutASeam) {
    for (const char* name : {"stage.ogg", "bgm_boss.ogg", "bonus.ogg"}) {
        SCOPED_TRACE(name);
        const Decoded d = decode(kAssets / "sound" / name);
        ASSERT_TRUE(d.ok);
        for (int c = 0; c < d.channels; ++c) {
            const std::vector<float> x = d.channel(c);
            ASSERT_GT(x.size(), 44100u);
            // Played in a loop, the jump from the last sample to the first is no larger than the
            // jumps between neighbouring samples just before and after it (a cut would click).
            float local = 0.0f;
            for (std::size_t i = 1; i < 64; ++i) {
                local = std::max({local, std::fabs(x[i] - x[i - 1]),
                                  std::fabs(x[x.size() - i] - x[x.size() - i - 1])});
            }
            EXPECT_LE(std::fabs(x.front() - x.back()), 1.5f * local);
            // The music plays on to the last bar and from the first: no fade, no trailing silence.
            const double whole = rms(x, 0, x.size());
            const std::size_t quarter = 11025;
            EXPECT_GT(rms(x, x.size() - quarter, x.size()), 0.25 * whole);
            EXPECT_GT(rms(x, 0, quarter), 0.25 * whole);
        }
    }
}

TEST(Soundgen, WritesTheSameBytesOnEveryRun) {
    TempDir first("first");
    TempDir second("second");
    ASSERT_EQ(runSoundgen("'" + first.path.string() + "'"), 0);
    ASSERT_EQ(runSoundgen("'" + second.path.string() + "'"), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(first.path)) {
        names.push_back(entry.path().filename().string());
    }
    std::vector<std::string> expected;
    for (const Expected& e : kSounds) {
        expected.emplace_back(e.name);
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = readBytes(first.path / name);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == readBytes(second.path / name)) << "differs between runs";
    }
}

TEST(Soundgen, ReportsAnOutputFolderItCannotCreate) {
    TempDir dir("blocked");
    fs::create_directories(dir.path);
    std::ofstream(dir.path / "file") << "not a folder";
    EXPECT_EQ(runSoundgen("'" + (dir.path / "file" / "sound").string() + "'"), 1);
    EXPECT_EQ(runSoundgen(""), 2);
}

// The SDL2_mixer backend on SDL's dummy audio driver, with the generated .ogg and .mp3 files:
// preloads while the device opens, the music stream's state, effect ids, missing files,
// volumes, and the device after end().
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h> // getpid: per-process capture files
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/sdl/SdlAudio.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
    }
};

// Preloads come while the device is still opening on its thread (a window's first frame does not
// wait for it); they are loaded into it once it is open.
TEST_F(AudioTest, SoundsPreloadedWhileTheDeviceOpensAreLoaded) {
    engine::SdlAudio audio;
    audio.preloadBackgroundMusic("sound/stage.ogg");
    audio.preloadEffect("sound/explosion_01.mp3");
    audio.preloadEffect("sound/missing.ogg");
    EXPECT_TRUE(audio.isLoaded("sound/stage.ogg"));
    EXPECT_TRUE(audio.isLoaded("sound/explosion_01.mp3"));
    EXPECT_FALSE(audio.isLoaded("sound/missing.ogg"));
    audio.preloadEffect("sound/bullet.ogg"); // the device is open: loaded at once
    EXPECT_TRUE(audio.isLoaded("sound/bullet.ogg"));
}

TEST_F(AudioTest, MusicStreamFollowsPlayPauseResumeStop) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic("sound/stage.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/missing.ogg", true); // replaces the old track with silence
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/bgm_boss.ogg", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setEffectsVolume(-1);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_F(AudioTest, EffectsGetIdsAndMissingFilesPlayNothing) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    const unsigned mp3 = audio.playEffect("sound/explosion_01.mp3");
    const unsigned ogg = audio.playEffect("sound/bullet.ogg", true);
    EXPECT_NE(mp3, 0u);
    EXPECT_NE(ogg, 0u);
    EXPECT_NE(mp3, ogg);
    EXPECT_EQ(audio.playEffect("sound/missing.mp3"), 0u);
    audio.stopEffect(ogg);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();

    audio.end();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.playEffect("sound/bullet.ogg"), 0u);
    audio.playBackgroundMusic("sound/stage.ogg", true); // no device: reports what was asked
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

} // namespace

namespace {

// SDL's disk driver writes the mixed output to a file: what a player would hear, sample by
// sample. The dummy driver is back when it goes.
struct MixCapture {
    MixCapture() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~MixCapture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;
    // The captured samples (signed 16-bit, interleaved).
    std::vector<int16_t> samples() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kestrova-mix-" + std::to_string(getpid()) + ".raw");
};

TEST_F(AudioTest, ManyLoudEffectsAtOnceAreTurnedDownNotClipped) {
    MixCapture capture;
    {
        engine::SdlAudio audio;
        ASSERT_TRUE(audio.isOpen());
        audio.playBackgroundMusic("sound/bgm_boss.ogg", true);
        for (int i = 0; i < 6; ++i) {
            audio.playEffect("sound/explosion_03.mp3");
            audio.playEffect("sound/explosion_02.mp3");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        audio.end();
    }
    const std::vector<int16_t> mix = capture.samples();
    ASSERT_GT(mix.size(), 44100u) << "half a second of stereo at least";
    int full = 0, peak = 0;
    for (int16_t s : mix) {
        const int a = std::abs(static_cast<int>(s));
        full += a >= 32767;
        peak = std::max(peak, a);
    }
    EXPECT_EQ(full, 0) << "samples at full scale";
    EXPECT_GT(peak, 16384) << "still loud";
}

TEST_F(AudioTest, ALimitedEffectWaitsForItsGapAndPlaysAgainAfterIt) {
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    const engine::VoiceLimit limit{3, 0.09f, 0.045f, 0.06f};
    EXPECT_NE(audio.playLimitedEffect("sound/hit.ogg", limit), 0u);
    EXPECT_EQ(audio.playLimitedEffect("sound/hit.ogg", limit), 0u) << "held back: too soon";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_NE(audio.playLimitedEffect("sound/hit.ogg", limit), 0u) << "a resampled copy at another pitch";
    EXPECT_EQ(audio.playLimitedEffect("sound/missing.ogg", limit), 0u);
}

} // namespace

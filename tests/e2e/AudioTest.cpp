// The SDL2_mixer backend on SDL's dummy audio driver, with the generated .ogg and .mp3 files:
// preloads while the device opens, the music stream's state, effect ids, missing files,
// volumes, and the device after end().
#include <gtest/gtest.h>

#include <cstdlib>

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

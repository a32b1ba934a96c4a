// GameApplication: the preloads at construction, the launch steps, background and foreground
// under the music option, and the audio shutdown at destruction.
#include "app/GameApplication.h"

#include "app/GameGlobals.h"
#include "engine/scene/Scene.h"
#include "tests/app/GameTestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// Follows one GameApplication through its life: the constructor preloads sounds, run() performs
// the launch, the background and foreground callbacks pause and resume, and the destructor ends
// the audio. The null audio of the fixture records each call as text, so the tests compare whole
// sequences, including their order. Director, settings store, metrics and music option are shared
// state, which the tests set before the step they check.
class GameApplicationTest : public gametest::GameTest {};

TEST_F(GameApplicationTest, ConstructionPreloadsTheCommonSoundsInOrder) {
    {
        // Lives in an inner block so that its destructor has run before the last two checks.
        GameApplication application;
        EXPECT_EQ(engine::Application::getInstance(), &application);
        EXPECT_EQ(audio().calls(),
                  (Calls{"preloadMusic sound/stage.ogg", "preloadMusic sound/bgm_boss.ogg", "preloadMusic sound/bonus.ogg",
                         "preloadEffect sound/explosion_01.mp3", "preloadEffect sound/explosion_02.mp3",
                         "preloadEffect sound/explosion_03.mp3", "preloadEffect sound/toolcatch.ogg",
                         "preloadEffect sound/best_shooting.ogg", "preloadEffect sound/bullet.ogg",
                         "preloadEffect sound/level_complete.ogg", "preloadEffect sound/player_hurt.ogg",
                         "preloadEffect sound/warning.ogg", "preloadEffect sound/entry.ogg",
                         "preloadEffect sound/transform.ogg"}));
        // Drops the preload calls, so the list after the block holds only what destruction adds.
        audio().clearCalls();
    }
    EXPECT_EQ(audio().calls(), Calls{"end"});
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(GameApplicationTest, LaunchFixesTheMetricsAndRunsTheSplash) {
    engine::Director* director = engine::Director::getInstance();
    // The view size must be known before run(), because the launch derives the metrics from it:
    // 1440 / 720 gives the retina factor 2.
    director->setViewSize({720, 1280}, {1440, 2560});
    // The stats display and the interval start with values the launch must replace, so the checks
    // cannot pass on defaults.
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);
    GameApplication application;
    EXPECT_TRUE(application.run());
    EXPECT_TRUE(director->hasOpenGLView());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(winSize, engine::Size(720, 1280));
    EXPECT_NEAR(fScaleX, 1.3846f, 1e-4);
    EXPECT_FLOAT_EQ(fScaleY, 1.6f);
    EXPECT_FLOAT_EQ(fScaleN, fScaleX);
    EXPECT_FLOAT_EQ(fScaleRetina, 2);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getName(), "splash");
}

TEST_F(GameApplicationTest, BackgroundAndForegroundFollowTheMusicOption) {
    struct Case {
        bool music;
        Calls background, foreground;
    };
    // The order matters: music is paused before the effects, and on return the effects resume
    // before the music.
    const Case cases[] = {
        {true, {"pauseMusic", "pauseAllEffects"}, {"resumeAllEffects", "resumeMusic"}},
        {false, {}, {}}, // also the splash, before the option is loaded
    };
    GameApplication application;
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        bOptionMusic = c.music;
        // Each half is recorded on its own, so a call made in the background cannot count as one
        // made on return.
        audio().clearCalls();
        application.applicationDidEnterBackground();
        // Animation stops and starts again whatever the option says; the option only decides about
        // the audio calls.
        EXPECT_FALSE(director->isAnimating());
        EXPECT_EQ(audio().calls(), c.background) << c.music;
        audio().clearCalls();
        application.applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating());
        EXPECT_EQ(audio().calls(), c.foreground) << c.music;
    }
}

TEST_F(GameApplicationTest, BackgroundWaitsForTheLastSettingsWrite) {
    GameApplication application;
    // The value is set before the flush, so the write handed over contains 42.
    engine::SettingsStore::shared().setInteger("Diamonds", 42);
    engine::SettingsStore::shared().flush();
    application.applicationDidEnterBackground();
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 42);
}

} // namespace

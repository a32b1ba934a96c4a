/*
 * Ties the game to the host's life cycle. Construction queues the common sounds for preloading and
 * starts following the view size; launching then sets up the Director, fixes the screen metrics
 * and runs the first scene. Going to the background and coming back mirror each other: the
 * notification goes out first on the way down and last on the way up, and bOptionMusic decides on
 * both whether the sound is touched.
 */
#include "app/GameApplication.h"

#include <algorithm>
#include <chrono>

#include "app/GameGlobals.h"
#include "app/SplashScene.h"
#include "app/ViewLayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kPreloadedMusic[] = {"sound/stage.ogg", "sound/bgm_boss.ogg", "sound/bonus.ogg"};
constexpr const char* kPreloadedEffects[] = {
    "sound/explosion_01.mp3",  "sound/explosion_02.mp3", "sound/explosion_03.mp3",   "sound/toolcatch.ogg",
    "sound/best_shooting.ogg", "sound/bullet.ogg",       "sound/level_complete.ogg", "sound/player_hurt.ogg",
    "sound/warning.ogg",       "sound/entry.ogg",        "sound/transform.ogg",
};

// How long going to the background waits for the settings writes in flight.
constexpr std::chrono::milliseconds kBackgroundWriteWait{2000};

} // namespace

GameApplication::GameApplication() {
    engine::Audio& audio = engine::Audio::get();
    for (const char* music : kPreloadedMusic)
        audio.preloadBackgroundMusic(music);
    for (const char* effect : kPreloadedEffects)
        audio.preloadEffect(effect);
    app::followViewSize();
}

GameApplication::~GameApplication() {
    // Undoes the constructor's followViewSize() before the audio engine ends.
    app::stopFollowingViewSize();
    engine::Audio::get().end();
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(true);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Must come before the splash is created: getX, getY and the scale helpers read these globals,
    // which are zero until now. The view has to be set before its sizes are asked for.
    app::setScreenMetrics(director->getWinSize(), director->getWinSizeInPixels());
    director->runWithScene(SplashScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // Posted while the frame loop and the sound still run, so whatever a listener changes in the
    // game state comes before the wait for writes below.
    engine::NotificationCenter::getInstance().postNotification(app::kEnterBackgroundEvent);
    engine::Director::getInstance()->stopAnimation();
    if (bOptionMusic) {
        engine::Audio::get().pauseBackgroundMusic();
        engine::Audio::get().pauseAllEffects();
    }
    // A stalled disk must not hold the app past the system's limit for its pause (Android ends an
    // activity whose callbacks take five seconds): after a while the write goes on by itself on
    // the writer thread.
    engine::SettingsStore::shared().waitForWrites(kBackgroundWriteWait);
}

void GameApplication::applicationWillEnterForeground() {
    // The loop and the sound are restored before the notification, so listeners find both running
    // again.
    engine::Director::getInstance()->startAnimation();
    if (bOptionMusic) {
        engine::Audio::get().resumeAllEffects();
        engine::Audio::get().resumeBackgroundMusic();
    }
    engine::NotificationCenter::getInstance().postNotification(app::kEnterForegroundEvent);
}

namespace app {

void setScreenMetrics(engine::Size points, engine::Size pixels) {
    winSize = points;
    fScaleX = winSize.width / 520.0f;
    fScaleY = winSize.height / 800.0f;
    // The smaller factor lets proportional sprites fit both ways: a 1040 x 1200 view gives fScaleX
    // 2, fScaleY 1.5 and fScaleN 1.5.
    fScaleN = std::min(fScaleX, fScaleY);
    // A view without width falls back to 1 instead of dividing by zero; 1040 points on 2080 pixels
    // give 2.
    fScaleRetina = winSize.width > 0 ? pixels.width / winSize.width : 1.0f;
}

} // namespace app

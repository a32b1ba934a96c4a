#include "platform/android/AndroidHost.h"

#include <EGL/egl.h> // eglGetCurrentContext: is there a GL context to draw with?
#include <chrono>
#include <memory>

#include "app/GameApplication.h"
#include "battle/BattleScreens.h"
#include "bridge/GameThread.h"
#include "bridge/Rewards.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MenuScreens.h"

namespace android {
namespace {

constexpr int kKeyBack = 4;  // KeyEvent.KEYCODE_BACK
constexpr int kKeyMenu = 82; // KeyEvent.KEYCODE_MENU
constexpr int kMaxStepsPerFrame = 4;
constexpr std::chrono::microseconds kStepLength(16667);

using Clock = std::chrono::steady_clock;

// Lives as long as the process and is never destroyed: Android ends the process without
// running static destructors, and the JVM test exits with the application still up (the audio
// backend it would shut down may already be gone by then).
struct Host {
    std::unique_ptr<GameApplication> application;
    std::unique_ptr<engine::GLES2Renderer> renderer; // only while a GL context is current
    Clock::time_point nextStep{};                    // when the next fixed step is due
    bool clockStarted = false;
    std::string dataDir;                             // the folder the settings store was opened on
};

Host& host() {
    static Host* instance = new Host();
    return *instance;
}

// The GLES 2.0 renderer when a GL context is current (a phone); otherwise the Director's null
// renderer (the JVM test), which computes everything and draws nothing.
void chooseRenderer(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        director->setRenderer(nullptr);
        host().renderer.reset();
        return;
    }
    if (!host().renderer) host().renderer = std::make_unique<engine::GLES2Renderer>();
    host().renderer->setViewport(director->getWinSize(), width, height, {0, 0, width, height});
    director->setRenderer(host().renderer.get());
}

engine::Vec2 toScene(const TouchPoint& p) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size points = director->getWinSize(), pixels = director->getWinSizeInPixels();
    float sx = pixels.width > 0 ? points.width / pixels.width : 1,
          sy = pixels.height > 0 ? points.height / pixels.height : 1;
    return engine::Vec2(p.x * sx, points.height - p.y * sy);
}

} // namespace

void setPaths(const std::string& assetsDir, const std::string& dataDir) {
    bridge::GameThreadScope scope;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({assetsDir});
    // A new activity of the same process names the same folder again: the open store keeps its
    // state (opening it again would drop changes a failed write still holds in memory).
    if (host().dataDir == dataDir && !dataDir.empty()) return;
    host().dataDir = dataDir;
    files.setWritablePath(dataDir);
    engine::SettingsStore::shared().open(dataDir);
    bridge::onDataFolderOpened();
}

void surfaceCreated(int width, int height) {
    bridge::GameThreadScope scope;
    engine::Director* director = engine::Director::getInstance();
    if (director->hasOpenGLView()) {
        // The context was lost with everything in it: make GL objects and textures again on use.
        if (host().renderer) host().renderer->invalidateDeviceObjects();
        engine::TextureCache::getInstance().invalidateRendererHandles();
        chooseRenderer(width, height);
        engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
        return;
    }
    engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    director->setViewSize(frame, frame);
    chooseRenderer(width, height);
    if (!host().application) {
        battle::registerScreens();
        screens::registerScreens();
        host().application = std::make_unique<GameApplication>();
        host().application->run();
    }
    bridge::setFramesRunning(true);
}

void renderFrame() {
    bridge::GameThreadScope scope;
    bridge::beginFrame();
    engine::Director* director = engine::Director::getInstance();
    if (!director->isAnimating()) return;
    Host& h = host();
    Clock::time_point now = Clock::now();
    if (!h.clockStarted || now - h.nextStep > kStepLength * kMaxStepsPerFrame) {
        h.nextStep = now; // first frame, or after a stall: do not catch up
        h.clockStarted = true;
    }
    int steps = 0;
    do {
        director->step();
        h.nextStep += kStepLength;
    } while (++steps < kMaxStepsPerFrame && h.nextStep <= now);
    director->drawScene();
}

void touches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    bridge::GameThreadScope scope;
    std::vector<engine::TouchDispatcher::Point> scenePoints;
    scenePoints.reserve(points.size());
    for (const TouchPoint& p : points)
        scenePoints.push_back({p.id, toScene(p)});
    engine::TouchDispatcher& dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        dispatcher.touchesBegan(scenePoints);
        break;
    case TouchPhase::Moved:
        dispatcher.touchesMoved(scenePoints);
        break;
    case TouchPhase::Ended:
        dispatcher.touchesEnded(scenePoints);
        break;
    case TouchPhase::Cancelled:
        dispatcher.touchesCancelled(scenePoints);
        break;
    }
}

bool keyDown(int keyCode) {
    bridge::GameThreadScope scope;
    engine::KeypadDispatcher& keypad = engine::Director::getInstance()->getKeypadDispatcher();
    if (keyCode == kKeyBack) {
        keypad.dispatchBack();
        return true;
    }
    if (keyCode == kKeyMenu) {
        keypad.dispatchMenu();
        return true;
    }
    return false;
}

void pause() {
    bridge::GameThreadScope scope;
    bridge::setFramesRunning(false);
    bridge::writeAnswersAgain(); // the background wait below then covers it
    if (host().application) host().application->applicationDidEnterBackground();
}

void resume() {
    bridge::GameThreadScope scope;
    if (host().application) host().application->applicationWillEnterForeground();
    host().clockStarted = false;
    bridge::setFramesRunning(host().application != nullptr);
}

} // namespace android

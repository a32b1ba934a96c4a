#include "platform/android/AndroidHost.h"

#include <EGL/egl.h> // eglGetCurrentContext: is there a GL context to draw with?
#include <chrono>
#include <memory>

#include "app/GameApplication.h"
#include "battle/BattleScreens.h"
#include "bot/ReplaysScene.h"
#include "bot/BattleRecorder.h"
#include "bridge/GameThread.h"
#include "bridge/Rewards.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/core/IME.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/storage/SettingsStore.h"
#include "platform/android/ShellKeyboard.h"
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
    std::string assetsDir;                           // where the assets are read from
    // What the shell's keyboard was last asked for: shown, for which field, with which text
    // (kept up to date with what is typed, which the keyboard shows already).
    bool keyboardShown = false;
    const engine::IMEDelegate* keyboardOwner = nullptr; // compared only, never used
    std::string keyboardText;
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

// Game lock held, after every call that may have changed who holds the engine's keyboard or
// the text it edits: tells the shell what changed.
void syncKeyboard() {
    Host& h = host();
    const engine::IMEDelegate* owner = engine::IMEDispatcher::getInstance().current();
    if (!owner) {
        if (h.keyboardShown) hideShellKeyboard();
        h.keyboardShown = false;
        h.keyboardOwner = nullptr;
        return;
    }
    std::string text = owner->getContentText();
    if (h.keyboardShown && owner == h.keyboardOwner && text == h.keyboardText) return;
    h.keyboardShown = true;
    h.keyboardOwner = owner;
    h.keyboardText = std::move(text);
    showShellKeyboard(h.keyboardText);
}

// Game lock held, after typed input went into the field: the keyboard shows that already.
void typed() {
    Host& h = host();
    if (const engine::IMEDelegate* owner = engine::IMEDispatcher::getInstance().current()) {
        if (owner == h.keyboardOwner) h.keyboardText = owner->getContentText();
    }
    syncKeyboard();
}

} // namespace

void setPaths(const std::string& assetsDir, const std::string& dataDir) {
    bridge::GameThreadScope scope;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({assetsDir});
    host().assetsDir = assetsDir;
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
        const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
        director->setViewSize(frame, frame); // the new surface may have another size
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
        bot::registerScreens();
        // Every battle records itself into replays/ in the data folder.
        bot::startRecordingBattles(host().dataDir, host().assetsDir);
        host().application = std::make_unique<GameApplication>();
        host().application->run();
    }
    bridge::setFramesRunning(true);
}

void surfaceResized(int width, int height) {
    bridge::GameThreadScope scope;
    engine::Director* director = engine::Director::getInstance();
    if (!director->hasOpenGLView() || width <= 0 || height <= 0) return;
    const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    director->setViewSize(frame, frame); // the application lays the game out for it
    chooseRenderer(width, height);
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
    syncKeyboard();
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
    syncKeyboard();
}

bool keyDown(int keyCode) {
    bridge::GameThreadScope scope;
    engine::KeypadDispatcher& keypad = engine::Director::getInstance()->getKeypadDispatcher();
    if (keyCode == kKeyBack) {
        keypad.dispatchBack();
        syncKeyboard();
        return true;
    }
    if (keyCode == kKeyMenu) {
        keypad.dispatchMenu();
        syncKeyboard();
        return true;
    }
    return false;
}

void insertText(const std::string& utf8) {
    bridge::GameThreadScope scope;
    engine::IMEDispatcher& ime = engine::IMEDispatcher::getInstance();
    if (!ime.isKeyboardShown()) return; // typed after the field let the keyboard go
    ime.insertText(utf8);
    typed();
}

void deleteBackward() {
    bridge::GameThreadScope scope;
    engine::IMEDispatcher& ime = engine::IMEDispatcher::getInstance();
    if (!ime.isKeyboardShown()) return;
    ime.deleteBackward();
    typed();
}

void keyboardHidden() {
    bridge::GameThreadScope scope;
    engine::IMEDispatcher& ime = engine::IMEDispatcher::getInstance();
    if (ime.isKeyboardShown()) ime.insertText("\n");
    syncKeyboard();
}

void pause() {
    bridge::GameThreadScope scope;
    host().keyboardShown = false; // the keyboard goes with the activity; shown again on resume
    bridge::setFramesRunning(false);
    bridge::writeAnswersAgain(); // the background wait below then covers it
    if (host().application) engine::Application::enterBackground();
}

void resume() {
    bridge::GameThreadScope scope;
    if (host().application) engine::Application::enterForeground();
    host().clockStarted = false;
    bridge::setFramesRunning(host().application != nullptr);
}

} // namespace android

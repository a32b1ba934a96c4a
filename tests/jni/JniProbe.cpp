// Test-only JNI library for the JVM harness: reaches into the loaded libkestrova.so (it links
// against it, so every symbol below is the one the shell's library uses) to call its JNI_OnLoad
// again, start the game's eight Java calls, open a battle, fill or stall the disk, and report state the
// Java side cannot see.
#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <string>

#include "app/Buzz.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "battle/BossBattleScene.h"
#include "battle/HostControls.h"
#include "bridge/AdsManager.h"
#include "bridge/GameThread.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextField.h"
#include "engine/scene/Transition.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/SettingsStore.h"
#include "platform/android/JniStrings.h"
#include "screens/SetRankNameScene.h"
#include "screens/ShopScene.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved); // libkestrova.so's

namespace {
int s_foregroundPosts = 0;

std::atomic<bool> s_diskFull{false};
std::mutex s_stallMutex;
std::condition_variable s_stallEnded;
bool s_diskStalled = false; // under s_stallMutex

// The real file operations, except that writes fail with ENOSPC while s_diskFull is set, and
// wait while s_diskStalled is set (a disk that stopped answering).
class TestDiskOps : public engine::PosixFileOps {
public:
    int write(int fd, std::string_view data) override {
        std::unique_lock<std::mutex> lock(s_stallMutex);
        s_stallEnded.wait(lock, [] { return !s_diskStalled; });
        lock.unlock();
        return s_diskFull ? ENOSPC : PosixFileOps::write(fd, data);
    }
};
std::shared_ptr<TestDiskOps> s_testDiskOps;

// Re-opens the settings store on its folder over TestDiskOps (once).
void useTestDiskOps() {
    if (s_testDiskOps) return;
    bridge::GameThreadScope scope;
    s_testDiskOps = std::make_shared<TestDiskOps>();
    engine::SettingsStore::shared().open(engine::FileUtils::getInstance().getWritablePath(), s_testDiskOps);
}

std::string javaString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}

engine::Scene* runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
    return scene;
}

// A point of the scene in view pixels from the top left, as "NAMEx=N NAMEy=N".
std::string viewPixels(const std::string& name, engine::Vec2 p) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size points = director->getWinSize(), pixels = director->getWinSizeInPixels();
    return " " + name + "X=" + std::to_string(static_cast<int>(p.x * pixels.width / points.width)) + " " +
           name +
           "Y=" + std::to_string(static_cast<int>((points.height - p.y) * pixels.height / points.height));
}

template <class T> T* findIn(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* hit = dynamic_cast<T*>(child)) return hit;
        if (T* hit = findIn<T>(child)) return hit;
    }
    return nullptr;
}
} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_velmorik_kestrova_JniProbe_onLoadVersion(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return -1;
    return JNI_OnLoad(vm, nullptr);
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_install(JNIEnv*, jclass) {
    engine::NotificationCenter::getInstance().addObserver(&s_foregroundPosts, "event_come_to_foreground",
                                                          [](engine::Ref*) { ++s_foregroundPosts; });
}

JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_callGame(JNIEnv*, jclass, jint which) {
    switch (which) {
    case 0:
        AdsManager::showFullAdmob();
        break;
    case 1:
        AdsManager::showAdBuddiz();
        break;
    case 2:
        AdsManager::showAdBuddizVideo();
        break;
    case 3:
        ShopRequests::sendBuySuperPackageMessageC2J();
        break;
    case 4:
        ShopRequests::sendBuyBestPackageMessageC2J();
        break;
    case 5:
        ShopRequests::sendBuyExtraDiamondMessageC2J();
        break;
    case 6:
        ShopRequests::sendBuyExtraSupportMessageC2J();
        break;
    case 7:
        ShopRequests::sendBuyExtraShieldMessageC2J();
        break;
    case 8: // the game's buzz, through the vibration backend JNI_OnLoad installed
        g_bVibration = true;
        app::buzz(app::kHitBuzzMilliseconds);
        break;
    default:
        break;
    }
}

// "applications=N foreground=N scene=NAME steps=N animating=0|1": applications counts the
// GameApplication constructions by their first music preload.
JNIEXPORT jstring JNICALL Java_com_velmorik_kestrova_JniProbe_state(JNIEnv* env, jclass) {
    long applications = 0;
    if (auto* audio = dynamic_cast<engine::NullAudio*>(&engine::Audio::get())) {
        const auto& calls = audio->calls();
        applications = std::count(calls.begin(), calls.end(), std::string("preloadMusic sound/stage.ogg"));
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
    std::string state = "applications=" + std::to_string(applications) +
                        " instance=" + (engine::Application::getInstance() ? "1" : "0") +
                        " foreground=" + std::to_string(s_foregroundPosts) +
                        " scene=" + (scene ? scene->getName() : std::string("none")) +
                        " steps=" + std::to_string(director->getTotalSteps()) +
                        " animating=" + (director->isAnimating() ? "1" : "0");
    return env->NewStringUTF(state.c_str());
}

// Opens a level-1 battle as `--scene battle` does (state, sheets and animations loaded), with
// the first-time hints already seen; it runs from the next frame.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_startBattle(JNIEnv*, jclass) {
    bridge::GameThreadScope scope;
    app::loadEverything();
    g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
    g_iBossWorldLevel = 1;
    engine::Director::getInstance()->replaceScene(BossBattleScene::scene());
}

// "battle=0|1 paused=0|1 panel=0|1 pauseX=N pauseY=N": a battle runs, it is paused, its pause
// panel shows, and where its pause button is in view pixels (from the top left).
JNIEXPORT jstring JNICALL Java_com_velmorik_kestrova_JniProbe_battleState(JNIEnv* env, jclass) {
    bridge::GameThreadScope scope;
    BossBattleScene* battle = battle::runningBattle();
    std::string state = std::string("battle=") + (battle ? "1" : "0") +
                        " paused=" + (battle && battle->m_bPaused ? "1" : "0") +
                        " panel=" + (battle && battle->m_pPausePanel->isVisible() ? "1" : "0");
    if (battle) state += viewPixels("pause", battle->m_pPauseItem->getPosition());
    return env->NewStringUTF(state.c_str());
}

// Goes to the named screen after the loading the loading screen does (as --scene does); it
// runs from the next frame.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_goToScreen(JNIEnv* env, jclass, jstring name) {
    bridge::GameThreadScope scope;
    app::loadEverything();
    app::goToScreen(javaString(env, name));
}

// Opens the named overlay over the running screen as the screen's own button would.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_showOverlay(JNIEnv* env, jclass, jstring name) {
    bridge::GameThreadScope scope;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren())
        if (auto* host = dynamic_cast<app::OverlayHost*>(child)) host->showOverlay(javaString(env, name), "");
}

// "shop=0|1 closeX=N closeY=N message=TEXT": whether a shop is open over the running screen,
// where its close button is in view pixels (from the top left), and the text of its message
// box while one shows (empty otherwise; the text runs to the end).
JNIEXPORT jstring JNICALL Java_com_velmorik_kestrova_JniProbe_shopState(JNIEnv* env, jclass) {
    bridge::GameThreadScope scope;
    ShopScene* shop = findIn<ShopScene>(runningScene());
    std::string state = std::string("shop=") + (shop ? "1" : "0");
    if (shop) {
        state += viewPixels("close", shop->menu()->getChildByTag(1)->getPosition());
        std::string message;
        for (engine::Node* child : shop->getChildren())
            if (child->isVisible())
                if (auto* label = findIn<engine::Label>(child)) message = label->getString();
        state += " message=" + message;
    }
    return env->NewStringUTF(state.c_str());
}

// Re-opens the settings store on its folder over file operations whose writes fail with
// ENOSPC while `full` is set (a full disk where no tmpfs can be mounted). Call it before any
// answer: re-opening a store makes the flushes before it count as never written.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_diskFull(JNIEnv*, jclass, jboolean full) {
    s_diskFull = full == JNI_TRUE;
    useTestDiskOps();
}

// Likewise with writes that wait while `stalled` is set, and go on once it is cleared.
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_diskStalled(JNIEnv*, jclass, jboolean stalled) {
    {
        std::lock_guard<std::mutex> lock(s_stallMutex);
        s_diskStalled = stalled == JNI_TRUE;
    }
    s_stallEnded.notify_all();
    useTestDiskOps();
}

// "entry=0|1 keyboard=0|1 caret=0|1 fieldX=N fieldY=N okX=N okY=N": whether the name entry
// runs, whether its text field holds the keyboard and shows its caret, and where the field's
// middle and the OK button are in view pixels.
JNIEXPORT jstring JNICALL Java_com_velmorik_kestrova_JniProbe_nameEntryState(JNIEnv* env, jclass) {
    bridge::GameThreadScope scope;
    SetRankNameScene* entry = findIn<SetRankNameScene>(runningScene());
    std::string state = std::string("entry=") + (entry ? "1" : "0");
    if (entry) {
        engine::TextField* field = entry->textField();
        const engine::Rect box = field->boundingBox();
        state += std::string(" keyboard=") + (field->isAttached() ? "1" : "0") +
                 " caret=" + (field->getCaret()->isVisible() ? "1" : "0") +
                 viewPixels("field", engine::Vec2(box.getMidX(), box.getMidY())) +
                 viewPixels("ok", entry->button(SetRankNameScene::kOkTag)->getPosition());
    }
    return env->NewStringUTF(state.c_str());
}

// The text of the name entry's field (null without a name entry).
JNIEXPORT jstring JNICALL Java_com_velmorik_kestrova_JniProbe_fieldText(JNIEnv* env, jclass) {
    bridge::GameThreadScope scope;
    SetRankNameScene* entry = findIn<SetRankNameScene>(runningScene());
    return entry ? android::toJava(env, entry->textField()->getString()) : nullptr;
}

// Puts `text` in the name entry's field as the game would (its buttons set the field's text).
JNIEXPORT void JNICALL Java_com_velmorik_kestrova_JniProbe_setFieldText(JNIEnv* env, jclass, jstring text) {
    bridge::GameThreadScope scope;
    if (SetRankNameScene* entry = findIn<SetRankNameScene>(runningScene()))
        entry->textField()->setString(android::toUtf8(env, text));
}

} // extern "C"

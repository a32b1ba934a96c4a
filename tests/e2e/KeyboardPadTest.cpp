// The game played without the mouse in a real window: keys through SDL's event queue, and a
// gamepad through SDL's virtual joystick (a game controller to SDL's game-controller API). From
// a fresh profile Return alone reaches a battle; the arrows move the focus over the main menu and
// Return opens what has it; Esc pauses a battle and Return on RESUME resumes; the arrows and the
// stick move the aircraft the way they point; A presses, B goes back, Start pauses, and a pad
// unplugged in a flight pauses it. The focus highlight is written as PNGs of three screens.
#include <filesystem>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/Screens.h"
#include "battle/BattleScreens.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/core/Controls.h"
#include "engine/scene/Transition.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuScreens.h"
#include "screens/SelectPlaneScene.h"
#include "screens/TitleScene.h"
#include "tests/TestSupport.h"
#include "platform/desktop/Fullscreen.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {

using namespace engine;
using testsupport::shownLayer;
using testsupport::shownScene;

void pushKeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class KeyboardPadTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        setToday("2026-03-05");
        FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        FileUtils::getInstance().setWritablePath(m_dataDir.path());
        battle::registerScreens();
        screens::registerScreens();
        std::filesystem::create_directories(KESTROVA_SCREENSHOTS);
    }
    void TearDown() override {
        WindowTest::TearDown();
        SettingsStore::shared().waitForWrites();
        setToday("");
    }
    void openProfile(const char* settings) {
        if (settings) m_dataDir.write("settings.json", settings);
        ASSERT_TRUE(SettingsStore::shared().open(m_dataDir.path()));
    }

    // A key pressed and let go, then two steps.
    void key(SDL_Keycode code) {
        pushKeyEvent(SDL_KEYDOWN, code);
        pushKeyEvent(SDL_KEYUP, code);
        runSteps(2);
    }
    bool settledOn(const std::string& name) {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && !dynamic_cast<TransitionScene*>(running) && running->getName() == name;
    }
    bool reach(const std::string& name, int limit) {
        for (int i = 0; i < limit && !settledOn(name); ++i)
            runSteps(1);
        return settledOn(name);
    }
    void screenshot(const std::string& name) {
        const std::string path = std::string(KESTROVA_SCREENSHOTS) + "/" + name + ".png";
        EXPECT_TRUE(host.saveScreenshot(path)) << path;
    }
    // Straight into a battle after the loading the loading screen does, its aircraft flying.
    BossBattleScene* flyBattle() {
        GameApplication application;
        application.run();
        app::loadEverything();
        g_iBossWorldLevel = 1;
        g_iPlayerType = 1;
        app::goToScreen("battle");
        EXPECT_TRUE(reach("battle", 120));
        auto* battle = shownLayer<BossBattleScene>();
        for (int i = 0; i < 600 && battle && battle->steering() != FocusClient::Steering::Steer; ++i)
            runSteps(1);
        EXPECT_EQ(battle ? battle->steering() : FocusClient::Steering::None, FocusClient::Steering::Steer);
        return battle;
    }

    testsupport::TempFolder m_dataDir{"kestrova-e2e"};
};

TEST_F(KeyboardPadTest, ReturnAloneLeadsAFreshProfileFromTheSplashIntoABattle) {
    openProfile(nullptr);
    GameApplication application;
    application.run();
    std::vector<std::string> seen;
    for (int press = 0; press < 80 && !settledOn("battle"); ++press) {
        runSteps(90); // a press every second and a half
        Scene* running = Director::getInstance()->getRunningScene();
        if (running && (seen.empty() || seen.back() != running->getName())) seen.push_back(running->getName());
        key(SDLK_RETURN);
    }
    std::string road;
    for (const std::string& name : seen) road += name + " ";
    ASSERT_TRUE(reach("battle", 120)) << road;
    EXPECT_NE(road.find("menu"), std::string::npos) << road;
    EXPECT_NE(road.find("plane"), std::string::npos) << road;
    EXPECT_NE(road.find("level"), std::string::npos) << road;
}

TEST_F(KeyboardPadTest, ArrowsMoveTheMenuFocusAndReturnOpensWhatHasIt) {
    openProfile(R"({"Story": true, "LastSpinTime": 5})");
    GameApplication application;
    application.run();
    app::loadEverything();
    app::goToScreen("menu");
    ASSERT_TRUE(reach("menu", 120));
    runSteps(60);
    auto* menu = shownLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    Node* start = menu->getMenu()->getChildren().at(1);
    EXPECT_EQ(focusedItem(), start); // the natural first choice
    EXPECT_FALSE(isFocusShown());    // nothing shows before a key
    key(SDLK_DOWN);                  // the first arrow shows where the focus is
    EXPECT_TRUE(isFocusShown());
    EXPECT_EQ(focusedItem(), start);
    screenshot("keys-1-menu-focus");

    // Down moves it off START to a button below; Up brings it back.
    key(SDLK_DOWN);
    MenuItem* below = focusedItem();
    ASSERT_NE(below, nullptr);
    EXPECT_NE(below, start);
    EXPECT_LT(below->convertToWorldSpace(Vec2()).y, start->convertToWorldSpace(Vec2()).y);
    key(SDLK_UP);
    EXPECT_EQ(focusedItem(), start);
    // Disabled buttons (the locked boss rush and upgrade) never take the focus.
    for (int i = 0; i < 12; ++i) {
        key(SDLK_RIGHT);
        ASSERT_NE(focusedItem(), nullptr);
        EXPECT_TRUE(focusedItem()->isEnabled());
    }
    // Back on START, Return opens the hangar.
    for (int i = 0; i < 12 && focusedItem() != start; ++i)
        key(SDLK_RIGHT);
    ASSERT_EQ(focusedItem(), start);
    key(SDLK_RETURN);
    ASSERT_TRUE(reach("plane", 120));
    runSteps(60);
    auto* hangar = shownLayer<SelectPlaneScene>();
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(focusedItem(), hangar->menu()->getChildByTag(SelectPlaneScene::kOkTag)); // GO
    screenshot("keys-2-hangar-focus");
    // A mouse click takes the highlight away until the next key.
    click(Vec2(5, 5));
    EXPECT_FALSE(isFocusShown());
}

TEST_F(KeyboardPadTest, EscPausesABattleAndReturnOnResumeResumesIt) {
    openProfile(R"({"Story": true, "LastSpinTime": 5, "Tutorial0": true})");
    BossBattleScene* battle = flyBattle();
    ASSERT_NE(battle, nullptr);
    key(SDLK_ESCAPE);
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_EQ(battle->steering(), FocusClient::Steering::Panel);
    EXPECT_EQ(focusedItem(), battle->m_pContinueItem);
    key(SDLK_DOWN);
    key(SDLK_DOWN); // shows, then moves off RESUME
    EXPECT_NE(focusedItem(), battle->m_pContinueItem);
    screenshot("keys-3-pause-focus");
    key(SDLK_UP);
    EXPECT_EQ(focusedItem(), battle->m_pContinueItem);
    key(SDLK_RETURN);
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_EQ(battle->steering(), FocusClient::Steering::Steer);
}

TEST_F(KeyboardPadTest, ArrowKeysMoveTheAircraftTheWayTheyPoint) {
    openProfile(R"({"Story": true, "LastSpinTime": 5, "Tutorial0": true})");
    BossBattleScene* battle = flyBattle();
    ASSERT_NE(battle, nullptr);
    const struct {
        SDL_Keycode key;
        Vec2 way;
    } cases[] = {{SDLK_LEFT, {-1, 0}}, {SDLK_RIGHT, {1, 0}}, {SDLK_UP, {0, 1}}, {SDLK_DOWN, {0, -1}}};
    for (const auto& c : cases) {
        const Vec2 before = battle->m_pMyPlane->planeWorldPosition();
        pushKeyEvent(SDL_KEYDOWN, c.key);
        runSteps(20);
        pushKeyEvent(SDL_KEYUP, c.key);
        runSteps(2);
        const Vec2 moved = battle->m_pMyPlane->planeWorldPosition() - before;
        // 20 steps at up to a width per 48 steps, less the ease-in.
        EXPECT_GT(moved.x * c.way.x + moved.y * c.way.y, kWidth / 48.0f * 14) << c.key;
        EXPECT_LT(std::fabs(moved.x * c.way.y) + std::fabs(moved.y * c.way.x), 1.0f) << c.key;
        EXPECT_FALSE(isFingerDown());
        EXPECT_FALSE(battle->m_bPaused);
    }
}

// A virtual game controller plugged into SDL; SDL's game-controller API maps it as any pad.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "kestrova test pad";
        m_index = SDL_JoystickAttachVirtualEx(&desc);
        if (m_index >= 0) m_joystick = SDL_JoystickOpen(m_index);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return m_joystick != nullptr; }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(m_joystick, a, value); }
    void unplug() {
        if (!m_joystick) return;
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        m_joystick = nullptr;
    }

private:
    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};

TEST_F(KeyboardPadTest, AGamepadSteersPressesGoesBackPausesAndPausesWhenUnplugged) {
    openProfile(R"({"Story": true, "LastSpinTime": 5, "Tutorial0": true})");
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    runSteps(2); // the host opens it as it arrives
    auto press = [&](SDL_GameControllerButton b) {
        pad.button(b, true);
        runSteps(2);
        pad.button(b, false);
        runSteps(2);
    };

    // On the title B is the back key (the exit dialog), A presses its focused BACK, then A is
    // the title's tap anywhere, and on the main menu A presses START.
    GameApplication application;
    application.run();
    app::loadEverything();
    app::goToScreen("title");
    ASSERT_TRUE(reach("title", 120));
    runSteps(240);
    press(SDL_CONTROLLER_BUTTON_B);
    auto* title = shownLayer<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->getChildByTag(TitleScene::kExitDialogTag), nullptr);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(title->getChildByTag(TitleScene::kExitDialogTag), nullptr);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(reach("menu", 120));
    runSteps(30);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(reach("plane", 120));

    // In a battle the stick steers: pushed right, the aircraft goes right; a nudge inside the
    // dead zone does nothing.
    Director::getInstance()->reset();
    BossBattleScene* battle = flyBattle();
    ASSERT_NE(battle, nullptr);
    Vec2 before = battle->m_pMyPlane->planeWorldPosition();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
    runSteps(20);
    EXPECT_FALSE(isFingerDown());
    EXPECT_EQ(battle->m_pMyPlane->planeWorldPosition().x, before.x);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    runSteps(20);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    runSteps(2);
    EXPECT_GT(battle->m_pMyPlane->planeWorldPosition().x - before.x, kWidth / 48.0f * 14);
    EXPECT_FALSE(isFingerDown());

    // Start pauses; A on the focused RESUME resumes.
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(battle->m_bPaused);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(battle->m_bPaused);

    // Pulled out in flight, the pad leaves the battle paused.
    pad.unplug();
    runSteps(2);
    EXPECT_TRUE(battle->m_bPaused);
}

TEST_F(KeyboardPadTest, F11AndAltReturnSwitchFullscreenAndTheChoiceIsKept) {
    openProfile(nullptr);
    desktop::registerFullscreenCommands();
    desktop::connectFullscreen(host, false);
    EXPECT_FALSE(host.isFullscreen());
    key(SDLK_F11);
    EXPECT_TRUE(host.isFullscreen());
    EXPECT_TRUE(SettingsStore::shared().getBool(desktop::kFullscreenKey));
    // Letterboxed as a window of the screen's shape is: a portrait scene as tall as the screen,
    // with equal bars beside it.
    const Size scene = Director::getInstance()->getWinSize();
    EXPECT_LE(scene.width * 4, scene.height * 3 + 4);
    const Vec2 topLeft = host.sceneToWindow(Vec2(0, scene.height)), bottomRight = host.sceneToWindow(Vec2(scene.width, 0));
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    EXPECT_NEAR(bottomRight.y - topLeft.y, h, 2);
    EXPECT_NEAR(topLeft.x, w - bottomRight.x, 2);
    pushKeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    pushKeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    runSteps(2);
    EXPECT_FALSE(host.isFullscreen());
    EXPECT_FALSE(SettingsStore::shared().getBool(desktop::kFullscreenKey, true));

    // A window opened with the choice stored starts fullscreen.
    SettingsStore::shared().setBool(desktop::kFullscreenKey, true);
    host.close();
    std::string error;
    ASSERT_TRUE(host.open(kWidth, kHeight, error)) << error;
    desktop::connectFullscreen(host, false);
    EXPECT_TRUE(host.isFullscreen());
    desktop::disconnectFullscreen();
}

} // namespace
} // namespace e2e

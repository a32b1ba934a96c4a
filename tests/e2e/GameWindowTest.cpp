// The game in a real window: a battle whose window loses the focus is paused under its panel
// when the focus comes back, and a click on Continue lets it go on; the debug keys act only
// when the host was started with them; the application's sounds are preloaded into the window's
// mixer.

#include <filesystem>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "battle/BattleScreens.h"
#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/assets/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/GameKeys.h"
#include "tests/TestSupport.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {
using namespace engine;

class GameWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        FileUtils::getInstance().setWritablePath(m_dir);
        ASSERT_TRUE(SettingsStore::shared().open(m_dir));
        srand48(1);
    }
    void TearDown() override {
        WindowTest::TearDown();
        m_application.reset();
        SettingsStore::shared().waitForWrites();
    }

    // The game started as the desktop binary starts it, straight into a level-1 battle with
    // the first-time hints already seen; the aircraft has flown in.
    BossBattleScene* startBattle() {
        battle::registerScreens();
        m_application = std::make_unique<GameApplication>();
        m_application->run();
        app::loadEverything();
        g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
        g_iBossWorldLevel = 1;
        g_iPlayerType = 1;
        Scene* scene = BossBattleScene::scene();
        Director::getInstance()->replaceScene(scene);
        runSteps(90);
        return static_cast<BossBattleScene*>(scene->getChildren().front());
    }

    std::unique_ptr<GameApplication> m_application;
    testsupport::TempFolder m_folder{"kestrova-e2e"};
    const std::string m_dir = m_folder.path();
};

// The mean difference of two frames' channels over a box of scene points around `at`.
double meanDifference(const Frame& a, const Frame& b, Vec2 at, float half) {
    double sum = 0;
    int n = 0;
    for (float y = at.y - half; y <= at.y + half; y += 2) {
        for (float x = at.x - half; x <= at.x + half; x += 2) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            n += 3;
        }
    }
    return n ? sum / n : 0;
}

// A window resized during a battle: the scene takes the window's new shape, the game its new
// metrics, and the HUD sits where a battle started at that size puts it; a click on the pause
// button, where it now is, pauses the battle.
TEST_F(GameWindowTest, AWindowResizedInABattleLaysTheHudOutForItsNewSize) {
    BossBattleScene* battle = startBattle();
    SDL_SetWindowSize(host.window(), 480, 1000);
    for (int i = 0; i < 200 && Director::getInstance()->getWinSize() != Size(480, 1000); ++i) {
        SDL_Delay(10);
        host.pollEvents();
    }
    ASSERT_EQ(Director::getInstance()->getWinSize(), Size(480, 1000));
    EXPECT_EQ(winSize, Size(480, 1000));
    EXPECT_FLOAT_EQ(fScaleN, 480.0f / 520);
    const Vec2 pause = battle->m_pPauseItem->getPosition();
    EXPECT_FLOAT_EQ(pause.x, 480 * 0.94f);
    EXPECT_FLOAT_EQ(pause.y, 1000 * 0.96f);
    runSteps(2);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(host.capture(w, h, rgba));
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 1000);
    std::filesystem::create_directories(KESTROVA_SCREENSHOTS);
    host.saveScreenshot(std::string(KESTROVA_SCREENSHOTS) + "/battle-resized-480x1000.png");
    click(pause);
    EXPECT_TRUE(battle->m_bPaused);
}

TEST_F(GameWindowTest, FocusLostInABattleLeavesItPausedWhenTheFocusReturns) {
    BossBattleScene* battle = startBattle();
    ASSERT_FALSE(battle->m_bPaused);
    ASSERT_TRUE(battle->isTouchEnabled());
    const Frame running = capture();

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runSteps(30);
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    const long long shots = battle->m_iPlayerBulletsFired;
    runSteps(30);
    EXPECT_EQ(battle->m_iPlayerBulletsFired, shots); // frozen

    // The panel is on the screen: its Continue button, where the battle was.
    Node* resume = battle->m_pPauseMenu->getChildren().front();
    const Vec2 at = resume->convertToWorldSpace(
        Vec2(resume->getContentSize().width * 0.5f, resume->getContentSize().height * 0.5f));
    EXPECT_GT(meanDifference(running, capture(), at, 20), 30);

    click(at);
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_FALSE(battle->m_pPausePanel->isVisible());
    runSteps(30);
    EXPECT_GT(battle->m_iPlayerBulletsFired, shots);
}

TEST_F(GameWindowTest, DebugKeysActOnlyWhenAskedFor) {
    BossBattleScene* battle = startBattle();
    const int level = battle->m_pMyPlane->m_pMainPlane->m_iLevel;
    for (bool debugKeys : {false, true}) {
        host.setKeyHandler([debugKeys](SDL_Keycode code) { return desktop::gameKey(code, debugKeys); });
        pushKey(SDLK_F2);
        runSteps(1);
        EXPECT_EQ(battle->m_pMyPlane->m_pMainPlane->m_iLevel, debugKeys ? level + 1 : level) << debugKeys;
    }
}

// Made once the window is open, as the desktop binary makes it, the application preloads its
// sounds into the window's mixer (a headless run has the null backend).
TEST_F(GameWindowTest, TheApplicationPreloadsItsSoundsIntoTheWindowsMixer) {
    m_application = std::make_unique<GameApplication>();
    const auto* mixer = dynamic_cast<const engine::SdlAudio*>(&engine::Audio::get());
    ASSERT_NE(mixer, nullptr);
    for (const char* sound : {"sound/stage.ogg", "sound/bonus.ogg", "sound/explosion_01.mp3", "sound/transform.ogg"})
        EXPECT_TRUE(mixer->isLoaded(sound)) << sound;
}

} // namespace
} // namespace e2e

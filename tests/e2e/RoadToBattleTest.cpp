// The way into a battle in a real window, as a player takes it with the mouse: splash, loading,
// the title (a click anywhere), the main menu (START), the hangar (GO!), the level map (GO!) and
// the battle. Each screen is written as a PNG to the build tree's e2e-screens folder so it can
// be looked at.
#include <filesystem>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "battle/BattleScreens.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/scene/Transition.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuScreens.h"
#include "screens/SelectLevelScene.h"
#include "screens/SelectPlaneScene.h"
#include "screens/TitleScene.h"
#include "tests/TestSupport.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {

using namespace engine;
using testsupport::shownLayer;
using testsupport::shownScene;

class RoadToBattleTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A profile that has seen the story and taken today's gift, so the road is the plain one.
        m_dataDir.write("settings.json", R"({"Story": true, "LastSpinTime": 5})");
        setToday("2026-03-05");
        FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        FileUtils::getInstance().setWritablePath(m_dataDir.path());
        ASSERT_TRUE(SettingsStore::shared().open(m_dataDir.path()));
        battle::registerScreens();
        screens::registerScreens();
        std::filesystem::create_directories(KESTROVA_SCREENSHOTS);
    }
    void TearDown() override {
        WindowTest::TearDown();
        SettingsStore::shared().waitForWrites();
        setToday("");
    }

    // Steps until the named screen shows (at most `limit` steps); whether it did.
    bool reach(const std::string& name, int limit) {
        for (int i = 0; i < limit; ++i) {
            const bool settled = !dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
            if (settled && shownScene() && shownScene()->getName() == name) return true;
            runSteps(1);
        }
        return false;
    }
    void screenshot(const std::string& name) {
        const std::string path = std::string(KESTROVA_SCREENSHOTS) + "/" + name + ".png";
        EXPECT_TRUE(host.saveScreenshot(path)) << path;
    }
    void pressEscape() {
        pushKey(SDLK_ESCAPE);
        runSteps(2);
    }
    using WindowTest::click;
    void click(Node* button) {
        ASSERT_NE(button, nullptr);
        const Size size = button->getContentSize();
        click(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }

    testsupport::TempFolder m_dataDir{"kestrova-e2e"};
};

TEST_F(RoadToBattleTest, MouseClicksLeadFromTheSplashIntoABattle) {
    GameApplication application;
    application.run();
    ASSERT_TRUE(reach("splash", 1));
    runSteps(30);
    screenshot("1-splash");

    ASSERT_TRUE(reach("loading", 200));
    runSteps(150);
    screenshot("2-loading");

    ASSERT_TRUE(reach("title", 400));
    click(Vec2(kWidth / 2.0f, kHeight / 2.0f)); // during the intro: nothing
    EXPECT_EQ(shownScene()->getName(), "title");
    runSteps(200);
    screenshot("3-title");
    // Esc is the back key: the exit dialog, closed again by its BACK button.
    pressEscape();
    Node* dialog = shownLayer<TitleScene>()->getChildByTag(TitleScene::kExitDialogTag);
    ASSERT_NE(dialog, nullptr);
    screenshot("3-title-exit");
    Node* back = nullptr;
    for (Node* child : dialog->getChildren())
        if (dynamic_cast<Menu*>(child)) back = child->getChildren().front();
    click(back);
    EXPECT_EQ(shownLayer<TitleScene>()->getChildByTag(TitleScene::kExitDialogTag), nullptr);
    click(Vec2(kWidth / 2.0f, kHeight / 2.0f));

    ASSERT_TRUE(reach("menu", 5));
    runSteps(60);
    screenshot("4-menu");
    click(shownLayer<MainMenuScene>()->getMenu()->getChildren().at(1)); // START

    ASSERT_TRUE(reach("plane", 5));
    runSteps(60);
    screenshot("5-plane");
    click(shownLayer<SelectPlaneScene>()->menu()->getChildByTag(SelectPlaneScene::kOkTag));

    ASSERT_TRUE(reach("level", 5));
    runSteps(60);
    screenshot("6-level");
    click(shownLayer<SelectLevelScene>()->menu()->getChildByTag(SelectLevelScene::kOkTag));

    ASSERT_TRUE(reach("battle", 5));
    EXPECT_EQ(g_iBossWorldLevel, 1);
    EXPECT_EQ(g_iPlayerType, 1);
    runSteps(120);
    screenshot("7-battle");
}

} // namespace
} // namespace e2e

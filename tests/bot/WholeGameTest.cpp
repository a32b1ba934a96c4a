// The bot playing the game from the splash on a fresh profile, through the touch interface
// only: by the time the first level is won and the map is up again, every screen has been on
// top — the main menu leads to each screen once before the campaign — and each was left for
// another; the exit dialogs of the title and the menu are closed, never confirmed. A campaign
// practises level 1 once, which is no attempt and leaves the profile as it was.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/GlobalsSnapshot.h"
#include "app/Practice.h"
#include "app/RunStats.h"
#include "app/Screens.h"
#include "battle/BattleScreens.h"
#include "bot/ReplaysScene.h"
#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuScreens.h"
#include "screens/TitleScene.h"
#include "tests/TestSupport.h"
#include "tests/bot/BotTestSupport.h"

namespace {

using engine::Director;
using testsupport::runningSceneName;

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setViewSize({405, 720}, {405, 720});
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        engine::FileUtils::getInstance().setWritablePath(m_dir);
        engine::setToday("2024-05-01");
        ASSERT_TRUE(engine::SettingsStore::shared().open(m_dir));
        runStats() = RunStats();
        battle::registerScreens();
        screens::registerScreens();
        bot::registerScreens();
        bot::registerPilots();
        srand48(1);
        m_application = std::make_unique<GameApplication>();
        m_application->run(); // the splash
    }
    void TearDown() override {
        bot::stopBot();
        Director::getInstance()->reset();
        m_application.reset();
        engine::setToday("");
        engine::SettingsStore::shared().waitForWrites();
    }

    // Steps until `done` or `limit` steps, noting each screen the first time it is on top.
    template <class Done> void playUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done() && !Director::getInstance()->isEnded(); ++i) {
            Director::getInstance()->step();
            const std::string screen = bot::runningBot() ? bot::runningBot()->screen() : runningSceneName();
            if (!screen.empty() && std::find(seen.begin(), seen.end(), screen) == seen.end()) seen.push_back(screen);
        }
    }
    // Whether `a` was first seen before `b` (both seen).
    bool before(const std::string& a, const std::string& b) const {
        const auto i = std::find(seen.begin(), seen.end(), a), j = std::find(seen.begin(), seen.end(), b);
        return i != seen.end() && j != seen.end() && i < j;
    }

    std::vector<std::string> seen;
    testsupport::TempFolder m_folder{"kestrova-whole-game"};
    const std::string m_dir = m_folder.path();
    std::unique_ptr<GameApplication> m_application;
};

TEST_F(WholeGameTest, EveryPilotLeadsOnAlongThePlayersRoad) {
    SKIP_LONG_SIMULATION_WHEN_SANITIZED();
    bot::Bot& player = bot::startBot(1);
    // Until the first level is won and the map comes up again.
    playUntil([&] { return player.tally().levelsWon.count(1) && runningSceneName() == "level"; }, 40000);
    ASSERT_EQ(runningSceneName(), "level") << ::testing::PrintToString(seen);
    EXPECT_FALSE(Director::getInstance()->isEnded()); // no exit OK, no close button
    EXPECT_FALSE(player.isStuck());
    // Every screen was on top, so each pilot found its way on (its screen was left for the next).
    for (const std::string& name : app::screenNames())
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << ": " << ::testing::PrintToString(seen);
    EXPECT_TRUE(before("splash", "loading") && before("loading", "title") && before("title", "menu"))
        << ::testing::PrintToString(seen);
    // The story's pages turned by the skip button (which a tap anywhere also does) into the merge.
    EXPECT_TRUE(before("menu", "story") && before("story", "merge")) << ::testing::PrintToString(seen);
    EXPECT_EQ(player.tally().attempts, 1);
    EXPECT_TRUE(g_bStory);
    EXPECT_TRUE(g_bShowRank);          // a name was typed and taken
    EXPECT_FALSE(g_strPlayerName.empty());
    EXPECT_GE(g_iLevelStar[0], 1);
}

TEST_F(WholeGameTest, TheTitlesExitDialogIsClosedNotConfirmed) {
    playUntil([] { return runningSceneName() == "title"; }, 2000);
    ASSERT_EQ(runningSceneName(), "title");
    Director::getInstance()->step();
    Director::getInstance()->getKeypadDispatcher().dispatchBack(); // the player's back key
    engine::Node* title = Director::getInstance()->getRunningScene()->getChildren().front();
    ASSERT_NE(title->getChildByTag(TitleScene::kExitDialogTag), nullptr);
    bot::startBot(1);
    playUntil([] { return runningSceneName() == "menu"; }, 3000);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_EQ(runningSceneName(), "menu");
}

// A slip onto the menu's close button: the bot closes its exit dialog and plays on.
TEST_F(WholeGameTest, TheMenusExitDialogIsClosedNotConfirmed) {
    bot::startBot(1);
    auto shownMenu = [] { return testsupport::shownLayer<MainMenuScene>(); };
    // The menu on its own: the day's gift (a fresh profile) taken and closed.
    playUntil([&] { return shownMenu() && shownMenu()->getMenu()->isEnabled(); }, 6000);
    MainMenuScene* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    menu->onClose(nullptr);
    ASSERT_NE(menu->getChildByTag(MainMenuScene::kExitDialogTag), nullptr);
    playUntil([menu] { return !menu->getChildByTag(MainMenuScene::kExitDialogTag); }, 600);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kExitDialogTag), nullptr);
    EXPECT_TRUE(menu->getMenu()->isEnabled());
    playUntil([] { return runningSceneName() != "menu"; }, 6000); // and leads on
    EXPECT_NE(runningSceneName(), "menu");
}

TEST_F(WholeGameTest, ACampaignPractisesOnceWithoutCountingItOrChangingTheProfile) {
    SKIP_LONG_SIMULATION_WHEN_SANITIZED();
    bot::Bot& player = bot::startBot(1);
    player.setCampaign(200);
    playUntil([&] { return player.tally().levelsWon.count(1) && runningSceneName() == "level"; }, 40000);
    ASSERT_EQ(runningSceneName(), "level") << ::testing::PrintToString(seen);
    ASSERT_EQ(player.tally().practices, 0);
    // The profile as the map has it; the map's own choices (a level, the switch) are not the practice's.
    auto profile = [] {
        nlohmann::json stored = nlohmann::json::parse(engine::SettingsStore::shared().contents());
        stored.erase("NextSceneFlag");
        const int level = g_iBossWorldLevel, scene = g_iSceneType;
        const bool practiceSwitch = g_bPracticeSwitch;
        g_iBossWorldLevel = g_iSceneType = 0;
        g_bPracticeSwitch = false;
        const app::GlobalsSnapshot state = app::saveGlobals();
        g_iBossWorldLevel = level, g_iSceneType = scene;
        g_bPracticeSwitch = practiceSwitch;
        return std::pair{stored, state};
    };
    const auto before = profile();

    playUntil([] { return app::isPracticeRunning(); }, 3000);
    ASSERT_TRUE(app::isPracticeRunning());
    EXPECT_EQ(g_iBossWorldLevel, 1);
    playUntil([] { return !app::isPracticeRunning() && runningSceneName() == "level"; }, 40000);
    ASSERT_EQ(runningSceneName(), "level");
    EXPECT_FALSE(player.isStuck());
    EXPECT_EQ(player.tally().practices, 1);
    EXPECT_EQ(player.tally().attempts, 1) << "a practice is no attempt";
    EXPECT_EQ(player.tally().levelsWon.size(), 1u);
    const auto after = profile();
    EXPECT_EQ(after.first, before.first);
    EXPECT_TRUE(after.second == before.second);

    // On with the campaign: the switch goes off, and the next battle counts.
    playUntil([&] { return player.tally().attempts == 2; }, 6000);
    EXPECT_EQ(player.tally().attempts, 2);
    EXPECT_FALSE(app::isPracticeRunning());
    EXPECT_EQ(player.tally().practices, 1);
}

} // namespace

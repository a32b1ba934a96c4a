// Every battle records itself: a run's battles, each started mid-game with the score, lives and
// stocks of the battles before, are in replays/ and each verifies on its own; a battle left
// through the pause panel is kept as quit; a folder that cannot be written costs one log line
// and nothing else; headless runs record only when asked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/Loading.h"
#include "app/Screens.h"
#include "battle/BattleScreens.h"
#include "battle/BossBattleScene.h"
#include "bot/BattleRecorder.h"
#include "bot/Find.h"
#include "bot/Fingers.h"
#include "bot/Pilots.h"
#include "bot/ReplayFolder.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MenuScreens.h"
#include "tests/TestSupport.h"
#include "tests/battle/BattleFixture.h"
#include "tests/bot/BotTestSupport.h"

namespace {

namespace fs = std::filesystem;

class BattleRecordingTest : public ::testing::Test {
protected:
    int run(const std::string& args) {
        const testsupport::BinaryRun ran = testsupport::runKestrova(args);
        out = ran.output;
        return ran.code;
    }
    testsupport::TempFolder folder{"kestrova-battle-recording"};
    const std::string dir = folder.path();
    std::string out;
};

TEST_F(BattleRecordingTest, EveryBattleOfARunRecordsItselfAndEachVerifiesOnItsOwn) {
    SKIP_LONG_SIMULATION_WHEN_SANITIZED();
    // Twenty older recordings already: the newest twenty are kept, the oldest go first.
    std::tm old{};
    old.tm_year = 2020 - 1900;
    old.tm_mday = 1;
    for (int i = 0; i < 20; ++i) {
        old.tm_min = i;
        folder.write("data/replays/" + bot::replayFileName(old, 0, 1, "lost"), "kestrova-recording 3\n");
    }
    ASSERT_EQ(run("--headless --fast --autoplay --seed 5 --date 2024-05-01 --frames 24000 --record-battles --data-dir " +
                  dir + "/data --report " + dir + "/report.json"),
              0)
        << out;
    const std::vector<bot::ReplayEntry> list = bot::listReplays(bot::replayFolder(dir + "/data"));
    ASSERT_GE(list.size(), 3u) << out;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(bot::replayFolder(dir + "/data")))
        files += bot::isReplayFileName(entry.path().filename().string());
    EXPECT_EQ(files, bot::kReplaysKept);
    old.tm_min = 0;
    EXPECT_FALSE(fs::exists(bot::replayFolder(dir + "/data") + "/" + bot::replayFileName(old, 0, 1, "lost")));
    old.tm_min = 19;
    EXPECT_TRUE(fs::exists(bot::replayFolder(dir + "/data") + "/" + bot::replayFileName(old, 0, 1, "lost")));

    // Newest first: the last battle (cut off by --frames) is unfinished, the ones before it won,
    // each later one on a higher level with a higher score carried from the one before (a
    // practice the bot flies between them starts its own score).
    EXPECT_EQ(list.front().result, "unfinished");
    std::vector<bot::ReplayEntry> campaign;
    for (size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].path);
        EXPECT_TRUE(list[i].won);
        EXPECT_GE(list[i].plane, 1);
        EXPECT_GT(list[i].kills, 0);
        EXPECT_GT(list[i].steps, 600u);
        EXPECT_LE(list[i].date, list[i - 1].date);
        if (list[i].mode != "practice") campaign.push_back(list[i]);
    }
    for (size_t i = 0; i < campaign.size(); ++i) {
        SCOPED_TRACE(campaign[i].path);
        EXPECT_EQ(campaign[i].mode, "normal");
        EXPECT_EQ(campaign[i].level, static_cast<int>(campaign.size() - i));
        if (i + 1 < campaign.size()) {
            EXPECT_GT(campaign[i].score, campaign[i + 1].score);
        }
    }
    for (const bot::ReplayEntry& entry : list) {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(run("--replay " + entry.path + " --verify"), 0) << out;
    }

    // Without the flag a headless run records nothing.
    ASSERT_EQ(run("--headless --fast --scene battle --level 1 --autoplay --seed 2 --frames 300 --data-dir " + dir + "/quiet"), 0)
        << out;
    EXPECT_FALSE(fs::exists(dir + "/quiet/replays"));
}

// The data folder holds a file called replays: no recording can be made, and nothing else is lost.
TEST_F(BattleRecordingTest, AFolderThatCannotBeWrittenCostsOneLogLineAndTheGamePlaysOn) {
    folder.write("data/replays", "not a folder");
    ASSERT_EQ(run("--headless --fast --scene battle --level 1 --autoplay --seed 2 --frames 400 --record-battles --data-dir " +
                  dir + "/data --report " + dir + "/report.json"),
              0)
        << out;
    size_t lines = 0;
    for (size_t at = out.find("replays: the battle is not recorded"); at != std::string::npos;
         at = out.find("replays: the battle is not recorded", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << out;
    std::ifstream in(dir + "/report.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["steps"], 400);
    EXPECT_EQ(report["scene"], "battle");
}

// In the same process: a battle opened from the level map and left through the pause panel for
// the main menu is kept as quit, one step into the menu, and replays to the same end; a battle
// played while recording is suspended (a recording watched in the game) is not recorded.
class QuitBattleRecordingTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        battle::registerScreens();
        screens::registerScreens();
        engine::SettingsStore& store = engine::SettingsStore::shared();
        ASSERT_TRUE(store.open(data.path()));
        // The game as the loading screen leaves it, the first-time hints seen.
        for (const char* hint : {"Tutorial0", "Tutorial1", "Tutorial2"})
            store.setBool(hint, true);
        app::loadGameState(store);
    }
    void TearDown() override {
        bot::stopRecordingBattles();
        BattleTest::TearDown();
        engine::SettingsStore::shared().waitForWrites();
    }
    testsupport::TempFolder data{"kestrova-quit-recording"};
};

TEST_F(QuitBattleRecordingTest, ABattleLeftThroughThePausePanelIsKeptAsQuit) {
    bot::startRecordingBattles(data.path(), KESTROVA_ASSETS);
    g_iBossWorldLevel = 3;
    g_iScore = 1234;
    g_iLife = 1; // from the battle before: the new battle starts with the stored lives again
    engine::Director* director = engine::Director::getInstance();
    step(5);
    app::goToScreen("battle");
    step(200);
    BossBattleScene* battle = bot::layerOf<BossBattleScene>(director->getRunningScene());
    ASSERT_NE(battle, nullptr);
    const std::string part = bot::replayFolder(data.path());
    EXPECT_TRUE(bot::listReplays(part).empty()); // still being recorded
    // The back key pauses; a tap on the pause panel's main-menu button leaves (host inputs both,
    // as a player gives them).
    director->getKeypadDispatcher().dispatchBack();
    step(10);
    ASSERT_TRUE(battle->m_bPaused);
    bot::Fingers finger;
    ASSERT_TRUE(finger.tapItem(bot::findItem(battle->m_pPausePanel, "BattleScene/pause_mainmenu.png")));
    step(30);
    ASSERT_EQ(director->getRunningScene()->getName(), "menu");
    const std::vector<bot::ReplayEntry> list = bot::listReplays(part);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].result, "quit");
    EXPECT_EQ(list[0].level, 3);
    EXPECT_EQ(list[0].score, 1234);
    EXPECT_EQ(list[0].steps, 211u); // 200 and 10 steps of the battle, and the one into the menu

    // A battle of a recording watched inside the game is not the player's: it is not recorded.
    {
        bot::BattleRecordingSuspended watching;
        app::goToScreen("battle");
        step(30);
        EXPECT_EQ(director->getRunningScene()->getName(), "battle");
    }
    app::goToScreen("menu");
    step(2);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(part))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    bot::stopRecordingBattles();
    const testsupport::BinaryRun replay = testsupport::runKestrova("--replay " + list[0].path + " --verify");
    EXPECT_EQ(replay.code, 0) << replay.output;
}

} // namespace

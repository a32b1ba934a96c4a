// The Replays screen: the recorded battles of the data folder, newest first, five to a page,
// each row saying its level, aircraft, mode, date, result and score; with none, a line saying
// so. A recording that cannot be played says why and leaves the screen and the player's game
// as they were; BACK, the back key and the main menu's button lead out and in.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameGlobals.h"
#include "app/GlobalsSnapshot.h"
#include "bot/Find.h"
#include "bot/InGamePlayback.h"
#include "bot/ReplayFolder.h"
#include "bot/ReplaysScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using engine::Director;

class ReplaysSceneTest : public screentest::ScreenTest {
protected:
    // A finished recording of a battle as the battle recorder names and ends it (the screen
    // reads no more of it than its summary line).
    void addRecording(int minute, int level, const std::string& result, long long score, const std::string& mode) {
        const std::string folder = bot::replayFolder(engine::FileUtils::getInstance().getWritablePath());
        std::filesystem::create_directories(folder);
        std::tm started{};
        started.tm_year = 2027 - 1900;
        started.tm_mon = 0;
        started.tm_mday = 3;
        started.tm_hour = 14;
        started.tm_min = minute;
        char date[32];
        std::snprintf(date, sizeof date, "2027-01-03 14:%02d:10", minute);
        std::ofstream(folder + "/" + bot::replayFileName(started, 0, level, result))
            << "kestrova-recording 3\nseed 1\nsummary {\"date\": \"" << date << "\", \"level\": " << level
            << ", \"plane\": 2, \"mode\": \"" << mode << "\", \"result\": \"" << result << "\", \"score\": " << score
            << ", \"kills\": 9, \"steps\": 600}\nend 600 0000000000000001 0000000000000002\n";
    }
    bot::ReplaysScene* open() { return ScreenTest::open<bot::ReplaysScene>("replays"); }
    // The text of the message box a screen shows (its one label), or "".
    static std::string messageOf(engine::Node* screen) {
        for (engine::Node* child : screen->getChildren())
            if (bot::showsImage(child, "msg.png")) return labelsOf(child);
        return "";
    }
    static std::string labelsOf(engine::Node* node) {
        std::string text;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) text += label->getString() + "\n";
        return text;
    }
};

TEST_F(ReplaysSceneTest, ListsTheRecordedBattlesNewestFirstFiveToAPage) {
    for (int i = 0; i < 7; ++i)
        addRecording(10 + i, i + 1, i % 2 ? "lost" : "won", 1000 * (i + 1), i == 6 ? "practice" : "normal");
    bot::ReplaysScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->entries().size(), 7u);
    EXPECT_EQ(screen->pageCount(), 2);
    ASSERT_EQ(screen->rows().size(), 5u);
    EXPECT_EQ(labelsOf(screen->rows()[0]),
              "LEVEL 7  ·  PLANE 2  ·  PRACTICE\n2027-01-03 14:16  ·  WON  ·  SCORE 7000\n");
    EXPECT_EQ(labelsOf(screen->rows()[1]), "LEVEL 6  ·  PLANE 2\n2027-01-03 14:15  ·  LOST  ·  SCORE 6000\n");
    screen->showPage(1);
    ASSERT_EQ(screen->rows().size(), 2u);
    EXPECT_EQ(labelsOf(screen->rows()[1]), "LEVEL 1  ·  PLANE 2\n2027-01-03 14:10  ·  WON  ·  SCORE 1000\n");
    screen->showPage(5); // past the end: the last page
    EXPECT_EQ(screen->page(), 1);

    // These files hold only a summary: the playback refuses them, says why, and nothing changes.
    const app::GlobalsSnapshot globals = app::saveGlobals();
    const std::string store = engine::SettingsStore::shared().contents();
    tap(screen->rows()[0]);
    step(2);
    EXPECT_EQ(bot::watchedPlayback(), nullptr);
    EXPECT_EQ(shownName(), "replays");
    EXPECT_TRUE(app::saveGlobals() == globals);
    EXPECT_EQ(engine::SettingsStore::shared().contents(), store);
    EXPECT_NE(messageOf(screen).find("damaged"), std::string::npos) << messageOf(screen); // no check of its bytes
}

TEST_F(ReplaysSceneTest, SaysSoWhenNothingIsRecordedAndLeadsToAndFromTheMainMenu) {
    bot::ReplaysScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->rows().empty());
    EXPECT_NE(labelsOf(screen).find("No battles recorded yet."), std::string::npos);
    pressBack();
    step(2);
    EXPECT_EQ(shownName(), "menu");
    step(30);
    tap(bot::findItem(shownScene(), "MainMenuScene/replays.png"));
    step(2);
    EXPECT_EQ(shownName(), "replays");
    tap(bot::findItem(shownScene(), "ReplaysScene/back.png"));
    step(2);
    EXPECT_EQ(shownName(), "menu");
}

} // namespace

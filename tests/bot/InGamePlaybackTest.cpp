// A recording watched inside the running game, from the Replays screen: it reaches the states
// its run stored (at 2x too), and leaving it gives the player's game back exactly as it was —
// every global, the settings store in memory (a value set but not yet flushed included), every
// byte of the data folder, the random source, the step count, the date and the view — on the
// Replays screen. A file that is not a recording this game plays changes nothing.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/GlobalsSnapshot.h"
#include "app/Loading.h"
#include "app/RunStats.h"
#include "app/Screens.h"
#include "battle/BattleScreens.h"
#include "bot/InGamePlayback.h"
#include "bot/Playback.h"
#include "bot/Recording.h"
#include "bot/ReplaysScene.h"
#include "bot/StateHash.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/core/Controls.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MenuScreens.h"
#include "tests/TestSupport.h"

namespace {

using engine::Director;
using testsupport::runningSceneName;

// Every file under `dir` with its bytes.
std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string randomState() {
    unsigned short probe[3] = {0, 0, 0}, state[3];
    std::memcpy(state, seed48(probe), sizeof state);
    seed48(state);
    return std::to_string(state[0]) + " " + std::to_string(state[1]) + " " + std::to_string(state[2]);
}

class InGamePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording: a bot-flown battle of another profile, made by the binary from its start.
        const testsupport::BinaryRun run = testsupport::runKestrova(
            "--headless --fast --scene battle --level 2 --plane 3 --seed 3 --autoplay --frames 1300 --data-dir " +
            m_folder.path() + "/recorded --record " + m_recording);
        ASSERT_EQ(run.code, 0) << run.output;

        // The player's game: a profile of its own, on the Replays screen.
        std::filesystem::create_directories(m_player);
        std::ofstream(m_player + "/settings.json") << R"({"Diamonds": 777, "LastSpinTime": 1, "Story": true})";
        Director::getInstance()->reset();
        Director::getInstance()->setViewSize({405, 720}, {405, 720});
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        engine::FileUtils::getInstance().setWritablePath(m_player);
        engine::setToday("2024-05-01");
        ASSERT_TRUE(engine::SettingsStore::shared().open(m_player));
        runStats() = RunStats();
        battle::registerScreens();
        screens::registerScreens();
        bot::registerScreens();
        srand48(11);
        m_application = std::make_unique<GameApplication>();
        m_application->run();
        app::loadEverything();
        app::goToScreen("replays");
        step(30);
        ASSERT_EQ(runningSceneName(), "replays");
        // What only memory holds: lives of no battle, a stored value not yet flushed.
        g_iLife = 2;
        engine::SettingsStore::shared().setInteger("Diamonds", 778);
        g_iDiamonds = 778;
    }
    void TearDown() override {
        bot::leaveRecording();
        Director::getInstance()->reset();
        m_application.reset();
        engine::setToday("");
        engine::SettingsStore::shared().waitForWrites();
    }
    static void step(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->step();
    }

    // What the player's game is now.
    struct Player {
        app::GlobalsSnapshot globals;
        std::string store, random, today, writable;
        std::map<std::string, std::string> files;
        uint64_t steps;
        engine::Size view;
        engine::SettingsStore* storeObject;
        bool operator==(const Player&) const = default;
    };
    Player player() const {
        Director* d = Director::getInstance();
        return {app::saveGlobals(),  engine::SettingsStore::shared().contents(),
                randomState(),       engine::fixedToday(),
                engine::FileUtils::getInstance().getWritablePath(), folderBytes(m_player),
                d->getTotalSteps(),  d->getWinSize(),
                &engine::SettingsStore::shared()};
    }

    testsupport::TempFolder m_folder{"kestrova-in-game-playback"};
    const std::string m_recording = m_folder.path() + "/battle.txt";
    const std::string m_player = m_folder.path() + "/player";
    std::unique_ptr<GameApplication> m_application;
};

TEST_F(InGamePlaybackTest, ItReachesTheRecordedStatesAtTwiceTheSpeedAndGivesThePlayersGameBackExactly) {
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(m_recording, recording, error)) << error;
    const Player before = player();

    ASSERT_TRUE(bot::watchRecording(m_recording, "replays", error)) << error;
    bot::Playback* playback = bot::watchedPlayback();
    ASSERT_NE(playback, nullptr);
    EXPECT_NE(&engine::SettingsStore::shared(), before.storeObject); // a store of its own
    EXPECT_EQ(g_iDiamonds, 0);                                       // the recorded profile's
    engine::pressControl(engine::Control::Right);                    // 2x
    engine::releaseControl(engine::Control::Right);
    EXPECT_EQ(playback->speed(), 2);
    int ticks = 0;
    for (; !playback->finished() && ticks < 2000; ++ticks)
        step(1);
    EXPECT_FALSE(playback->mismatched());
    EXPECT_EQ(ticks, 650); // 1300 steps, two a tick
    EXPECT_EQ(Director::getInstance()->getTotalSteps(), recording.endStep);
    EXPECT_EQ(bot::stateHash(), recording.endHash);
    EXPECT_EQ(runningSceneName(), "battle");

    Director::getInstance()->getKeypadDispatcher().dispatchBack(); // leaves
    EXPECT_EQ(bot::watchedPlayback(), nullptr);
    EXPECT_EQ(runningSceneName(), "replays");
    EXPECT_TRUE(player() == before);
    EXPECT_EQ(g_iDiamonds, 778);
    EXPECT_EQ(g_iLife, 2);
    EXPECT_EQ(Director::getInstance()->getStepsPerTick(), 1);
    EXPECT_EQ(Director::getInstance()->getHostOverlay(), nullptr);
    // The game goes on: the player's world steps, flushes into the player's folder.
    step(30);
    engine::SettingsStore::shared().flushSync();
    std::ifstream stored(m_player + "/settings.json");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(stored), {}).find("778"), std::string::npos);
}

TEST_F(InGamePlaybackTest, LeftHalfWayThePlayersGameIsBackAsItWas) {
    const Player before = player();
    std::string error;
    ASSERT_TRUE(bot::watchRecording(m_recording, "replays", error)) << error;
    step(400); // into the battle, which stores what its run stored
    const engine::Vec2 exit = bot::watchedPlayback()->buttonCentre(bot::Playback::Button::Exit);
    Director::getInstance()->getTouchDispatcher().touchesBegan({{1, exit}});
    Director::getInstance()->getTouchDispatcher().touchesEnded({{1, exit}});
    EXPECT_EQ(bot::watchedPlayback(), nullptr);
    EXPECT_EQ(runningSceneName(), "replays");
    EXPECT_TRUE(player() == before);
}

TEST_F(InGamePlaybackTest, AFileThatIsNotAPlayableRecordingChangesNothing) {
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(m_recording, recording, error)) << error;
    std::ofstream(m_folder.path() + "/foreign.txt") << "not a recording\n";
    recording.assetHash ^= 1; // made with other game files
    ASSERT_TRUE(bot::writeRecordingFile(m_folder.path() + "/other-assets.txt", recording, error)) << error;
    const Player before = player();
    for (const char* name : {"/foreign.txt", "/other-assets.txt", "/missing.txt"}) {
        error.clear();
        EXPECT_FALSE(bot::watchRecording(m_folder.path() + name, "replays", error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(bot::watchedPlayback(), nullptr);
        EXPECT_TRUE(player() == before) << name;
    }
}

} // namespace

// The desktop binary's bot and replay modes as a user runs them: a recorded whole-game run (the
// menus, the typed name, the first battle) replays with --verify to the same state hash, so does
// a battle with continues and the bonus stage; a changed recording exits 3 naming the step, a
// damaged one exits 2, and a campaign refuses a folder that holds a profile.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bot/Recording.h"
#include "tests/TestSupport.h"
#include "tests/bot/BotTestSupport.h"

namespace {

class RunModesTest : public ::testing::Test {
protected:
    // Runs the binary with `args`; its exit code, with what it wrote in `err`.
    int run(const std::string& args) {
        const testsupport::BinaryRun ran = testsupport::runKestrova(args);
        err = ran.output;
        return ran.code;
    }
    nlohmann::json report(const std::string& name) {
        std::ifstream in(folder / name);
        return nlohmann::json::parse(in);
    }

    testsupport::TempFolder folder{"kestrova-runmodes"};
    const std::string dir = folder.path();
    std::string err;
};

TEST_F(RunModesTest, ARecordedWholeGameRunReplaysToTheSameStateAndAChangeIsCaught) {
    ASSERT_EQ(run("--headless --fast --autoplay --seed 9 --date 2024-05-01 --frames 1500 --data-dir " + dir +
                  "/data --record " + dir + "/run.txt --report " + dir + "/recorded.json"),
              0)
        << err;
    ASSERT_EQ(run("--replay " + dir + "/run.txt --verify --report " + dir + "/replayed.json"), 0) << err;
    const nlohmann::json recorded = report("recorded.json"), replayed = report("replayed.json");
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
    EXPECT_EQ(replayed["scene"], recorded["scene"]);
    EXPECT_EQ(replayed["steps"], 1500);
    // No bot in the replay, yet its report has the bot's run's members and counts.
    std::vector<std::string> recordedMembers, replayedMembers;
    for (const auto& [key, value] : recorded.items())
        recordedMembers.push_back(key);
    for (const auto& [key, value] : replayed.items())
        replayedMembers.push_back(key);
    EXPECT_EQ(replayedMembers, recordedMembers);
    for (const char* member : {"levels_won", "attempts", "upgrades_bought", "planes_bought", "screens", "result", "score"})
        EXPECT_EQ(replayed[member], recorded[member]) << member;
    EXPECT_GE(recorded["screens"]["name"], 1); // the name was typed on the way

    // The last button the bot tapped was missed (the tap landed in a corner, where it presses
    // nothing): the bot taps again later, and the game is elsewhere at the end.
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(dir + "/run.txt", recording, error)) << error;
    using Kind = engine::HostInput::Kind;
    for (size_t i = recording.inputs.size() - 1; i > 0; --i) {
        auto& began = recording.inputs[i - 1].input;
        auto& ended = recording.inputs[i].input;
        if (began.kind == Kind::TouchesBegan && ended.kind == Kind::TouchesEnded && began.touches[0].location.y < 300) {
            began.touches[0].location = ended.touches[0].location = engine::Vec2(2, 2);
            break;
        }
    }
    ASSERT_TRUE(bot::writeRecordingFile(dir + "/changed.txt", recording, error)) << error;
    EXPECT_EQ(run("--replay " + dir + "/changed.txt --verify"), 3);
    EXPECT_NE(err.find("after step "), std::string::npos) << err;

    folder.write("cut.txt", "kestrova-recording 1\nseed 9\n");
    EXPECT_EQ(run("--replay " + dir + "/cut.txt --verify"), 2);
    EXPECT_NE(err.find("truncated"), std::string::npos) << err;
}

// One point of a drag moved sideways and the file sealed again: the aircraft is off for one step
// only (the next point brings it back), and the replay names that step.
TEST_F(RunModesTest, AMovedPointMidDragIsReportedAtItsStep) {
    ASSERT_EQ(run("--headless --fast --scene battle --level 1 --plane 1 --autoplay --seed 4 --date 2024-05-01 --frames 900 "
                  "--data-dir " + dir + "/data --record " + dir + "/run.txt"),
              0)
        << err;
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(dir + "/run.txt", recording, error)) << error;
    using Kind = engine::HostInput::Kind;
    uint64_t moved = 0;
    for (size_t i = 1; i + 1 < recording.inputs.size() && !moved; ++i) {
        bot::RecordedInput& r = recording.inputs[i];
        const bool midDrag = r.input.kind == Kind::TouchesMoved && recording.inputs[i - 1].input.kind == Kind::TouchesMoved &&
                             recording.inputs[i + 1].input.kind == Kind::TouchesMoved &&
                             recording.inputs[i + 1].step == r.step + 1;
        if (r.step < 300 || r.step % bot::kHashInterval > 500 || !midDrag) continue;
        r.input.touches[0].location.x += 4;
        moved = r.step;
    }
    ASSERT_GT(moved, 0u);
    ASSERT_TRUE(bot::writeRecordingFile(dir + "/moved.txt", recording, error)) << error;
    EXPECT_EQ(run("--replay " + dir + "/moved.txt --verify"), 3);
    EXPECT_NE(err.find("after step " + std::to_string(moved + 1) + " "), std::string::npos) << err;
}

// Level 1 with one aircraft, no stock and diamonds for continues: the bot loses aircraft, buys
// continues, wins, flies the bonus stage of the newest level and leaves at the result panel.
TEST_F(RunModesTest, ABattleWithContinuesAndTheBonusStageReplaysExactly) {
    SKIP_LONG_SIMULATION_WHEN_SANITIZED();
    folder.write("data/settings.json",
                 R"({"PlaneLife": 1, "ShieldItemCount": 0, "SupportItemCount": 0, "Diamonds": 100000,
                     "BestBossWorldLevel": 1, "Tutorial0": true, "Tutorial1": true, "Tutorial2": true})");
    ASSERT_EQ(run("--headless --fast --scene battle --level 1 --plane 2 --seed 1 --autoplay --data-dir " + dir +
                  "/data --record " + dir + "/run.txt --report " + dir + "/recorded.json"),
              0)
        << err;
    const nlohmann::json recorded = report("recorded.json");
    ASSERT_EQ(recorded["result"], "won");
    EXPECT_GE(recorded["continues"], 1);
    EXPECT_GE(recorded["stars"], 1);
    ASSERT_EQ(run("--replay " + dir + "/run.txt --verify --report " + dir + "/replayed.json"), 0) << err;
    const nlohmann::json replayed = report("replayed.json");
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
    EXPECT_EQ(replayed["continues"], recorded["continues"]);
    EXPECT_EQ(replayed["result"], "won");
}

// The hangar with diamonds for plane 4 but not for 5 or 6: the bot turns to plane 4, buys it in
// the dialog that opens, and flies it into the next battle.
TEST_F(RunModesTest, TheBotBuysTheCheapestStrongerPlaneItCanPayForAndFliesIt) {
    folder.write("data/settings.json",
                 R"({"Diamonds": 30000, "Tutorial0": true, "Tutorial1": true, "Tutorial2": true})");
    ASSERT_EQ(run("--headless --fast --scene plane --autoplay --seed 1 --frames 900 --data-dir " + dir +
                  "/data --report " + dir + "/report.json"),
              0)
        << err;
    const nlohmann::json r = report("report.json");
    EXPECT_EQ(r["planes_bought"], 1);
    EXPECT_EQ(r["scene"], "battle");
    EXPECT_EQ(r["plane"], 4);
    EXPECT_LT(r["diamonds"], 30000 - 25000 + 1000);
}

// A replay without --data-dir plays in a temporary folder of its own; stopped by a signal, it
// still removes that folder, then dies of the signal.
TEST_F(RunModesTest, AReplayStoppedByASignalRemovesItsTemporaryFolder) {
    ASSERT_EQ(run("--headless --fast --scene menu --seed 2 --date 2024-05-01 --frames 10 --data-dir " + dir +
                  "/data --record " + dir + "/short.txt"),
              0)
        << err;
    // The same start, made to last long enough to be stopped (its hashes are not verified: it
    // is written in version 2, which has no digest of every step).
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(dir + "/short.txt", recording, error)) << error;
    recording.version = 2;
    recording.stepDigests.clear();
    recording.hashes.clear();
    for (uint64_t step = bot::kHashInterval; step <= 2000 * bot::kHashInterval; step += bot::kHashInterval)
        recording.hashes.emplace_back(step, 1);
    recording.endStep = recording.hashes.back().first;
    ASSERT_TRUE(bot::writeRecordingFile(dir + "/long.txt", recording, error)) << error;

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string tmp = dir + "/tmp" + std::to_string(signal);
        std::filesystem::create_directories(tmp);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            std::freopen("/dev/null", "w", stderr);
            const std::string replay = dir + "/long.txt";
            ::execl(KESTROVA_BINARY, "kestrova", "--headless", "--replay", replay.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool made = false;
        for (int i = 0; i < 400 && !made; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            made = !std::filesystem::is_empty(tmp);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the replay's steps
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(made) << "the replay made no temporary folder";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(tmp))
            left += entry.path().string() + " ";
        EXPECT_EQ(left, "");
    }
}

// Profiles the bot resumes (tests/bot/profiles): it gets on with the game from the main menu or
// the level map, whatever state a player or an interrupted run left.
class ResumedProfileTest : public RunModesTest {
protected:
    // Runs the bot on a copy of the profile `name` from `scene` for `frames` steps; its report.
    nlohmann::json resume(const std::string& name, const std::string& scene, int frames) {
        std::filesystem::create_directories(dir + "/data");
        std::filesystem::copy_file(std::string(KESTROVA_TESTS) + "/bot/profiles/" + name + "/settings.json",
                                   dir + "/data/settings.json");
        EXPECT_EQ(run("--headless --fast --autoplay --seed 1 --date 2024-05-01 --scene " + scene + " --frames " +
                      std::to_string(frames) + " --data-dir " + dir + "/data --report " + dir + "/report.json"),
                  0)
            << err;
        return report("report.json");
    }
};

// A player name is set, so the ranking button leads to the rank table, never to the name entry:
// the bot looks at the table once and goes on to a battle.
TEST_F(ResumedProfileTest, ANamedProfileSeesTheRankTableOnceAndGoesOnToABattle) {
    const nlohmann::json r = resume("named", "menu", 6000);
    EXPECT_EQ(r["screens"]["rank"], 1) << r["screens"];
    EXPECT_EQ(r["screens"]["name"], 0);
    EXPECT_GE(r["attempts"], 1) << r["screens"];
}

// A win cut short between the level-up and the win panel: level 2 has its stars but level 3 was
// never unlocked. Only winning level 2 again unlocks it, so the bot flies level 2 (not level 1,
// the level with the fewest stars).
TEST_F(ResumedProfileTest, AWinInterruptedBeforeTheUnlockIsFlownAgain) {
    const nlohmann::json r = resume("interrupted-win", "level", 900);
    EXPECT_EQ(r["scene"], "battle");
    EXPECT_EQ(r["level"], 2);
}

TEST_F(RunModesTest, FlagsThatCannotWorkTogetherAndProfilesACampaignMustNotTouch) {
    folder.write("profile/settings.json", "{\"Diamonds\": 5000}");
    EXPECT_EQ(run("--headless --fast --campaign --data-dir " + dir + "/profile"), 2);
    EXPECT_NE(err.find("already holds a profile"), std::string::npos) << err;
    std::ifstream kept(dir + "/profile/settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"Diamonds\": 5000}");

    const char* const clashes[] = {"--verify", "--replay x --autoplay", "--replay x --seed 3",
                                   "--campaign --scene battle", "--headless --screenshot a.png",
                                   "--speed 2", "--replay x --headless --speed 2", "--replay x --verify --speed 4",
                                   "--replay x --speed 3", "--replay x --verify --screenshot a.png"};
    for (const char* args : clashes)
        EXPECT_EQ(run(args), 2) << args;
}

} // namespace

// The desktop binary's bot and replay modes as a user runs them: a recorded run replays with
// --verify to the same state hash, a changed recording exits 3 naming the step, a damaged one
// exits 2, and a campaign refuses a folder that holds a profile.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h> // mkdtemp()
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bot/Recording.h"

namespace {

class RunModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kestrova-runmodes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Runs the binary with `args`; its exit code, with its error output in `err`.
    int run(const std::string& args) {
        const std::string command = std::string(KESTROVA_BINARY) + " " + args + " 2>" + dir + "/err.txt";
        const int status = std::system(command.c_str());
        std::ifstream in(dir + "/err.txt");
        std::stringstream text;
        text << in.rdbuf();
        err = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json report(const std::string& name) {
        std::ifstream in(dir + "/" + name);
        return nlohmann::json::parse(in);
    }

    std::string dir, err;
};

TEST_F(RunModesTest, ARecordedBotRunReplaysToTheSameStateAndAChangeIsCaught) {
    ASSERT_EQ(run("--headless --fast --scene battle --level 2 --plane 5 --seed 9 --autoplay --frames 1300 "
                  "--data-dir " + dir + "/data --record " + dir + "/run.txt --report " + dir + "/recorded.json"),
              0)
        << err;
    ASSERT_EQ(run("--replay " + dir + "/run.txt --verify --report " + dir + "/replayed.json"), 0) << err;
    const nlohmann::json recorded = report("recorded.json"), replayed = report("replayed.json");
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
    EXPECT_EQ(replayed["score"], recorded["score"]);
    EXPECT_EQ(replayed["level"], 2);
    EXPECT_EQ(replayed["plane"], 5);
    EXPECT_FALSE(replayed.contains("attempts")); // no bot in a replay

    // The steering finger went down elsewhere once (so the aircraft dragged from there ends up
    // elsewhere): caught at the next stored hash.
    bot::Recording recording;
    std::string error;
    ASSERT_TRUE(bot::readRecordingFile(dir + "/run.txt", recording, error)) << error;
    using Kind = engine::HostInput::Kind;
    for (size_t i = 0; i + 1 < recording.inputs.size(); ++i) {
        if (recording.inputs[i].step > 100 && recording.inputs[i].input.kind == Kind::TouchesBegan &&
            recording.inputs[i + 1].input.kind == Kind::TouchesMoved) {
            recording.inputs[i].input.touches[0].location.x -= 25;
            break;
        }
    }
    ASSERT_TRUE(bot::writeRecordingFile(dir + "/changed.txt", recording, error)) << error;
    EXPECT_EQ(run("--replay " + dir + "/changed.txt --verify"), 3);
    EXPECT_NE(err.find("after step 600"), std::string::npos) << err;
    EXPECT_EQ(run("--replay " + dir + "/changed.txt"), 0) << "without --verify the replay just plays";

    std::ofstream(dir + "/cut.txt") << "kestrova-recording 1\nseed 9\n";
    EXPECT_EQ(run("--replay " + dir + "/cut.txt --verify"), 2);
    EXPECT_NE(err.find("truncated"), std::string::npos) << err;
}

TEST_F(RunModesTest, FlagsThatCannotWorkTogetherAndProfilesACampaignMustNotTouch) {
    std::filesystem::create_directories(dir + "/profile");
    std::ofstream(dir + "/profile/settings.json") << "{\"Diamonds\": 5000}";
    EXPECT_EQ(run("--headless --fast --campaign --data-dir " + dir + "/profile"), 2);
    EXPECT_NE(err.find("already holds a profile"), std::string::npos) << err;
    std::ifstream kept(dir + "/profile/settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"Diamonds\": 5000}");

    const char* const clashes[] = {"--verify", "--replay x --autoplay", "--replay x --seed 3",
                                   "--campaign --scene battle", "--headless --screenshot a.png"};
    for (const char* args : clashes)
        EXPECT_EQ(run(args), 2) << args;
}

} // namespace

// `--scene battle` plays one battle and ends by itself once its outcome is final: the result
// panel of a won level (its progress stored), or the game over of a lost one; a practice at its
// end panel, with the profile as it was.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/TestSupport.h"

namespace {

class BattleRunTest : public ::testing::Test {
protected:
    // Runs a headless battle with `args` on the data folder; its exit code and report.
    int run(const std::string& args, nlohmann::json& report) {
        const int code = testsupport::runKestrova("--headless --fast --frames 40000 --data-dir " + dir +
                                                  "/data --report " + dir + "/report.json " + args)
                             .code;
        std::ifstream in(folder / "report.json");
        report = in ? nlohmann::json::parse(in) : nlohmann::json::object();
        return code;
    }

    testsupport::TempFolder folder{"kestrova-battlerun"};
    const std::string dir = folder.path();
};

TEST_F(BattleRunTest, AWonLevelEndsAtTheResultPanelWithItsProgressStored) {
    // A well-armoured profile, so the bot's skill does not decide the outcome.
    folder.write("data/settings.json",
                 R"({"LevelOfGun": 10, "LevelOfShield": 10, "PlaneLife": 30, "BestBossWorldLevel": 2})");
    nlohmann::json report;
    ASSERT_EQ(run("--scene battle --level 2 --autoplay --seed 1", report), 0);
    EXPECT_LT(report["steps"], 40000) << "the run ends by itself";
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["level"], 2);
    EXPECT_GE(report["stars"], 1);
    EXPECT_EQ(report["continues"], 0);

    const nlohmann::json stored = nlohmann::json::parse(std::ifstream(dir + "/data/settings.json"));
    EXPECT_EQ(stored["LevelStar2"], report["stars"]);
    EXPECT_EQ(stored["BossWorldLevel"], 3);
    EXPECT_EQ(stored["BestBossWorldLevel"], 3);
    EXPECT_EQ(stored["Player2UnLockState"], true);
}

// A player with only a keyboard: the bot flies with the arrows' controls, ends the first-flight
// hint with Return and uses the S and D keys' commands, never touching; the recording holds
// those controls and replays to the same states.
TEST_F(BattleRunTest, ALevelIsWonWithTheKeyboardsControlsAlone) {
    nlohmann::json report;
    const std::string recording = dir + "/keys.txt";
    ASSERT_EQ(run("--scene battle --level 1 --plane 1 --autoplay-keys --seed 2 --record " + recording, report), 0);
    EXPECT_EQ(report["result"], "won");

    std::ifstream in(recording);
    int presses = 0, touches = 0;
    for (std::string line; std::getline(in, line);) {
        presses += line.find(" press ") != std::string::npos;
        touches += line.find(" touch ") != std::string::npos;
    }
    EXPECT_GT(presses, 100);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(testsupport::runKestrova("--replay " + recording + " --verify").code, 0);
}

TEST_F(BattleRunTest, ALostLevelEndsWhenTheCountdownRunsOut) {
    // The first-time hints seen (each would hold the battle until its tap); nobody flies.
    folder.write("data/settings.json", R"({"Tutorial0": true, "Tutorial1": true, "Tutorial2": true})");
    nlohmann::json report;
    ASSERT_EQ(run("--scene battle --level 12 --seed 1", report), 0);
    EXPECT_LT(report["steps"], 40000);
    EXPECT_EQ(report["result"], "lost");
    EXPECT_EQ(report["lives"], 0);
    EXPECT_EQ(report["stars"], 0);
}

// A practice of a level won before, won (the bot flies an armoured aircraft) and lost (nobody
// flies): the run ends at the practice's end panel, the report says so, and settings.json is
// byte for byte what it was.
TEST_F(BattleRunTest, APracticeEndsAtItsEndPanelAndLeavesTheProfileAsItWas) {
    struct Case {
        std::string args;
        const char* result;
        std::string profile;
    };
    const std::string seen = "\"Diamonds\": 777, \"LevelStar2\": 1, \"Tutorial0\": true, \"Tutorial1\": true, "
                             "\"Tutorial2\": true, ";
    const Case cases[] = {
        {"--level 2 --autoplay", "won",
         R"({"LevelOfGun": 10, "LevelOfShield": 10, "PlaneLife": 30, )" + seen + R"("BestBossWorldLevel": 3})"},
        {"--level 12", "lost", "{" + seen + R"("BestBossWorldLevel": 13, "AllLevelPassed": true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        folder.write("data/settings.json", c.profile);
        nlohmann::json report;
        ASSERT_EQ(run("--scene battle --practice --seed 1 " + c.args, report), 0);
        EXPECT_LT(report["steps"], 40000) << "the run ends by itself";
        EXPECT_EQ(report["result"], c.result);
        EXPECT_EQ(report["practice"], true);
        EXPECT_EQ(report["stars"], 0);
        EXPECT_EQ(report["continues"], 0);
        std::ifstream in(dir + "/data/settings.json", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.profile);
    }
}

} // namespace

// The desktop binary's command line as a user meets it: mistakes that would silently lose the
// settings, the screenshot or the art end with a clear message and exit code 2, and a valid
// asset folder that lacks a file still runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir / name; }
    testsupport::TempFolder m_dir{"kestrova-cli"};
};

TEST_F(CommandLineTest, UserMistakesGiveAMessageAndExitCodeTwo) {
    std::ofstream(path("a-file")) << "not a folder";
    fs::create_directories(path("data"));
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --frames 1 --data-dir " + path("a-file"), "is a file, not a folder"},
        {"--headless --frames 1 --data-dir " + path("a-file") + "/inside", "cannot be used as a data folder"},
        {"--headless --frames 1 --data-dir " + path("data") + " --screenshot " + path("shot.png"),
         "cannot be used with --headless"},
        {"--headless --frames 1 --data-dir " + path("data") + " --assets " + path("no-such-folder"),
         "there is no folder"},
        {"--headless --frames 1 --data-dir " + path("data") + " --assets " + path("a-file"), "there is no folder"},
        // Flags that only a battle started with --scene battle reads.
        {"--headless --frames 1 --data-dir " + path("data") + " --level 3", "--level needs --scene battle"},
        {"--headless --frames 1 --data-dir " + path("data") + " --scene menu --boss-rush",
         "--boss-rush needs --scene battle"},
        {"--headless --frames 1 --data-dir " + path("data") + " --campaign --level 5", "--level needs --scene battle"},
        {"--headless --frames 1 --data-dir " + path("data") + " --scene level --practice",
         "--practice needs --scene battle"},
        {"--headless --frames 1 --data-dir " + path("data") + " --scene battle --practice --boss-rush",
         "--practice cannot be used with --boss-rush"},
        // A fresh profile has won nothing to practise.
        {"--headless --frames 1 --data-dir " + path("data") + " --scene battle --level 1 --practice",
         "--practice: level 1 has not been won on this profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const testsupport::BinaryRun run = testsupport::runKestrova(c.args);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(path("shot.png")));
    }
}

TEST_F(CommandLineTest, AnAssetFolderWithoutTheArtStillRuns) {
    fs::create_directories(path("empty-assets"));
    const testsupport::BinaryRun run = testsupport::runKestrova(
        "--headless --frames 30 --scene battle --data-dir " + path("data") + " --assets " + path("empty-assets"));
    EXPECT_EQ(run.code, 0) << run.output;
}

} // namespace

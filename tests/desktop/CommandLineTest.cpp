// The desktop binary's command line as a user meets it: mistakes that would silently lose the
// settings, the screenshot or the art end with a clear message and exit code 2, and a valid
// asset folder that lacks a file still runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <stdlib.h>   // mkdtemp()
#include <sys/wait.h> // WEXITSTATUS

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string output; // stdout and stderr
};

Outcome runBinary(const std::string& args) {
    const std::string command = std::string(KESTROVA_BINARY) + " " + args + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kestrova-cli-XXXXXX"; // one of its own: other builds run these too
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    fs::path m_dir;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = runBinary(c.args);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(path("shot.png")));
    }
}

TEST_F(CommandLineTest, AnAssetFolderWithoutTheArtStillRuns) {
    fs::create_directories(path("empty-assets"));
    const Outcome run = runBinary("--headless --frames 30 --scene battle --data-dir " + path("data") + " --assets " +
                              path("empty-assets"));
    EXPECT_EQ(run.code, 0) << run.output;
}

} // namespace

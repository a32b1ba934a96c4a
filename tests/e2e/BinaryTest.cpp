// The desktop binary in a window: it runs the demo scene for --frames steps and writes the
// last frame with --screenshot; a session recorded in the window replays headless to the same
// state hashes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stb/stb_image.h> // reads the screenshot back (implementation in libstb)
#include <string>

namespace {

TEST(BinaryTest, WindowRunWritesAScreenshotOfTheDemo) {
    const std::string shot = ::testing::TempDir() + "e2e_demo.png";
    std::remove(shot.c_str());
    // The binary quits SDL's video at exit, and Mesa unloads its GL driver with allocations
    // still held, which LeakSanitizer cannot attribute; the window code's own leaks are checked
    // in this process by the other window tests.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(KESTROVA_BINARY) + " --scene demo --frames 30 --size 360x640 --screenshot " + shot;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << shot;
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    // The demo's dark blue background in a corner, and the title's white ink near the top.
    const unsigned char* corner = pixels + (static_cast<size_t>(h - 3) * w + 3) * 4;
    EXPECT_NEAR(corner[0], 18, 4);
    EXPECT_NEAR(corner[1], 24, 4);
    EXPECT_NEAR(corner[2], 48, 4);
    int ink = 0;
    for (int y = static_cast<int>(h * 0.10); y < static_cast<int>(h * 0.20); ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
        }
    }
    EXPECT_GT(ink, 200);
    stbi_image_free(pixels);
}

// The report member `name` of a --report file.
std::string reportMember(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"" + name + "\": ");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 4;
    return text.substr(start, text.find_first_of(",\n", start) - start);
}

TEST(BinaryTest, AWindowSessionRecordedReplaysHeadlessToTheSameHashes) {
    const std::string dir = ::testing::TempDir() + "e2e_replay";
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
    // The GLES renderer, the SDL mixer and the window's own events, with the bot's touches
    // entering where the mouse's do.
    const std::string record = "ASAN_OPTIONS=detect_leaks=0 " + std::string(KESTROVA_BINARY) +
                               " --scene battle --level 3 --plane 2 --seed 4 --autoplay --fast --frames 700" +
                               " --data-dir " + dir + "/data --record " + dir + "/run.txt --report " + dir + "/window.json";
    ASSERT_EQ(std::system(record.c_str()), 0) << record;
    const std::string replay = std::string(KESTROVA_BINARY) + " --replay " + dir + "/run.txt --verify --report " + dir +
                               "/headless.json";
    ASSERT_EQ(std::system(replay.c_str()), 0) << replay;
    const std::string hash = reportMember(dir + "/window.json", "state_hash");
    EXPECT_EQ(hash.size(), 18u) << hash; // 16 digits in quotes
    EXPECT_EQ(reportMember(dir + "/headless.json", "state_hash"), hash);
    EXPECT_EQ(reportMember(dir + "/headless.json", "steps"), "700");

    // Watched in the window at 2x, with the playback's strip drawn over it, the recording
    // reaches the same state: 350 ticks of two steps each.
    const std::string watch = "ASAN_OPTIONS=detect_leaks=0 " + std::string(KESTROVA_BINARY) + " --replay " + dir +
                              "/run.txt --speed 2 --fast --frames 350 --report " + dir + "/watched.json --screenshot " +
                              dir + "/watched.png";
    ASSERT_EQ(std::system(watch.c_str()), 0) << watch;
    EXPECT_EQ(reportMember(dir + "/watched.json", "state_hash"), hash);
    EXPECT_EQ(reportMember(dir + "/watched.json", "steps"), "350");
}

} // namespace

// The desktop binary in a window: it runs the demo scene for --frames steps and writes the
// last frame with --screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

} // namespace

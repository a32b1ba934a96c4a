// Image textures: pixels decoded on first use or ahead of it on a thread of their own
// (prefetch), premultiplied either way; released pixels decode again; the decoded bytes add up.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h> // the test image (implementation in libstb)
#include <cstdio> // std::remove
#include <string>
#include <unistd.h> // getpid
#include <vector>

#include "engine/assets/Texture2D.h"

namespace enginetest {
namespace {
using engine::Texture2D;

// 8 x 4 pixels: opaque red on the left, white at half alpha on the right.
std::string writeImage() {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const bool left = (i / 4) % 8 < 4;
        rgba[i] = 255, rgba[i + 1] = left ? 0 : 255, rgba[i + 2] = left ? 0 : 255, rgba[i + 3] = left ? 255 : 128;
    }
    // A file of its own: test processes run side by side, in other builds too.
    const std::string path = ::testing::TempDir() + "texture_test_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(getpid()) + ".png";
    EXPECT_TRUE(stbi_write_png(path.c_str(), 8, 4, 4, rgba.data(), 8 * 4));
    return path;
}

TEST(TextureTest, PrefetchedAndPlainDecodesGiveTheSamePixels) {
    const std::string path = writeImage();
    engine::RefPtr<Texture2D> plain = Texture2D::createWithFile(path), ahead = Texture2D::createWithFile(path);
    ASSERT_TRUE(plain && ahead);
    const size_t before = Texture2D::decodedBytes();
    ahead->prefetch();
    ahead->prefetch(); // already under way: nothing more
    const std::span<const uint8_t> expected = plain->pixels();
    ASSERT_EQ(expected.size(), 8u * 4 * 4);
    EXPECT_EQ(std::vector<uint8_t>(expected.begin(), expected.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(expected.begin() + 16, expected.begin() + 20),
              (std::vector<uint8_t>{128, 128, 128, 128})); // premultiplied
    const std::span<const uint8_t> got = ahead->pixels();
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin(), expected.end()));
    EXPECT_FALSE(ahead->isOpaque());
    EXPECT_EQ(Texture2D::decodedBytes(), before + 2 * 8 * 4 * 4);

    ahead->releasePixels();
    EXPECT_EQ(Texture2D::decodedBytes(), before + 8 * 4 * 4);
    EXPECT_EQ(ahead->pixels().size(), 8u * 4 * 4); // decoded again from the file
    std::remove(path.c_str());
}

TEST(TextureTest, TextureFreedWhileItsPrefetchRunsIsSafe) {
    const std::string path = writeImage();
    for (int i = 0; i < 8; ++i) {
        Texture2D::createWithFile(path)->prefetch();
        engine::AutoreleasePool::instance().drain(); // the only reference: its destructor waits for the thread
    }
    std::remove(path.c_str());
}

} // namespace
} // namespace enginetest

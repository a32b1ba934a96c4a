// Image textures: pixels decoded on first use or ahead of it on a thread of their own
// (prefetch), premultiplied either way; released pixels decode again; the decoded bytes add up.
#include <gtest/gtest.h>

#include <png.h>                  // images in the PNG forms the game's files do not use
#include <stb/stb_image.h>        // the reference decoder (implementation in libstb)
#include <stb/stb_image_write.h> // the test image (implementation in libstb)
#include <cstdio> // std::remove
#include <filesystem>
#include <string>
#include <unistd.h> // getpid
#include <vector>

#include "engine/assets/Texture2D.h"

namespace enginetest {
namespace {
using engine::Texture2D;

// A file of its own: test processes run side by side, in other builds too.
std::string testPath(const std::string& suffix) {
    return ::testing::TempDir() + "texture_test_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + std::to_string(getpid()) + suffix;
}

// 8 x 4 pixels: opaque red on the left, white at half alpha on the right.
std::string writeImage() {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const bool left = (i / 4) % 8 < 4;
        rgba[i] = 255, rgba[i + 1] = left ? 0 : 255, rgba[i + 2] = left ? 0 : 255, rgba[i + 3] = left ? 255 : 128;
    }
    const std::string path = testPath(".png");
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

TEST(TextureTest, EveryPngFormDecodesAsTheReferenceDecoderReadsIt) {
    // 5 x 3 pixels of varied colour and alpha, written in each form.
    std::vector<uint16_t> rgba16(5 * 3 * 4);
    for (size_t i = 0; i < rgba16.size(); ++i) rgba16[i] = static_cast<uint16_t>((i * 7919 + 13) % 65536);
    for (size_t i = 3; i < rgba16.size(); i += 8) rgba16[i] = 65535; // some pixels opaque
    for (size_t i = 7; i < rgba16.size(); i += 24) rgba16[i] = 0;    // some clear
    std::vector<uint8_t> rgba8(rgba16.size());
    for (size_t i = 0; i < rgba16.size(); ++i) rgba8[i] = static_cast<uint8_t>(rgba16[i] >> 8);
    const struct {
        const char* name;
        png_uint_32 format;
    } forms[] = {
        {"grey", PNG_FORMAT_GRAY},
        {"grey and alpha", PNG_FORMAT_GA},
        {"rgb", PNG_FORMAT_RGB},
        {"rgba", PNG_FORMAT_RGBA},
        {"rgba, 16 bits", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_LINEAR},
        {"palette with transparency", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string path = testPath(".png");
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 5, image.height = 3;
        image.format = form.format & ~PNG_FORMAT_FLAG_COLORMAP;
        const bool linear = form.format & PNG_FORMAT_FLAG_LINEAR;
        if (form.format & PNG_FORMAT_FLAG_COLORMAP) {
            // Every pixel its own palette entry.
            std::vector<uint8_t> indices(15);
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i);
            image.format = PNG_FORMAT_RGBA_COLORMAP;
            image.colormap_entries = 15;
            ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, rgba8.data()));
        } else {
            // The simplified writer reads as many channels as the form has from RGBA input.
            const int channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
            std::vector<uint8_t> in8;
            std::vector<uint16_t> in16;
            for (size_t p = 0; p < 15; ++p) {
                for (int c = 0; c < channels; ++c) {
                    const size_t from = p * 4 + static_cast<size_t>(channels >= 3 ? c : c == 0 ? 0 : 3);
                    in8.push_back(rgba8[from]);
                    in16.push_back(rgba16[from]);
                }
            }
            ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0,
                                                linear ? static_cast<const void*>(in16.data()) : in8.data(), 0, nullptr));
        }
        int w = 0, h = 0, channels = 0;
        uint8_t* reference = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_TRUE(reference);
        std::vector<uint8_t> expected(reference, reference + 5 * 3 * 4);
        stbi_image_free(reference);
        for (size_t i = 0; i < expected.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) expected[i + c] = static_cast<uint8_t>(expected[i + c] * expected[i + 3] / 255);
        }
        engine::RefPtr<Texture2D> texture = Texture2D::createWithFile(path);
        ASSERT_TRUE(texture);
        const std::span<const uint8_t> got = texture->pixels();
        EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), expected);
        std::remove(path.c_str());
    }
}

TEST(TextureTest, CutShortPngDecodesToNothing) {
    const std::string path = writeImage();
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    engine::RefPtr<Texture2D> texture = Texture2D::createWithFile(path); // the header is still there
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_TRUE(texture->pixels().empty()); // and is not tried again
    std::remove(path.c_str());
}

} // namespace
} // namespace enginetest

// The game's own screens in a real window: the achievement list is clipped by its mask on every
// screen shape. Each frame of the list is compared with the same frame drawn without the list:
// wherever the mask is opaque, and all around the window, the pixels are the screen's own
// (background, header, button), with nothing of a board there, at the top, the middle and the
// bottom of the scroll. The frames are kept in the test's temporary folder to look at.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Director.h"
#include "screens/AMMaskedSprite.h"
#include "screens/AchievementScene.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {
using namespace engine;

class ScreenDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        if (!SpriteFrameCache::getInstance().spriteFrameByName("board.png")) app::loadSpriteSheets();
        ASSERT_NE(SpriteFrameCache::getInstance().spriteFrameByName("board.png"), nullptr)
            << "assets not generated";
    }
    void TearDown() override {
        Director::getInstance()->reset();
        host.close();
    }

    void openWindow(int width, int height) {
        std::string error;
        ASSERT_TRUE(host.open(width, height, error)) << error;
        Director* director = Director::getInstance();
        app::setScreenMetrics(director->getWinSize(), director->getWinSizeInPixels());
    }
    Frame capture(const std::string& keepAs) {
        Frame f;
        EXPECT_TRUE(host.capture(f.width, f.height, f.rgba));
        f.pixelsPerPoint = static_cast<float>(f.width) / winSize.width;
        const std::string path = ::testing::TempDir() + keepAs + ".png";
        stbi_write_png(path.c_str(), f.width, f.height, 4, f.rgba.data(), f.width * 4);
        return f;
    }

    desktop::WindowHost host;
};

// The mask's alpha under each pixel of a frame of this size, rows from the top.
struct MaskMap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int px, int py) const {
        px = std::clamp(px, 0, width - 1), py = std::clamp(py, 0, height - 1);
        return alpha[static_cast<size_t>(py) * width + px];
    }
};
MaskMap maskMap(const AMMaskedSprite* window, int width, int height, float pixelsPerPoint) {
    MaskMap map{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            map.alpha[static_cast<size_t>(py) * width + px] =
                window->maskAlphaAt(Vec2((static_cast<float>(px) + 0.5f) / pixelsPerPoint,
                                         (static_cast<float>(height - py) - 0.5f) / pixelsPerPoint));
    return map;
}

// Pixels of `with` that differ from `without`: where the mask hides the list (2 points all
// around included, for the smoothing of its edge) and where it shows it.
struct Differences {
    int hidden = 0, hiddenChecked = 0;
    int shown = 0, shownChecked = 0;
};
Differences compare(const Frame& with, const Frame& without, const MaskMap& mask) {
    Differences d;
    const int margin = static_cast<int>(std::ceil(2 * with.pixelsPerPoint));
    for (int py = 0; py < with.height; ++py) {
        for (int px = 0; px < with.width; ++px) {
            bool hidden = true;
            for (int dy : {-margin, 0, margin})
                for (int dx : {-margin, 0, margin})
                    hidden = hidden && mask.at(px + dx, py + dy) == 255;
            const bool shown = mask.at(px, py) == 0;
            if (!hidden && !shown) continue;
            const uint8_t* a = &with.rgba[(static_cast<size_t>(py) * with.width + px) * 4];
            const uint8_t* b = &without.rgba[(static_cast<size_t>(py) * with.width + px) * 4];
            const bool same =
                std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
            if (hidden) {
                ++d.hiddenChecked;
                d.hidden += !same;
            } else {
                ++d.shownChecked;
                d.shown += !same;
            }
        }
    }
    return d;
}

TEST_F(ScreenDrawingTest, TheAchievementListShowsOnlyThroughItsMaskOnEveryScreenShape) {
    for (int& flag : g_iAchievementItemFlag)
        flag = 1;
    g_iAchievementItemFlag[1] = 2;
    g_iDiamonds = 4321;
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{405, 720}, Shape{520, 800}, Shape{600, 800}, Shape{360, 800}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        openWindow(shape.width, shape.height);
        Scene* scene = AchievementScene::scene();
        Director::getInstance()->runWithScene(scene);
        auto* screen = static_cast<AchievementScene*>(scene->getChildren().front());
        AMMaskedSprite* window = screen->window();
        TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        const Vec2 centre = window->getPosition();
        const std::string name =
            "e2e_achievements_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);

        MaskMap mask; // the window does not move: one map for the three places
        // Top, then a drag up by 1200 points (the middle), then far past the end (the bottom).
        for (const char* place : {"top", "middle", "bottom"}) {
            if (place != std::string("top")) {
                const float by = place == std::string("middle") ? 1200 : 4000;
                for (float moved = 0; moved < by; moved += 100) {
                    touches.touchesBegan({{0, centre - Vec2(0, 50)}});
                    touches.touchesMoved({{0, centre + Vec2(0, 50)}});
                    touches.touchesEnded({{0, centre + Vec2(0, 50)}});
                }
            }
            for (int i = 0; i < 20; ++i) // the spring-back takes 0.3 s; the capture draws
                Director::getInstance()->step();
            // The same frame drawn twice (no step between), once without the list.
            const Frame with = capture(name + "_" + place);
            window->setVisible(false);
            const Frame without = capture(name + "_" + place + "_without_list");
            window->setVisible(true);
            if (mask.alpha.empty()) mask = maskMap(window, with.width, with.height, with.pixelsPerPoint);
            const Differences d = compare(with, without, mask);
            EXPECT_GT(d.hiddenChecked, with.width * with.height / 3) << place;
            EXPECT_EQ(d.hidden, 0) << place << ": pixels of the list outside its mask";
            EXPECT_GT(d.shown, d.shownChecked / 2) << place << ": the boards show through the window";
        }
        Director::getInstance()->reset();
        host.close();
    }
}

} // namespace
} // namespace e2e

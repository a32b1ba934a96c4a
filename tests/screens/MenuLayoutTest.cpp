// The main menu and the daily gift fit the screen: at the tallest (9:20), a common (9:16) and the
// widest (3:4) portrait shape, no painted pixel of a button or caption of either lies outside the
// screen, at any moment of the buttons' pulses. What is painted is read from the images' alpha,
// so a caption at the bottom of a button picture counts, and a transparent margin does not.
#include <algorithm>
#include <map>
#include <optional>

#include "screens/GiftLayer.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace engine;

// The rectangle of a sprite's painted pixels (alpha above a faint glow) in its own space, or
// none when it paints nothing.
std::optional<Rect> paintedRect(Sprite* sprite) {
    Texture2D* texture = sprite->getTexture();
    if (!texture) return std::nullopt;
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Rect r = sprite->getTextureRect();
    const Size content = sprite->getContentSize();
    // Whole images and untrimmed, unrotated frames: their pixels map straight onto the content.
    if (sprite->isTextureRectRotated() || r.size.width != content.width || r.size.height != content.height)
        return Rect(0, 0, content.width, content.height);
    static std::map<std::tuple<Texture2D*, float, float, float, float>, std::optional<Rect>> cache;
    const auto key = std::make_tuple(texture, r.origin.x, r.origin.y, r.size.width, r.size.height);
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    const std::span<const uint8_t> pixels = texture->pixels();
    const int stride = texture->getPixelsWide();
    const int x0 = static_cast<int>(r.origin.x * scale), y0 = static_cast<int>(r.origin.y * scale);
    const int w = static_cast<int>(r.size.width * scale), h = static_cast<int>(r.size.height * scale);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[(static_cast<size_t>(y0 + y) * stride + x0 + x) * 4 + 3] > 16) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::optional<Rect> painted;
    if (right >= 0) // rows from the top; the sprite's space has y up
        painted = Rect(left / scale, (h - 1 - bottom) / scale, (right - left + 1) / scale, (bottom - top + 1) / scale);
    return cache[key] = painted;
}

// Every visible sprite under `root` whose painted pixels reach outside the screen, with how far.
void collectOutside(Node* root, Size screen, std::vector<std::string>& outside) {
    if (!root->isVisible()) return;
    if (auto* sprite = dynamic_cast<Sprite*>(root)) {
        if (const std::optional<Rect> painted = paintedRect(sprite)) {
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (Vec2 corner : {painted->origin, painted->origin + Vec2(painted->size.width, 0),
                                painted->origin + Vec2(0, painted->size.height),
                                painted->origin + Vec2(painted->size.width, painted->size.height)}) {
                const Vec2 p = sprite->convertToWorldSpace(corner);
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            constexpr float kSlack = 0.5f; // rounding of the scales
            if (minX < -kSlack || minY < -kSlack || maxX > screen.width + kSlack || maxY > screen.height + kSlack) {
                const std::string image = sprite->getTexture()->getPath();
                outside.push_back(image.substr(image.find_last_of('/') + 1) + " spans x " + std::to_string(minX) +
                                  ".." + std::to_string(maxX) + ", y " + std::to_string(minY) + ".." +
                                  std::to_string(maxY));
            }
        }
    }
    for (Node* child : root->getChildren())
        collectOutside(child, screen, outside);
}

class MenuLayoutTest : public screentest::ScreenTest {};

TEST_F(MenuLayoutTest, TheMenuAndTheGiftFitEveryPortraitShape) {
    const Size shapes[] = {{450, 1000}, {405, 720}, {600, 800}}; // 9:20, 9:16, 3:4
    for (Size screen : shapes) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        Director::getInstance()->setViewSize(screen, screen);
        app::setScreenMetrics(screen, screen);
        g_time = 4; // the last gift was yesterday: it shows over the menu
        MainMenuScene* menu = open<MainMenuScene>("menu");
        ASSERT_NE(menu, nullptr);
        GiftLayer* gift = nullptr;
        for (Node* child : menu->getChildren())
            if (auto* layer = dynamic_cast<GiftLayer*>(child)) gift = layer;
        ASSERT_NE(gift, nullptr) << "the gift is open";
        // Two and a half seconds: every pulse of the menu and of the gift's button peaks in them.
        std::vector<std::string> outside;
        for (int i = 0; i < 150 && outside.empty(); ++i) {
            step(1);
            collectOutside(menu->getMenu(), screen, outside);
            collectOutside(gift, screen, outside);
        }
        EXPECT_TRUE(outside.empty()) << testing::PrintToString(outside);
        Director::getInstance()->reset();
    }
}

} // namespace

// The achievements: the boards and what each shows by its flag, the reward of every
// achievement paid once (across a restart too), taps and drags in the masked window, the
// spring-back within the list's ends, and the masked window's drawing order.
#include <algorithm>
#include <cmath>

#include "app/GameState.h"
#include "bridge/Rewards.h"
#include "engine/core/Controls.h"
#include "engine/render/Renderer.h"
#include "screens/AMMaskedSprite.h"
#include "screens/AchievementScene.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/OverlayFixture.h"

namespace {

using namespace engine;
using nlohmann::json;

class AchievementTest : public screentest::OverlayTest {
protected:
    AchievementScene* openAchievements() { return open<AchievementScene>("achievements"); }

    // A finger down at `from`, moved to `to` in one move, lifted there, then one step.
    static void drag(Vec2 from, Vec2 to) {
        touch(from, to);
        step(1);
    }
    // The screen point of the middle of a board's get button.
    static Vec2 getButtonAt(AchievementScene* s, int index) {
        MenuItemSprite* get = s->getButton(index);
        const Size size = get->getContentSize();
        return get->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    static float boardY(AchievementScene* s, int index) {
        return s->boards()[static_cast<size_t>(index)]->getPositionY();
    }
    static long long balance(AchievementScene* s) {
        return shownNumber(s, "AchievementScene/number.png", getY(97));
    }
    static long long counter(AchievementScene* s) {
        return shownNumber(s, "AchievementScene/number.png", getY(137));
    }
};

TEST_F(AchievementTest, BoardsShowTheirStateAndTheHeaderCountsTheReached) {
    g_iDiamonds = 4321;
    g_iAchievementItemFlag[0] = 1;
    g_iAchievementItemFlag[1] = 2;
    g_iAchievementItemFlag[29] = 1;
    AchievementScene* screen = openAchievements();
    ASSERT_EQ(screen->boards().size(), 30u);
    const Size window = screen->window()->getContentSize();
    const float boardHeight = screen->boards()[0]->boundingBox().size.height;
    for (int i = 0; i < 30; ++i) {
        EXPECT_FLOAT_EQ(screen->boards()[static_cast<size_t>(i)]->getPositionX(), window.width / 2) << i;
        EXPECT_NEAR(boardY(screen, i), 0.9f * window.height - static_cast<float>(i) * 1.05f * boardHeight,
                    0.01f)
            << i;
        const int flag = g_iAchievementItemFlag[i];
        EXPECT_EQ(screen->getButton(i)->isVisible(), flag == 1) << i;
        EXPECT_EQ(screen->collectedMark(i)->isVisible(), flag == 2) << i;
    }
    EXPECT_EQ(balance(screen), 4321);
    EXPECT_EQ(counter(screen), 3);
    // The window: the mask's size at the adjust scale, its centre at 0.4625 of the height.
    EXPECT_FLOAT_EQ(window.width, 480 * fScaleN);
    EXPECT_FLOAT_EQ(window.height, 520 * fScaleN);
    EXPECT_EQ(screen->window()->getPosition(), Vec2(W / 2, 0.4625f * H));
}

TEST_F(AchievementTest, EveryRewardIsPaidOnceAndStored) {
    struct Row {
        int diamonds, shields, supports;
    };
    const Row rows[30] = {
        {300, 0, 0},  {500, 0, 0},  {1000, 0, 0}, {3000, 0, 0}, {0, 1, 0},    {0, 0, 1},
        {0, 1, 0},    {0, 0, 1},    {2000, 0, 0}, {0, 0, 1},    {500, 0, 0},  {1000, 0, 0},
        {2000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {5000, 0, 0}, {1000, 0, 0}, {2000, 0, 0},
        {5000, 0, 0}, {500, 0, 0},  {1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {0, 0, 1},
        {0, 0, 1},    {0, 0, 1},    {2000, 0, 0}, {2000, 0, 0}, {0, 0, 1},    {2000, 0, 0},
    };
    for (int& flag : g_iAchievementItemFlag)
        flag = 1;
    AchievementScene* screen = openAchievements();
    for (int i = 0; i < 30; ++i) {
        const int diamonds = g_iDiamonds, shields = g_iShields, supports = g_iSupports;
        screen->getAchievementItem(i);
        screen->getAchievementItem(i); // collected already: nothing more
        EXPECT_EQ(g_iDiamonds - diamonds, rows[i].diamonds) << i;
        EXPECT_EQ(g_iShields - shields, rows[i].shields) << i;
        EXPECT_EQ(g_iSupports - supports, rows[i].supports) << i;
        EXPECT_EQ(g_iAchievementItemFlag[i], 2) << i;
        EXPECT_EQ(balance(screen), g_iDiamonds) << i;
    }
    SettingsStore::shared().waitForWrites();
    const json disk = settingsOnDisk();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(disk.value("AchievementItemFlag" + std::to_string(i + 1), -1), 2) << i;
    EXPECT_EQ(disk.value("Diamonds", -1), 34800);
    EXPECT_EQ(disk.value("ShieldItemCount", -1), 1 + 2);
    EXPECT_EQ(disk.value("SupportItemCount", -1), 1 + 7);
    EXPECT_EQ(counter(screen), 30); // reached and collected alike
    screen->getAchievementItem(-1);
    screen->getAchievementItem(30);
}

TEST_F(AchievementTest, ATapOnAWaitingGetButtonCollectsOnceAndTheMenuBadgeAgrees) {
    g_iAchievementItemFlag[0] = 1;
    g_iAchievementItemFlag[4] = 1;
    g_iAchievementItemFlag[8] = 1; // its board is below the window
    AchievementScene* screen = openAchievements();
    const Vec2 first = getButtonAt(screen, 0);
    touch(first, first);
    touch(first, first); // twice before the next step: paid once
    step(1);
    EXPECT_EQ(g_iDiamonds, 300);
    EXPECT_EQ(balance(screen), 300);
    EXPECT_FALSE(screen->getButton(0)->isVisible());
    EXPECT_TRUE(screen->collectedMark(0)->isVisible());

    // A tap that moves 3 points is a drag; a tap on a hidden board's button does nothing.
    const Vec2 fifth = getButtonAt(screen, 4);
    drag(fifth, fifth + Vec2(3, 0));
    EXPECT_EQ(g_iShields, 1);
    const Vec2 ninth = getButtonAt(screen, 8);
    ASSERT_FALSE(screen->window()->showsListAt(ninth));
    tap(ninth);
    EXPECT_EQ(g_iAchievementItemFlag[8], 1);
    tap(fifth);
    EXPECT_EQ(g_iShields, 2);
    SettingsStore::shared().waitForWrites();
    EXPECT_EQ(settingsOnDisk().value("ShieldItemCount", -1), 2);
    EXPECT_EQ(counter(screen), 3);

    // Back on the main menu, one reward is still waiting.
    tap(Vec2(W / 2, getY(750))); // OK
    auto* menu = shownLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    Node* badge = menu->getMenu()->getChildren().at(5)->getChildren().back();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(shownNumber(badge, "num_small.png", badge->getContentSize().height / 2), 1);
}

TEST_F(AchievementTest, KeysCollectWhatTheWindowShowsAndLeftAndRightTurnTheList) {
    g_iAchievementItemFlag[1] = 1;
    g_iAchievementItemFlag[8] = 1; // its board is below the window
    AchievementScene* screen = openAchievements();
    // The focus starts on the waiting button the window shows (OK comes after it in reading order).
    EXPECT_EQ(engine::focusedItem(), screen->getButton(1));
    engine::pressControl(engine::Control::Accept);
    engine::releaseControl(engine::Control::Accept);
    step(1);
    EXPECT_EQ(g_iAchievementItemFlag[1], 2);

    // Right drags the list up until the ninth board's button shows; accept collects it.
    const float top = boardY(screen, 0);
    for (int i = 0; i < 5 && !screen->window()->showsListAt(getButtonAt(screen, 8)); ++i) {
        engine::pressControl(engine::Control::Right);
        engine::releaseControl(engine::Control::Right);
        step(30); // and its spring back, if any
    }
    EXPECT_GT(boardY(screen, 0), top);
    ASSERT_TRUE(screen->window()->showsListAt(getButtonAt(screen, 8)));
    // The collected button is gone: the focus falls to the first in reading order, the ninth.
    EXPECT_EQ(engine::focusedItem(), screen->getButton(8));
    engine::pressControl(engine::Control::Accept);
    engine::releaseControl(engine::Control::Accept);
    step(1);
    EXPECT_EQ(g_iAchievementItemFlag[8], 2);
    // Left turns it back up.
    const float down = boardY(screen, 0);
    engine::pressControl(engine::Control::Left);
    engine::releaseControl(engine::Control::Left);
    step(30);
    EXPECT_LT(boardY(screen, 0), down);
}

TEST_F(AchievementTest, APurchaseLandingWhileItIsUpRedrawsTheBalance) {
    g_iDiamonds = 25;
    AchievementScene* screen = openAchievements();
    ASSERT_TRUE(bridge::onIAPResponse(1));
    EXPECT_EQ(balance(screen), 50025);
}

TEST_F(AchievementTest, ACollectedRewardStaysCollectedAfterARestart) {
    useSettings({{"AchievementItemFlag3", 1}, {"Diamonds", 50}});
    app::loadGameState(SettingsStore::shared());
    AchievementScene* screen = openAchievements();
    tap(getButtonAt(screen, 2));
    EXPECT_EQ(g_iDiamonds, 1050);
    SettingsStore::shared().waitForWrites();

    app::forgetLoadedGameState();
    g_iAchievementItemFlag[2] = 1; // what a lost write would leave
    app::loadGameState(SettingsStore::shared());
    EXPECT_EQ(g_iAchievementItemFlag[2], 2);
    screen = openAchievements();
    EXPECT_FALSE(screen->getButton(2)->isVisible());
    EXPECT_TRUE(screen->collectedMark(2)->isVisible());
    tap(getButtonAt(screen, 2));
    EXPECT_EQ(g_iDiamonds, 1050);
}

TEST_F(AchievementTest, DragsMoveTheListAndItSpringsBackWithinItsEnds) {
    AchievementScene* screen = openAchievements();
    AMMaskedSprite* window = screen->window();
    const float top = 0.9f * window->getContentSize().height, bottom = 0.1f * window->getContentSize().height;
    const Vec2 centre = window->getPosition();

    // Up by 100 points: inside the ends, it stays there.
    drag(centre, centre + Vec2(0, 100));
    seconds(0.4f);
    EXPECT_NEAR(boardY(screen, 0), top + 100, 0.01f);

    // Dragged down past the first board: back up to it.
    drag(centre, centre - Vec2(0, 200));
    EXPECT_LT(boardY(screen, 0), top);
    seconds(0.3f);
    EXPECT_NEAR(boardY(screen, 0), top, 0.01f);

    // Dragged up far past the last board, in several moves: back down to it.
    for (int i = 0; i < 20; ++i) {
        TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{0, centre - Vec2(0, 150)}});
        touches.touchesMoved({{0, centre + Vec2(0, 150)}});
        touches.touchesEnded({{0, centre + Vec2(0, 150)}});
        step(1);
    }
    seconds(0.4f);
    EXPECT_NEAR(boardY(screen, 29), bottom, 0.01f);

    // A drag that starts during the spring-back stops it where it is and springs back itself.
    drag(centre, centre - Vec2(0, 300));
    step(6);
    drag(centre, centre + Vec2(0, 1));
    seconds(0.4f);
    EXPECT_NEAR(boardY(screen, 29), bottom, 0.01f);

    // Moves outside the window do not move the list, and a finger that comes into the window
    // moves it by its moves from there on, not by the way it came outside.
    const float before = boardY(screen, 0);
    const float above = window->boundingBox().getMaxY() + 10;
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchesBegan({{0, Vec2(W / 2, H - 5)}});
    touches.touchesMoved({{0, Vec2(W / 2, above)}});
    EXPECT_FLOAT_EQ(boardY(screen, 0), before);
    touches.touchesMoved({{0, Vec2(W / 2, above - 40)}});
    EXPECT_FLOAT_EQ(boardY(screen, 0), before - 40);
    touches.touchesEnded({{0, Vec2(W / 2, above - 40)}});
}

// Records what the window hands the renderer.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Color4F&) override {}
    void drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* v, int n, const uint16_t*,
                       int) override {
        float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].x), y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x), y1 = std::max(y1, v[i].y);
        }
        events.push_back({"draw", texture, blend, Rect(x0, y0, x1 - x0, y1 - y0)});
    }
    void setColorMask(bool r, bool g, bool b, bool a) override {
        events.push_back(
            {std::string("mask ") + (r ? "r" : "") + (g ? "g" : "") + (b ? "b" : "") + (a ? "a" : ""),
             nullptr,
             {},
             {}});
    }
    void beginRenderTarget(Texture2D* target, Size, const Color4F&) override {
        events.push_back({"begin", target, {}, {}});
    }
    void endRenderTarget() override { events.push_back({"end", nullptr, {}, {}}); }
    void endFrame() override {}
    struct Event {
        std::string what;
        Texture2D* texture;
        BlendFunc blend;
        Rect box;
    };
    std::vector<Event> events;
};

TEST_F(AchievementTest, TheWindowDrawsTheListIntoItsTextureAndMasksItsAlpha) {
    AchievementScene* screen = openAchievements();
    AMMaskedSprite* window = screen->window();
    RecordingRenderer renderer;
    window->visit(renderer, AffineTransform{}, 255);
    auto& e = renderer.events;
    ASSERT_GE(e.size(), 6u);
    Texture2D* target = window->renderTexture()->getTexture();
    EXPECT_EQ(e[0].what, "begin");
    EXPECT_EQ(e[0].texture, target);
    // Then the boards, in the window's own space, and the mask over them into alpha alone.
    size_t maskAt = 0;
    while (maskAt < e.size() && e[maskAt].what != "mask a")
        ++maskAt;
    ASSERT_LT(maskAt + 3, e.size());
    EXPECT_GT(maskAt, 30u); // the boards and their pictures came first
    const Texture2D* mask = window->mask()->getTexture();
    EXPECT_EQ(e[maskAt + 1].texture, mask);
    EXPECT_EQ(e[maskAt + 1].blend, (BlendFunc{blend::zero, blend::oneMinusSrcAlpha}));
    EXPECT_NEAR(e[maskAt + 1].box.getMinX(), 0, 0.01f);
    EXPECT_NEAR(e[maskAt + 1].box.getMinY(), 0, 0.01f);
    EXPECT_EQ(e[maskAt + 2].what, "mask rgba");
    EXPECT_EQ(e[maskAt + 3].what, "end");
    // Last, the texture over the window's rectangle on screen, blended by its own alpha.
    const RecordingRenderer::Event& shown = e.back();
    EXPECT_EQ(shown.texture, target);
    EXPECT_EQ(shown.blend, (BlendFunc{blend::srcAlpha, blend::oneMinusSrcAlpha}));
    const Rect box = window->boundingBox();
    EXPECT_NEAR(shown.box.getMinX(), box.getMinX(), 0.01f);
    EXPECT_NEAR(shown.box.getMaxY(), box.getMaxY(), 0.01f);
    for (size_t i = maskAt + 4; i < e.size(); ++i)
        EXPECT_EQ(e[i].texture, target) << "nothing else is drawn on screen";
}

} // namespace

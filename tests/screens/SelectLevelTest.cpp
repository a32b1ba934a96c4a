// The level map: locks, stars, the chosen level and its page across replays of the campaign;
// page scrolls by arrow and swipe; level taps choose the level and its boss preview, taps on a
// locked level say which level opens it; back and OK lead on; with the PRACTICE switch on, OK
// starts a practice of a level won, and the boss practice list starts the boss fight of one.
#include "screens/SelectLevelScene.h"

#include "app/CommonUtiles.h"
#include "app/Practice.h"
#include "screens/BossPracticeLayer.h"
#include "engine/scene/Label.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace engine;

class SelectLevelTest : public screentest::ScreenTest {
protected:
    static MenuItem* button(SelectLevelScene* map, int tag) {
        return static_cast<MenuItem*>(map->menu()->getChildByTag(tag));
    }
    // The number drawn from the digit tags `first`, `first` + 1, ... (units digit first).
    static int figure(SelectLevelScene* map, int first) {
        int value = 0, scale = 1;
        auto* strip = TextureCache::getInstance().addImage("num_gift.png");
        const float cell = strip->getContentSize().width / 10;
        for (int tag = first; Node* digit = map->getChildByTag(tag); ++tag) {
            const int d = static_cast<int>(static_cast<Sprite*>(digit)->getTextureRect().origin.x / cell + 0.5f);
            value += d * scale;
            scale *= 10;
        }
        return value;
    }
    static float page() { return getX(364); } // on this screen, scaled by its width
};

TEST_F(SelectLevelTest, LocksStarsAndTheChosenLevelFollowTheBestLevel) {
    struct Case {
        int best;
        int enabled;   // levels 1..enabled can be played
        int starred;   // levels 1..starred show stars
        int chosen;
        int page;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 0},
        {8, 8, 7, 8, 2},
        {13, 12, 12, 1, 0}, // the campaign passed once: the second round starts at level 1
        {20, 12, 12, 8, 2},
    };
    for (const Case& c : cases) {
        g_iBestBossWorldLevel = c.best;
        g_iBossWorldLevel = 5;
        SelectLevelScene* map = open<SelectLevelScene>("level");
        EXPECT_EQ(g_iSceneType, 3);
        for (int i = 0; i < SelectLevelScene::kLevels; ++i) {
            EXPECT_EQ(map->levelButton(i)->isEnabled(), i < c.enabled) << "best " << c.best << " level " << i + 1;
            EXPECT_EQ(map->stars(i)[0] != nullptr, i < c.starred) << "best " << c.best << " level " << i + 1;
        }
        EXPECT_EQ(g_iBossWorldLevel, c.chosen);
        EXPECT_EQ(map->targetMarker()->getPosition(), map->levelButton(c.chosen - 1)->getPosition());
        EXPECT_FLOAT_EQ(map->map()->getPositionX(), -page() * static_cast<float>(c.page)) << c.best;
        EXPECT_FLOAT_EQ(map->pageIndicator()->getPositionX(), getX(227) + getX(20) * static_cast<float>(c.page));
        // The preview of the chosen level's boss and its three figures.
        const int a = c.chosen - 1;
        EXPECT_EQ(figure(map, 101), 100 + 25 * a);
        EXPECT_EQ(figure(map, 121), 100 + 125 * a);
        EXPECT_EQ(figure(map, 111), 1000 + 150 * a);
    }
}

TEST_F(SelectLevelTest, StarsShowWhatEachPassedLevelEarned) {
    g_iBestBossWorldLevel = 5;
    const int earned[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        g_iLevelStar[i] = earned[i];
    SelectLevelScene* map = open<SelectLevelScene>("level");
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(map->stars(i)[static_cast<size_t>(k)]->getOpacity(), k < earned[i] ? 255 : 50)
                << "level " << i + 1 << " star " << k;
    }
    // Three in a row under the button, one star width apart.
    Sprite* left = map->stars(0)[0];
    Sprite* middle = map->stars(0)[1];
    EXPECT_FLOAT_EQ(middle->getPositionX(), map->levelButton(0)->getPositionX());
    EXPECT_FLOAT_EQ(middle->getPositionX() - left->getPositionX(), left->getContentSize().width);
    EXPECT_LT(middle->getPositionY(), map->levelButton(0)->getPositionY());
}

TEST_F(SelectLevelTest, ArrowsScrollOnePageAtATimeWithinTheMap) {
    SelectLevelScene* map = open<SelectLevelScene>("level");
    tap(button(map, SelectLevelScene::kLeftTag)); // no page to the left
    step(61);
    EXPECT_FLOAT_EQ(map->map()->getPositionX(), 0);

    for (int p = 1; p <= 3; ++p) {
        tap(button(map, SelectLevelScene::kRightTag));
        tap(button(map, SelectLevelScene::kRightTag)); // during the scroll: the arrows are off
        EXPECT_FALSE(map->isTouchEnabled());
        EXPECT_FLOAT_EQ(map->pageIndicator()->getPositionX(), getX(227) + getX(20) * static_cast<float>(p));
        step(60);
        EXPECT_NEAR(map->map()->getPositionX(), -page() * static_cast<float>(p), 0.01f) << p;
        EXPECT_TRUE(map->isTouchEnabled());
    }
    tap(button(map, SelectLevelScene::kRightTag)); // the last page
    step(61);
    EXPECT_NEAR(map->map()->getPositionX(), -3 * page(), 0.01f);
    EXPECT_LE(W, map->map()->boundingBox().getMaxX());
}

// With every level open, the buttons of the other pages lie under the frame (one of them under
// the right arrow): only the ones in the map's window take taps.
TEST_F(SelectLevelTest, ButtonsHiddenUnderTheFrameTakeNoTaps) {
    g_iBestBossWorldLevel = 13;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    ASSERT_EQ(g_iBossWorldLevel, 1);
    for (int p = 1; p <= 3; ++p) {
        tap(button(map, SelectLevelScene::kRightTag));
        step(60);
        EXPECT_NEAR(map->map()->getPositionX(), -page() * static_cast<float>(p), 0.01f) << p;
        EXPECT_EQ(g_iBossWorldLevel, 1) << p;
    }
    tap(map->levelButton(0)); // level 1, three pages to the left, under the frame
    EXPECT_EQ(g_iBossWorldLevel, 1);
    tap(map->levelButton(11));
    EXPECT_EQ(g_iBossWorldLevel, 12);
}

TEST_F(SelectLevelTest, OnAWideScreenThePagesFollowTheMapToItsLastLevel) {
    // 3:4: the map is scaled by the height, less than the screen's width scale.
    Director::getInstance()->setViewSize({600, 800}, {600, 800});
    app::setScreenMetrics({600, 800}, {600, 800});
    const float width = 600;
    g_iBestBossWorldLevel = 12;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    auto onScreen = [&](int level) {
        const float x = map->map()->convertToWorldSpace(map->levelButton(level - 1)->getPosition()).x;
        return x > 0 && x < width;
    };
    EXPECT_TRUE(onScreen(12));
    EXPECT_GE(map->map()->boundingBox().getMaxX(), getX(452)); // the map fills its window
    for (int p = 0; p < 3; ++p) {
        tap(button(map, SelectLevelScene::kLeftTag));
        step(60);
    }
    EXPECT_NEAR(map->map()->getPositionX(), 0, 0.01f);
    EXPECT_TRUE(onScreen(1));
    tap(button(map, SelectLevelScene::kLeftTag));
    step(60);
    EXPECT_NEAR(map->map()->getPositionX(), 0, 0.01f);
}

TEST_F(SelectLevelTest, SwipesOverTheMapTurnPages) {
    SelectLevelScene* map = open<SelectLevelScene>("level");
    const Vec2 onMap(getX(300), getY(250));
    touch(onMap, onMap); // a tap: nothing
    step(61);
    EXPECT_FLOAT_EQ(map->map()->getPositionX(), 0);
    touch(onMap, onMap - Vec2(1, 0)); // one point left: the next page
    step(61);
    EXPECT_NEAR(map->map()->getPositionX(), -page(), 0.01f);
    touch(onMap, onMap + Vec2(80, 0)); // right: back
    step(61);
    EXPECT_NEAR(map->map()->getPositionX(), 0, 0.01f);
    const Vec2 below(getX(300), getY(600)); // a swipe that starts outside the map window
    touch(below, below - Vec2(80, 0));
    step(61);
    EXPECT_NEAR(map->map()->getPositionX(), 0, 0.01f);
}

// A tap on a locked level chooses nothing: the button shakes and comes to rest, and the message
// names the level to clear first (the one before it), replacing the last one. Open levels and
// taps under an overlay say nothing.
TEST_F(SelectLevelTest, LockedLevelTapsShakeAndNameTheLevelToClear) {
    struct Case {
        int best;
        int tapped; // a level on the best level's page
        const char* message; // nullptr: none
    };
    const Case cases[] = {
        {1, 2, "Clear level 1 first"}, {1, 3, "Clear level 2 first"}, {2, 3, "Clear level 2 first"},
        {5, 6, "Clear level 5 first"}, {8, 9, "Clear level 8 first"}, {2, 2, nullptr},
        {12, 12, nullptr},
    };
    auto messages = [](SelectLevelScene* map) {
        std::vector<std::string> texts;
        for (Node* child : map->getChildren())
            for (Node* inner : child->getChildren())
                if (auto* label = dynamic_cast<Label*>(inner); label && child->getOpacity() > 0)
                    texts.push_back(label->getString());
        return texts;
    };
    for (const Case& c : cases) {
        g_iBestBossWorldLevel = c.best;
        SelectLevelScene* map = open<SelectLevelScene>("level");
        MenuItemSprite* button = map->levelButton(c.tapped - 1);
        const Vec2 rest = button->getPosition();
        tap(button);
        if (!c.message) {
            EXPECT_TRUE(messages(map).empty()) << c.best << " " << c.tapped;
            EXPECT_EQ(g_iBossWorldLevel, c.tapped);
            continue;
        }
        step(5);
        EXPECT_NE(button->getPosition(), rest) << "shaking";
        EXPECT_EQ(messages(map), std::vector<std::string>{c.message}) << c.best << " " << c.tapped;
        EXPECT_EQ(g_iBossWorldLevel, (c.best - 1) % 12 + 1) << "nothing chosen";
        tap(button);
        step(30);
        EXPECT_EQ(button->getPosition(), rest);
        EXPECT_EQ(messages(map).size(), 1u);
        step(120);
        EXPECT_TRUE(messages(map).empty());
    }
    // Under the shop (the fixed buttons are off) a tap there says nothing.
    g_iBestBossWorldLevel = 1;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    map->menu()->setEnabled(false);
    tap(map->levelButton(1));
    EXPECT_TRUE(messages(map).empty());
}

TEST_F(SelectLevelTest, LevelTapsChooseTheLevelAndItsBoss) {
    g_iBestBossWorldLevel = 5;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    tap(map->levelButton(5)); // level 6 is locked
    EXPECT_EQ(g_iBossWorldLevel, 5);
    tap(button(map, SelectLevelScene::kLeftTag)); // to level 2's page
    step(60);
    tap(map->levelButton(1));
    EXPECT_EQ(g_iBossWorldLevel, 2);
    EXPECT_EQ(map->targetMarker()->getPosition(), map->levelButton(1)->getPosition());
    EXPECT_EQ(figure(map, 101), 125);
    EXPECT_EQ(figure(map, 121), 225);
    EXPECT_EQ(figure(map, 111), 1150);
    EXPECT_NE(map->getChildByTag(SelectLevelScene::kBossTag), nullptr);
    EXPECT_EQ(map->getChildByTag(SelectLevelScene::kFirstFigureTag + 3), nullptr); // old digits gone
    EXPECT_TRUE(SettingsStore::shared().getBool("NextSceneFlag", false));
    // The best level keeps its highlight.
    auto* best = static_cast<Sprite*>(map->levelButton(4)->getNormalImage());
    EXPECT_EQ(best->getTexture(), TextureCache::getInstance().addImage("SelectLevelScene/btn_level.png"));
}

TEST_F(SelectLevelTest, BackAndOkLeadOn) {
    standIn("plane");
    standIn("battle");
    SelectLevelScene* map = open<SelectLevelScene>("level");
    tap(button(map, SelectLevelScene::kBackTag));
    step(1);
    EXPECT_EQ(shownName(), "plane");
    g_iBestBossWorldLevel = 3;
    map = open<SelectLevelScene>("level");
    tap(map->levelButton(1));
    tap(button(map, SelectLevelScene::kOkTag));
    step(1);
    EXPECT_EQ(shownName(), "battle");
    EXPECT_EQ(g_iBossWorldLevel, 2);
}

// The switch turns OK into the practice of the chosen level, for a level won only: the best
// level, never won, answers with a shake and its condition. The switch stays as it was set
// from one visit of the map to the next.
TEST_F(SelectLevelTest, WithThePracticeSwitchOnOkStartsAPracticeOfALevelWon) {
    standIn("battle");
    SelectLevelScene::setPracticeOn(false);
    g_iBestBossWorldLevel = 3;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    MenuItemSprite* toggle = static_cast<MenuItemSprite*>(button(map, SelectLevelScene::kPracticeTag));
    auto picture = [&] { return static_cast<Sprite*>(toggle->getNormalImage())->getTexture(); };
    const Texture2D* off = picture();
    tap(toggle);
    EXPECT_TRUE(SelectLevelScene::isPracticeOn());
    EXPECT_NE(picture(), off);
    EXPECT_EQ(picture(), TextureCache::getInstance().addImage("SelectLevelScene/btn_practice_on.png"));

    tap(button(map, SelectLevelScene::kOkTag)); // level 3, the best, is not won yet
    step(5);
    EXPECT_FALSE(app::isPracticeRunning());
    EXPECT_EQ(shownName(), "level");
    bool said = false;
    for (Node* child : map->getChildren())
        for (Node* inner : child->getChildren())
            if (auto* label = dynamic_cast<Label*>(inner)) said |= label->getString() == "Win level 3 to practise it";
    EXPECT_TRUE(said);

    tap(map->levelButton(1));
    tap(button(map, SelectLevelScene::kOkTag));
    step(1);
    EXPECT_EQ(shownName(), "battle");
    EXPECT_TRUE(app::isPracticeRunning());
    EXPECT_EQ(g_iPractice, app::kLevelPractice);
    EXPECT_EQ(g_iBossWorldLevel, 2);
    app::endPractice();

    map = open<SelectLevelScene>("level");
    EXPECT_TRUE(SelectLevelScene::isPracticeOn()) << "kept from the last visit";
    tap(button(map, SelectLevelScene::kPracticeTag));
    EXPECT_FALSE(SelectLevelScene::isPracticeOn());
    tap(map->levelButton(1));
    tap(button(map, SelectLevelScene::kOkTag));
    step(1);
    EXPECT_FALSE(app::isPracticeRunning()) << "off: the ordinary battle";
}

TEST_F(SelectLevelTest, TheBossPracticeListStartsTheBossFightOfALevelWon) {
    standIn("battle");
    g_iBestBossWorldLevel = 6;
    SelectLevelScene* map = open<SelectLevelScene>("level");
    tap(button(map, SelectLevelScene::kBossesTag));
    BossPracticeLayer* list = map->bossList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(map->menu()->isEnabled()) << "the map's buttons wait under the list";
    for (int i = 0; i < BossPracticeLayer::kLevels; ++i)
        EXPECT_EQ(list->plate(i)->isEnabled(), i < 5) << "level " << i + 1;
    tap(list->plate(6)); // level 7: not won
    step(1);
    EXPECT_FALSE(app::isPracticeRunning());

    tap(list->closeItem());
    step(1);
    EXPECT_EQ(map->bossList(), nullptr);
    EXPECT_TRUE(map->menu()->isEnabled());

    tap(button(map, SelectLevelScene::kBossesTag));
    ASSERT_NE(map->bossList(), nullptr);
    tap(map->bossList()->plate(4));
    step(1);
    EXPECT_EQ(shownName(), "battle");
    EXPECT_EQ(g_iPractice, app::kBossPractice);
    EXPECT_EQ(g_iBossWorldLevel, 5);
    app::endPractice();
}

} // namespace

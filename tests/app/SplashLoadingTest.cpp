// The splash and the loading screen on the headless host, step by step (60 steps a second):
// the splash's two seconds and fade, the loading bar and label, the one-shot load, the sheets
// in order, the random seed and the screen that follows.
#include <cstdlib> // lrand48, srand48

#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/LoadingLayer.h"
#include "app/Screens.h"
#include "app/SplashScene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "tests/app/GameTestSupport.h"

namespace {

using testsupport::shownScene;

class SplashLoadingTest : public gametest::GameTest {
protected:
    // Steps until the shown scene has this name; the number of steps it took (-1: not within `limit`).
    int stepsUntil(const std::string& name, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine::Director::getInstance()->step();
            if (shownScene() && shownScene()->getName() == name) return i;
        }
        return -1;
    }
    LoadingLayer* loadingLayer() {
        engine::Scene* scene = shownScene();
        if (!scene || scene->getName() != "loading" || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<LoadingLayer*>(scene->getChildren()[0]);
    }
};

TEST_F(SplashLoadingTest, SplashShowsTheLogoForTwoSecondsThenFades) {
    GameApplication application;
    application.run();
    engine::Scene* splash = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(splash->getName(), "splash");
    auto* layer = splash->getChildren().at(0);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren()[0]->getPosition(), engine::Vec2(260, 400));
    EXPECT_FLOAT_EQ(layer->getChildren()[0]->getScaleX(), fScaleX * fScaleRetina);

    EXPECT_EQ(stepsUntil("loading", 200), 121); // the timer fires at step 120, the fade starts next
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
}

TEST_F(SplashLoadingTest, LoadingTimelineFromZeroToTheNextScreen) {
    useSettings({{"Diamonds", 77}, {"PlayerType", 3}});
    g_iDiamonds = 0;
    g_iPlayerType = 0;
    GameApplication application;
    application.run();
    ASSERT_GT(stepsUntil("loading", 200), 0);
    LoadingLayer* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    // Step 1 is the step the loading screen appeared in.
    EXPECT_EQ(loading->getPercentLabel()->getString(), "0%");
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 0);
    EXPECT_EQ(loading->getProgressBar()->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(loading->getProgressBar()->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(loading->getProgressBar()->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(loading->getProgressBar()->getPosition(), engine::Vec2(260, 360));
    EXPECT_EQ(loading->getPercentLabel()->getPosition(), engine::Vec2(260, 400));

    auto stepTo = [](int from, int to) {
        for (int i = from; i < to; ++i)
            engine::Director::getInstance()->step();
    };
    stepTo(1, 29);
    EXPECT_EQ(loading->getPercentLabel()->getString(), "0%");
    stepTo(29, 30); // 0.5 s
    EXPECT_EQ(loading->getPercentLabel()->getString(), "10%");
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 10);
    EXPECT_EQ(g_iDiamonds, 0);
    stepTo(30, 60); // 1 s: the load
    EXPECT_EQ(g_iDiamonds, 77);
    EXPECT_EQ(g_iPlayerType, 3);
    EXPECT_EQ(loading->getPercentLabel()->getString(), "20%");
    stepTo(60, 299);
    EXPECT_EQ(loading->getPercentLabel()->getString(), "90%");
    stepTo(299, 300); // 5 s
    EXPECT_EQ(loading->getPercentLabel()->getString(), "100%");
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 100);
    stepTo(300, 330);
    EXPECT_EQ(loading->getProgress(), 100); // the tick stopped at 100
    EXPECT_EQ(shownScene()->getName(), "loading");
    // One second after the bar is full: the title, with the stored level left as it is.
    standIn("title");
    g_iBossWorldLevel = 7;
    for (int i = 1; i <= 30; ++i)
        engine::Director::getInstance()->step();
    EXPECT_EQ(shownScene()->getName(), "loading");
    engine::Director::getInstance()->step();
    EXPECT_EQ(shownScene()->getName(), "title");
    EXPECT_EQ(g_iBossWorldLevel, 7);
}

TEST_F(SplashLoadingTest, SheetsLoadInTheirOrder) {
    app::loadSpriteSheets();
    std::vector<std::string> read;
    for (const std::string& line : m_log) {
        const std::string prefix = "plist: cannot read ";
        if (line.rfind(prefix, 0) == 0) read.push_back(line.substr(prefix.size()));
    }
    std::vector<std::string> expected = {"AchievementScene/achievement.plist", "BattleScene/plane.plist",
                                         "BattleScene/enemy.plist", "BattleScene/battlescene.plist"};
    for (int i = 1; i <= 12; ++i)
        expected.push_back("BattleScene/boss" + std::to_string(i) + ".plist");
    for (const char* s : {"BattleScene/my_bullet.plist", "BattleScene/enemy_bullet.plist", "common.plist",
                          "SelectLevelScene/bossname.plist", "BattleScene/thunder.plist"})
        expected.push_back(s);
    EXPECT_EQ(read, expected);
}

TEST_F(SplashLoadingTest, LoadingSeedsTheRandomSource) {
    srand48(42);
    long expected = lrand48();
    srand48(7);
    app::fixRandomSeed(42);
    engine::RefPtr<LoadingLayer> layer(LoadingLayer::create());
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(SplashLoadingTest, WithoutANextScreenTheLoadingScreenStays) {
    engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
    LoadingLayer* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    loading->gotoNextScene(); // the test binary registers no title
    engine::Director::getInstance()->step();
    EXPECT_EQ(shownScene()->getName(), "loading");
    EXPECT_EQ(logLinesWith("screens: there is no screen title"), 1);
}

} // namespace

// The whole-game bot's frame: the screen on top by name (overlays over scenes), visits, the
// pilot of screens it does not know, and the watchdog that ends a run going nowhere.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunStats.h"
#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "bot/Watchdog.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Director;

class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setViewSize({520, 800}, {520, 800});
        runStats() = RunStats();
        m_previousSink = engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        bot::stopBot();
        Director::getInstance()->reset();
        engine::setLogSink(m_previousSink);
    }

    static engine::Scene* runScene(const std::string& name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        Director::getInstance()->runWithScene(scene);
        return scene;
    }
    static void step(int n) {
        for (int i = 0; i < n && !Director::getInstance()->isEnded(); ++i)
            Director::getInstance()->step();
    }
    // A 60 x 60 button at the screen centre (its menu sits there) that counts its presses.
    static engine::MenuItem* addButton(engine::Node* parent, int* presses) {
        auto texture = engine::Texture2D::createWithPixels(60, 60, std::vector<uint8_t>(60 * 60 * 4, 255));
        auto* item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture),
                                                    engine::Sprite::createWithTexture(texture),
                                                    [presses](engine::Ref*) { ++*presses; });
        parent->addChild(engine::Menu::create({item}));
        return item;
    }

    std::vector<std::string> log;

private:
    engine::LogSink m_previousSink;
};

// A layer that counts the back key.
class BackCounter : public engine::Layer {
public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST(WatchdogTest, FiresAfterTheLimitOfUnchangedStepsAndAnyChangeStartsAgain) {
    bot::Watchdog dog;
    bot::ProgressSignature s{"battle", 3, 100, 5, 2, 7};
    for (int i = 0; i < bot::Watchdog::kLimit; ++i)
        ASSERT_FALSE(dog.step(s)) << i;
    s.score += 30;
    for (int i = 0; i < bot::Watchdog::kLimit; ++i)
        ASSERT_FALSE(dog.step(s)) << i;
    EXPECT_TRUE(dog.step(s));
    for (auto change : {&bot::ProgressSignature::level, &bot::ProgressSignature::diamonds,
                        &bot::ProgressSignature::lives, &bot::ProgressSignature::practice}) {
        s.*change += 1;
        EXPECT_FALSE(dog.step(s));
    }
    s.progress = 8;
    EXPECT_FALSE(dog.step(s));
    s.screen = "menu";
    EXPECT_FALSE(dog.step(s));
}

// Screens that keep changing are no progress by themselves: going round between two screens
// with the same level, score, diamonds and lives ends the run after the limit. A screen's own
// progress while it stays (a boss losing life) is.
TEST(WatchdogTest, FiresWhenTheScreensGoRoundWithNothingGained) {
    bot::Watchdog dog;
    const char* const round[] = {"menu", "rank"};
    int steps = 0;
    for (bool fired = false; !fired && steps < 3 * bot::Watchdog::kLimit; ++steps)
        fired = dog.step({round[(steps / 100) % 2], 3, 100, 5, 2, 0});
    EXPECT_EQ(steps, bot::Watchdog::kLimit + 1);

    bot::Watchdog fight;
    for (int i = 0; i < 3 * bot::Watchdog::kLimit; ++i)
        ASSERT_FALSE(fight.step({"battle", 3, 100, 5, 2, 1000000 - i})) << i;
}

TEST_F(BotTest, ARunGoingNowhereEndsAsStuckAndSaysWhere) {
    engine::Scene* scene = runScene("nowhere");
    auto* layer = engine::Layer::create();
    layer->setKeypadEnabled(true); // takes the back key and does nothing with it
    scene->addChild(layer);
    bot::startBot(1);
    step(bot::Watchdog::kLimit + 10);
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_TRUE(bot::runningBot()->isStuck());
    EXPECT_EQ(runStats().result, "stuck");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("screen nowhere for 3600 steps"), std::string::npos) << log.back();
}

TEST_F(BotTest, APanelItDoesNotKnowIsLeftByTheBackKeyThenByItsButtons) {
    engine::Scene* scene = runScene("unknown");
    auto* layer = new BackCounter();
    layer->init();
    layer->autorelease();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    int presses = 0;
    addButton(layer, &presses);
    bot::startBot(1);
    step(bot::Watchdog::kLimit / 4);
    EXPECT_EQ(layer->backs, 1); // first the back key, which this panel ignores
    EXPECT_GE(presses, 1);      // then its one button
    EXPECT_FALSE(bot::runningBot()->isStuck());
}

TEST_F(BotTest, AnOverlayIsTheScreenOnTopAndItsVisitDoesNotEndTheScenes) {
    engine::Scene* scene = runScene("menu");
    auto* host = engine::Layer::create();
    scene->addChild(host);
    bot::Bot& player = bot::startBot(1);
    step(2);
    EXPECT_EQ(player.screen(), "menu");
    auto* shop = engine::Layer::create();
    shop->setName("shop");
    host->addChild(shop, 1000);
    step(1);
    EXPECT_EQ(player.screen(), "shop");
    shop->setVisible(false); // a hidden overlay is not on top
    step(1);
    EXPECT_EQ(player.screen(), "menu");
    shop->setVisible(true);
    step(1);
    shop->removeFromParent();
    step(1);
    EXPECT_EQ(player.screen(), "menu");
    EXPECT_EQ(player.visits().at("menu"), 1);
    EXPECT_EQ(player.visits().at("shop"), 2);
    // A scene being replaced is not touched: the bot waits for the next one.
    Director::getInstance()->replaceScene(engine::Scene::create());
    engine::Node* node = nullptr;
    EXPECT_EQ(bot::screenOnTop(node), "");
    EXPECT_EQ(node, nullptr);
}

} // namespace

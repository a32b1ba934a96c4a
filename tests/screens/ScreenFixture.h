// The menu screens on the headless engine: a 480 x 800 screen (x and y scale differently, so a
// mix-up of the axes shows), the generated sheets and animations as the loading screen loads
// them, a fresh settings store in a temporary folder, the real screen registry, and taps sent
// through the touch dispatcher as a player's finger would send them.
#pragma once
#include <string>
#include <vector>

#include "app/AnimationRegistry.h"
#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/Loading.h"
#include "app/Screens.h"
#include "battle/BattleScreens.h"
#include "bot/ReplaysScene.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/Clock.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"
#include "screens/MenuScreens.h"
#include "tests/app/GameTestSupport.h"

namespace screentest {

class ScreenTest : public gametest::GameTest {
protected:
    static constexpr float W = 480, H = 800;

    void SetUp() override {
        gametest::GameTest::SetUp();
        engine::Director::getInstance()->setViewSize({W, H}, {W, H});
        app::setScreenMetrics({W, H}, {W, H});
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        if (!engine::SpriteFrameCache::getInstance().spriteFrameByName("bossname0.png")) {
            app::loadSpriteSheets();
            app::registerAnimations();
        }
        ASSERT_NE(engine::SpriteFrameCache::getInstance().spriteFrameByName("pressx.png"), nullptr)
            << "assets not generated";
        battle::registerScreens();
        screens::registerScreens();
        bot::registerScreens();
        app::loadGameState(engine::SettingsStore::shared()); // as the loading screen did
        resetProgress();
        engine::setToday("2026-03-05");
    }

    void TearDown() override {
        engine::setToday("");
        gametest::GameTest::TearDown();
    }

    // A fresh profile as the loading screen leaves it (the globals a test does not set itself).
    static void resetProgress() {
        bOptionMusic = false;
        g_iDiamonds = 0;
        g_iPlayerType = 1;
        for (bool& unlocked : g_bMyPlaneUnLockState)
            unlocked = false;
        g_bMyPlaneUnLockState[0] = true;
        for (int i = 0; i < kWingmanSlots; ++i) {
            g_bChildPlayer[i] = false;
            g_iChildPlayerLevel[i] = 0;
        }
        g_iBossWorldLevel = g_iBestBossWorldLevel = 1;
        for (int& stars : g_iLevelStar)
            stars = 0;
        for (int& flag : g_iAchievementItemFlag)
            flag = 0;
        bUpgradeUnlocked = true;
        bBossUnlocked = false;
        g_bStory = true;
        g_bShowRank = false;
        g_bBossBattle = false;
        bSelectPlaneScene = false;
        g_time = 5; // today's gift is taken
        g_iPassDay = 1;
        g_iSceneType = 0;
    }

    // Opens the named screen as the game does and lets it appear; returns its layer.
    template <class T> T* open(const std::string& name) {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        app::goToScreen(name);
        step(1);
        T* layer = shownLayer<T>();
        EXPECT_NE(layer, nullptr) << name;
        return layer;
    }

    template <class T> static T* shownLayer() { return testsupport::shownLayer<T>(); }
    static engine::Scene* shownScene() { return testsupport::shownScene(); }
    static std::string shownName() {
        engine::Scene* scene = shownScene();
        return scene ? scene->getName() : "";
    }

    static void step(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->step();
    }

    // A finger down and up at a scene point, then one step.
    static void tap(engine::Vec2 at) {
        touch(at, at);
        step(1);
    }
    // A finger down at `from` and up at `to` (no step).
    static void touch(engine::Vec2 from, engine::Vec2 to) {
        engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{0, from}});
        if (!(from == to)) touches.touchesMoved({{0, to}});
        touches.touchesEnded({{0, to}});
    }
    // A tap on the middle of a node (a button), then one step.
    static void tap(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    static void pressBack() {
        engine::Director::getInstance()->getKeypadDispatcher().dispatchBack();
    }
};

} // namespace screentest

// Screens on the headless engine: a 480 x 800 screen (x and y scale differently, so a mix-up of
// the axes shows), the generated assets with the shared sheet the dialogs use, a fresh game
// state from an empty settings store, stand-ins for screens of other layers, and helpers to
// step the Director, tap the screen and find the running screen.
#pragma once
#include <string>
#include <vector>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/GameState.h"
#include "app/Screens.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"
#include "screens/MenuScreens.h"
#include "tests/app/GameTestSupport.h"

class SceneTest : public gametest::GameTest {
protected:
    static constexpr float W = 480, H = 800;

    void SetUp() override {
        gametest::GameTest::SetUp();
        engine::Director* director = engine::Director::getInstance();
        director->setViewSize(engine::Size(W, H), engine::Size(W, H));
        app::setScreenMetrics(engine::Size(W, H), engine::Size(W, H));
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        auto& frames = engine::SpriteFrameCache::getInstance();
        if (!frames.spriteFrameByName("woman.png")) frames.addSpriteFramesWithFile("common.plist");
        ASSERT_NE(frames.spriteFrameByName("woman.png"), nullptr) << "assets not generated";
        app::loadGameState(engine::SettingsStore::shared());
        bOptionMusic = false;
        g_iSceneType = 0;
        screens::registerScreens();
    }

    void TearDown() override {
        for (const std::string& name : m_fakes)
            app::unregisterScreen(name);
        gametest::GameTest::TearDown();
    }

    // Registers a stand-in scene named `name` (an empty scene of that name) for this test.
    void fakeScreen(const std::string& name) {
        m_fakes.push_back(name);
        app::registerScreen(name, [name] {
            engine::Scene* scene = engine::Scene::create();
            scene->setName(name);
            return scene;
        });
    }

    // Runs the named screen (or `scene`) and makes one step so that it is entered.
    engine::Scene* run(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
        return scene;
    }

    static void step(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->step();
    }
    static void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    // The name of the running scene, or of the scene a transition leads to.
    static std::string running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
        return scene ? scene->getName() : "";
    }

    // A finger put down and lifted at `at` (scene points, y up).
    static void tap(engine::Vec2 at) {
        engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{1, at}});
        touches.touchesEnded({{1, at}});
    }
    // A tap on the middle of a menu item.
    static void tap(engine::MenuItem* item) {
        const engine::Size size = item->getContentSize();
        tap(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // The first node of type T under `root`, depth first.
    template <class T> static T* find(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
            if (T* hit = find<T>(child)) return hit;
        }
        return nullptr;
    }

private:
    std::vector<std::string> m_fakes;
};

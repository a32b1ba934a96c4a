// A battle on the headless engine: a 480 x 800 screen (x and y scale differently, so a mix-up
// of the axes shows), the generated sprite sheets and animations as the game loads them, a fresh
// game state, and helpers to build the scene, step the Director and reach the aircraft.
#pragma once
#include <gtest/gtest.h>

#include "app/AnimationRegistry.h"
#include "app/CommonUtiles.h"
#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/RunStats.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Director.h"

class BattleTest : public ::testing::Test {
protected:
    static constexpr float W = 480, H = 800;

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setViewSize(engine::Size(W, H), engine::Size(W, H));
        app::setScreenMetrics(engine::Size(W, H), engine::Size(W, H));
        engine::FileUtils::getInstance().setSearchPaths({KESTROVA_ASSETS});
        // The sheets and animations as the loading screen leaves them for every battle: all the
        // sheets first, then the animation registry, which takes its frames from them.
        static bool loaded = false;
        if (!loaded) {
            app::loadSpriteSheets();
            app::registerAnimations();
            loaded = true;
        }
        ASSERT_NE(engine::SpriteFrameCache::getInstance().spriteFrameByName("plane0_bullet0.png"), nullptr)
            << "assets not generated";

        bOptionMusic = false;
        g_iPlayerType = 1;
        g_iLevel_Gun = 0;
        g_iLevel_BestState = 0;
        g_iLevel_Support = 0;
        g_iLevel_Shield = 0;
        g_iShields = 1;
        g_iPlaneLife = g_iLife = 3; // every battle starts with the stored lives
        g_iBossWorldLevel = 1;
        bSelectPlaneScene = false;
        g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1; // no hints unless a test asks for them
        for (int i = 0; i < kWingmanSlots; ++i) {
            g_bChildPlayer[i] = false;
            g_iChildPlayerLevel[i] = 0;
        }
        runStats() = RunStats();
    }

    void TearDown() override { engine::Director::getInstance()->reset(); }

    // Builds and runs a battle for aircraft `type`; the aircraft is flying in.
    BossBattleScene* startBattle(int type) {
        g_iPlayerType = type;
        engine::Scene* scene = BossBattleScene::scene();
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
        auto* battle = static_cast<BossBattleScene*>(scene->getChildren().front());
        // No enemy waves: tests that want enemies place them (or restart the wave timer).
        battle->unschedule(&BossBattleScene::onTimerEnemyAppear);
        return battle;
    }

    // Builds a battle and lets the aircraft finish its entry.
    BossBattleScene* startFlying(int type) {
        BossBattleScene* battle = startBattle(type);
        step(61);
        return battle;
    }

    static void step(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->step();
    }

    static MainPlane* plane(BossBattleScene* battle) { return battle->m_pMyPlane->m_pMainPlane; }

    // An enemy whose aim point is `at` (the node at the origin, the body sprite at `at`).
    static EnemyPlane* addEnemy(BossBattleScene* battle, engine::Vec2 at) {
        EnemyPlane* enemy = EnemyPlane::create(3, "level0_enemy_plane3_0.png");
        enemy->m_pSprite->setPosition(at);
        battle->addChild(enemy, 10);
        battle->m_arrEnemies.emplace_back(enemy);
        return enemy;
    }

    static bool shows(engine::Node* node, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }
};

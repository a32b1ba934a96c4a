// The HUD tests' battle: the enemy-side battle with the null audio backend to ask about, the
// settings store read back, and helpers for taps, keys and the frozen state of the scene (the
// screens the battle leads to are stood in for by testsupport::StandInScreen).
#pragma once
#include <cmath>
#include <string>

#include "app/Screens.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "tests/StandInScreen.h"
#include "tests/TestSupport.h"
#include "tests/battle/EnemyFixture.h"

using testsupport::runningSceneName;

class HudBattleTest : public EnemyBattleTest {
protected:
    void SetUp() override {
        EnemyBattleTest::SetUp();
        audio = dynamic_cast<engine::NullAudio*>(&engine::Audio::get());
        ASSERT_NE(audio, nullptr);
        audio->resumeAllEffects();
        bOptionMusic = true;
        g_iShields = 1;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

    // A tap (touch down and up) at a screen point.
    static void tap(engine::Vec2 at) {
        engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{0, at}});
        touches.touchesEnded({{0, at}});
    }
    static void backKey() { engine::Director::getInstance()->getKeypadDispatcher().dispatchBack(); }

    // The scene's own timers and actions are stopped (the frame step with them).
    static bool frozen(BossBattleScene* battle) {
        return engine::Director::getInstance()->getScheduler().isTargetPaused(battle) &&
               engine::Director::getInstance()->getActionManager().isTargetPaused(battle);
    }

    // The menu item `index` of the menu that is the first child of `panel`.
    static engine::MenuItem* panelItem(engine::Node* panel, size_t index) {
        auto* menu = dynamic_cast<engine::Menu*>(panel->getChildren().front());
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildren().at(index)) : nullptr;
    }

    // The number the battle shows with its digits tagged from `baseTag` (units digit first), -1
    // when none is drawn.
    static long long shownNumber(BossBattleScene* battle, int baseTag) {
        long long value = 0, place = 1;
        int digits = 0;
        for (int tag = baseTag; auto* digit = dynamic_cast<engine::Sprite*>(battle->getChildByTag(tag)); ++tag) {
            const float cell = static_cast<float>(digit->getTexture()->getPixelsWide()) / 10;
            value += place * std::lround(digit->getTextureRectInPixels().origin.x / cell);
            place *= 10;
            ++digits;
        }
        return digits ? value : -1;
    }

    engine::NullAudio* audio = nullptr;
};

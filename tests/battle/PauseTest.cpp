// The pause: the button and the back key (a toggle) freeze the battle (the scene's timers and actions and
// every listed node's) under the panel, the panel's items and the taps beside them let it run
// again, the sound item stores the music option, and the app going to the background pauses
// a running battle.
#include "app/GameApplication.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "tests/battle/HudFixture.h"

namespace {

using PauseTest = HudBattleTest;

// Guns fire, bullets move: what a frozen battle must not do.
struct Motion {
    long long shots;
    float bulletY;
};

Motion motionOver(BossBattleScene* battle, engine::Node* bullet, int frames) {
    const long long shots = battle->m_iPlayerBulletsFired;
    const float y = bullet->getPositionY();
    for (int i = 0; i < frames; ++i)
        engine::Director::getInstance()->step();
    return {battle->m_iPlayerBulletsFired - shots, bullet->getPositionY() - y};
}

TEST_F(PauseTest, PauseButtonFreezesTheBattleAndContinueResumesIt) {
    BossBattleScene* battle = startQuiet();
    engine::Sprite* bullet = shot(battle, battle->m_arrEnemyBullets, engine::Vec2(40, 700), 1);
    bullet->runAction(engine::MoveBy::create(10, engine::Vec2(0, -600)));
    playBKGSound("sound/stage.ogg", true);

    battle->m_pPauseItem->activate();
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_TRUE(frozen(battle));
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
    EXPECT_TRUE(audio->musicPaused());
    const Motion paused = motionOver(battle, bullet, 30);
    EXPECT_EQ(paused.shots, 0);
    EXPECT_EQ(paused.bulletY, 0);

    panelItem(battle->m_pPausePanel, 0)->activate(); // continue
    EXPECT_FALSE(battle->m_pPausePanel->isVisible());
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_TRUE(battle->isTouchEnabled());
    EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
    EXPECT_FALSE(audio->musicPaused());
    const Motion running = motionOver(battle, bullet, 30);
    EXPECT_GT(running.shots, 0);
    EXPECT_LT(running.bulletY, 0);
}

TEST_F(PauseTest, BackKeyLogsAndPausesWithTouchAndMusicOn) {
    BossBattleScene* battle = startQuiet();
    playBKGSound("sound/stage.ogg", true);
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    backKey();
    engine::setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"back button clicked"}));
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_TRUE(frozen(battle));
    EXPECT_TRUE(battle->isTouchEnabled());
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_TRUE(audio->effectsPaused());
    panelItem(battle->m_pPausePanel, 0)->activate();
    EXPECT_FALSE(frozen(battle));
    EXPECT_FALSE(audio->effectsPaused());
}

// The back key by what is on screen: a toggle of the pause panel, whichever way the panel came
// up; under a hint, an offer, the continue offer, the result panel or the shop it does what it
// did before (a hint: the panel over it, which a second press leaves up; the others: nothing).
enum class Before { Running, PanelByKey, PanelByButton, Hint, HintAndPanel, ShieldOffer, SupportOffer,
                    ContinueOffer, ResultPanel, ShopOverPanel };
enum class BackKey { Pauses, Resumes, Nothing };
struct BackKeyCase {
    const char* name;
    Before before;
    BackKey press;
};

class BackKeyTest : public HudBattleTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TogglesThePausePanelAndLeavesTheOtherDialogsAlone) {
    const BackKeyCase& c = GetParam();
    const bool hint = c.before == Before::Hint || c.before == Before::HintAndPanel;
    g_bTutorial0 = !hint;
    app::registerOverlay("shop", [](const std::string&) { return engine::Layer::create(); });
    BossBattleScene* battle = startQuiet();
    ASSERT_EQ(battle->m_bTutorialShown, hint);
    playBKGSound("sound/stage.ogg", true);
    switch (c.before) {
    case Before::PanelByKey:
    case Before::HintAndPanel:
        backKey();
        break;
    case Before::PanelByButton:
        battle->m_pPauseItem->activate();
        break;
    case Before::ShieldOffer:
        g_iShields = 0;
        battle->onShieldItem(nullptr);
        break;
    case Before::SupportOffer:
        g_iSupports = 0;
        battle->onSupportItem(nullptr);
        break;
    case Before::ContinueOffer:
        g_iLife = 1;
        battle->onMyPlaneDestroyed(true);
        step(61);
        ASSERT_NE(battle->offerPanel(1100), nullptr);
        break;
    case Before::ResultPanel:
        battle->onShowWin(0);
        ASSERT_NE(battle->m_pResultPanel, nullptr);
        break;
    case Before::ShopOverPanel:
        battle->m_pPauseItem->activate();
        panelItem(battle->m_pPausePanel, 3)->activate();
        ASSERT_NE(battle->m_pShopLayer, nullptr);
        break;
    default:
        break;
    }
    struct State {
        bool panel, paused, frozen;
        bool operator==(const State&) const = default;
    };
    auto state = [battle] { return State{battle->m_pPausePanel->isVisible(), battle->m_bPaused, frozen(battle)}; };
    const State before = state();
    backKey();
    const State after = state();
    switch (c.press) {
    case BackKey::Pauses:
        EXPECT_TRUE(after == (State{true, true, true}));
        break;
    case BackKey::Resumes:
        EXPECT_TRUE(after == (State{false, false, false}));
        break;
    case BackKey::Nothing:
        EXPECT_TRUE(after == before);
        break;
    }
    EXPECT_EQ(battle->m_bTutorialShown, hint) << "a hint stays until its tap";
    if (c.before == Before::PanelByKey || c.before == Before::PanelByButton) {
        // Resumed as by the panel's continue: touch, the HUD, music and effects on again.
        EXPECT_TRUE(battle->isTouchEnabled());
        EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
        EXPECT_FALSE(audio->musicPaused());
        EXPECT_FALSE(audio->effectsPaused());
    }
    if (c.before == Before::ShieldOffer) {
        EXPECT_NE(battle->offerPanel(1200), nullptr);
    }
    if (c.before == Before::SupportOffer) {
        EXPECT_NE(battle->offerPanel(1000), nullptr);
    }
    if (c.before == Before::ContinueOffer) {
        EXPECT_TRUE(battle->m_bGameOverCounting);
    }
    if (c.before == Before::ShopOverPanel) {
        EXPECT_NE(battle->m_pShopLayer->getParent(), nullptr);
    }
    app::unregisterScreen("shop");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    ::testing::Values(BackKeyCase{"Running", Before::Running, BackKey::Pauses},
                      BackKeyCase{"PanelByKey", Before::PanelByKey, BackKey::Resumes},
                      BackKeyCase{"PanelByButton", Before::PanelByButton, BackKey::Resumes},
                      BackKeyCase{"Hint", Before::Hint, BackKey::Pauses},
                      BackKeyCase{"HintAndPanel", Before::HintAndPanel, BackKey::Nothing},
                      BackKeyCase{"ShieldOffer", Before::ShieldOffer, BackKey::Nothing},
                      BackKeyCase{"SupportOffer", Before::SupportOffer, BackKey::Nothing},
                      BackKeyCase{"ContinueOffer", Before::ContinueOffer, BackKey::Nothing},
                      BackKeyCase{"ResultPanel", Before::ResultPanel, BackKey::Nothing},
                      BackKeyCase{"ShopOverPanel", Before::ShopOverPanel, BackKey::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps beside the panel's items after the back key: the middle band's left half resumes, its
// right half leaves for the level map; elsewhere nothing.
enum class TapOutcome { Resumes, LeavesForLevel, Nothing };
struct TapCase {
    float x, y; // fractions of the screen, y up
    TapOutcome outcome;
};

class PauseTapTest : public HudBattleTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PauseTapTest, MiddleBandResumesOrLeaves) {
    const TapCase& c = GetParam();
    testsupport::StandInScreen level("level");
    BossBattleScene* battle = startQuiet();
    backKey();
    tap(engine::Vec2(c.x * W, c.y * H));
    EXPECT_EQ(battle->m_pPausePanel->isVisible(), c.outcome != TapOutcome::Resumes);
    EXPECT_EQ(frozen(battle), c.outcome == TapOutcome::Nothing);
    step(1);
    EXPECT_EQ(runningSceneName() == "level", c.outcome == TapOutcome::LeavesForLevel);
}

INSTANTIATE_TEST_SUITE_P(Taps, PauseTapTest,
                         ::testing::Values(TapCase{0.1f, 0.5f, TapOutcome::Resumes},
                                           TapCase{0.9f, 0.45f, TapOutcome::LeavesForLevel},
                                           TapCase{0.1f, 0.35f, TapOutcome::Nothing},
                                           TapCase{0.9f, 0.65f, TapOutcome::Nothing},
                                           TapCase{0.5f, 0.2f, TapOutcome::Nothing}));

TEST_F(PauseTest, TapsAndKeysBesideAnOfferDoNotLeaveIt) {
    BossBattleScene* battle = startQuiet();
    g_iShields = 0;
    battle->onShieldItem(nullptr);
    tap(engine::Vec2(0.8f * W, 0.5f * H)); // on the offer's picture, in the band
    tap(engine::Vec2(0.2f * W, 0.5f * H));
    backKey(); // the offer is the pause: no panel under it
    EXPECT_FALSE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_NE(battle->offerPanel(1200), nullptr);
    EXPECT_TRUE(frozen(battle));
}

TEST_F(PauseTest, SoundItemFlipsAndStoresTheMusicOption) {
    BossBattleScene* battle = startQuiet();
    playBKGSound("sound/stage.ogg", true);
    battle->m_pPauseItem->activate();
    auto* sound = battle->m_pSoundItem;
    sound->activate();
    EXPECT_FALSE(bOptionMusic);
    EXPECT_FALSE(store().getBool("MusicOption", true));
    EXPECT_TRUE(audio->musicPaused());
    EXPECT_TRUE(audio->effectsPaused());
    auto* image = dynamic_cast<engine::Sprite*>(sound->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTexture(),
              engine::TextureCache::getInstance().addImage("BattleScene/pause_sound_off.png"));
    panelItem(battle->m_pPausePanel, 0)->activate();
    EXPECT_TRUE(audio->musicPaused()); // continue leaves the music off with the option off
    battle->m_pPauseItem->activate();
    sound->activate();
    EXPECT_TRUE(bOptionMusic);
    EXPECT_TRUE(store().getBool("MusicOption", false));
    EXPECT_FALSE(audio->effectsPaused());
}

TEST_F(PauseTest, MainMenuLeavesAndAShopNotBuiltLeavesThePanelUp) {
    BossBattleScene* battle = startQuiet();
    battle->m_pPauseItem->activate();
    panelItem(battle->m_pPausePanel, 3)->activate(); // shop: this test binary has none
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_pPauseMenu->isEnabled());
    EXPECT_TRUE(frozen(battle));

    testsupport::StandInScreen menu("menu");
    panelItem(battle->m_pPausePanel, 1)->activate(); // main menu
    EXPECT_FALSE(frozen(battle));
    step(1);
    EXPECT_EQ(runningSceneName(), "menu");
}

// The battle's sounds end with it: effects the pause (or the result panel) holds paused would
// keep their mixer channels for good, and after a few such exits no effect could sound; the
// boss's theme, still playing under the back key's pause, would keep the menus from starting
// their own music.
TEST_F(PauseTest, LeavingAPausedBattleEndsItsSounds) {
    for (const char* exit : {"menu", "level"}) {
        SCOPED_TRACE(exit);
        testsupport::StandInScreen screen(exit);
        BossBattleScene* battle = startQuiet();
        playBKGSound("sound/bgm_boss.ogg", true);
        backKey();
        ASSERT_TRUE(audio->effectsPaused());
        if (std::string(exit) == "menu") panelItem(battle->m_pPausePanel, 1)->activate();
        else tap(engine::Vec2(0.9f * W, 0.5f * H));
        step(1);
        ASSERT_EQ(runningSceneName(), exit);
        EXPECT_FALSE(audio->effectsPaused());
        EXPECT_EQ(audio->currentMusic(), "");
    }
}

// The app leaves (focus lost, minimised, the activity paused) and comes back: the battle is
// paused as by its pause button, music included, and goes on with Continue.
TEST_F(PauseTest, GoingToTheBackgroundPausesARunningBattle) {
    BossBattleScene* battle = startQuiet();
    engine::Sprite* bullet = shot(battle, battle->m_arrEnemyBullets, engine::Vec2(40, 700), 1);
    bullet->runAction(engine::MoveBy::create(10, engine::Vec2(0, -600)));
    playBKGSound("sound/stage.ogg", true);
    GameApplication application;

    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
    EXPECT_TRUE(audio->musicPaused()); // the app's return resumed it; the pause keeps it off
    const Motion paused = motionOver(battle, bullet, 30);
    EXPECT_EQ(paused.shots, 0);
    EXPECT_EQ(paused.bulletY, 0);

    panelItem(battle->m_pPausePanel, 0)->activate(); // continue
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_GT(motionOver(battle, bullet, 30).shots, 0);
}

// Whatever already holds the battle still when the app leaves stays as it is, with no pause
// panel over it (or, after the back key, the same panel with touch and music still on).
struct HeldCase {
    const char* name;
    void (*hold)(BossBattleScene*);
    bool panel; // the pause panel is up
};

class BackgroundHeldTest : public HudBattleTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(BackgroundHeldTest, StaysAsItIs) {
    const HeldCase& c = GetParam();
    BossBattleScene* battle = startQuiet();
    playBKGSound("sound/stage.ogg", true);
    c.hold(battle);
    const bool touch = battle->isTouchEnabled();
    const bool offer = battle->offerPanel(1200) != nullptr;
    GameApplication application;
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_EQ(battle->m_pPausePanel->isVisible(), c.panel);
    EXPECT_EQ(battle->isTouchEnabled(), touch);
    EXPECT_EQ(battle->offerPanel(1200) != nullptr, offer);
    EXPECT_FALSE(audio->musicPaused());
}

INSTANTIATE_TEST_SUITE_P(
    Holds, BackgroundHeldTest,
    ::testing::Values(HeldCase{"offer",
                               [](BossBattleScene* b) {
                                   g_iShields = 0;
                                   b->onShieldItem(nullptr);
                               },
                               false},
                      HeldCase{"hint", [](BossBattleScene* b) { b->onTutorial1(0); }, false},
                      HeldCase{"backKey",
                               [](BossBattleScene*) {
                                   engine::Director::getInstance()->getKeypadDispatcher().dispatchBack();
                               },
                               true},
                      HeldCase{"countdown", [](BossBattleScene* b) { b->m_bGameOverCounting = true; }, false},
                      HeldCase{"resultPanel", [](BossBattleScene* b) { b->onShowWin(0); }, false}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

} // namespace

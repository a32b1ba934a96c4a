// The pause: the button and the back key freeze the battle (the scene's timers and actions and
// every listed node's) under the panel, the panel's items and the taps beside them let it run
// again, and the sound item stores the music option.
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
    backKey(); // a second press keeps the pause
    engine::setLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"back button clicked", "back button clicked"}));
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

// Taps beside the panel's items after the back key: the middle band's halves resume (the
// right one would leave for the level map, which this build does not have); elsewhere nothing.
struct TapCase {
    float x, y; // fractions of the screen, y up
    bool resumes;
};

class PauseTapTest : public HudBattleTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PauseTapTest, MiddleBandResumes) {
    const TapCase& c = GetParam();
    BossBattleScene* battle = startQuiet();
    backKey();
    tap(engine::Vec2(c.x * W, c.y * H));
    EXPECT_EQ(battle->m_bPaused, !c.resumes);
    EXPECT_EQ(battle->m_pPausePanel->isVisible(), !c.resumes);
    EXPECT_EQ(frozen(battle), !c.resumes);
}

INSTANTIATE_TEST_SUITE_P(Taps, PauseTapTest,
                         ::testing::Values(TapCase{0.1f, 0.5f, true}, TapCase{0.9f, 0.45f, true},
                                           TapCase{0.1f, 0.35f, false}, TapCase{0.9f, 0.65f, false},
                                           TapCase{0.5f, 0.2f, false}));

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

TEST_F(PauseTest, ExitsToMissingScreensOnlyCloseThePanel) {
    BossBattleScene* battle = startQuiet();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (size_t item : {1u, 3u}) { // main menu, shop
        battle->m_pPauseItem->activate();
        panelItem(battle->m_pPausePanel, item)->activate();
        step(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
        EXPECT_FALSE(battle->m_bPaused) << item;
        EXPECT_FALSE(frozen(battle)) << item;
        EXPECT_TRUE(battle->isTouchEnabled()) << item;
    }
}

} // namespace

// The keys a host maps onto the running battle: they act on it as the HUD and the hits would,
// and do nothing when no battle runs.
#include "BattleFixture.h"
#include "battle/HostControls.h"

namespace {

using HostControlsTest = BattleTest;

TEST_F(HostControlsTest, DoNothingWithoutABattle) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    EXPECT_EQ(battle::runningBattle(), nullptr);
    battle::pressShieldButton();
    battle::pressSupportButton();
    battle::debugPowerUp();
    battle::debugToggleMaxMode();
    battle::debugHitPlayer();
}

TEST_F(HostControlsTest, PowerUpReachesMaxModeAndToggleEndsIt) {
    BossBattleScene* battle = startFlying(4);
    ASSERT_EQ(battle::runningBattle(), battle);
    MainPlane* plane = battle->m_pMyPlane->m_pMainPlane;
    const int start = plane->m_iLevel;
    battle::debugPowerUp();
    EXPECT_EQ(plane->m_iLevel, std::min(start + 1, 5));
    for (int i = 0; i < 5; ++i) battle::debugPowerUp();
    EXPECT_EQ(plane->m_iLevel, 5);
    EXPECT_TRUE(battle->isScheduled(&BossBattleScene::onTimerBestShooting));
    battle::debugToggleMaxMode(); // on: ends at the next max-mode tick
    step(7);
    EXPECT_FALSE(battle->isScheduled(&BossBattleScene::onTimerBestShooting));
}

TEST_F(HostControlsTest, StockKeysDoNothingWhileTheHudIsOff) {
    BossBattleScene* battle = startFlying(1);
    g_iSupports = 1;
    battle->onPause(nullptr);
    battle::pressShieldButton();
    battle::pressSupportButton();
    EXPECT_EQ(g_iShields, 1);
    EXPECT_EQ(g_iSupports, 1);
    EXPECT_FALSE(battle->m_bSupportActive);
}

TEST_F(HostControlsTest, HitBurstsTheShieldFirst) {
    BossBattleScene* battle = startFlying(1);
    ASSERT_EQ(g_iShields, 1);
    battle::debugHitPlayer();
    EXPECT_EQ(g_iShields, 0);
    EXPECT_TRUE(battle->m_bFreeze);
}

} // namespace

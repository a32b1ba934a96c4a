// The HUD: the stock buttons at the bottom corners, the three first-time hints (each freezes
// the battle until the tap it asks for, then is stored as seen), and the achievement banners
// queuing up when several are reached at once.
#include <algorithm>
#include <cmath>

#include "app/GameState.h"

#include "bridge/Rewards.h"
#include "engine/base/StringFormat.h"
#include "tests/TestSupport.h"
#include "tests/battle/HudFixture.h"

namespace {

using HudTest = HudBattleTest;
using engine::Vec2;


TEST_F(HudTest, StockButtonsSitInTheBottomCornersAndUseTheStock) {
    BossBattleScene* battle = startQuiet();
    g_iShields = 2;
    g_iSupports = 2;
    const auto& items = battle->m_pHudMenu->getChildren();
    ASSERT_EQ(items.size(), 3u);
    auto* support = dynamic_cast<engine::MenuItem*>(items[1]);
    auto* shield = dynamic_cast<engine::MenuItem*>(items[2]);
    ASSERT_TRUE(support && shield);
    EXPECT_NEAR(support->boundingBox().getMinX(), 0, 0.01f);
    EXPECT_NEAR(shield->boundingBox().getMaxX(), W, 0.01f);
    EXPECT_NEAR(shield->getPositionY(), getY(755), 0.01f);

    support->activate();
    shield->activate();
    EXPECT_EQ(g_iSupports, 1);
    EXPECT_EQ(g_iShields, 1);
    EXPECT_EQ(store().getInteger("SupportItemCount"), 1);
    EXPECT_EQ(store().getInteger("ShieldItemCount"), 1);
    EXPECT_TRUE(battle->m_bSupportActive);
}

// The round buttons keep their shape on this screen, whose two axes scale differently: the
// pause button and the offers' close buttons (inside their stretched panels).
TEST_F(HudTest, RoundButtonsStayRoundOnAStretchedScreen) {
    BossBattleScene* battle = startQuiet();
    g_iShields = 0;
    battle->onShieldItem(nullptr);
    battle->onShowGameOver(0); // the continue offer
    engine::Node* shieldOffer = battle->offerPanel(1200);
    engine::Node* continueOffer = battle->offerPanel(1100);
    ASSERT_TRUE(shieldOffer && continueOffer);
    for (engine::Node* button : std::initializer_list<engine::Node*>{
             battle->m_pPauseItem, panelItem(shieldOffer, 1), panelItem(continueOffer, 1)}) {
        const engine::Size size = button->getContentSize();
        const Vec2 extent = button->convertToWorldSpace(Vec2(size.width, size.height)) -
                            button->convertToWorldSpace(Vec2(0, 0));
        EXPECT_NEAR(extent.x, extent.y, 0.01f) << size.width;
        EXPECT_NEAR(extent.x, size.width * fScaleN, 0.01f);
    }
}

struct HintCase {
    const char* name;
    int step;     // m_iTutorialStep while shown
    int waveCode; // the wave that brings it; 0: the first aircraft's entry
    int frames;   // from the wave to the hint
    Vec2 inside;  // design points of a tap that ends it
    Vec2 outside; // ... and of one that does not (none for the first flight)
    int* seen;
    const char* key;
};

class HintTest : public HudBattleTest, public ::testing::WithParamInterface<HintCase> {};

Vec2 design(Vec2 p) {
    return Vec2(getX(static_cast<int>(p.x)), getY(static_cast<int>(p.y)));
}

TEST_P(HintTest, FreezesUntilItsTapAndIsStoredAsSeen) {
    const HintCase& c = GetParam();
    *c.seen = 0;
    store().setBool(c.key, false);
    g_iShields = 3;
    g_iSupports = 3;
    BossBattleScene* battle = startQuiet();
    if (c.waveCode) {
        holdFire(battle);
        battle->generateWaveGroup(c.waveCode);
        step(c.frames);
    }
    engine::Sprite* arrow = c.step == 1   ? battle->m_pTutorial1Arrow
                            : c.step == 2 ? battle->m_pTutorial2Arrow
                                          : nullptr;
    ASSERT_TRUE(battle->m_bTutorialShown);
    EXPECT_EQ(battle->m_iTutorialStep, c.step);
    EXPECT_TRUE(frozen(battle));
    EXPECT_TRUE(battle->m_pBlackAlpha->isVisible());
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
    EXPECT_EQ(battle->m_pPauseMenu->isEnabled(), c.step == 2); // the support hint leaves it on
    if (arrow) {
        EXPECT_TRUE(arrow->isVisible());
    }

    if (c.outside != Vec2()) {
        tap(design(c.outside));
        EXPECT_TRUE(battle->m_bTutorialShown);
        EXPECT_TRUE(frozen(battle));
    }
    const int shields = g_iShields, supports = g_iSupports;
    tap(design(c.inside));
    EXPECT_FALSE(battle->m_bTutorialShown);
    EXPECT_FALSE(frozen(battle));
    EXPECT_FALSE(battle->m_pBlackAlpha->isVisible());
    EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
    EXPECT_TRUE(battle->m_pPauseMenu->isEnabled());
    EXPECT_EQ(*c.seen, 1);
    EXPECT_TRUE(store().getBool(c.key, false));
    if (arrow) {
        EXPECT_FALSE(arrow->isVisible());
    }
    // The button the hint points at is used once, for free.
    EXPECT_EQ(g_iShields, shields);
    EXPECT_EQ(g_iSupports, supports);
    EXPECT_EQ(battle->isScheduled(&BossBattleScene::onTimerResumeState1), c.step == 1); // screen clear
    EXPECT_EQ(battle->m_bSupportActive, c.step == 2);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintTest,
                         ::testing::Values(HintCase{"FirstFlight", 3, 0, 0, Vec2(260, 400), Vec2(),
                                                    &g_bTutorial0, "Tutorial0"},
                                           HintCase{"Shield", 1, 13, 185, Vec2(430, 750), Vec2(260, 400),
                                                    &g_bTutorial1, "Tutorial1"},
                                           HintCase{"Support", 2, 15, 155, Vec2(90, 750), Vec2(430, 750),
                                                    &g_bTutorial2, "Tutorial2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, BackKeyUnderAHintPausesAgainAndTheHintTapResumes) {
    g_bTutorial0 = 0;
    BossBattleScene* battle = startQuiet();
    ASSERT_TRUE(battle->m_bTutorialShown);
    backKey();
    EXPECT_TRUE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(battle->m_bPaused);
    tap(Vec2(W * 0.5f, H * 0.8f));
    EXPECT_FALSE(battle->m_bTutorialShown);
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_FALSE(battle->m_pPausePanel->isVisible());
    EXPECT_FALSE(frozen(battle));
}

TEST_F(HudTest, ContinueUnderTheSupportHintLeavesTheHintInCharge) {
    g_bTutorial2 = 0;
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    battle->generateWaveGroup(15);
    step(155);
    ASSERT_TRUE(battle->m_bTutorialShown);
    backKey();
    panelItem(battle->m_pPausePanel, 0)->activate(); // the support hint leaves the pause menu on
    EXPECT_FALSE(battle->m_pPausePanel->isVisible());
    EXPECT_TRUE(frozen(battle));
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled()); // the hint's tap must reach the battle
    tap(design(Vec2(90, 750)));
    EXPECT_FALSE(battle->m_bTutorialShown);
    EXPECT_FALSE(frozen(battle));
    EXPECT_TRUE(battle->m_bSupportActive);
}

// A purchase the store answers after the shop over the battle has closed: the HUD shows the
// new diamonds, stocks and spare lives at once.
TEST_F(HudTest, APurchaseLandingDuringTheBattleRedrawsTheHud) {
    const testsupport::TempFolder dir("kestrova-hud");
    ASSERT_TRUE(store().open(dir.path())); // grants wait for a data folder
    app::loadGameState(store());
    g_iDiamonds = 7;
    g_iSupports = g_iShields = 1;
    g_iPlaneLife = 2;
    BossBattleScene* battle = startQuiet();
    auto lifeIcons = [battle] {
        int n = 0;
        for (int tag = 1000; tag < 1010; ++tag)
            n += battle->getChildByTag(tag) != nullptr;
        return n;
    };
    ASSERT_EQ(shownNumber(battle, 500), 7);
    ASSERT_EQ(lifeIcons(), 1);
    ASSERT_TRUE(bridge::onIAPResponse(1)); // 50000 diamonds, 10 supports, 10 shields, a life
    EXPECT_EQ(shownNumber(battle, 500), 50007);
    EXPECT_EQ(shownNumber(battle, 800), 11);
    EXPECT_EQ(shownNumber(battle, 900), 11);
    EXPECT_EQ(lifeIcons(), 2);
    store().waitForWrites();
}

// The first flight's hint and an achievement banner come down to rest under the top bar: the
// score and the diamonds stay in view; the hint leaves the screen again on its tap.
TEST_F(HudTest, TheFirstFlightHintAndABannerRestUnderTheTopBarsNumbers) {
    g_bTutorial0 = 0;
    g_iScore = 12340;
    g_iDiamonds = 9870;
    BossBattleScene* battle = startQuiet();
    battle->appearNotification(3);
    step(30);
    ASSERT_TRUE(battle->m_bTutorialShown);
    std::vector<engine::Node*> dialogs, numbers;
    engine::Node* topBar = nullptr;
    for (engine::Node* child : battle->getChildren()) {
        if (child->getZOrder() == 70) dialogs.push_back(child);
        if ((child->getTag() >= 700 && child->getTag() < 798) || (child->getTag() >= 500 && child->getTag() < 598))
            numbers.push_back(child);
        if (child->getZOrder() == 50 && child->getTag() == engine::kInvalidTag && !topBar) topBar = child;
    }
    ASSERT_EQ(dialogs.size(), 2u);
    ASSERT_GE(numbers.size(), 8u);
    ASSERT_NE(topBar, nullptr);
    for (engine::Node* dialog : dialogs) {
        const engine::Rect box = dialog->boundingBox();
        EXPECT_LE(box.getMaxY(), H) << "on the screen";
        EXPECT_LE(box.getMaxY(), topBar->boundingBox().getMinY() + 0.5f) << "under the top bar";
        for (engine::Node* digit : numbers)
            EXPECT_FALSE(box.intersectsRect(digit->boundingBox())) << digit->getTag();
    }
    tap(Vec2(W / 2, H / 2)); // the hint's tap
    step(15);
    EXPECT_GE(battle->m_pTutorial0Dlg->boundingBox().getMinY(), H) << "gone above the screen";
}

TEST_F(HudTest, AchievementsOfOneFrameQueueTheirBannersAtTwoAndAHalfSeconds) {
    BossBattleScene* battle = startQuiet();
    const std::vector<engine::Node*> before(battle->getChildren().begin(), battle->getChildren().end());
    g_iScore = 600000; // three score achievements at once
    step(1);
    std::vector<engine::Node*> banners;
    for (engine::Node* child : battle->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end() && child->getZOrder() == 70)
            banners.push_back(child);
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(battle->m_iRunningNotifications, 3);
    for (int i : {16, 17, 18}) {
        EXPECT_EQ(g_iAchievementItemFlag[i], 1);
        EXPECT_EQ(store().getInteger(engine::format("AchievementItemFlag%d", i + 1)), 1);
    }
    for (engine::Node* banner : banners)
        banner->retain(); // followed after they leave the scene

    // Which banners are down on screen at a time (seconds after they were raised).
    const float down = H + 80 * fScaleY - battle->commanderDialogDrop(banners.front());
    auto shown = [&] {
        std::vector<bool> out;
        for (engine::Node* b : banners)
            out.push_back(b->getParent() && std::abs(b->getPositionY() - down) < 0.5f);
        return out;
    };
    int elapsed = 0;
    auto at = [&](float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        step(frames - elapsed);
        elapsed = frames;
        return shown();
    };
    EXPECT_EQ(at(0.4f), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(at(2.9f), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(at(5.4f), (std::vector<bool>{false, false, true}));
    at(7.6f);
    EXPECT_EQ(battle->m_iRunningNotifications, 0);
    for (engine::Node* banner : banners) {
        EXPECT_EQ(banner->getParent(), nullptr);
        banner->release();
    }
}

} // namespace

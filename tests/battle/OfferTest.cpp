// The offers of five shields and five support calls: an empty stock button opens one over the
// frozen battle; buying needs more than 10000 diamonds; every way out lets the battle run.
#include "tests/battle/HudFixture.h"

namespace {

struct OfferCase {
    const char* name;
    bool shield;  // the shield offer, else the support offer
    int diamonds; // owned when the get button is pressed
    bool bought;
};

class OfferTest : public HudBattleTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, GetButtonBuysFiveForMoreThanTenThousandAndResumes) {
    const OfferCase& c = GetParam();
    BossBattleScene* battle = startQuiet();
    g_iShields = 0;
    g_iSupports = 0;
    battle->m_bShieldOn = false;
    const int tag = c.shield ? 1200 : 1000;
    if (c.shield)
        battle->onShieldItem(nullptr);
    else
        battle->onSupportItem(nullptr);
    engine::Node* panel = battle->offerPanel(tag);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(battle->m_bPaused);
    EXPECT_TRUE(frozen(battle));
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
    EXPECT_TRUE(battle->m_pBlackAlpha->isVisible());
    EXPECT_TRUE(audio->effectsPaused());

    // A screen clear was holding the guns: the purchase ends the hold in any case.
    battle->m_bFreeze = battle->m_bStateLock = true;
    g_iDiamonds = c.diamonds;
    store().setInteger("Diamonds", c.diamonds);
    store().setInteger("ShieldItemCount", 0);
    store().setInteger("SupportItemCount", 0);
    // A tap on the get button.
    engine::Node* get = panelItem(panel, 0);
    tap(get->getParent()->convertToWorldSpace(get->getPosition()));

    const int stock = c.bought ? 5 : 0;
    EXPECT_EQ(g_iDiamonds, c.bought ? c.diamonds - 10000 : c.diamonds);
    EXPECT_EQ(store().getInteger("Diamonds"), g_iDiamonds);
    EXPECT_EQ(c.shield ? g_iShields : g_iSupports, stock);
    EXPECT_EQ(store().getInteger(c.shield ? "ShieldItemCount" : "SupportItemCount"), stock);
    EXPECT_EQ(c.shield ? g_iSupports : g_iShields, 0);
    if (c.shield) {
        EXPECT_EQ(battle->m_bShieldOn, c.bought);
    }
    // The stock number shows the new count (one digit, tag 800 or 900).
    auto* digit = dynamic_cast<engine::Sprite*>(battle->getChildByTag(c.shield ? 900 : 800));
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(battle->getChildByTag(c.shield ? 901 : 801), nullptr);
    ASSERT_NE(battle->m_pMsgLabel, nullptr);
    EXPECT_EQ(battle->m_pMsgLabel->getString(), c.bought ? "Purchase Success!" : "Purchase Failed!");

    EXPECT_EQ(battle->offerPanel(tag), nullptr);
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_FALSE(battle->m_bFreeze);
    EXPECT_FALSE(battle->m_bStateLock);
    EXPECT_FALSE(frozen(battle));
    EXPECT_FALSE(battle->m_pBlackAlpha->isVisible());
    EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
    EXPECT_FALSE(audio->effectsPaused());

    // The message fades out in 1.5 s and hides itself.
    engine::Sprite* box = battle->m_pMsgBox;
    step(95);
    EXPECT_FALSE(box->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferTest,
                         ::testing::Values(OfferCase{"ShieldsWith10001", true, 10001, true},
                                           OfferCase{"ShieldsWith10000", true, 10000, false},
                                           OfferCase{"SupportsWith25000", false, 25000, true},
                                           OfferCase{"SupportsWith10000", false, 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using OfferCloseTest = HudBattleTest;

TEST_F(OfferCloseTest, CloseButtonChangesNothingAndResumes) {
    BossBattleScene* battle = startQuiet();
    g_iSupports = 0;
    g_iDiamonds = 50000;
    battle->onSupportItem(nullptr);
    engine::Node* panel = battle->offerPanel(1000);
    ASSERT_NE(panel, nullptr);
    battle->onSupportItem(nullptr); // a second press while it is open opens no second offer
    EXPECT_EQ(battle->offerPanel(1000), panel);
    panelItem(panel, 1)->activate();
    EXPECT_EQ(battle->offerPanel(1000), nullptr);
    EXPECT_EQ(g_iDiamonds, 50000);
    EXPECT_EQ(g_iSupports, 0);
    EXPECT_FALSE(battle->m_bPaused);
    EXPECT_FALSE(frozen(battle));
    EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
    EXPECT_FALSE(battle->m_pBlackAlpha->isVisible());
}

TEST_F(OfferCloseTest, StockButtonWithStockUsesItInsteadOfOffering) {
    BossBattleScene* battle = startQuiet();
    g_iShields = 1;
    battle->onShieldItem(nullptr);
    EXPECT_EQ(g_iShields, 0);
    EXPECT_EQ(battle->offerPanel(1200), nullptr);
    EXPECT_FALSE(battle->m_bPaused);
}

} // namespace

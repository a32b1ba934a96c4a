// The shop overlay: its buttons only ask the shell (or, with none, say that purchases need the
// Android app), the shell's answers are granted once and shown while the shop is open (and
// granted, shown nowhere, once it has closed), and closing it hands the host back — over a
// stand-in host and over the paused battle.
#include "screens/ShopScene.h"
#include "battle/BossBattleScene.h"
#include "bridge/Rewards.h"
#include "engine/scene/Label.h"
#include "tests/bridge/RecordingJavaBridge.h"
#include "tests/screens/OverlayFixture.h"

namespace {

using nlohmann::json;

class ShopSceneTest : public screentest::OverlayTest {
protected:
    ShopScene* openShop() { return static_cast<ShopScene*>(openOverStandIn("shop", 1000)); }
    static engine::MenuItem* button(ShopScene* shop, int tag) {
        return static_cast<engine::MenuItem*>(shop->menu()->getChildByTag(tag));
    }
    // The texts of the message boxes on screen.
    static std::vector<std::string> messages(ShopScene* shop) {
        std::vector<std::string> texts;
        for (engine::Node* child : shop->getChildren())
            if (child->isVisible())
                if (auto* label = find<engine::Label>(child)) texts.push_back(label->getString());
        return texts;
    }
};

// The five buy buttons: tag, design position, the line logged and the Java method called.
struct BuyRow {
    int tag;
    int x, y;
    const char* logLine;
    const char* method;
};
constexpr BuyRow kBuyRows[] = {
    {2, 162, 261, "show Buy SuperPackage", "onRecieveBuySuperPackageMessage"},
    {3, 161, 445, "show Buy BestPackage", "onRecieveBuyBestPackageMessage"},
    {4, 100, 658, "show Buy Extra Diamond", "onRecieveBuyExtraDiamondMessage"},
    {5, 261, 658, "show Buy Extra Support", "onRecieveBuyExtraSupportMessage"},
    {6, 421, 658, "show Buy Extra Shield", "onRecieveBuyExtraShieldMessage"},
};

// With the Android shell (the JNI bridge), a press only asks it: no message, nothing granted.
TEST_F(ShopSceneTest, BuyButtonsOnlyAskTheShell) {
    testsupport::InstalledJavaBridge shell;
    ShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), 1000);
    const json before = settingsOnDisk();
    std::vector<std::string> methods;
    for (const BuyRow& row : kBuyRows) {
        engine::MenuItem* item = button(shop, row.tag);
        ASSERT_NE(item, nullptr) << row.tag;
        EXPECT_FLOAT_EQ(item->getPositionX(), getX(row.x)) << row.tag;
        EXPECT_FLOAT_EQ(item->getPositionY(), getY(row.y)) << row.tag;
        tap(item);
        EXPECT_EQ(logLinesWith(row.logLine), 1) << row.tag;
        methods.emplace_back(row.method);
    }
    EXPECT_EQ(shell.calls, methods);
    EXPECT_EQ(g_iDiamonds, 0);
    EXPECT_EQ(settingsOnDisk(), before);
    EXPECT_TRUE(messages(shop).empty());
    EXPECT_TRUE(m_host->closed.empty());
    // The close button sits at the bottom centre and pulses.
    engine::MenuItem* close = button(shop, 1);
    EXPECT_FLOAT_EQ(close->getPositionX(), W / 2);
    EXPECT_FLOAT_EQ(close->getPositionY(), getY(727));
    EXPECT_EQ(close->numberOfRunningActions(), 1u);
}

// On a host without the shell (the desktop) every press says where purchases are, one message
// at a time, and still grants and stores nothing; the shop stays usable once it has faded.
TEST_F(ShopSceneTest, WithoutTheShellEachBuySaysPurchasesNeedTheAndroidApp) {
    ShopScene* shop = openShop();
    const json before = settingsOnDisk();
    for (const BuyRow& row : kBuyRows) {
        tap(button(shop, row.tag));
        EXPECT_EQ(logLinesWith(row.logLine), 1) << row.tag;
        EXPECT_EQ(messages(shop), std::vector<std::string>{"Purchases are available in the Android app"}) << row.tag;
    }
    EXPECT_EQ(g_iDiamonds, 0);
    EXPECT_EQ(settingsOnDisk(), before);
    seconds(1.9f); // it holds 1 s, then fades over 1 s
    EXPECT_EQ(messages(shop).size(), 1u);
    seconds(0.2f);
    EXPECT_TRUE(messages(shop).empty());
    EXPECT_TRUE(shop->menu()->isEnabled());
    EXPECT_TRUE(m_host->closed.empty());
}

TEST_F(ShopSceneTest, EachAnswerIsGrantedOnceAndItsMessageShown) {
    ShopScene* shop = openShop();
    ASSERT_TRUE(bridge::onIAPResponse(2));
    EXPECT_EQ(messages(shop), std::vector<std::string>{"Purchase Success!"});
    // A second answer right after: granted too, its message replaces the first.
    ASSERT_TRUE(bridge::onIAPResponse(6));
    EXPECT_EQ(messages(shop), std::vector<std::string>{"Congrats! You've received 1000 diamonds!"});
    EXPECT_FALSE(bridge::onIAPResponse(7));
    EXPECT_EQ(messages(shop).size(), 1u);
    EXPECT_EQ(g_iDiamonds, 151000);
    EXPECT_EQ(g_iSupports, 16);
    EXPECT_EQ(g_iShields, 16);
    EXPECT_EQ(g_iLife, 6);
    EXPECT_EQ(settingsOnDisk().value("Diamonds", 0), 151000);
    // The message fades out in 1.5 s; the shop stays open and usable.
    seconds(1.6f);
    EXPECT_TRUE(messages(shop).empty());
    EXPECT_TRUE(shop->menu()->isEnabled());
    EXPECT_EQ(shop->getParent(), m_host);
}

TEST_F(ShopSceneTest, ClosingHandsTheHostBackAndLaterAnswersAreStillGranted) {
    ShopScene* shop = openShop();
    engine::RefPtr<ShopScene> kept(shop);
    const engine::Vec2 at = button(shop, 1)->getPosition();
    touch(at, at);
    touch(at, at); // a second tap in the same step closes nothing more
    EXPECT_EQ(m_host->closed, std::vector<std::string>{"shop"});
    step(1);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_TRUE(m_host->menu->isEnabled());

    ASSERT_TRUE(bridge::onIAPResponse(3));
    EXPECT_EQ(g_iDiamonds, 10000);
    EXPECT_EQ(settingsOnDisk().value("Diamonds", 0), 10000);
    EXPECT_TRUE(messages(shop).empty());

    // A shop opened again shows the answers again.
    ShopScene* again = static_cast<ShopScene*>(app::openOverlay("shop", m_host, 1000));
    ASSERT_TRUE(bridge::onIAPResponse(4));
    EXPECT_EQ(messages(again), std::vector<std::string>{"Purchase Success!"});
    EXPECT_EQ(g_iShields, 6);
}

TEST_F(ShopSceneTest, OverTheBattleItSitsInTheBattleAndGivesThePauseMenuBack) {
    g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
    auto* battle = open<BossBattleScene>("battle");
    battle->showOverlay("shop", "");
    auto* shop = find<ShopScene>(battle);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), battle);
    EXPECT_EQ(shop->getZOrder(), 1000);
    EXPECT_FALSE(battle->m_pPauseMenu->isEnabled());
    ASSERT_TRUE(bridge::onIAPResponse(4));
    EXPECT_EQ(messages(shop), std::vector<std::string>{"Purchase Success!"});
    tap(button(shop, 1));
    EXPECT_EQ(find<ShopScene>(battle), nullptr);
    EXPECT_TRUE(battle->m_pPauseMenu->isEnabled());
    EXPECT_TRUE(battle->m_bPaused);
}

} // namespace

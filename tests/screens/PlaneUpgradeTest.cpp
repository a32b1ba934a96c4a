// The upgrade screen: the price of every level of every row, refusals, the maximum, the wingman
// table, the figures it shows, the first visit's tutorial and its way out, and the shop over it.
#include "app/CommonUtiles.h"
#include "bridge/Rewards.h"
#include "engine/scene/Label.h"
#include "screens/PlaneUpgradeScene.h"
#include "screens/ShopScene.h"
#include "tests/screens/OverlayFixture.h"

namespace {

using namespace engine;
using nlohmann::json;

// From level L to L + 1, by row: get coin, wingmen, gun, best state, shield, support.
const int kExpectedPrices[6][10] = {
    {300, 500, 1200, 2400, 3600, 5000, 7000, 9000, 12000, 15000},
    {500, 1500, 2000, 3500, 5000, 7000, 9000, 12000, 15000, 20000},
    {1000, 2500, 3000, 5000, 7000, 9000, 12000, 15000, 20000, 25000},
    {2000, 3000, 5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000},
    {3000, 5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000},
    {5000, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000},
};
const char* const kKeys[6] = {"LevelOfGetCoin",   "LevelOfChild",  "LevelOfGun",
                              "LevelOfBestState", "LevelOfShield", "LevelOfSupport"};
int* const kLevels[6] = {&g_iLevel_GetCoin,   &g_iLevel_Child,  &g_iLevel_Gun,
                         &g_iLevel_BestState, &g_iLevel_Shield, &g_iLevel_Support};

class PlaneUpgradeTest : public screentest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        g_bPlaneUpgradeTutorial = true;
        for (int* level : kLevels)
            *level = 0;
        app::applyWingmanLevel(0);
    }

    PlaneUpgradeScene* openUpgrade() { return open<PlaneUpgradeScene>("upgrade"); }

    static MenuItem* item(Menu* menu, int tag) { return static_cast<MenuItem*>(menu->getChildByTag(tag)); }

    // The message shown last, or "" when there is none.
    static std::string message(PlaneUpgradeScene* screen) {
        std::string text;
        for (Node* child : screen->getChildren())
            if (auto* label = find<Label>(child)) text = label->getString();
        return text;
    }
    static long long price(PlaneUpgradeScene* s, int row) {
        return shownNumber(s->figures(), "PlaneUpgradeScene/num_yellow.png", getY(70 + 100 * row));
    }
    static long long balance(PlaneUpgradeScene* s) {
        return shownNumber(s->figures(), "PlaneUpgradeScene/num_blue.png", getY(80));
    }
    // The arrows of a row's level bar drawn bright.
    static int brightArrows(PlaneUpgradeScene* s, int row) {
        int n = 0;
        for (Node* child : s->figures()->getChildren())
            n += child->getPositionY() == getY(25 + 100 * row) && child->getOpacity() == 255;
        return n;
    }
};

TEST_F(PlaneUpgradeTest, EveryLevelCostsItsPriceAndIsStored) {
    PlaneUpgradeScene* screen = openUpgrade();
    for (int row = 1; row <= 6; ++row) {
        for (int level = 0; level < 10; ++level) {
            const int cost = kExpectedPrices[row - 1][level];
            EXPECT_EQ(PlaneUpgradeScene::price(row, level), cost) << row << "/" << level;
            *kLevels[row - 1] = level;
            g_iDiamonds = cost + 1;
            screen->showNumbers();
            EXPECT_EQ(price(screen, row), cost) << row << "/" << level;
            tap(item(screen->menu(), row));
            EXPECT_EQ(g_iDiamonds, 1) << row << "/" << level;
            EXPECT_EQ(*kLevels[row - 1], level + 1) << row << "/" << level;
            EXPECT_EQ(message(screen), "Upgrade Success!");
            EXPECT_EQ(balance(screen), 1);
            EXPECT_EQ(brightArrows(screen, row), level + 1);
        }
    }
    SettingsStore::shared().waitForWrites();
    const json disk = settingsOnDisk();
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(disk.value(kKeys[row - 1], -1), 10) << row;
    EXPECT_EQ(disk.value("Diamonds", -1), 1);
}

TEST_F(PlaneUpgradeTest, TooFewDiamondsOrTheMaximumChangeNothing) {
    g_iDiamonds = 300; // exactly the price of get coin 0 -> 1
    g_iLevel_Gun = 10;
    PlaneUpgradeScene* screen = openUpgrade();
    const json before = settingsOnDisk();
    tap(item(screen->menu(), 1));
    EXPECT_EQ(message(screen), "Diamond Shortage!");
    EXPECT_EQ(g_iDiamonds, 300);
    EXPECT_EQ(g_iLevel_GetCoin, 0);

    // The maximum: the max picture, no price, ten bright arrows, a rate of 100; taps do nothing.
    g_iDiamonds = 1000000;
    screen->showNumbers();
    tap(item(screen->menu(), 3));
    EXPECT_EQ(g_iDiamonds, 1000000);
    EXPECT_EQ(g_iLevel_Gun, 10);
    EXPECT_EQ(message(screen), "Diamond Shortage!"); // no new message
    EXPECT_EQ(price(screen, 3), -1);
    EXPECT_EQ(brightArrows(screen, 3), 10);
    EXPECT_EQ(shownNumber(screen->figures(), "PlaneUpgradeScene/num_blue.png", getY(364)), 100);
    auto* max = dynamic_cast<Sprite*>(screen->rowButton(3)->getNormalImage());
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->getTexture(), TextureCache::getInstance().addImage("PlaneUpgradeScene/max.png"));
    SettingsStore::shared().waitForWrites();
    EXPECT_EQ(settingsOnDisk(), before);

    // Rates show the percentage after the next upgrade.
    EXPECT_EQ(shownNumber(screen->figures(), "PlaneUpgradeScene/num_blue.png", getY(176)), 10);
    EXPECT_EQ(shownNumber(screen->figures(), "PlaneUpgradeScene/num_blue.png", getY(262)), 10);
}

TEST_F(PlaneUpgradeTest, WingmanUpgradesDeriveTheWingmen) {
    struct Row {
        int from;
        int diamonds;
        int slots, levelOfEach; // slots 0..slots-1 present
    };
    const Row rows[] = {
        {0, 501, 2, 1},   {2, 3501, 4, 2}, {4, 5001, 6, 3},
        {9, 20001, 6, 6}, {2, 2000, 2, 2}, // refused: the table is derived again, unchanged
    };
    PlaneUpgradeScene* screen = openUpgrade();
    for (const Row& row : rows) {
        g_iLevel_Child = row.from;
        g_iDiamonds = row.diamonds;
        for (int i = 0; i < kWingmanSlots; ++i) {
            g_bChildPlayer[i] = true;
            g_iChildPlayerLevel[i] = 99;
        }
        tap(item(screen->menu(), 2));
        for (int i = 0; i < kWingmanSlots; ++i) {
            EXPECT_EQ(g_bChildPlayer[i], i < row.slots) << row.from << "/" << i;
            if (i < row.slots) {
                EXPECT_EQ(g_iChildPlayerLevel[i], row.levelOfEach) << row.from << "/" << i;
            }
        }
    }
}

TEST_F(PlaneUpgradeTest, TheFirstVisitBuysOneWingmanLevelAndLeavesForTheRanking) {
    struct Case {
        int diamonds;
        bool showRank;
        int left;         // the balance after the tutorial's upgrade
        const char* next; // where its back button leads
    };
    const Case cases[] = {{800, false, 300, "name"}, {200, true, 0, "rankup"}};
    standIn("name");
    standIn("rankup");
    for (const Case& c : cases) {
        useSettings({{"Diamonds", c.diamonds}});
        g_bPlaneUpgradeTutorial = false;
        g_iLevel_Child = 0;
        g_iDiamonds = c.diamonds;
        g_bShowRank = c.showRank;
        PlaneUpgradeScene* screen = openUpgrade();
        EXPECT_FALSE(screen->menu()->isEnabled());
        MenuItem* upgrade = item(screen->tutorialMenu(), 9);
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->getPosition(), Vec2(getX(417), getY(265)));
        tap(item(screen->menu(), 7)); // the dark screen takes no other tap
        EXPECT_EQ(shownName(), "upgrade");

        tap(upgrade);
        EXPECT_EQ(message(screen), "Upgrade Success!");
        int messageZ = 0, darkZ = 0;
        for (Node* child : screen->getChildren()) {
            if (find<Label>(child)) messageZ = child->getZOrder();
            else if (child->getZOrder() > darkZ && !dynamic_cast<Menu*>(child)) darkZ = child->getZOrder();
        }
        EXPECT_GT(messageZ, darkZ) << "the message shows over the darkened screen";
        EXPECT_EQ(g_iLevel_Child, 1) << c.diamonds;
        EXPECT_EQ(g_iDiamonds, c.left) << c.diamonds;
        EXPECT_EQ(balance(screen), c.left) << c.diamonds;
        EXPECT_TRUE(g_bChildPlayer[0] && g_bChildPlayer[1] && !g_bChildPlayer[2]);
        SettingsStore::shared().waitForWrites();
        EXPECT_EQ(settingsOnDisk(), json({{"Diamonds", c.diamonds}})) << "nothing stored before the way out";

        MenuItem* back = item(screen->tutorialMenu(), 10);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getPosition(), Vec2(getX(100), getY(755)));
        tap(upgrade); // hidden now: a second tutorial upgrade is not possible
        EXPECT_EQ(g_iLevel_Child, 1);
        tap(back);
        EXPECT_EQ(shownName(), c.next) << c.diamonds;
        SettingsStore::shared().waitForWrites();
        const json disk = settingsOnDisk();
        EXPECT_EQ(disk.value("LevelOfChild", -1), 1);
        EXPECT_EQ(disk.value("Diamonds", -1), c.left);
        EXPECT_EQ(disk.value("PlaneUpgradeTutorial", false), true);
    }
    // The next visit has no tutorial.
    PlaneUpgradeScene* screen = openUpgrade();
    EXPECT_TRUE(screen->menu()->isEnabled());
    EXPECT_EQ(screen->tutorialMenu(), nullptr);
}

TEST_F(PlaneUpgradeTest, TheShopOverItHandsItBackWithTheNewBalance) {
    g_iDiamonds = 40;
    PlaneUpgradeScene* screen = openUpgrade();
    EXPECT_EQ(g_iSceneType, 7);
    tap(item(screen->menu(), 8));
    auto* shop = find<ShopScene>(screen);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), 1000);
    EXPECT_FALSE(screen->menu()->isEnabled());
    ASSERT_TRUE(bridge::onIAPResponse(3));
    EXPECT_EQ(balance(screen), 10040); // redrawn under the shop at once
    tap(shop->menu()->getChildByTag(1));
    EXPECT_EQ(find<ShopScene>(screen), nullptr);
    EXPECT_TRUE(screen->menu()->isEnabled());
    EXPECT_EQ(balance(screen), 10040);

    standIn("menu");
    tap(item(screen->menu(), 7));
    EXPECT_EQ(shownName(), "menu");
}

// The store may answer long after the shop that asked has closed: the screen that is up then
// shows the new balance at once, and a screen that has gone no longer listens.
TEST_F(PlaneUpgradeTest, APurchaseLandingAfterTheShopClosedRedrawsTheBalance) {
    g_iDiamonds = 40;
    PlaneUpgradeScene* screen = openUpgrade();
    tap(item(screen->menu(), 8));
    tap(find<ShopScene>(screen)->menu()->getChildByTag(1)); // closed before the answer
    ASSERT_TRUE(bridge::onIAPResponse(3));
    EXPECT_EQ(balance(screen), 10040);
    EXPECT_TRUE(screen->menu()->isEnabled());

    engine::RefPtr<PlaneUpgradeScene> kept(screen);
    standIn("menu");
    tap(item(screen->menu(), 7));
    ASSERT_EQ(shownName(), "menu");
    ASSERT_TRUE(bridge::onIAPResponse(3));
    EXPECT_EQ(balance(screen), 10040);
}

} // namespace

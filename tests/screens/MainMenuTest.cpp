// The main menu: buttons locked by the stored flags (the challenge button saying why), where each
// button leads, the exit dialog of the close button, the waiting-rewards badge, the daily gift's
// day-of-the-month trigger, the overlays handing the menu back, and the video button's messages.
#include "screens/MainMenuScene.h"

#include "app/OverlayHost.h"
#include "bridge/Rewards.h"
#include "engine/scene/Label.h"
#include "bot/Find.h"
#include "screens/ShopScene.h"
#include "tests/bridge/RecordingJavaBridge.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace engine;

// The items in the order the menu holds them.
enum Button { Close, Start, Boss, Upgrade, Video, Achievement, Shop, Ranking, Options };

// A stand-in overlay that counts how often it was opened and closes as a real one does: it
// hands the input back to its host, then leaves it.
class StandInOverlay : public Layer {
public:
    static inline int opened = 0;
    std::string name;

    static StandInOverlay* create(const std::string& name, int sceneType) {
        auto* overlay = createNode<StandInOverlay>();
        overlay->name = name;
        g_iSceneType = sceneType;
        ++opened;
        return overlay;
    }
    void close() {
        app::overlayHostOf(getParent())->onOverlayClosed(name);
        removeFromParent();
    }
};

class MainMenuTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StandInOverlay::opened = 0;
    }
    void TearDown() override {
        for (const char* name : {"gift", "shop"})
            app::unregisterScreen(name);
        ScreenTest::TearDown();
    }

    // The gift as the player takes it: it remembers today's day of the month.
    void giftStandIn() {
        app::registerOverlay("gift", [](const std::string&) { return StandInOverlay::create("gift", 5); });
    }
    static StandInOverlay* overlayOf(MainMenuScene* menu) {
        for (Node* child : menu->getChildren())
            if (auto* overlay = dynamic_cast<StandInOverlay*>(child)) return overlay;
        return nullptr;
    }

    static MenuItemSprite* item(MainMenuScene* menu, Button b) {
        return static_cast<MenuItemSprite*>(menu->getMenu()->getChildren().at(static_cast<size_t>(b)));
    }
    static bool shows(MenuItemSprite* item, const char* picture) {
        auto* sprite = dynamic_cast<Sprite*>(item->getNormalImage());
        return sprite && sprite->getTexture() == TextureCache::getInstance().addImage(picture);
    }
    // The texts of the message boxes on the menu that have not faded yet.
    static std::vector<std::string> messages(MainMenuScene* menu) {
        std::vector<std::string> texts;
        for (Node* child : menu->getChildren())
            for (Node* inner : child->getChildren())
                if (auto* label = dynamic_cast<Label*>(inner); label && child->getOpacity() > 0)
                    texts.push_back(label->getString());
        return texts;
    }
};

TEST_F(MainMenuTest, BossAndUpgradeAreLockedUntilTheirFlagsAreSet) {
    for (bool boss : {false, true}) {
        for (bool upgrade : {false, true}) {
            bBossUnlocked = boss;
            bUpgradeUnlocked = upgrade;
            MainMenuScene* menu = open<MainMenuScene>("menu");
            EXPECT_EQ(item(menu, Boss)->isEnabled(), boss);
            EXPECT_TRUE(shows(item(menu, Boss), boss ? "MainMenuScene/boss_unlocked.png" : "MainMenuScene/boss_locked.png"));
            EXPECT_EQ(item(menu, Upgrade)->isEnabled(), upgrade);
            EXPECT_TRUE(shows(item(menu, Upgrade),
                              upgrade ? "MainMenuScene/upgrade_unlocked.png" : "MainMenuScene/upgrade_locked.png"));
            // A locked challenge button leads nowhere, but shakes and says what opens it.
            if (!boss) {
                const Vec2 rest = item(menu, Boss)->getPosition();
                tap(item(menu, Boss));
                step(6);
                EXPECT_NE(item(menu, Boss)->getPosition(), rest) << "shaking";
                EXPECT_EQ(messages(menu), std::vector<std::string>{"Clear level 5 first"});
                tap(item(menu, Boss)); // again during the shake: one message, one shake
                step(60);
                EXPECT_EQ(item(menu, Boss)->getPosition(), rest);
                EXPECT_EQ(messages(menu), std::vector<std::string>{"Clear level 5 first"});
                step(90);
                EXPECT_TRUE(messages(menu).empty());
                EXPECT_EQ(shownName(), "menu");
                EXPECT_FALSE(g_bBossBattle);
            }
        }
    }
}

TEST_F(MainMenuTest, EachButtonLeadsToItsScreen) {
    for (const char* name : {"plane", "story", "upgrade", "achievements", "rank", "name"})
        standIn(name);
    struct Case {
        Button button;
        bool story, nameSet;
        const char* screen;
        bool bossBattle; // after the tap; the campaign and the boss rush set it, the others keep it
    };
    const Case cases[] = {
        {Start, true, false, "plane", false},   {Start, false, false, "story", false},
        {Boss, true, false, "plane", true},     {Upgrade, true, false, "upgrade", true},
        {Achievement, true, false, "achievements", true},
        {Ranking, true, true, "rank", true},    {Ranking, true, false, "name", true},
    };
    bBossUnlocked = true;
    for (const Case& c : cases) {
        g_bStory = c.story;
        g_bShowRank = c.nameSet;
        g_bBossBattle = c.button == Start || c.button == Boss ? !c.bossBattle : c.bossBattle;
        MainMenuScene* menu = open<MainMenuScene>("menu");
        tap(item(menu, c.button));
        step(1);
        EXPECT_EQ(shownName(), c.screen) << c.button;
        EXPECT_EQ(g_bBossBattle, c.bossBattle) << c.button;
        if (c.button == Ranking) {
            EXPECT_EQ(g_iSceneType, 1);
        }
    }
    EXPECT_TRUE(engine::SettingsStore::shared().getBool("NextSceneFlag", false));
    EXPECT_EQ(logLinesWith("there is no screen"), 0);

}

// The close button asks first: BACK gives the menu back, EXIT ends the game.
TEST_F(MainMenuTest, CloseOpensTheExitDialog) {
    MainMenuScene* menu = open<MainMenuScene>("menu");
    tap(item(menu, Close));
    Node* dialog = menu->getChildByTag(MainMenuScene::kExitDialogTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 60);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_FALSE(menu->getMenu()->isEnabled());
    tap(item(menu, Start)); // under the dialog: nothing
    step(1);
    EXPECT_EQ(shownName(), "menu");

    tap(bot::findItem(dialog, "back.png"));
    step(1);
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kExitDialogTag), nullptr);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(menu->getMenu()->isEnabled());
    EXPECT_FALSE(Director::getInstance()->isEnded());

    tap(item(menu, Close));
    tap(bot::findItem(menu->getChildByTag(MainMenuScene::kExitDialogTag), "exit_ok.png"));
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

// The video button on a host without the Android shell says so; with the shell it only asks.
TEST_F(MainMenuTest, VideoButtonWithoutTheShellSaysVideosNeedTheAndroidApp) {
    MainMenuScene* menu = open<MainMenuScene>("menu");
    tap(item(menu, Video));
    EXPECT_EQ(logLinesWith("show AdBuddiz Video"), 1);
    EXPECT_EQ(messages(menu), std::vector<std::string>{"Videos are available in the Android app"});
    tap(item(menu, Boss)); // locked: its message takes the same place
    EXPECT_EQ(messages(menu), std::vector<std::string>{"Clear level 5 first"});
    tap(item(menu, Video));
    EXPECT_EQ(messages(menu), std::vector<std::string>{"Videos are available in the Android app"});
    step(130);
    EXPECT_TRUE(messages(menu).empty());
    EXPECT_EQ(g_iDiamonds, 0);

    testsupport::InstalledJavaBridge shell;
    tap(item(menu, Video));
    EXPECT_EQ(shell.calls, std::vector<std::string>{"showAdBuddizVideo"});
    EXPECT_TRUE(messages(menu).empty());
}

TEST_F(MainMenuTest, BadgeCountsTheRewardsWaiting) {
    MainMenuScene* menu = open<MainMenuScene>("menu");
    Node* badge = item(menu, Achievement)->getChildren().back();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_NE(badge->getChildByTag(MainMenuScene::kBadgeDigitTag), nullptr); // a 0, hidden with it

    for (int i = 0; i < kAchievements; ++i)
        g_iAchievementItemFlag[i] = i < 12 ? 1 : 2; // collected rewards do not count
    menu = open<MainMenuScene>("menu");
    badge = item(menu, Achievement)->getChildren().back();
    ASSERT_TRUE(badge->isVisible());
    const Size button = item(menu, Achievement)->getContentSize();
    EXPECT_EQ(badge->getPosition(), Vec2(button.width, button.height)); // the top-right corner
    Node* units = badge->getChildByTag(MainMenuScene::kBadgeDigitTag);
    Node* tens = badge->getChildByTag(MainMenuScene::kBadgeDigitTag + 1);
    ASSERT_NE(units, nullptr);
    ASSERT_NE(tens, nullptr);
    EXPECT_EQ(badge->getChildByTag(MainMenuScene::kBadgeDigitTag + 2), nullptr);
    // "12" centred on the badge: half a cell each side of its middle.
    const float middle = badge->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(units->getPositionX() - middle, middle - tens->getPositionX());
    EXPECT_GT(units->getPositionX(), tens->getPositionX());
}

TEST_F(MainMenuTest, DailyGiftComparesTheDayOfTheMonthOnly) {
    giftStandIn();
    struct Case {
        int lastGiftDay;
        const char* today;
        bool offered;
    };
    const Case cases[] = {
        {5, "2026-03-05", false}, // taken today
        {5, "2026-03-06", true},  // the next day
        {5, "2026-04-05", false}, // day 5 of the next month: the same day of the month
        {5, "2026-03-04", true},  // the clock turned back a day
        {0, "2026-03-05", true},  // never taken
    };
    for (const Case& c : cases) {
        g_time = c.lastGiftDay;
        g_iPassDay = 3;
        StandInOverlay::opened = 0;
        engine::setToday(c.today);
        MainMenuScene* menu = open<MainMenuScene>("menu");
        EXPECT_EQ(StandInOverlay::opened, c.offered ? 1 : 0) << c.today;
        EXPECT_EQ(g_iPassDay, c.offered ? 4 : 3) << c.today;
        EXPECT_EQ(menu->getMenu()->isEnabled(), !c.offered) << c.today;
        // Asked for the gift while it is up (the desktop's --scene gift, a bot): still one.
        menu->showOverlay("gift", "");
        EXPECT_EQ(StandInOverlay::opened, 1) << c.today;
    }
}

TEST_F(MainMenuTest, TheGiftTakenTodayIsNotOfferedAgainAndTheMenuComesBack) {
    giftStandIn();
    g_time = 4;
    MainMenuScene* menu = open<MainMenuScene>("menu");
    ASSERT_EQ(StandInOverlay::opened, 1);
    // The gift's panel would half cover the close button and the gear in the top corners.
    MenuItemSprite* corners[] = {item(menu, Close), item(menu, Options)};
    for (MenuItemSprite* corner : corners) EXPECT_FALSE(corner->isVisible());
    g_time = engine::today().tm_mday; // what taking the gift stores
    overlayOf(menu)->close();
    EXPECT_TRUE(menu->getMenu()->isEnabled());
    EXPECT_EQ(g_iSceneType, 1);
    for (MenuItemSprite* corner : corners) EXPECT_TRUE(corner->isVisible());

    // The shop after the gift hands the menu back too.
    tap(item(menu, Shop));
    EXPECT_FALSE(menu->getMenu()->isEnabled());
    for (Node* child : menu->getChildren())
        if (auto* shop = dynamic_cast<ShopScene*>(child)) tap(shop->menu()->getChildByTag(1));
    EXPECT_TRUE(menu->getMenu()->isEnabled());

    open<MainMenuScene>("menu");
    EXPECT_EQ(StandInOverlay::opened, 1);
}

// A character dialog shown over the menu while the day's gift is still open (the desktop's
// --scene character on a gift day) hands the menu back only once the gift has gone.
TEST_F(MainMenuTest, ADialogOverTheOpenGiftLeavesTheMenuToTheGift) {
    giftStandIn();
    g_time = 4;
    MainMenuScene* menu = open<MainMenuScene>("menu");
    ASSERT_NE(overlayOf(menu), nullptr);
    menu->showOverlay("character", "Welcome,\nFighter 2 is unlocked .");
    step(1);
    tap(Vec2(W / 2, H / 2)); // closes the dialog
    step(1);
    EXPECT_FALSE(menu->getMenu()->isEnabled()) << "the gift is still up";
    overlayOf(menu)->close();
    EXPECT_TRUE(menu->getMenu()->isEnabled());
}

TEST_F(MainMenuTest, ShopDisablesTheMenuUntilItCloses) {
    app::registerOverlay("shop", [](const std::string&) { return StandInOverlay::create("shop", 1); });
    MainMenuScene* menu = open<MainMenuScene>("menu");
    tap(item(menu, Shop));
    StandInOverlay* shop = overlayOf(menu);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), 1000);
    EXPECT_FALSE(menu->getMenu()->isEnabled());
    tap(item(menu, Start)); // the menu under the shop takes no taps
    step(1);
    EXPECT_EQ(shownName(), "menu");
    shop->close();
    EXPECT_TRUE(menu->getMenu()->isEnabled());
}

TEST_F(MainMenuTest, WatchedVideoIsPaidOnceAndAnnouncedOnTheMenu) {
    g_iDiamonds = 250;
    MainMenuScene* menu = open<MainMenuScene>("menu");
    bridge::onVideoResponse();
    EXPECT_EQ(g_iDiamonds, 1250);
    engine::SettingsStore::shared().waitForWrites();
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 1250);
    Label* message = nullptr;
    for (Node* child : menu->getChildren())
        for (Node* inner : child->getChildren())
            if (auto* label = dynamic_cast<Label*>(inner)) message = label;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Congrats! You've received 1000 diamonds!");

    // Once the menu is gone, a video still pays (once) and nothing shows it.
    Director::getInstance()->reset();
    bridge::onVideoResponse();
    EXPECT_EQ(g_iDiamonds, 2250);
}

} // namespace

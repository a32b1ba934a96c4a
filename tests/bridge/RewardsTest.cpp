// The answers of the shell: purchases by product code and the video reward, granted and on
// disk when the answer returns, with or without a screen to show the message, and added to the
// stored progress when they arrive before it was loaded.
#include "bridge/Rewards.h"

#include <climits>

#include "app/GameGlobals.h"
#include "tests/app/GameTestSupport.h"

namespace {

using nlohmann::json;

// A screen that counts the messages it was asked to show.
class MessageScreen : public bridge::RewardMessageScreen {
public:
    void showPurchaseMessage(const bridge::Product& p) override { purchases.push_back(p.message); }
    void showVideoRewardMessage() override { ++videos; }
    std::vector<std::string> purchases;
    int videos = 0;
};

class RewardsTest : public gametest::GameTest {
protected:
    void TearDown() override {
        bridge::clearPurchaseScreen(&m_screen);
        bridge::clearVideoScreen(&m_screen);
        GameTest::TearDown();
    }
    MessageScreen m_screen;
};

TEST_F(RewardsTest, ProductsGrantTheirGoodsOnAFreshProfile) {
    struct Case {
        int code;
        int diamonds, supports, shields, lives;
        const char* message;
    };
    const Case cases[] = {
        {1, 50000, 11, 11, 4, "Purchase Success!"},
        {2, 150000, 16, 16, 6, "Purchase Success!"},
        {3, 10000, 1, 1, 3, "Purchase Success!"},
        {4, 0, 1, 6, 3, "Purchase Success!"},
        {5, 0, 6, 1, 3, "Purchase Success!"},
        {6, 1000, 1, 1, 3, "Congrats! You've received 1000 diamonds!"},
    };
    bridge::setPurchaseScreen(&m_screen);
    for (const Case& c : cases) {
        useSettings(json::object());
        app::forgetLoadedGameState();
        m_screen.purchases.clear();
        EXPECT_TRUE(bridge::onIAPResponse(c.code));
        EXPECT_EQ(g_iDiamonds, c.diamonds) << c.code;
        EXPECT_EQ(g_iSupports, c.supports) << c.code;
        EXPECT_EQ(g_iShields, c.shields) << c.code;
        EXPECT_EQ(g_iLife, c.lives) << c.code;
        // On disk already: only the keys the product changes are written.
        json disk = settingsOnDisk();
        EXPECT_EQ(disk.value("Diamonds", 0), c.diamonds) << c.code;
        EXPECT_EQ(disk.value("SupportItemCount", 1), c.supports) << c.code;
        EXPECT_EQ(disk.value("ShieldItemCount", 1), c.shields) << c.code;
        EXPECT_EQ(disk.value("PlaneLife", 3), c.lives) << c.code;
        EXPECT_EQ(m_screen.purchases, std::vector<std::string>{c.message}) << c.code;
    }
}

TEST_F(RewardsTest, UnknownCodesChangeNothing) {
    useSettings({{"Diamonds", 5}});
    app::loadGameState(engine::SettingsStore::shared());
    bridge::setPurchaseScreen(&m_screen);
    for (int code : {7, 0, -1, INT_MAX}) {
        EXPECT_FALSE(bridge::onIAPResponse(code));
        EXPECT_EQ(g_iDiamonds, 5);
    }
    EXPECT_EQ(settingsOnDisk(), json({{"Diamonds", 5}}));
    EXPECT_TRUE(m_screen.purchases.empty());
}

TEST_F(RewardsTest, AGrantBeforeLoadingAddsToTheStoredProgress) {
    useSettings({{"Diamonds", 500}, {"LevelOfGun", 3}, {"ShieldItemCount", 2}});
    g_iDiamonds = 0; // the process has not loaded anything yet
    g_iLevel_Gun = 0;
    bridge::onIAPResponse(4);
    EXPECT_EQ(g_iShields, 7);
    EXPECT_EQ(g_iDiamonds, 500);
    EXPECT_EQ(g_iLevel_Gun, 3);
    json disk = settingsOnDisk();
    EXPECT_EQ(disk["ShieldItemCount"], 7);
    EXPECT_EQ(disk["Diamonds"], 500);
    EXPECT_EQ(disk["LevelOfGun"], 3);
}

TEST_F(RewardsTest, TwoVideosAddTwoThousandAndShowTwoMessages) {
    app::loadGameState(engine::SettingsStore::shared());
    bridge::setVideoScreen(&m_screen);
    bridge::onVideoResponse();
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 1000);
    bridge::onVideoResponse();
    EXPECT_EQ(g_iDiamonds, 2000);
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 2000);
    EXPECT_EQ(m_screen.videos, 2);
}

TEST_F(RewardsTest, AGoneScreenGetsNoMessageButTheGrantStays) {
    app::loadGameState(engine::SettingsStore::shared());
    MessageScreen newer;
    bridge::setPurchaseScreen(&m_screen);
    bridge::setVideoScreen(&m_screen);
    bridge::setPurchaseScreen(&newer);
    bridge::clearPurchaseScreen(&m_screen); // an older shop going away leaves the newer one
    bridge::onIAPResponse(3);
    EXPECT_EQ(newer.purchases.size(), 1u);
    EXPECT_TRUE(m_screen.purchases.empty());

    bridge::clearPurchaseScreen(&newer);
    bridge::clearVideoScreen(&m_screen);
    bridge::onIAPResponse(3);
    bridge::onVideoResponse();
    EXPECT_EQ(newer.purchases.size(), 1u);
    EXPECT_EQ(m_screen.videos, 0);
    EXPECT_EQ(g_iDiamonds, 21000);
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 21000);
}

TEST_F(RewardsTest, HugeStocksStopAtTheLargestInteger) {
    useSettings({{"Diamonds", INT_MAX - 10}});
    app::loadGameState(engine::SettingsStore::shared());
    bridge::onIAPResponse(2);
    EXPECT_EQ(g_iDiamonds, INT_MAX);
    EXPECT_EQ(settingsOnDisk()["Diamonds"], INT_MAX);
}

} // namespace

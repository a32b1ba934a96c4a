// The answers of the shell: purchases by product code and the video reward, granted when the
// answer returns and durable once written, with or without a screen to show the message; added
// to the stored progress when they arrive before it was loaded or before a data folder was
// open; kept in memory and written again when their write fails.
#include "bridge/Rewards.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>

#include "engine/storage/FileOps.h"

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

// Real file operations whose writes fail with ENOSPC while `full` is set.
class FullDiskOps : public engine::PosixFileOps {
public:
    int write(int fd, std::string_view data) override { return full ? ENOSPC : PosixFileOps::write(fd, data); }
    std::atomic<bool> full{false};
};

using std::chrono_literals::operator""ms;

class RewardsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::forgetAnswers();
    }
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

TEST_F(RewardsTest, AnswersBeforeADataFolderWaitThenAddToTheStoredState) {
    // As on a phone before the shell told the library its paths: no folder is known.
    engine::FileUtils::getInstance().setWritablePath("");
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.open("");
    std::ofstream(m_dir + "/settings.json") << json({{"Diamonds", 500}, {"LevelOfGun", 3}}).dump();
    EXPECT_TRUE(bridge::onIAPResponse(3));
    bridge::onVideoResponse();
    EXPECT_EQ(bridge::answersTaken(), 2u);
    EXPECT_FALSE(bridge::waitForDurableAnswers(1, 50ms));
    EXPECT_EQ(logLinesWith("no data folder is open yet"), 2);

    engine::FileUtils::getInstance().setWritablePath(m_dir);
    ASSERT_TRUE(store.open(m_dir));
    bridge::onDataFolderOpened();
    EXPECT_EQ(g_iDiamonds, 11500);
    EXPECT_EQ(g_iLevel_Gun, 3);
    EXPECT_TRUE(bridge::waitForDurableAnswers(2, 5000ms));
    EXPECT_EQ(bridge::answersDurable(), 2u);
    EXPECT_EQ(settingsOnDisk(), json({{"Diamonds", 11500}, {"LevelOfGun", 3}}));

    // The loading screen loads the state afterwards: the grants are part of it.
    app::loadGameState(store);
    EXPECT_EQ(g_iDiamonds, 11500);
    bridge::onDataFolderOpened(); // nothing is waiting any more
    EXPECT_EQ(g_iDiamonds, 11500);
}

TEST_F(RewardsTest, AnAnswerWaitingForAFolderIsGrantedByTheNextAnswer) {
    engine::FileUtils::getInstance().setWritablePath("");
    engine::SettingsStore::shared().open("");
    bridge::onVideoResponse();
    std::ofstream(m_dir + "/settings.json") << json({{"Diamonds", 7}}).dump();
    engine::FileUtils::getInstance().setWritablePath(m_dir); // the store opens it at the next answer
    bridge::onVideoResponse();
    EXPECT_EQ(g_iDiamonds, 2007);
    EXPECT_TRUE(bridge::waitForDurableAnswers(2, 5000ms));
    EXPECT_EQ(settingsOnDisk()["Diamonds"], 2007);
}

TEST_F(RewardsTest, AGrantWhoseWriteFailsStaysInMemoryAndIsWrittenAgain) {
    enum class Retry { AtPause, AtTheNextFlush };
    for (Retry retry : {Retry::AtPause, Retry::AtTheNextFlush}) {
        SCOPED_TRACE(retry == Retry::AtPause ? "at pause" : "at the next flush");
        useSettings({{"Diamonds", 500}});
        bridge::forgetAnswers();
        auto ops = std::make_shared<FullDiskOps>();
        engine::SettingsStore& store = engine::SettingsStore::shared();
        ASSERT_TRUE(store.open(m_dir, ops));
        app::loadGameState(store);
        m_log.clear();
        ops->full = true;
        bridge::onIAPResponse(3);
        bridge::onVideoResponse();
        EXPECT_EQ(g_iDiamonds, 11500); // the goods are in the game
        EXPECT_FALSE(bridge::waitForDurableAnswers(2, 100ms));
        EXPECT_EQ(bridge::answersDurable(), 0u);
        EXPECT_EQ(settingsOnDisk()["Diamonds"], 500);
        EXPECT_EQ(logLinesWith("could not write"), 1) << "a run of failures is logged once";

        ops->full = false;
        EXPECT_FALSE(bridge::waitForDurableAnswers(2, 50ms)) << "nothing wrote it yet";
        if (retry == Retry::AtPause) {
            bridge::writeAnswersAgain();
        } else {
            store.setInteger("GameScore", 30); // any later save of the game
            store.flush();
        }
        EXPECT_TRUE(bridge::waitForDurableAnswers(2, 5000ms));
        EXPECT_EQ(settingsOnDisk()["Diamonds"], 11500);
        EXPECT_EQ(logLinesWith("could not write"), 1);
    }
}

} // namespace

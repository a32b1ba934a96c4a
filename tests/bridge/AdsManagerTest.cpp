// The eight calls into the Java shell: each logs its fixed line, then calls its Java method, and
// tells its caller whether a shell took it.
#include "bridge/AdsManager.h"

#include "bridge/JavaBridge.h"
#include "tests/app/GameTestSupport.h"
#include "tests/bridge/RecordingJavaBridge.h"

namespace {

// Checks the order of effects by letting the log sink and a recording bridge append to one shared
// list, so a single comparison covers both what was sent and when. The second test installs no
// bridge and reads the fixture's own log instead. The installed bridge is global, so it has to be
// put back after each test.
class AdsManagerTest : public gametest::GameTest {
protected:
    void TearDown() override {
        // The recording bridge holds a reference to the test body's local list, which is gone by
        // now, so it must not stay installed.
        bridge::JavaBridge::install(nullptr);
        GameTest::TearDown();
    }
};

TEST_F(AdsManagerTest, EachCallLogsItsLineThenCallsItsMethod) {
    std::vector<std::string> events;
    engine::setLogSink([&](const std::string& line) { events.push_back("log " + line); });
    // The flag true is what every call returns, and the "java " prefix tells these entries from
    // the "log " ones.
    bridge::JavaBridge::install(std::make_unique<testsupport::RecordingJavaBridge>(events, true, "java "));
    // Each tells its caller that the call reached the shell.
    EXPECT_TRUE(AdsManager::showFullAdmob());
    EXPECT_TRUE(AdsManager::showAdBuddiz());
    EXPECT_TRUE(AdsManager::showAdBuddizVideo());
    EXPECT_TRUE(ShopRequests::sendBuySuperPackageMessageC2J());
    EXPECT_TRUE(ShopRequests::sendBuyBestPackageMessageC2J());
    EXPECT_TRUE(ShopRequests::sendBuyExtraDiamondMessageC2J());
    EXPECT_TRUE(ShopRequests::sendBuyExtraSupportMessageC2J());
    EXPECT_TRUE(ShopRequests::sendBuyExtraShieldMessageC2J());
    // Comparing the whole list also catches an extra, missing or swapped entry; method names must
    // match to the letter, spelling included.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "log show FullScreenAdmob", "java showFullAdmob",
                          "log show AdBuddiz", "java showAdBuddiz",
                          "log show AdBuddiz Video", "java showAdBuddizVideo",
                          "log show Buy SuperPackage", "java onRecieveBuySuperPackageMessage",
                          "log show Buy BestPackage", "java onRecieveBuyBestPackageMessage",
                          "log show Buy Extra Diamond", "java onRecieveBuyExtraDiamondMessage",
                          "log show Buy Extra Support", "java onRecieveBuyExtraSupportMessage",
                          "log show Buy Extra Shield", "java onRecieveBuyExtraShieldMessage",
                      }));
}

TEST_F(AdsManagerTest, WithoutAJavaShellCallsOnlyLogAndSaySo) {
    EXPECT_FALSE(AdsManager::showAdBuddizVideo());
    // One line comes from the call itself, the other names the Java method that no shell took.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "show AdBuddiz Video");
    EXPECT_NE(m_log[1].find("showAdBuddizVideo"), std::string::npos);
}

} // namespace

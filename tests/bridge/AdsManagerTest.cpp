// The eight calls into the Java shell: each logs its fixed line, then calls its Java method.
#include "bridge/AdsManager.h"

#include "bridge/JavaBridge.h"
#include "tests/app/GameTestSupport.h"

namespace {

// Records the methods called, into the same sequence as the log lines.
class RecordingBridge : public bridge::JavaBridge {
public:
    explicit RecordingBridge(std::vector<std::string>& events) : m_events(events) {}
    // The "java " prefix keeps these entries distinct from the "log " ones that the test's log
    // sink adds to the same vector.
    void callStaticVoidMethod(const char* method) override { m_events.push_back(std::string("java ") + method); }

private:
    // Not owned: the vector must outlive every call made through this bridge.
    std::vector<std::string>& m_events;
};

class AdsManagerTest : public gametest::GameTest {
protected:
    void TearDown() override {
        // The installed bridge refers to a vector local to the test body, so it is removed here
        // before the base fixture tears down.
        bridge::JavaBridge::install(nullptr);
        GameTest::TearDown();
    }
};

TEST_F(AdsManagerTest, EachCallLogsItsLineThenCallsItsMethod) {
    std::vector<std::string> events;
    // Sink and bridge append to one vector, because two separate lists could not show that the
    // line comes before the Java call.
    engine::setLogSink([&](const std::string& line) { events.push_back("log " + line); });
    bridge::JavaBridge::install(std::make_unique<RecordingBridge>(events));
    AdsManager::showFullAdmob();
    AdsManager::showAdBuddiz();
    AdsManager::showAdBuddizVideo();
    ShopRequests::sendBuySuperPackageMessageC2J();
    ShopRequests::sendBuyBestPackageMessageC2J();
    ShopRequests::sendBuyExtraDiamondMessageC2J();
    ShopRequests::sendBuyExtraSupportMessageC2J();
    ShopRequests::sendBuyExtraShieldMessageC2J();
    // Eight calls give sixteen entries, and comparing the whole vector makes a missing, extra or
    // swapped entry fail. Method names must match letter for letter, including the spelling
    // "onRecieve".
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

TEST_F(AdsManagerTest, WithoutAJavaShellCallsOnlyLog) {
    AdsManager::showAdBuddizVideo();
    // Stops the test here on any other count, since the checks below index both entries.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "show AdBuddiz Video");
    // Only the method name is looked for, so the rest of this second line may be reworded freely.
    EXPECT_NE(m_log[1].find("showAdBuddizVideo"), std::string::npos);
}

} // namespace

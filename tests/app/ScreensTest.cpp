// The screen registry (a name with no screen behind it, an overlay handed back), the character
// dialog's exits by scene type, and the counter helper every grant and price goes through.
#include <climits>

#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "engine/scene/Scene.h"
#include "tests/app/GameTestSupport.h"

namespace {

class ScreensTest : public gametest::GameTest {
protected:
    // An empty result means the request changed nothing, because the scene started here has no
    // name.
    std::string shownAfter(const std::string& name) {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        app::goToScreen(name);
        engine::Director::getInstance()->step();
        return engine::Director::getInstance()->getRunningScene()->getName();
    }
};

TEST_F(ScreensTest, AScreenOpensByNameAndAMissingOneLeavesTheGameWhereItIs) {
    standIn("plane");
    // Set to a value other than the default 1, so the last check would notice if a failed change
    // of screen altered the game state.
    g_iBossWorldLevel = 7;
    EXPECT_EQ(shownAfter("plane"), "plane");
    EXPECT_EQ(logLinesWith("there is no screen"), 0);
    EXPECT_EQ(shownAfter("story"), ""); // the unnamed scene the test was running
    EXPECT_EQ(logLinesWith("screens: there is no screen story"), 1);
    EXPECT_EQ(g_iBossWorldLevel, 7);
}

TEST_F(ScreensTest, CharacterDialogExitsBySceneType) {
    using K = app::CharacterExit;
    struct Row {
        int sceneType;
        K::Kind kind;
        const char* screen;
    };
    // Scene types 4, 7 and 13 lead to a screen. Types 3 and 0 have no exit, so the dialog stays.
    const Row rows[] = {
        {1, K::HostResumes, nullptr}, {2, K::HostResumes, nullptr}, {4, K::GoToScreen, "upgrade"},
        {5, K::HostResumes, nullptr}, {6, K::HostResumes, nullptr}, {7, K::GoToScreen, "menu"},
        {10, K::HostResumes, nullptr}, {11, K::HostResumes, nullptr}, {12, K::HostResumes, nullptr},
        {13, K::GoToScreen, "level"}, {3, K::Stays, nullptr}, {0, K::Stays, nullptr},
    };
    for (const Row& row : rows) {
        app::CharacterExit exit = app::characterExit(row.sceneType);
        EXPECT_EQ(exit.kind, row.kind) << row.sceneType;
        // EXPECT_STREQ treats a null pointer and an empty string as different, so both sides are
        // mapped to an empty string first.
        EXPECT_STREQ(exit.screen ? exit.screen : "", row.screen ? row.screen : "") << row.sceneType;
    }
}

TEST_F(ScreensTest, AMissingOverlayHandsItsHostBackAsIfItHadClosed) {
    // The host belongs to no scene, so this reference is what keeps it alive during the test.
    engine::RefPtr<gametest::StandInHost> host(engine::createNode<gametest::StandInHost>());
    const size_t children = host->getChildrenCount(); // its own menu
    EXPECT_EQ(app::openOverlay("shop", host.get(), 1000), nullptr);
    EXPECT_EQ(host->closed, std::vector<std::string>{"shop"});
    EXPECT_EQ(host->getChildrenCount(), children);

    // A character message whose scene type leads to a screen goes there; one that would stay up
    // goes to the main menu.
    standIn("level");
    standIn("menu");
    // The empty name stands for type 2, where the host resumes and no other screen appears.
    for (auto [sceneType, shown] : {std::pair{13, "level"}, std::pair{3, "menu"}, std::pair{2, ""}}) {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        host->closed.clear();
        // The exit is chosen from this global, so it must be set before the overlay is opened.
        g_iSceneType = sceneType;
        app::openOverlay("character", host.get(), 70, "Hello");
        engine::Director::getInstance()->step();
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), shown) << sceneType;
        // The host is told of the closing only when the game stays with it; after a move to
        // another screen it gets no call.
        EXPECT_EQ(host->closed.size(), std::string(shown).empty() ? 1u : 0u) << sceneType;
    }
}

TEST_F(ScreensTest, CountersSaturateAndNeverGoBelowZero) {
    struct Row {
        int value;
        long long delta;
        int expected;
    };
    // Results are kept between 0 and INT_MAX. For 5 + LLONG_MAX even a long long sum would
    // overflow, so the limit has to be applied without forming that sum. INT_MAX - 1 plus 1
    // reaches the top exactly, and 4999 - 5000 = -1 becomes 0.
    const Row rows[] = {
        {10, 5, 15},
        {INT_MAX, 298, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {4999, -5000, 0},
        {0, LLONG_MIN, 0},
        {5, LLONG_MAX, INT_MAX},
        {INT_MAX, -INT_MAX, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(app::addToCounter(row.value, row.delta), row.expected) << row.value << " + " << row.delta;
    int diamonds = 100;
    // changeCounter stores the new value in its argument and also returns it.
    EXPECT_EQ(app::changeCounter(diamonds, -30), 70);
    EXPECT_EQ(diamonds, 70);
}

} // namespace

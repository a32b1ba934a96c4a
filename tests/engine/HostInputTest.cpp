// The one point every host input passes on its way into the engine, and the Director's step
// hooks that bots and replays run on.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/HostInput.h"
#include "engine/core/IME.h"

namespace enginetest {
namespace {
using namespace engine;
using Kind = HostInput::Kind;

// A minimal application that logs two of its life-cycle call-backs. The static
// Application::enterBackground() and enterForeground() reach it without being handed it, so it has
// to be alive when they are called.
class App : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

class HostInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each input is copied and stored along with the step count at that moment, so seen[i] and
        // steps[i] always describe the same input.
        setHostInputObserver([this](const HostInput& input) {
            seen.push_back(input);
            steps.push_back(director().getTotalSteps());
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it is cleared first: an input noted after the
        // fixture is gone would write into destroyed vectors.
        setHostInputObserver(nullptr);
        EngineTest::TearDown();
    }
    std::vector<HostInput> seen;
    std::vector<uint64_t> steps;
};

TEST_F(HostInputTest, EveryHostEntryIsNotedWithItsStepBeforeItActs) {
    App app;
    runScene();
    // Nothing steps after this, so each input below must be noted with step 3; a count of 0 would
    // mean that it was never read from the Director.
    step(3);
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, Vec2(10, 20)}});
    // Touch 2 moves here without having begun. The observer still gets both entries, because
    // inputs are noted as the host sent them.
    touches.touchesMoved({{1, Vec2(11, 21)}, {2, Vec2(5, 5)}});
    touches.touchesEnded({{1, Vec2(12, 22)}});
    touches.touchesCancelled({{2, Vec2(5, 5)}});
    director().getKeypadDispatcher().dispatchBack();
    director().getKeypadDispatcher().dispatchMenu();
    IMEDispatcher::getInstance().insertText("Ké");
    IMEDispatcher::getInstance().deleteBackward();
    Application::enterBackground();
    Application::enterForeground();
    // 800 pixels over 400 points give the content scale factor of 2 checked at the end.
    director().setViewSize(Size(400, 700), Size(800, 1400));
    int runs = 0;
    registerHostCommand("test_command", [&] { ++runs; });
    EXPECT_TRUE(runHostCommand("test_command"));
    // An unknown name returns false and is not noted: the thirteen calls above leave twelve
    // inputs.
    EXPECT_FALSE(runHostCommand("no_such_command"));

    const Kind expected[] = {Kind::TouchesBegan, Kind::TouchesMoved,  Kind::TouchesEnded,   Kind::TouchesCancelled,
                             Kind::KeyBack,      Kind::KeyMenu,       Kind::Text,           Kind::DeleteBackward,
                             Kind::Background,   Kind::Foreground,    Kind::ViewSize,       Kind::Command};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, expected[i]) << i;
        EXPECT_EQ(steps[i], 3u) << i;
    }
    ASSERT_EQ(seen[1].touches.size(), 2u);
    EXPECT_EQ(seen[1].touches[1].id, 2);
    EXPECT_EQ(seen[1].touches[0].location.x, 11);
    EXPECT_EQ(seen[6].text, "Ké");
    EXPECT_EQ(seen[10].pixels.width, 800);
    EXPECT_EQ(seen[11].text, "test_command");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(director().getContentScaleFactor(), 2);
}

TEST_F(EngineTest, StepHooksRunBeforeAndAfterEveryStepEvenWhilePaused) {
    runScene();
    std::vector<std::string> order;
    int removable = 0;
    // The counter goes up between the two phases: in the first step this hook reads 0 and the
    // After hook reads 1.
    director().addStepHook([&] { order.push_back("before " + std::to_string(director().getTotalSteps())); });
    director().addStepHook([&] { order.push_back("after " + std::to_string(director().getTotalSteps())); },
                           Director::HookPhase::After);
    // A hook that removes another one: the removed one does not run in this step any more.
    removable = director().addStepHook([&] { order.push_back("removed"); }, Director::HookPhase::After);
    // Added without a phase, this hook runs ahead of the After hooks and so removes "removed"
    // before its turn. In the second step it passes an id that is already gone, which changes
    // nothing.
    const int remover = director().addStepHook([&] { director().removeStepHook(removable); });
    director().pause();
    step(2);
    director().removeStepHook(remover);
    EXPECT_EQ(order, (std::vector<std::string>{"before 0", "after 1", "before 1", "after 2"}));
    director().reset();
    order.clear();
    step(1);
    EXPECT_TRUE(order.empty()); // reset clears the hooks
}

TEST_F(EngineTest, AHookSeesAPendingSceneAndActsBeforeTheSwitch) {
    Scene* first = runScene();
    Scene* second = Scene::create();
    std::vector<Scene*> seen;
    // replaceScene only queues the switch. The first step's hook finds it pending with the old
    // scene still running; by the second step nothing is pending, so one entry is recorded.
    director().addStepHook([&] {
        if (director().hasPendingScene()) seen.push_back(director().getRunningScene());
    });
    director().replaceScene(second);
    step(2);
    EXPECT_EQ(seen, (std::vector<Scene*>{first}));
    EXPECT_EQ(director().getRunningScene(), second);
}

} // namespace
} // namespace enginetest

// Interval timers, one-shot timers and updates on the fixed step; pausing; what removal with
// and without clean-up does to a subtree's timers and actions.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/actions/IntervalActions.h"

namespace enginetest {
namespace {
using namespace engine;

// A node whose timers write down the step numbers they ran in.
class Ticker : public Node {
public:
    static Ticker* create() { return createNode<Ticker>(); }
    void onTimerA(float) { a.push_back(now()); }
    void onTimerB(float) { b.push_back(now()); }
    void update(float) override { updates.push_back(now()); }
    // While callbacks run, the total still counts only finished steps, so a timer called in the
    // sixth step reads 5 + 1 = 6. The step numbers expected in these tests rely on that total
    // starting at 0 in each test.
    static uint64_t now() { return Director::getInstance()->getTotalSteps() + 1; } // the step running
    std::vector<uint64_t> a, b, updates;
};

// Lists first, first + period and so on, with last included: everyNth(30, 6, 600) gives 30, 36,
// ... 600, which is 96 entries. The period must not be 0, or s would never pass last.
std::vector<uint64_t> everyNth(uint64_t first, uint64_t period, uint64_t last, size_t maxRuns = SIZE_MAX) {
    std::vector<uint64_t> out;
    for (uint64_t s = first; s <= last && out.size() < maxRuns; s += period) out.push_back(s);
    return out;
}

// --- when timers fire over 600 steps ---

struct TimerCase {
    std::string name;
    float interval;
    // Runs after the first one, so 2 means three runs in all.
    unsigned repeat;
    // Seconds until the first run, used in place of the first interval; with 0 the first run comes
    // after one full interval.
    float delay;
    std::vector<uint64_t> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, so
// it must stay in the namespace of TimerCase.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerTable : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

// The whole list is compared, so a run that is missing, extra or one step early or late fails the
// case.
TEST_P(TimerTable, FiresAtExactSteps) {
    const TimerCase& c = GetParam();
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->schedule(&Ticker::onTimerA, c.interval, c.repeat, c.delay);
    step(600);
    EXPECT_EQ(ticker->a, c.expected);
}

// A step is 1/60 s, so 0.1 s is 6 steps and 1.3 s is 78. A delay of 0.2 s with one repeat at 0.5 s
// gives 12 and 12 + 30 = 42. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTable,
    ::testing::Values(TimerCase{"TenthOfASecond", 0.1f, kRepeatForever, 0, everyNth(6, 6, 600)},
                      TimerCase{"SixthOfASecond", 1.0f / 6, kRepeatForever, 0, everyNth(10, 10, 600)},
                      TimerCase{"ZeroIsEveryStep", 0, kRepeatForever, 0, everyNth(1, 1, 600)},
                      TimerCase{"RepeatTwoIsThreeRuns", 0.1f, 2, 0, {6, 12, 18}},
                      TimerCase{"FirstDelayThenInterval", 0.1f, kRepeatForever, 0.5f, everyNth(30, 6, 600)},
                      TimerCase{"DelayWithOneRepeat", 0.5f, 1, 0.2f, {12, 42}},
                      TimerCase{"LongIntervalNoDrift", 1.3f, kRepeatForever, 0, everyNth(78, 78, 600)}),
    [](const auto& info) { return info.param.name; });

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->scheduleOnce(&Ticker::onTimerA, 0.25f);
    // 0.25 s is 15 steps; the remaining 105 would show a second run if the timer stayed.
    step(120);
    EXPECT_EQ(ticker->a, std::vector<uint64_t>{15});
    EXPECT_FALSE(ticker->isScheduled(&Ticker::onTimerA));
}

TEST_F(SchedulerTest, TimerScheduledInsideACallbackStartsCountingThen) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    // The starter runs in step 7, and the new timer counts from the step after it: 7 + 6 = 13,
    // then 13 + 6 = 19 for its one repeat.
    ticker->scheduleOnce("starter", [ticker](float) { ticker->schedule(&Ticker::onTimerB, 0.1f, 1); }, 7.0f / 60);
    step(60);
    EXPECT_EQ(ticker->b, (std::vector<uint64_t>{13, 19}));
}

TEST_F(SchedulerTest, ReschedulingChangesTheIntervalOfTheRunningTimer) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->schedule(&Ticker::onTimerA, 0.1f);
    step(12);
    // Scheduling the same method again alters the existing timer and adds no second one. The
    // change falls right after the run in step 12, so the next run is at 12 + 12 = 24.
    ticker->schedule(&Ticker::onTimerA, 0.2f);
    EXPECT_EQ(director().getScheduler().timerCount(), 1u);
    step(36);
    EXPECT_EQ(ticker->a, (std::vector<uint64_t>{6, 12, 24, 36, 48}));
}

TEST_F(SchedulerTest, UnscheduleInsideCallbacks) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    // A stops itself on its third run and B (due in the same step, after A) on its second.
    ticker->schedule(
        "A",
        [ticker](float) {
            ticker->a.push_back(Ticker::now());
            // Both timers are due in step 12 and A goes first, so B must be dropped within the
            // tick already under way; its only run is the one in step 6.
            if (ticker->a.size() == 2) ticker->unschedule(&Ticker::onTimerB);
            if (ticker->a.size() == 3) ticker->unschedule("A");
        },
        0.1f);
    // Scheduled after A on purpose: the expected steps depend on A running first when both are
    // due.
    ticker->schedule(&Ticker::onTimerB, 0.1f);
    step(120);
    EXPECT_EQ(ticker->a, (std::vector<uint64_t>{6, 12, 18}));
    EXPECT_EQ(ticker->b, std::vector<uint64_t>{6});
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, PausingATargetStopsItsTimersUpdateAndActionsUntilResumed) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->schedule(&Ticker::onTimerA, 0.1f);
    ticker->scheduleUpdate();
    ticker->runAction(MoveBy::create(1, {60, 0}));
    step(15);
    ticker->pauseSchedulerAndActions();
    // Steps 16 to 45 go by while the target is paused. The step total keeps rising, so the late
    // runs show up as a gap in the recorded numbers.
    step(30);
    EXPECT_EQ(ticker->a, (std::vector<uint64_t>{6, 12}));
    EXPECT_EQ(ticker->updates.size(), 15u);
    EXPECT_NEAR(ticker->getPositionX(), 15, 1e-3);
    ticker->resumeSchedulerAndActions();
    step(15);
    // Three steps of the interval had passed before the pause.
    EXPECT_EQ(ticker->a, (std::vector<uint64_t>{6, 12, 48, 54, 60}));
    EXPECT_EQ(ticker->updates.size(), 30u);
    // The move covers one point a step, and 15 steps before the pause plus 15 after it make 30.
    EXPECT_NEAR(ticker->getPositionX(), 30, 1e-3);
}

TEST_F(SchedulerTest, DirectorPauseStopsEverything) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->schedule(&Ticker::onTimerA, 0.1f);
    ticker->runAction(MoveBy::create(1, {60, 0}));
    director().pause();
    step(60);
    EXPECT_TRUE(ticker->a.empty());
    EXPECT_EQ(ticker->getPositionX(), 0);
    director().resume();
    step(6);
    // Only the number of runs is checked, so the result does not depend on whether steps count
    // towards the total while the director is paused.
    EXPECT_EQ(ticker->a.size(), 1u);
    EXPECT_NEAR(ticker->getPositionX(), 6, 1e-3);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    Node* late = Node::create();
    Node* early = Node::create();
    scene->addChild(late);
    scene->addChild(early);
    // The timer is set up first and the late update before the early one, so running in order of
    // registration would give the reverse of the expected list.
    late->schedule("timer", [&](float) { order.push_back("timer"); }, 0);
    director().getScheduler().scheduleUpdate(late, 5, [&](float) { order.push_back("late"); });
    director().getScheduler().scheduleUpdate(early, -5, [&](float) { order.push_back("early"); });
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, TimerCallbackMayRemoveAndFreeItsOwnNode) {
    Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    // The test holds no RefPtr to the ticker, so this removal may free it in the middle of its own
    // callback. Nothing after it may use the pointer, which is why the checks below ask only the
    // scene and the scheduler.
    ticker->schedule("remove", [ticker](float) { ticker->removeFromParent(); }, 0.1f);
    ticker->schedule(&Ticker::onTimerB, 0.1f); // due in the same step, after the removal
    step(12);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, TimersScheduledBeforeEnteringStartCountingOnEntry) {
    Scene* scene = runScene();
    // The RefPtr keeps the node alive through the ten steps it spends without a parent.
    RefPtr<Ticker> ticker = Ticker::create();
    ticker->schedule(&Ticker::onTimerA, 0.1f);
    step(10);
    scene->addChild(ticker.get());
    step(12);
    // Ten steps off stage count for nothing: entry comes after step 10, so the runs are at 10 + 6
    // and 10 + 12.
    EXPECT_EQ(ticker->a, (std::vector<uint64_t>{16, 22}));
}

// A target keeps no pause state once its last timer is gone, also between ticks (when the
// unscheduled entries are not freed yet).
TEST_F(SchedulerTest, PauseStateGoesWithTheLastTimer) {
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->schedule(&Ticker::onTimerA, 0.1f);
    ticker->pauseSchedulerAndActions();
    ticker->unscheduleAllSelectors();
    // Asked before any step, while the unscheduled entry may still be waiting to be freed.
    EXPECT_FALSE(director().getScheduler().isTargetPaused(ticker));
    ticker->schedule(&Ticker::onTimerB, 0.1f);
    step(6);
    EXPECT_EQ(ticker->b, std::vector<uint64_t>{6});
}

// --- removal of a subtree ---

class RemovalTest : public EngineTest {
protected:
    // parent -> child -> grandchild, each with a 0.1 s timer and a 1 s move of 60 points.
    void SetUp() override {
        // The base fixture has to be set up before a scene can be run.
        EngineTest::SetUp();
        scene = runScene();
        for (auto& t : tickers) t = Ticker::create();
        scene->addChild(tickers[0].get());
        tickers[0]->addChild(tickers[1].get());
        tickers[1]->addChild(tickers[2].get());
        for (auto& t : tickers) {
            t->schedule(&Ticker::onTimerA, 0.1f);
            t->runAction(MoveBy::create(1, {60, 0}));
        }
        // Leaves each node with runs in steps 6 and 12 and a position of 12 points, the starting
        // state for the removal tests.
        step(12);
    }
    Scene* scene = nullptr;
    // These references keep the nodes alive after removal, so the tests can still read what they
    // recorded.
    RefPtr<Ticker> tickers[3];
};

TEST_F(RemovalTest, WithCleanupStopsTheWholeSubtree) {
    scene->removeChild(tickers[0].get(), true);
    // Long enough for the 48 steps left of each move, so an action that survived would show in the
    // position.
    step(60);
    for (const auto& t : tickers) {
        EXPECT_EQ(t->a, (std::vector<uint64_t>{6, 12}));
        EXPECT_NEAR(t->getPositionX(), 12, 1e-3);
        EXPECT_EQ(t->numberOfRunningActions(), 0u);
    }
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
    EXPECT_EQ(director().getActionManager().runningActionCount(), 0u);
    scene->addChild(tickers[0].get()); // nothing comes back
    step(60);
    EXPECT_EQ(tickers[2]->a.size(), 2u);
}

TEST_F(RemovalTest, RemovedSubtreeIsFreedByTheEndOfTheNextStep) {
    // Reports its destruction through a pointer, so the flag must outlive the node.
    struct Watched : Node {
        explicit Watched(bool* freed) : m_freed(freed) {}
        ~Watched() override { *m_freed = true; }
        bool* m_freed;
    };
    bool freed = false;
    Node* watched = createNode<Watched>(&freed);
    tickers[2]->addChild(watched);
    watched->runAction(MoveBy::create(1, {1, 0}));
    watched->schedule("t", [](float) {}, 0.1f);
    step();
    scene->removeChild(tickers[0].get(), true);
    // tickers[1] is still held by the fixture and would keep its child alive, so the grandchild
    // must be taken from it as well as from the array.
    tickers[1]->removeChild(tickers[2].get(), true);
    tickers[2].reset();
    step();
    EXPECT_TRUE(freed);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(RemovalTest, WithoutCleanupPausesOffStageAndResumesWhenAddedAgain) {
    scene->removeChild(tickers[0].get(), false);
    step(60);
    for (const auto& t : tickers) {
        EXPECT_EQ(t->a, (std::vector<uint64_t>{6, 12}));
        EXPECT_NEAR(t->getPositionX(), 12, 1e-3);
        EXPECT_FALSE(t->isRunning());
    }
    scene->addChild(tickers[0].get());
    // Removed after step 12 and added again after step 72, the timers go on at 78. The 48 steps
    // run here give eight more runs, up to 120, and finish the move at 12 + 48 = 60 points.
    step(48);
    for (const auto& t : tickers) {
        EXPECT_EQ(t->a, (std::vector<uint64_t>{6, 12, 78, 84, 90, 96, 102, 108, 114, 120}));
        EXPECT_NEAR(t->getPositionX(), 60, 1e-3);
        EXPECT_TRUE(t->isRunning());
    }
}

} // namespace
} // namespace enginetest

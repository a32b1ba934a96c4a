// Scene replacement, plain and through transitions: when the switch happens, the order of the
// enter / exit calls, and that the outgoing scene's timers stop.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Transition.h"

namespace enginetest {
namespace {
using namespace engine;

// One list for all scenes, so the order of calls between two scenes can be checked as well as the
// order within one.
std::vector<std::string> g_events;

// A scene that writes down its lifecycle calls and counts its timer's runs.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(const std::string& name) {
        RecordingScene* scene = createNode<RecordingScene>();
        scene->setName(name);
        // Interval 0 runs the timer in each step while the scene is running. It is scheduled
        // before the scene is entered, yet ticks stays 0 until then.
        scene->schedule("tick", [scene](float) { ++scene->ticks; }, 0);
        return scene;
    }
    void onEnter() override {
        // Each override notes its name before calling the base, so the list shows the order in
        // which the calls begin.
        g_events.push_back(getName() + ".onEnter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        g_events.push_back(getName() + ".onEnterTransitionDidFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        g_events.push_back(getName() + ".onExitTransitionDidStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        g_events.push_back(getName() + ".onExit");
        Scene::onExit();
    }
    int ticks = 0;
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared again after the ten steps, which drops A's own entry; a test's list then starts
        // with what the test itself causes.
        g_events.clear();
        a = RecordingScene::create("A");
        b = RecordingScene::create("B");
        director().runWithScene(a.get());
        step(10);
        g_events.clear();
    }
    void TearDown() override {
        // The base reset makes the running scene exit, which adds events, so the list is emptied
        // after it and not before.
        EngineTest::TearDown();
        g_events.clear();
    }
    // These references keep both scenes alive once the Director has let them go, so tests can
    // still read ticks and isRunning() of a replaced scene.
    RefPtr<RecordingScene> a, b;
};

TEST_F(DirectorTest, RunWithSceneEntersAtOnce) {
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(a->ticks, 10);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, PlainReplaceSwitchesAtTheStartOfTheNextStep) {
    director().replaceScene(b.get());
    EXPECT_EQ(director().getRunningScene(), a.get());
    step();
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.onExitTransitionDidStart", "A.onExit", "B.onEnter",
                                                  "B.onEnterTransitionDidFinish"}));
    step(20);
    EXPECT_EQ(a->ticks, 10);
    // The switch comes at the start of the step, so that step already counts for B and no longer
    // for A: 1 + 20 = 21, while A keeps its 10.
    EXPECT_EQ(b->ticks, 21);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(director().getScheduler().isScheduled(a.get(), "tick"));
}

TEST_F(DirectorTest, TheLastOfTwoReplacementsInOneStepWins) {
    RefPtr<RecordingScene> c = RecordingScene::create("C");
    director().replaceScene(b.get());
    director().replaceScene(c.get());
    step();
    EXPECT_EQ(director().getRunningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
    // The replaced request leaves no trace: b is never entered, so its timer never runs.
    EXPECT_EQ(b->ticks, 0);
}

// 0.5 s is 30 steps. The first step both switches to the transition and counts towards it, 29 more
// complete it, and step 31 hands over to B.
TEST_F(DirectorTest, FadeHandsOverAfterItsDurationPlusTheSwitchStep) {
    TransitionFade* fade = TransitionFade::create(0.5f, b.get());
    ASSERT_NE(fade, nullptr);
    director().replaceScene(fade);
    step(); // switch into the transition
    EXPECT_EQ(director().getRunningScene(), fade);
    // No A.onExit yet: both scenes are running during the fade, and B's onEnterTransitionDidFinish
    // waits for the handover.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.onExitTransitionDidStart", "B.onEnter"}));
    step(29);
    EXPECT_EQ(director().getRunningScene(), fade) << "still fading after 30 steps";
    EXPECT_TRUE(a->isRunning()); // the outgoing scene plays on under the fade
    // Read before the switch step, so the later comparison also shows that A's timer does not run
    // in that step.
    int aTicks = a->ticks;
    step(); // the switch step
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.onExitTransitionDidStart", "B.onEnter", "A.onExit",
                                                  "B.onEnterTransitionDidFinish"}));
    step(30);
    EXPECT_EQ(a->ticks, aTicks) << "the old scene's timers stopped";
    EXPECT_FALSE(director().getScheduler().isScheduled(a.get(), "tick"));
    // B has run since the first step of the fade: 1 + 29 + 1 + 30 = 61.
    EXPECT_EQ(b->ticks, 61);
}

TEST_F(DirectorTest, CrossFadeAlsoEndsInTheNewScene) {
    director().replaceScene(TransitionCrossFade::create(0.25f, b.get()));
    // 15 steps for 0.25 s and one for the switch.
    step(16);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, TouchesWaitWhileATransitionRuns) {
    struct Catcher : Layer {
        void onTouchesBegan(const TouchList& t) override { began += static_cast<int>(t.size()); }
        int began = 0;
    };
    Catcher* catcher = createNode<Catcher>();
    catcher->setTouchEnabled(true);
    b->addChild(catcher);
    director().replaceScene(TransitionFade::create(0.5f, b.get()));
    step(10);
    TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan({{1, {10, 10}}});
    touches.touchesEnded({{1, {10, 10}}});
    EXPECT_EQ(catcher->began, 0);
    // 10 + 21 = 31 steps, so the handover is done. The count of 1 below also shows that the
    // earlier touch is not delivered late.
    step(21);
    touches.touchesBegan({{2, {10, 10}}});
    touches.touchesEnded({{2, {10, 10}}});
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(DirectorTest, FadeDrawsOneSceneUnderAColourCover) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().replaceScene(TransitionFade::create(0.5f, b.get(), colors::white));
    step(15); // halfway: fully covered
    director().drawScene();
    ASSERT_FALSE(renderer.batches.empty());
    // The cover is drawn last, on top of the scene, so it is the last batch. At step 15 of 30 its
    // alpha peaks at 255.
    const Vertex& cover = renderer.batches.back().vertices[0];
    EXPECT_EQ(cover.a, 255);
    EXPECT_EQ(cover.r, 255);
    step(16);
    director().drawScene();
    EXPECT_TRUE(renderer.batches.empty()) << "the new scene has nothing to draw and no cover is left";
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, ResetEndsTheRunningScene) {
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.onExitTransitionDidStart", "A.onExit"}));
    // The count is for the whole scheduler, so B's timer, scheduled in create() though B never
    // ran, must be gone too.
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

} // namespace
} // namespace enginetest

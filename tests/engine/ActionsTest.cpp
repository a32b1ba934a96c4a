// Actions stepped by the Director: moves adding up, composites, eases, call-backs, animate with
// restore, tags, and call-backs that remove their own node.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {
using namespace engine;

// --- position tables: actions run at given steps, positions checked at given steps ---

struct MoveCase {
    std::string name;
    std::vector<std::pair<int, std::function<Action*()>>> runs; // step before which it runs
    std::vector<std::pair<int, Vec2>> expected;                 // position after that step
};

const std::vector<MoveCase>& moveCases() {
    static const std::vector<MoveCase> cases{
        {"TwoMoveBysAddUp",
         {{0, [] { return MoveBy::create(1, {60, 0}); }}, {0, [] { return MoveBy::create(0.5f, {0, 30}); }}},
         {{30, {30, 30}}, {60, {60, 30}}, {90, {60, 30}}}},
        // The move-to fixes (100,0) - (30,0) when it starts; both then add their share.
        {"MoveToStartedDuringMoveBy",
         {{0, [] { return MoveBy::create(1, {60, 0}); }}, {30, [] { return MoveTo::create(0.5f, {100, 0}); }}},
         {{30, {30, 0}}, {45, {30 + 15 + 35, 0}}, {60, {130, 0}}, {70, {130, 0}}}},
        {"SequenceOfMoves",
         {{0, [] { return Sequence::create(MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 60})); }}},
         {{15, {15, 0}}, {30, {30, 0}}, {45, {30, 30}}, {60, {30, 60}}}},
        {"SpawnRunsTogether",
         {{0, [] { return Spawn::create(MoveBy::create(1, {60, 0}), MoveBy::create(0.25f, {0, 20})); }}},
         {{15, {15, 20}}, {30, {30, 20}}, {60, {60, 20}}}},
        {"RepeatThreeTimes", {{0, [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 3); }}},
         {{15, {10, 0}}, {30, {20, 0}}, {45, {30, 0}}, {90, {30, 0}}}},
        {"RepeatForeverKeepsGoing", {{0, [] { return RepeatForever::create(MoveBy::create(0.5f, {5, 0})); }}},
         {{30, {5, 0}}, {300, {50, 0}}, {3000, {500, 0}}}},
        {"BezierEndsAtItsEndPoint",
         {{0, [] { return BezierBy::create(1, BezierConfig{{0, 100}, {100, 100}, {100, 0}}); }}},
         {{30, {50, 75}}, {60, {100, 0}}}},
    };
    return cases;
}

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTable : public EngineTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTable, PositionsAfterSteps) {
    const MoveCase& c = GetParam();
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int done = 0;
    size_t nextRun = 0;
    for (const auto& [atStep, position] : c.expected) {
        while (done < atStep) {
            while (nextRun < c.runs.size() && c.runs[nextRun].first == done) node->runAction(c.runs[nextRun++].second());
            step();
            ++done;
        }
        // Positions are floats that many small steps are added to.
        EXPECT_NEAR(node->getPositionX(), position.x, 1e-3 + 1e-4 * std::fabs(position.x)) << "after step " << atStep;
        EXPECT_NEAR(node->getPositionY(), position.y, 1e-3 + 1e-4 * std::fabs(position.y)) << "after step " << atStep;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, MoveTable, ::testing::ValuesIn(moveCases()),
                         [](const auto& info) { return info.param.name; });

// --- eases: a 1 s move of 100 points shows the curve at t = 0.25, 0.5 and 1 ---

struct EaseCase {
    std::string name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float at25, at50, at100; // the curve's value
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseTable : public EngineTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, CurveValues) {
    const EaseCase& c = GetParam();
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(c.wrap(MoveBy::create(1, {100, 0})));
    step(15);
    EXPECT_NEAR(node->getPositionX(), 100 * c.at25, 2e-3);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 100 * c.at50, 2e-3);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100 * c.at100, 2e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Values of t^2, t^(1/2), the in-out halves of t^2, -(cos(pi t) - 1) / 2 and the back-out
// overshoot s = 1.70158: (t-1)^2 ((s+1)(t-1) + s) + 1.
INSTANTIATE_TEST_SUITE_P(
    Actions, EaseTable,
    ::testing::Values(EaseCase{"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f, 1},
                      EaseCase{"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.707107f, 1},
                      EaseCase{"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f, 0.5f, 1},
                      EaseCase{"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.146447f,
                               0.5f, 1},
                      EaseCase{"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.817410f,
                               1.087698f, 1}),
    [](const auto& info) { return info.param.name; });

// --- call-backs and timing ---

using ActionsTest = EngineTest;

TEST_F(ActionsTest, CallbackAfterMoveRunsInTheStepTheMoveEnds) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    uint64_t calledAt = 0;
    float xWhenCalled = -1;
    node->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] {
                                         calledAt = director().getTotalSteps() + 1; // during this step
                                         xWhenCalled = node->getPositionX();
                                     })));
    step(29);
    EXPECT_EQ(calledAt, 0u);
    step();
    EXPECT_EQ(calledAt, 30u);
    EXPECT_NEAR(xWhenCalled, 30, 1e-4);
}

TEST_F(ActionsTest, RepeatForeverDelayFiresEveryThirtyStepsExactly) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> fired;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { fired.push_back(director().getTotalSteps() + 1); }))));
    step(30 * 200);
    ASSERT_EQ(fired.size(), 200u);
    for (size_t i = 0; i < fired.size(); ++i) ASSERT_EQ(fired[i], 30 * (i + 1)) << "cycle " << i;
}

TEST_F(ActionsTest, CallbackFormsPassTheNodeAndTheObject) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    RefPtr<Node> object = Node::create();
    Node* seenNode = nullptr;
    Ref* seenObject = nullptr;
    node->runAction(Sequence::create(CallFuncN::create([&](Node* n) { seenNode = n; }),
                                     CallFuncO::create([&](Ref* o) { seenObject = o; }, object.get())));
    step();
    EXPECT_EQ(seenNode, node);
    EXPECT_EQ(seenObject, object.get());
}

// An action run by another node's action during a step is first stepped in the next step, also
// when its node comes later in the list.
TEST_F(ActionsTest, ActionRunDuringAStepIsFirstSteppedInTheNext) {
    Scene* scene = runScene();
    Node* first = Node::create();
    Node* later = Node::create();
    scene->addChild(first);
    scene->addChild(later);
    first->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([later] {
        later->runAction(MoveBy::create(1, {60, 0}));
    })));
    later->runAction(DelayTime::create(100)); // listed after `first`
    step(30);                                 // the call-back runs in the 30th step
    EXPECT_EQ(later->getPosition().x, 0);
    step();
    EXPECT_FLOAT_EQ(later->getPosition().x, 1);
}

// A fade skips the steps in which its opacity byte stays the same; after every step the node
// must still show the byte the fade's progress gives, also after someone else set the opacity.
TEST_F(ActionsTest, FadeShowsTheByteOfItsProgressAfterEveryStep) {
    struct Case {
        float duration;
        uint8_t from, to;
        int steps, setElsewhereAt;
    };
    const Case cases[] = {
        {1000, 255, 0, 3000, 1000}, {3.3f, 0, 255, 210, 100}, {0.5f, 100, 101, 40, 29},
        {2, 7, 7, 130, 50},         {60, 30, 200, 3700, 1234},
        // The float sums of these come within 1e-5 of a whole value before they reach it.
        {17.3337708f, 112, 243, 1045, 0}, {19.9563522f, 142, 249, 1200, 0},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        Node* node = Node::create();
        scene->addChild(node);
        node->setOpacity(c.from);
        node->runAction(FadeTo::create(c.duration, c.to));
        double elapsed = 0;
        for (int i = 1; i <= c.steps; ++i) {
            if (i == c.setElsewhereAt) node->setOpacity(c.from ^ 0x55); // the fade's next step sets its own
            step();
            elapsed += 1.0f / 60;
            const float t = elapsed + 1e-6 >= c.duration ? 1.0f : static_cast<float>(std::min(1.0, elapsed / c.duration));
            const auto expected = static_cast<uint8_t>(std::clamp(c.from + (c.to - c.from) * t, 0.0f, 255.0f));
            ASSERT_EQ(node->getOpacity(), expected) << "fade over " << c.duration << " s, step " << i;
        }
        node->removeFromParent();
    }
    // Two fades on one node: each step, the one run last sets the opacity.
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(FadeTo::create(10, 0));
    node->runAction(FadeTo::create(10, 255)); // from 255: it stays
    for (int i = 1; i <= 120; ++i) {
        step();
        ASSERT_EQ(node->getOpacity(), 255) << "step " << i;
    }
}

TEST_F(ActionsTest, GetAndStopByTag) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    Action* right = node->runAction(MoveBy::create(1, {60, 0}));
    right->setTag(7);
    node->runAction(MoveBy::create(1, {0, 60}))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), right);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    step(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3); // stopped halfway
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3); // the other one went on
}

TEST_F(ActionsTest, ActionsOfANodeNotRunningWaitForItsEntry) {
    Scene* scene = runScene();
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

// Nodes let go off stage with their actions still on: one removed without clean-up, one whose
// parent was removed so, one moved to another parent within the step, one kept by a reference.
// Only the last two may still be added somewhere: the first two are freed with their actions.
TEST_F(ActionsTest, NodeLetGoWithoutCleanupIsFreedWithItsActions) {
    struct Watched : Node {
        explicit Watched(bool* freed) : m_freed(freed) {}
        ~Watched() override { *m_freed = true; }
        bool* m_freed;
    };
    Scene* scene = runScene();
    bool removedFreed = false, underParentFreed = false;
    Node* removed = createNode<Watched>(&removedFreed);
    Node* parent = Node::create();
    Node* underParent = createNode<Watched>(&underParentFreed);
    Node* moved = Node::create();
    RefPtr<Node> kept = Node::create();
    for (Node* node : {removed, parent, moved, kept.get()}) scene->addChild(node);
    parent->addChild(underParent);
    for (Node* node : {removed, underParent, moved, kept.get()}) node->runAction(MoveBy::create(1, {60, 0}));
    step(30);

    removed->removeFromParentAndCleanup(false);
    parent->removeFromParentAndCleanup(false);
    moved->removeFromParentAndCleanup(false);
    kept->removeFromParentAndCleanup(false);
    scene->addChild(moved);
    step(2);
    EXPECT_TRUE(removedFreed);
    EXPECT_TRUE(underParentFreed);
    EXPECT_EQ(director().getActionManager().runningActionCount(), 2u);
    EXPECT_NEAR(moved->getPositionX(), 32, 1e-3);

    scene->addChild(kept.get());
    step(30);
    EXPECT_NEAR(kept->getPositionX(), 60, 1e-3);
}

// A call-back that removes its node (and a sibling with actions of its own) in the middle of a
// sequence; the rest of the sequence is dropped and nothing is touched after it is freed.
TEST_F(ActionsTest, CallbackRemovingItsOwnNodeMidSequence) {
    Scene* scene = runScene();
    Node* node = Node::create();
    Node* sibling = Node::create();
    scene->addChild(node);
    scene->addChild(sibling);
    sibling->runAction(MoveBy::create(1, {10, 0}));
    bool ranAfter = false;
    node->runAction(Sequence::create(MoveBy::create(0.1f, {5, 0}), CallFuncN::create([&](Node* n) {
                                         sibling->removeFromParent();
                                         n->removeFromParent();
                                     }),
                                     MoveBy::create(0.1f, {5, 0}), CallFunc::create([&] { ranAfter = true; })));
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    step(20);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(director().getActionManager().runningActionCount(), 0u);

    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// --- animate ---

class AnimateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        texture = Texture2D::createWithPixels(40, 10, std::vector<uint8_t>(40 * 10 * 4, 255));
        for (int i = 0; i < 4; ++i) frames.emplace_back(SpriteFrame::create(texture.get(), Rect(10.0f * i, 0, 10, 10)));
        scene = runScene();
        sprite = Sprite::createWithSpriteFrame(frames[0].get());
        scene->addChild(sprite);
    }
    // Frames A, B, C (1 to 3) for 0.1 s (6 steps) each.
    Animate* animateABC(bool restore) {
        Animation* animation = Animation::create({frames[1].get(), frames[2].get(), frames[3].get()}, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        return Animate::create(animation);
    }
    // Which of the four frames the sprite shows (-1: none of them).
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i].get())) return static_cast<int>(i);
        }
        return -1;
    }
    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelayThenTheEarlierFrameComesBack) {
    sprite->runAction(animateABC(true));
    std::vector<int> seen{shown()}; // what the frame drawn after each step shows
    for (int i = 0; i < 20; ++i) {
        step();
        seen.push_back(shown());
    }
    const std::vector<int> expected{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0, 0, 0};
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStays) {
    sprite->runAction(animateABC(false));
    step(30);
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, StoppedEarlyRestoresTheEarlierFrame) {
    sprite->runAction(animateABC(true));
    step(8);
    EXPECT_EQ(shown(), 2);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, LoopedAnimationKeepsEveryFrameForItsDelay) {
    sprite->runAction(RepeatForever::create(animateABC(false)));
    std::vector<int> seen{shown()};
    for (int i = 0; i < 36; ++i) {
        step();
        seen.push_back(shown());
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1 + static_cast<int>(i / 6) % 3) << "step " << i;
}

// Delays that are no whole number of steps: a frame shows from the first step at or after its
// start, for one pass with restore and looped without.
TEST_F(AnimateTest, FramesOffTheStepGridChangeOnTheFirstStepAfterTheirStart) {
    struct Case {
        float delay;
        bool looped;
        std::vector<int> expected; // the frame shown before the first step and after each
    };
    const Case cases[] = {
        {0.07f, false, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0}},
        {0.07f, true, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 1, 1, 1, 1, 2}},
        {0.045f, false, {1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Animation* animation = Animation::create({frames[1].get(), frames[2].get(), frames[3].get()}, c.delay);
        animation->setRestoreOriginalFrame(!c.looped);
        Animate* animate = Animate::create(animation);
        // Kept: the single pass has finished, and been let go by the sprite, when it is stopped.
        RefPtr<Action> action(
            sprite->runAction(c.looped ? static_cast<Action*>(RepeatForever::create(animate)) : animate));
        std::vector<int> seen{shown()};
        while (seen.size() < c.expected.size()) {
            step();
            seen.push_back(shown());
        }
        EXPECT_EQ(seen, c.expected) << "delay " << c.delay << (c.looped ? " looped" : "");
        sprite->stopAction(action.get());
        sprite->setDisplayFrame(frames[0].get());
    }
}

// A looped animation alone on its sprite sleeps between frame changes; the same loop beside a
// second action (a long delay) is stepped every step. Whatever meets both while the first
// sleeps, both must show the same frames and come to the same elapsed time, to the last bit.
TEST_F(AnimateTest, SleepingLoopIsBroughtUpToDateByWhateverMeetsIt) {
    struct Pair {
        Sprite* sprite = nullptr;
        Animate* animate = nullptr; // retained
        double readWhileAsleep = -1;
    };
    struct Case {
        std::string name;
        std::function<void(Pair&)> event;     // done to both while the lone loop sleeps
        std::function<void(Pair&)> later;     // done to both 12 steps later, if set
        std::function<void()> steps;          // how the manager is stepped right after the event
        int from = 0; // 0: between steps; -1 / 1: by an action of a node listed before / after
    };
    const auto tickWith = [](float dt, int n) {
        return [dt, n] {
            for (int i = 0; i < n; ++i) director().getActionManager().tick(dt);
        };
    };
    const Case cases[] = {
        {"paused and resumed", [](Pair& p) { p.sprite->pauseSchedulerAndActions(); },
         [](Pair& p) { p.sprite->resumeSchedulerAndActions(); }, nullptr},
        {"action added", [](Pair& p) { p.sprite->runAction(MoveBy::create(1, {60, 0})); }, nullptr, nullptr},
        {"elapsed time read", [](Pair& p) { p.readWhileAsleep = p.animate->getElapsed(); }, nullptr, nullptr},
        {"stopped", [](Pair& p) { p.sprite->stopActionByTag(5); }, nullptr, nullptr},
        {"steps of other lengths", [](Pair&) {}, nullptr, tickWith(1.0f / 30, 7)},
        {"steps of other lengths, slept through", [](Pair&) {}, nullptr, tickWith(0.001f, 3)},
        {"paused from an earlier node's action", [](Pair& p) { p.sprite->pauseSchedulerAndActions(); },
         [](Pair& p) { p.sprite->resumeSchedulerAndActions(); }, nullptr, -1},
        {"paused from a later node's action", [](Pair& p) { p.sprite->pauseSchedulerAndActions(); },
         [](Pair& p) { p.sprite->resumeSchedulerAndActions(); }, nullptr, 1},
        {"read from an earlier node's action", [](Pair& p) { p.readWhileAsleep = p.animate->getElapsed(); },
         nullptr, nullptr, -1},
        {"read from a later node's action", [](Pair& p) { p.readWhileAsleep = p.animate->getElapsed(); },
         nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        std::vector<RefPtr<Sprite>> passing; // nodes that come and go, so the list is compacted
        for (int i = 0; i < 40; ++i) {
            passing.emplace_back(Sprite::createWithSpriteFrame(frames[0].get()));
            scene->addChild(passing.back().get());
            passing.back()->runAction(DelayTime::create(1000));
        }
        Node* before = Node::create();
        scene->addChild(before);
        before->runAction(DelayTime::create(1000));
        Pair pairs[2];
        for (Pair& p : pairs) {
            p.sprite = Sprite::createWithSpriteFrame(frames[0].get());
            scene->addChild(p.sprite);
            p.animate = Animate::create(Animation::create({frames[1].get(), frames[2].get(), frames[3].get()}, 0.37f));
            p.animate->retain();
            p.sprite->runAction(RepeatForever::create(p.animate))->setTag(5);
        }
        pairs[1].sprite->runAction(DelayTime::create(1000)); // stepped every step
        Node* after = Node::create();
        scene->addChild(after);
        after->runAction(DelayTime::create(1000));
        const auto shown = [&](const Pair& p) {
            for (size_t i = 0; i < frames.size(); ++i) {
                if (p.sprite->isFrameDisplayed(frames[i].get())) return static_cast<int>(i);
            }
            return -1;
        };
        step(30); // the first frame change was at step 23; the next is 22 steps later
        for (RefPtr<Sprite>& node : passing) node->removeFromParent();
        passing.clear();
        step(2); // the list is compacted: the loops' entries move
        if (c.from == 0) {
            for (Pair& p : pairs) c.event(p);
        } else {
            (c.from < 0 ? before : after)->runAction(CallFunc::create([&] {
                for (Pair& p : pairs) c.event(p);
            }));
        }
        if (c.steps) c.steps();
        for (int i = 0; i < 60; ++i) {
            if (i == 12 && c.later) {
                for (Pair& p : pairs) c.later(p);
            }
            step();
            EXPECT_EQ(shown(pairs[0]), shown(pairs[1])) << c.name << ", step " << i;
        }
        EXPECT_EQ(pairs[0].readWhileAsleep, pairs[1].readWhileAsleep) << c.name;
        EXPECT_EQ(pairs[0].animate->getElapsed(), pairs[1].animate->getElapsed()) << c.name;
        EXPECT_EQ(pairs[0].sprite->getPosition(), pairs[1].sprite->getPosition()) << c.name;
        for (Pair& p : pairs) {
            p.sprite->removeFromParent();
            p.animate->release();
        }
        before->removeFromParent();
        after->removeFromParent();
        step();
    }
}

TEST_F(AnimateTest, MissingAnimationIsSkipped) {
    EXPECT_EQ(Animate::create(AnimationCache::getInstance().animationByName("nothing")), nullptr);
    EXPECT_EQ(sprite->runAction(nullptr), nullptr);
    step();
    EXPECT_EQ(shown(), 0);
}

} // namespace
} // namespace enginetest

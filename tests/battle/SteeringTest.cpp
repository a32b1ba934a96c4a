// Steering: 1:1 drag (scaled by the steering sensitivity) with per-axis edge stops, drags begun during the fly-in, beams dragged with
// the aircraft, and banking held until the main gun's next tick.
#include "tests/battle/BattleFixture.h"

using engine::Vec2;

namespace {

class SteeringTest : public BattleTest {
protected:
    // One touch event at `at` through the scene's handlers.
    static void touch(BossBattleScene* battle, int phase, Vec2 at) {
        engine::RefPtr<engine::Touch> t(new engine::Touch(0, at));
        t->release(); // the RefPtr keeps the one reference
        const engine::TouchList list{t.get()};
        if (phase == 0)
            battle->onTouchesBegan(list);
        else if (phase == 1)
            battle->onTouchesMoved(list);
        else
            battle->onTouchesEnded(list);
    }
    // Puts the aircraft centre at `p` and drags the finger by `by` from the middle of the screen.
    static Vec2 dragFrom(BossBattleScene* battle, Vec2 p, Vec2 by) {
        battle->m_pMyPlane->setPosition(p - plane(battle)->m_pSprite->getPosition());
        const Vec2 finger(W / 2, H / 2);
        touch(battle, 0, finger);
        touch(battle, 1, finger + by);
        return battle->playerPosition();
    }
};

TEST_F(SteeringTest, EachAxisStopsAtTheScreenEdge) {
    struct Case {
        const char* name;
        Vec2 from, by, to;
    };
    const Case cases[] = {
        {"free", {200, 300}, {30, -40}, {230, 260}},
        {"past the right edge: only vertical", {W - 5, 300}, {20, 10}, {W - 5, 310}},
        {"past the bottom: only sideways", {200, 5}, {-20, -10}, {180, 5}},
        {"into the top right corner: nothing", {W - 5, H - 5}, {20, 20}, {W - 5, H - 5}},
        {"exactly onto the left edge", {10, 300}, {-10, 0}, {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossBattleScene* battle = startFlying(1);
        const Vec2 at = dragFrom(battle, c.from, c.by);
        EXPECT_NEAR(at.x, c.to.x, 1e-3);
        EXPECT_NEAR(at.y, c.to.y, 1e-3);
    }
}

TEST_F(SteeringTest, TheSensitivityScalesOneFingerMovement) {
    struct Case {
        int percent;
        Vec2 to; // from (200, 300), the finger moved by (40, -20)
    };
    const Case cases[] = {{50, {220, 290}}, {100, {240, 280}}, {200, {280, 260}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        g_iSteeringSensitivity = c.percent;
        BossBattleScene* battle = startFlying(1);
        const Vec2 at = dragFrom(battle, {200, 300}, {40, -20});
        EXPECT_NEAR(at.x, c.to.x, 1e-3);
        EXPECT_NEAR(at.y, c.to.y, 1e-3);
        // The edge stops look at the scaled movement: twice 40 from W - 50 would leave the screen.
        const Vec2 edge = dragFrom(battle, {W - 50, 300}, {40, 0});
        EXPECT_NEAR(edge.x, c.percent == 200 ? W - 50 : W - 50 + 40 * c.percent / 100.0f, 1e-3);
    }
    g_iSteeringSensitivity = 100;
}

TEST_F(SteeringTest, DragBegunDuringTheFlyInDoesNothing) {
    BossBattleScene* battle = startBattle(1);
    ASSERT_TRUE(battle->m_bPlaneAbsent);
    touch(battle, 0, Vec2(100, 100));
    step(70);
    ASSERT_FALSE(battle->m_bPlaneAbsent);
    const Vec2 before = battle->playerPosition();
    touch(battle, 1, Vec2(150, 160));
    touch(battle, 1, Vec2(200, 220));
    EXPECT_EQ(battle->playerPosition(), before);
    EXPECT_EQ(battle->m_iBankState, 0);
}

TEST_F(SteeringTest, BeamsMoveWithTheAircraft) {
    BossBattleScene* battle = startFlying(3);
    plane(battle)->m_iLevel = 5;
    battle->onTimerMainShooting(0);
    auto* wingBullet = engine::Sprite::create();
    wingBullet->setTag(3);
    battle->addChild(wingBullet);
    battle->m_arrChildBullets.emplace_back(wingBullet);
    std::vector<Vec2> before;
    for (auto& b : battle->m_arrMainBullets)
        before.push_back(b->getPosition());
    dragFrom(battle, Vec2(200, 300), Vec2(15, 25));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(battle->m_arrMainBullets[i]->getPosition(), before[i] + Vec2(15, 25));
    EXPECT_EQ(wingBullet->getPosition(), Vec2()); // an ordinary bullet stays on its path
}

TEST_F(SteeringTest, BankHoldsUntilTheNextMainGunTick) {
    BossBattleScene* battle = startFlying(1);
    battle->m_bFreeze = true; // the test drives the main gun by hand
    battle->m_ptPrevTouch = Vec2(-1, -1);
    dragFrom(battle, Vec2(200, 300), Vec2(30, 0));
    EXPECT_EQ(battle->m_iBankState, 1);
    battle->m_bFreeze = false;
    battle->onTimerMainShooting(0); // the finger moved since the last tick: still banked
    EXPECT_EQ(battle->m_iBankState, 1);
    battle->onTimerMainShooting(0); // resting since: level flight
    EXPECT_EQ(battle->m_iBankState, 0);

    touch(battle, 1, Vec2(W / 2, H / 2)); // back left
    EXPECT_EQ(battle->m_iBankState, -1);
    touch(battle, 2, Vec2(W / 2, H / 2)); // lifting the finger levels at once
    EXPECT_EQ(battle->m_iBankState, 0);
}

TEST_F(SteeringTest, MaxModeWithoutTheTransformedFramesDoesNotBank) {
    BossBattleScene* battle = startFlying(1);
    plane(battle)->m_iLevel = 5; // transform still running: m_bMaxTransformed is false
    dragFrom(battle, Vec2(200, 300), Vec2(30, 0));
    EXPECT_EQ(battle->m_iBankState, 0);
    battle->m_bMaxTransformed = true;
    touch(battle, 1, Vec2(W / 2 + 60, H / 2));
    EXPECT_EQ(battle->m_iBankState, 1);
}

} // namespace

// Enemy creation, flight paths, leaving the screen and the fire holds, on a running battle.
#include "tests/battle/EnemyFixture.h"

using engine::Vec2;

using EnemyFlight = EnemyBattleTest;

// Life grows with the level above the first: at level 3 type 7 has 34 * 2 + 50 = 118.
TEST_F(EnemyFlight, CreationFillsTheStatisticsOfTheLevel) {
    BossBattleScene* battle = startQuiet(3);
    EnemyPlane* e = spawn(battle, 7, Vec2(240, 400));
    EXPECT_EQ(e->m_iMaxLife, 34 * 2 + 50);
    EXPECT_EQ(e->m_iLife, e->m_iMaxLife);
    EXPECT_EQ(e->m_iBulletPower, 5);
    EXPECT_EQ(e->m_pSprite->getTag(), 3);
    // The enemy node stays at the origin and its sprite carries the spawn point; aircraftPosition
    // gives the place on screen. Flight tests can therefore read the node's own position as the
    // distance flown.
    EXPECT_EQ(e->getPosition(), Vec2());
    EXPECT_EQ(e->aircraftPosition(), Vec2(240, 400));
    EXPECT_FALSE(e->m_pLifeFrame->isVisible());
    EXPECT_TRUE(spawn(battle, 10, Vec2(240, 400))->m_bDropItem);
    EXPECT_FALSE(spawn(battle, 0, Vec2(240, 400))->m_bDropItem);
    EXPECT_EQ(spawn(battle, 11, Vec2(240, 400)), nullptr); // no art: nothing is created
}

TEST_F(EnemyFlight, MorphEndsOnItsFinalFrame) {
    BossBattleScene* battle = startQuiet(2);
    holdFire(battle);
    EnemyPlane* e = spawn(battle, 3, Vec2(240, 600));
    EXPECT_TRUE(shows(e->m_pSprite, "level1_enemy_plane3_0.png"));
    // At 60 steps a second this stops one step short of the 2 s wait, so the first picture must
    // still show. The 300 steps after it leave about 5 s for the morph to play out.
    step(119);
    EXPECT_TRUE(shows(e->m_pSprite, "level1_enemy_plane3_0.png")); // the morph waits 2 s
    step(300);
    EXPECT_TRUE(shows(e->m_pSprite, "level1_enemy_plane3_5.png"));
}

// Each entry flies down by a fraction of the screen height and then sets m_bStopped. With a height
// of 900, action 11 falls 2/9 of it, 200 points, and drifts 1.5 * 200 = 300 points to the right;
// action 12 mirrors it.
TEST_F(EnemyFlight, EntryStagesStopAfterTheirDistance) {
    struct Case {
        int action;
        float distance; // of H
        float dxPerDy;
    };
    const Case cases[] = {
        {1, 1.0f / 3, 0}, {11, 2.0f / 9, 1.5f}, {12, 2.0f / 9, -1.5f}, {7, 1.0f / 3, -0.2f}};
    for (const Case& c : cases) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        EnemyPlane* e = spawn(battle, 3, Vec2(240, 700), c.action);
        const float v = static_cast<float>(e->m_iFlySpeed);
        ASSERT_GT(v, 0);
        int steps = 0;
        // The step limit keeps an entry that never stops from hanging the run; the distance checks
        // below then report it.
        while (!e->m_bStopped && steps < 2000) {
            step(1);
            ++steps;
        }
        // The node started at the origin and moves down, so its negated y is the distance fallen.
        const float fell = -e->getPositionY();
        EXPECT_GE(fell, c.distance * H - 0.01f) << "action " << c.action;
        // The stop is noticed only after a move, so the fall may pass its mark, but by less than
        // one move of v points.
        EXPECT_LT(fell, c.distance * H + v) << "action " << c.action;
        EXPECT_NEAR(e->getPositionX(), c.dxPerDy * fell, 0.01f) << "action " << c.action;
        TearDown();
        SetUp();
    }
}

// Three seconds are 180 steps. Halfway, at 90, the enemy must still be clearly away from its end
// point; at 181 it must be on it, and a further second must not move it.
TEST_F(EnemyFlight, BezierEntryEndsAtItsPointAfterThreeSeconds) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* e = spawn(battle, 8, Vec2(getX(-32), getY(700)), 25);
    const float w = e->m_pSprite->boundingBox().size.width;
    step(90);
    EXPECT_GT(e->aircraftPosition().distance(Vec2(W / 2 - 0.75f * w, getY(250))), 5);
    step(91);
    EXPECT_NEAR(e->aircraftPosition().x, W / 2 - 0.75f * w, 0.05f);
    EXPECT_NEAR(e->aircraftPosition().y, getY(250), 0.05f);
    step(60);
    EXPECT_NEAR(e->aircraftPosition().y, getY(250), 0.05f);
}

// A tick takes two steps, so 240 steps are 120 ticks, or 3 degrees a tick for a full turn. On a
// circle of radius getY(585) one such tick covers 2 * sin(1.5 degrees) = 0.052 of the radius,
// inside the 0.06 allowed for the first move.
TEST_F(EnemyFlight, CircleNineStartsAtItsSpawnPointAndComesBackAfterFourSeconds) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* e = spawn(battle, 0, Vec2(getX(240), getY(120)), 9);
    step(2);
    ASSERT_EQ(e->m_iTick, 1);
    EXPECT_LT(e->aircraftPosition().distance(Vec2(getX(240), getY(120))), getY(585) * 0.06f);
    step(238);
    EXPECT_EQ(e->m_iTick, 120);
    EXPECT_NEAR(e->aircraftPosition().x, getX(240), 0.05f);
    EXPECT_NEAR(e->aircraftPosition().y, getY(120), 0.05f);
}

// The side limits lie a whole screen width outside the screen plus about one sprite width. With a
// width of 520 and a 40-point sprite, x = -520 - 44 leaves while x = -520 - 36 stays. At the
// bottom a little over one sprite height below the edge is enough, and at the top even three
// screen heights are allowed.
TEST_F(EnemyFlight, LeavesAtTheSidesAndBottomButNeverAtTheTop) {
    struct Case {
        Vec2 at; // of (W, H), then pushed out by the sprite box
        Vec2 push;
        bool leaves;
    };
    const Case cases[] = {
        {{0.5f, 0}, {0, -1.1f}, true}, {{-1, 0.5f}, {-1.1f, 0}, true},  {{2, 0.5f}, {1.1f, 0}, true},
        {{0.5f, 3}, {0, 0}, false},    {{-1, 0.5f}, {-0.9f, 0}, false},
    };
    for (const Case& c : cases) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        EnemyPlane* e = spawn(battle, 0, Vec2(240, 400));
        const engine::Size box = e->m_pSprite->boundingBox().size;
        // Moves the sprite, not the node, because the sprite carries the spawn point.
        e->m_pSprite->setPosition(
            Vec2(c.at.x * W + c.push.x * box.width, c.at.y * H + c.push.y * box.height));
        // Leaving takes the enemy out of the list and off its parent; this reference keeps it
        // alive so that getParent can still be read.
        engine::RefPtr<EnemyPlane> keep(e);
        step(2);
        EXPECT_EQ(battle->m_arrEnemies.empty(), c.leaves) << c.at.x << "," << c.at.y;
        EXPECT_EQ(battle->m_bNoEscape, !c.leaves);
        EXPECT_EQ(e->getParent() == nullptr, c.leaves);
        TearDown();
        SetUp();
    }
}

// The flags are tried one at a time with the other two cleared, so each alone has to hold the
// guns. The 200 steps are longer than the 90-step wait before a first volley, so a gun that
// ignored the flag would show.
TEST_F(EnemyFlight, NoEnemyFiresWhileAnyHoldFlagIsSet) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* e = spawn(battle, 0, Vec2(40, 700));
    for (bool* flag : {&battle->m_bFreeze, &battle->m_bStateLock, &battle->m_bPlaneAbsent}) {
        battle->m_bFreeze = battle->m_bStateLock = battle->m_bPlaneAbsent = false;
        *flag = true;
        const long long before = battle->m_iEnemyBulletsFired;
        step(200);
        EXPECT_EQ(battle->m_iEnemyBulletsFired, before);
    }
    battle->m_bFreeze = battle->m_bStateLock = battle->m_bPlaneAbsent = false;
    // The hold only skips shots and does not switch the gun off: within about 1.5 s of release it
    // fires again without being restarted.
    step(91);
    ASSERT_GE(battle->m_iEnemyBulletsFired, 1);
    engine::Node* bullet = battle->m_arrEnemyBullets.back().get();
    EXPECT_EQ(bullet->getTag(), e->m_iBulletPower);
    EXPECT_EQ(bullet->getParent(), battle->m_pEnemyBulletBatch);
}

// Each count is the runs of the burst timer times the shots of one run, for example 3 * 11 = 33
// for type 4 at level 1. Type 6 fires a single volley of 6 at level 1 but three runs of 7 at level
// 3.
TEST_F(EnemyFlight, BurstTimersFireTheirNumberOfRuns) {
    struct Case {
        int planeNo, level;
        long long bullets; // of the first volley
    };
    const Case cases[] = {{4, 1, 3 * 11}, {8, 3, 3 * 7}, {7, 1, 2 * 3}, {7, 2, 2 * 6},
                          {6, 3, 3 * 7},  {9, 3, 12},    {6, 1, 6}};
    for (const Case& c : cases) {
        BossBattleScene* battle = startQuiet(c.level);
        holdFire(battle);
        battle->m_bFreeze = battle->m_bStateLock = false;
        // Silences the player's main gun, which releasing the freeze would let fire, so it cannot
        // destroy the enemy in the middle of a burst.
        battle->unschedule(&BossBattleScene::onTimerMainShooting);
        spawn(battle, c.planeNo, Vec2(40, 700));
        // The last run is due by 1.5 + 0.45 = 1.95 s, or 117 steps, so 130 leaves a small margin.
        // A much longer wait could count shots of a later volley as well.
        step(90 + 40); // the first volley 1.5 s after creation, its bursts within 0.45 s
        EXPECT_EQ(battle->m_iEnemyBulletsFired, c.bullets) << c.planeNo << " at " << c.level;
        TearDown();
        SetUp();
    }
}

// The boss comes in through the wave generator, not through spawn, so its real descent from 1.5 H
// to 0.5 H and the flags it sets are what is measured.
TEST_F(EnemyFlight, BossHoldsEveryGunThroughItsDescentAndOneAndAHalfSecondsMore) {
    BossBattleScene* battle = startQuiet();
    battle->generateWaveGroup(31);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    EnemyPlane* boss = battle->m_arrEnemies[0].get();
    EXPECT_EQ(boss->m_iPlaneNo, 101);
    EXPECT_EQ(boss->aircraftPosition(), Vec2(W / 2, 1.5f * H));
    EXPECT_TRUE(battle->m_bBossMode);
    EXPECT_EQ(battle->m_iBossStage, 1);
    EXPECT_EQ(battle->m_iBossScore, 1000);
    int steps = 0;
    while (!boss->m_bStopped && steps < 3000) {
        step(1);
        ++steps;
        ASSERT_TRUE(battle->m_bFreeze) << "step " << steps;
        if (steps > 92) { // from its first flight tick
            ASSERT_TRUE(battle->m_bStateLock) << "step " << steps;
        }
    }
    // The descent ends on the first move that reaches the middle, so the boss may be off by up to
    // one move of its fly speed.
    EXPECT_NEAR(boss->aircraftPosition().y, 0.5f * H, boss->m_iFlySpeed);
    // The pause after the stop is 1.5 s, or 90 steps; the checks at 89 and 91 enclose its end with
    // one step to spare on either side.
    step(89);
    EXPECT_TRUE(battle->m_bFreeze);
    step(2);
    EXPECT_FALSE(battle->m_bFreeze || battle->m_bStateLock);
}

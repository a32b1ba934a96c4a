// The battle's flying pilot on a real battle, through the touch interface.
#include "bot/Autoplay.h"
#include "bot/Fingers.h"
#include "engine/actions/IntervalActions.h"
#include "tests/battle/EnemyFixture.h"

using engine::Vec2;

class Autoplay : public EnemyBattleTest {
protected:
    // Runs the pilot and the Director together for `frames` steps.
    void fly(BossBattleScene* battle, int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.step(battle, fingers, random);
            step(1);
        }
    }
    // An enemy bullet at `from` flying by `delta` over `seconds`.
    void bullet(BossBattleScene* battle, Vec2 from, Vec2 delta, float seconds) {
        engine::Sprite* b =
            shot(battle, battle->m_arrEnemyBullets, from, 3, "level0_enemy_plane0_bullet.png");
        b->runAction(engine::MoveBy::create(seconds, delta));
    }
    bot::AutoplayPilot pilot;
    bot::Fingers fingers;
    std::mt19937 random{1};
};

TEST_F(Autoplay, DodgesABulletAimedStraightAtTheAircraft) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    const Vec2 P = battle->playerPosition();
    fly(battle, 3);
    bullet(battle, P + Vec2(0, 300), Vec2(0, -1000), 2.0f); // 8.3 points per frame, straight down
    fly(battle, 60);
    EXPECT_EQ(plane(battle)->m_iHP, 1);
    EXPECT_EQ(g_iShields, 1);
    EXPECT_EQ(pilot.shieldsUsed(), 0);
}

// A closing ring: every reachable point is hit within a few frames. The support squadron
// (no bullet hits while it flies) goes first, the shield when no call is left.
TEST_F(Autoplay, CallsSupportOrSpendsAShieldWhenAHitCannotBeAvoided) {
    for (const int supports : {1, 0}) {
        TearDown();
        SetUp();
        g_iSupports = supports;
        pilot = bot::AutoplayPilot();
        fingers = bot::Fingers();
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        battle->m_bFreeze = battle->m_bStateLock = false;
        const Vec2 P = battle->playerPosition();
        fly(battle, 2);
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 0.3926991f;
            const Vec2 out(std::cos(a) * 40, std::sin(a) * 40);
            bullet(battle, P + out, out * -2.0f, 0.5f);
        }
        fly(battle, 2);
        EXPECT_EQ(pilot.supportsCalled(), supports);
        EXPECT_EQ(pilot.shieldsUsed(), 1 - supports);
        EXPECT_EQ(plane(battle)->m_iHP, 1) << supports;
        if (supports) {
            EXPECT_TRUE(battle->m_bSupportActive);
            EXPECT_EQ(g_iShields, 1);
        } else {
            EXPECT_EQ(g_iShields, 0);
            EXPECT_TRUE(battle->m_arrEnemyBullets.empty()); // the shield cleared the screen
        }
    }
}

TEST_F(Autoplay, CallsSupportOnACrowdedScreenAndLinesUpUnderAnEnemy) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    spawn(battle, 3, Vec2(400, 600));
    fly(battle, 40);
    EXPECT_NEAR(battle->playerPosition().x, 400, 2);
    EXPECT_LT(battle->playerPosition().y, 0.2f * H);
    EXPECT_EQ(pilot.supportsCalled(), 0);
    for (int i = 0; i < 5; ++i)
        spawn(battle, 0, Vec2(60 + 80 * static_cast<float>(i), 700));
    fly(battle, 2);
    EXPECT_EQ(pilot.supportsCalled(), 1);
    EXPECT_TRUE(battle->m_bSupportActive);
    EXPECT_EQ(g_iSupports, 0);
}

// The stock buttons sit where a dragging finger may pass: the pilot keeps its finger clear of
// them, and with an empty stock it never taps the button (which would open an offer and
// freeze the battle).
TEST_F(Autoplay, NeverOpensAnOfferWhileFlyingInTheCorners) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    g_iShields = g_iSupports = 0;
    for (const Vec2 corner : {Vec2(10, 10), Vec2(W - 10, 10), Vec2(10, 0.7f * H), Vec2(W - 10, 0.7f * H)}) {
        spawn(battle, 3, corner + Vec2(0, 300));
        for (int i = 0; i < 8; ++i)
            spawn(battle, 0, Vec2(60 + 50 * static_cast<float>(i), 700)); // crowded: support wanted
        fly(battle, 90);
        EXPECT_EQ(battle->offerPanel(1000), nullptr);
        EXPECT_EQ(battle->offerPanel(1200), nullptr);
        EXPECT_FALSE(battle->m_bPaused);
        EXPECT_TRUE(fingers.isDown());
        EXPECT_TRUE(bot::AutoplayPilot::fingerInBox(fingers.position()));
    }
    EXPECT_EQ(pilot.supportsCalled(), 0);
}

TEST_F(Autoplay, EndsTheHintsWithTheTapsTheyAskFor) {
    g_bTutorial0 = g_bTutorial1 = 0;
    BossBattleScene* battle = startQuiet(); // the first-flight hint is up
    ASSERT_TRUE(battle->m_bTutorialShown);
    fly(battle, 2);
    EXPECT_FALSE(battle->m_bTutorialShown);
    EXPECT_EQ(g_bTutorial0, 1);
    holdFire(battle);
    battle->generateWaveGroup(13); // brings the shield hint after 3 s
    fly(battle, 185);
    EXPECT_FALSE(battle->m_bTutorialShown);
    EXPECT_EQ(g_bTutorial1, 1);
}

TEST_F(Autoplay, RunsAreReproducibleWithTheSameSeed) {
    auto run = [this] {
        srand48(5);
        BossBattleScene* battle = startFlying(1);
        battle->schedule(&BossBattleScene::onTimerEnemyAppear, 0.1f);
        pilot = bot::AutoplayPilot();
        fingers = bot::Fingers();
        random.seed(1);
        std::vector<float> track;
        for (int i = 0; i < 1200; ++i) {
            pilot.step(battle, fingers, random);
            step(1);
            if (i % 50 == 0) track.push_back(battle->playerPosition().x);
        }
        track.push_back(static_cast<float>(g_iScore));
        return track;
    };
    const std::vector<float> first = run();
    TearDown();
    SetUp();
    EXPECT_EQ(run(), first);
}

// The search for a course's first hit skips the frames it can rule out; it must find the frame a
// scan of every frame finds: threats from every side, still or fast, courses that run into the
// edges of the field, a hit at the first and at the last frame.
TEST_F(Autoplay, FirstHitIsTheFirstFrameOfAFrameByFrameScan) {
    using Pilot = bot::AutoplayPilot;
    std::mt19937 r(7);
    auto uniform = [&r](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); };
    const float W = winSize.width, H = winSize.height;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2 P(uniform(0, W), uniform(0, 0.75f * H));
        const float a = uniform(0, 6.3f), speed = i % 5 == 0 ? 0 : uniform(0, Pilot::kMaxMove);
        const Pilot::Course course(P, Vec2(std::cos(a), std::sin(a)) * speed);
        const Vec2 from = P + Vec2(uniform(-300, 300), uniform(-300, 300));
        const Vec2 velocity = i % 7 == 0 ? Vec2() : Vec2(uniform(-20, 20), uniform(-20, 20));
        const Pilot::Threat threat{from, velocity, uniform(5, 40), uniform(5, 40)};
        for (const int frames : {Pilot::kHorizon, 4, 1}) {
            int scan = 0;
            for (int t = 1; t <= frames && !scan; ++t)
                if (Pilot::hitDepth(threat, course, Pilot::kMargin, t) > 0) scan = t;
            ASSERT_EQ(Pilot::firstHit(threat, course, Pilot::kMargin, 1, frames), scan) << "case " << i;
            hits += scan > 0;
        }
    }
    EXPECT_GT(hits, 1000); // the cases hit often enough to matter
}

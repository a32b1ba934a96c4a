// What bosses fire: the shooting-timer cycles (which step fires or starts what), the volleys of
// the patterns, the fire holds, and the second-life fire from the animation call-backs.
#include <cmath>

#include "tests/battle/BossFixture.h"

using engine::Vec2;

namespace {

// Heading of a motion (0 up, 90 right, 180 down), 0..360.
float headingOf(Vec2 delta) {
    const float k = std::atan2(delta.x, delta.y) * 57.29578f;
    return std::fmod(k + 720.0f, 360.0f);
}

float wrap(float degrees) {
    return std::fmod(degrees + 720.0f, 360.0f);
}

} // namespace

using BossAttack = BossTest;

TEST_F(BossAttack, ShootingTimerStepsFireTheirVolleysAndStartTheirBursts) {
    struct Case {
        int boss, level, stage, run; // run: the shooting-timer run (m_iShotCount after it)
        int bullets;                 // fired by that run and the bursts it starts
        const char* image;           // of the first bullet
        float heading;               // of the first bullet
    };
    const Case cases[] = {
        {1, 1, 1, 1, 6, "boss0_bullet2_0.png", 235},  // family 1 fans, at once
        {7, 7, 1, 3, 6, "boss6_bullet2_0.png", 150},  // the later picture set
        {1, 1, 1, 5, 40, "boss0_bullet1_1.png", 250}, // four streams of ten
        {1, 1, 1, 6, 80, "boss0_bullet4_0.png", 120}, // forty runs of two
        {1, 1, 1, 7, 0, nullptr, 0},                  // family 1 rests on 7 to 10
        {1, 1, 1, 10, 0, nullptr, 0},
        {1, 1, 1, 11, 6, "boss0_bullet2_0.png", 235},  // a ten-run cycle
        {2, 2, 1, 17, 160, "boss0_bullet1_1.png", 45}, // a fifteen-run cycle: step 2
        {2, 2, 2, 11, 54, "boss1_bullet1_4.png", 0},   // second-life rings
        {2, 2, 2, 5, 0, nullptr, 0},
        {3, 3, 1, 10, 78, "boss2_bullet2_0.png", 120}, // two bursts at one step
        {4, 4, 1, 6, 44, "boss3_bullet3_0.png", 250},  // curved fronts
        {10, 10, 2, 1, 47, "boss9_bullet4_0.png", 0},  // a ring next frame, then five fans
        {5, 5, 1, 13, 200, "boss3_bullet3_0.png", -1}, // aimed (no fixed heading)
        {5, 5, 1, 5, 0, nullptr, 0},
        {6, 6, 1, 1, 90, "boss5_bullet1_0.png", 10},
        {12, 12, 2, 12, 126, "boss11_bullet1_0.png", 0}, // spiral and wing streams
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " stage " << c.stage << " run " << c.run);
        BossBattleScene* battle = startSilent(c.level);
        EnemyPlane* boss = placeBoss(battle, c.boss);
        battle->m_iBossStage = c.stage;
        boss->m_iShotCount = c.run - 1;
        const long long before = battle->m_iEnemyBulletsFired;
        boss->onTimerEnemyShooting(0);
        EXPECT_EQ(boss->m_iShotCount, c.run);
        int waited = 0;
        while (battle->m_iEnemyBulletsFired == before && waited < 120) {
            step(1);
            ++waited;
        }
        if (c.image) {
            ASSERT_LT(waited, 120);
            const auto& first =
                battle->m_arrEnemyBullets.at(battle->m_arrEnemyBullets.size() -
                                             static_cast<size_t>(battle->m_iEnemyBulletsFired - before));
            EXPECT_TRUE(shows(first.get(), c.image));
            EXPECT_EQ(first->getTag(), boss->m_iBulletPower);
            if (c.heading >= 0) {
                EXPECT_NEAR(wrap(first->getRotation() + 180), wrap(c.heading), 0.01f);
            }
        }
        step(600);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, c.bullets);
        TearDown();
        SetUp();
    }
}

TEST_F(BossAttack, VolleysHaveTheirHeadingsStartsAndSpeeds) {
    const Vec2 p(240, 400);
    const engine::Size box(200, 160);
    const float D = 900;
    const float ux = W / 520, uy = H / 800; // one design unit
    struct Case {
        BossPattern pattern;
        int phase;
        std::vector<float> headings;
        std::vector<Vec2> starts; // one per bullet, or one for all
        std::vector<int> speeds;  // one per bullet, or one for all
        bool rotated;
    };
    const Vec2 mid = p + Vec2(0, 80);
    const Vec2 left2(p.x - 56 * ux, p.y + 113 * uy), right2(p.x + 56 * ux, p.y + 113 * uy);
    const Vec2 left3(p.x - 93 * ux, p.y + 95 * uy), right3(p.x + 93 * ux, p.y + 95 * uy);
    const Case cases[] = {
        {BossPattern::Fan1, 2, {210, 205, 200, 195, 190, 185}, {p + Vec2(0, 24)}, {50}, true},
        {BossPattern::B1_1, 1, {250, 210, 150, 110}, {p + Vec2(0, 24)}, {50}, true},
        {BossPattern::B2_3, 3, {180, 180}, {left2, right2}, {50}, true},
        {BossPattern::B2_3, 12, {190, 170}, {left2, right2}, {50}, true},
        {BossPattern::B3_1_1, 0, {255, 225, 195, 165, 135, 105}, {mid}, {50}, false},
        {BossPattern::B3_1_2,
         0,
         {190, 190, 185, 185, 180, 180, 175, 175, 170, 170},
         {left3, right3, left3, right3, left3, right3, left3, right3, left3, right3},
         {50},
         true},
        {BossPattern::B3_1_6, 0, {180, 180}, {left3, right3}, {50}, false},
        {BossPattern::B4_1_1, 1, {225, 195, 165, 135}, {mid}, {50}, false},
        {BossPattern::B4_1_1, 2, {240, 210, 180, 150, 120}, {mid}, {50}, false},
        {BossPattern::B4_1_3,
         0,
         {250, 245, 240, 235, 230, 225, 220, 215, 210, 205, 200,
          160, 155, 150, 145, 140, 135, 130, 125, 120, 115, 110},
         {p + Vec2(0, 160 * uy)},
         {30, 35, 40, 45, 50, 55, 60, 55, 50, 45, 40, 30, 35, 40, 45, 50, 55, 60, 55, 50, 45, 40},
         true},
        {BossPattern::B6_1_1, 0, {10, 20, 30, 40, 350, 340, 330, 320}, {mid}, {50}, true},
        {BossPattern::B6_2_1,
         0,
         {200, 200, 190, 190, 180, 180, 170, 170, 160, 160},
         {p + Vec2(-180 * ux, 115 * uy), p + Vec2(180 * ux, 115 * uy)},
         {50},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << static_cast<int>(c.pattern) << " phase " << c.phase);
        const std::vector<EnemyShot> shots =
            EnemyPlane::bossVolley(c.pattern, 3, c.phase, p, box, Vec2(240, 50), D);
        ASSERT_EQ(shots.size(), c.headings.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            const EnemyShot& s = shots[i];
            EXPECT_NEAR(headingOf(s.delta), c.headings[i], 0.01f) << i;
            EXPECT_NEAR(s.delta.length(), D, 0.01f);
            const Vec2 from = c.starts[c.starts.size() == 1 ? 0 : i % c.starts.size()];
            EXPECT_NEAR(s.from.x, from.x, 0.01f) << i;
            EXPECT_NEAR(s.from.y, from.y, 0.01f) << i;
            EXPECT_EQ(s.speedFactor, c.speeds[c.speeds.size() == 1 ? 0 : i]) << i;
            EXPECT_NEAR(wrap(s.rotation), c.rotated ? wrap(c.headings[i] - 180) : 0, 0.01f) << i;
        }
    }

    // Aimed fans: five offsets 10 degrees apart around the line to the player, per gun.
    const Vec2 player(240, 50);
    const std::vector<EnemyShot> aimed = EnemyPlane::bossVolley(BossPattern::B5_1_2, 8, 0, p, box, player, D);
    ASSERT_EQ(aimed.size(), 10u);
    for (size_t gun = 0; gun < 2; ++gun) {
        const EnemyShot& centre = aimed[gun * 5 + 2];
        EXPECT_NEAR(centre.from.x, p.x + (gun ? 40 : -40) * ux, 0.01f);
        const float toPlayer = headingOf(player - centre.from);
        EXPECT_NEAR(headingOf(centre.delta), toPlayer, 3.0f); // whole degrees of the angle helper
        for (size_t j = 0; j + 1 < 5; ++j) {
            EXPECT_NEAR(wrap(headingOf(aimed[gun * 5 + j].delta) - headingOf(aimed[gun * 5 + j + 1].delta)),
                        10, 0.01f);
        }
        EXPECT_EQ(centre.frame, "boss9_bullet3_0.png");
    }
}

TEST_F(BossAttack, BurstsLoseTheirRunsWhileFireIsHeldButTheCurvedFronts) {
    struct Case {
        int boss, run;
        int bullets, phase; // fired and m_iShotPhase after the burst
    };
    // Boss 4 step 1: the phase counts on through the hold; step 6: fronts fire anyway. Boss 2
    // step 2: the phase only counts runs that fire.
    for (const Case c : {Case{4, 1, 0, 5}, Case{4, 6, 44, 0}, Case{2, 2, 0, 0}}) {
        BossBattleScene* battle = startSilent(4);
        EnemyPlane* boss = placeBoss(battle, c.boss);
        boss->m_iShotCount = c.run - 1;
        boss->m_iShotPhase = 9;
        const long long before = battle->m_iEnemyBulletsFired;
        boss->onTimerEnemyShooting(0);
        battle->m_bStateLock = true;
        step(600);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, c.bullets) << "boss " << c.boss << " run " << c.run;
        EXPECT_EQ(boss->m_iShotPhase, c.phase) << "boss " << c.boss << " run " << c.run;
        TearDown();
        SetUp();
    }
}

TEST_F(BossAttack, OddBossesFireTheirSecondLifeFromTheAnimationSequence) {
    // Boss 1: volleys in the call-backs; one pass of the sequence fires 5 + 5 + 5 + 5 + 16.
    {
        BossBattleScene* battle = startSilent(1);
        EnemyPlane* boss = placeBoss(battle, 1);
        const long long before = battle->m_iEnemyBulletsFired;
        hit(boss, boss->m_iLife);
        step(secondsToSteps(2.5f) + transformSteps(boss));
        EXPECT_FALSE(boss->isScheduled(&EnemyPlane::onTimerEnemyShooting));
        auto length = [](const char* name) {
            return secondsToSteps(engine::AnimationCache::getInstance().animationByName(name)->getDuration());
        };
        const int pass = 7 * length("Boss1Animation2") + 2 * length("Boss1LeftTransform2") +
                         2 * length("Boss1RightTransform2");
        step(pass - 10);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, 36);
        step(20);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, 41) << "the sequence starts over";
        TearDown();
        SetUp();
    }
    // Boss 5: the call-backs start bursts; the first is ten runs of two aimed five-bullet fans.
    {
        BossBattleScene* battle = startSilent(5);
        EnemyPlane* boss = placeBoss(battle, 5);
        hit(boss, boss->m_iLife);
        step(secondsToSteps(2.5f) + transformSteps(boss) + 2);
        EXPECT_TRUE(boss->isScheduled(&EnemyPlane::onBoss5Shooting2_1));
        const long long before = battle->m_iEnemyBulletsFired;
        step(secondsToSteps(1.0f) + 1);
        EXPECT_EQ(battle->m_iEnemyBulletsFired - before, 100);
        EXPECT_TRUE(shows(battle->m_arrEnemyBullets.back().get(), "level2_enemy_plane7_bullet.png"));
    }
}

TEST_F(BossAttack, TheBossEntersThenFiresEverySecondFromItsShootingTimer) {
    BossBattleScene* battle = startSilent(1);
    battle->generateWaveGroup(31);
    ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
    EnemyPlane* boss = battle->m_arrEnemies[0].get();
    int steps = 0;
    while (!boss->m_bEntered && steps < 3000) {
        step(1);
        ++steps;
    }
    const long long before = battle->m_iEnemyBulletsFired;
    step(secondsToSteps(1.5f) - 2);
    EXPECT_EQ(battle->m_iEnemyBulletsFired, before) << "fire is held for 1.5 s after the boss stops";
    step(secondsToSteps(1.0f));
    EXPECT_EQ(boss->m_iShotCount, 1) << "the run at 1.0 s was held, the one at 2.0 s fires";
    EXPECT_EQ(battle->m_iEnemyBulletsFired - before, 6) << "the first family 1 fan";
    step(secondsToSteps(2.0f));
    EXPECT_EQ(boss->m_iShotCount, 3);
    EXPECT_EQ(battle->m_iEnemyBulletsFired - before, 18);
}

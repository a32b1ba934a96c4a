// The enemy type tables and volleys as pure functions of their inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "app/GameGlobals.h"
#include "battle/EnemyPlane.h"

using engine::Size;
using engine::Vec2;

// Only the two ends of the level range are listed, and the figures fit a steady rise per level:
// type 0 gains 3 life (3 to 36 over 11 levels), types 4 and 5 gain 24 (20 + 24 * 11 = 284), types
// 7 and 9 gain 34, and bosses 200.
TEST(EnemyTables, ClassStatisticsAtTheFirstAndLastLevel) {
    struct Case {
        int planeNo, level, life, score, crash, fly, bullet;
    };
    // Screen 520 wide: getX(n) = n.
    const Case cases[] = {
        {0, 1, 3, 20, 10, 5, 10},     {10, 1, 3, 20, 10, 5, 10},       {4, 1, 20, 50, 15, 5, 8},
        {7, 1, 50, 100, 25, 5, 8},    {101, 1, 1000, 1000, 10, 12, 6}, {0, 12, 36, 20, 65, 16, 21},
        {5, 12, 284, 50, 70, 16, 19}, {9, 12, 424, 100, 80, 16, 19},   {112, 12, 3200, 6500, 20, 14, 11},
    };
    for (const Case& c : cases) {
        const EnemyStats s = EnemyPlane::classStats(c.planeNo, c.level, 520);
        EXPECT_EQ(s.maxLife, c.life) << c.planeNo << " at " << c.level;
        EXPECT_EQ(s.score, c.score) << c.planeNo << " at " << c.level;
        EXPECT_EQ(s.crashDamage, c.crash) << c.planeNo << " at " << c.level;
        EXPECT_EQ(s.flySpeed, c.fly) << c.planeNo << " at " << c.level;
        EXPECT_EQ(s.bulletSpeed, c.bullet) << c.planeNo << " at " << c.level;
    }
    // Speeds truncate getX: 7 design units on a 480-wide screen are 6.46 points.
    EXPECT_EQ(EnemyPlane::classStats(0, 3, 480).flySpeed, 6);
    // Bullet power is level + 2 up to a ceiling of 5, reached at level 3; the array is indexed by
    // level - 1.
    const int power[] = {3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(EnemyPlane::classStats(0, level, 520).bulletPower, power[level - 1]);
    // The size tag tells the classes apart: 2 for type 3, 3 for type 8 and 10 for a boss.
    EXPECT_EQ(EnemyPlane::classStats(3, 1, 520).sizeTag, 2);
    EXPECT_EQ(EnemyPlane::classStats(8, 1, 520).sizeTag, 3);
    EXPECT_EQ(EnemyPlane::classStats(105, 1, 520).sizeTag, 10);
}

// The second argument of lookFor is a level counted from 1, while morphFinalFrame takes the sprite
// set counted from 0. So level 2 and set 1 both lead to names that begin with level1.
TEST(EnemyTables, LooksMorphsAndBulletImagesFollowTheSpriteSet) {
    EXPECT_EQ(EnemyPlane::lookFor(4, 2).frame, "level1_enemy_plane3_0.png");
    // Types 4 and 5 start from the same picture at level 2; only the morph number tells them
    // apart.
    EXPECT_EQ(EnemyPlane::lookFor(4, 2).morph, 4);
    EXPECT_EQ(EnemyPlane::lookFor(5, 2).frame, "level1_enemy_plane3_0.png");
    EXPECT_EQ(EnemyPlane::lookFor(5, 2).morph, 5);
    EXPECT_EQ(EnemyPlane::lookFor(8, 3).animation, "Level3 Plane4 Transform");
    EXPECT_EQ(EnemyPlane::lookFor(10, 3).animation, "Level3 Plane0 Transform");
    EXPECT_TRUE(EnemyPlane::lookFor(10, 3).loop);
    // Boss pictures are numbered from 0 and boss animations from 1, so boss 107 has picture 6 and
    // animation 7.
    EXPECT_EQ(EnemyPlane::lookFor(107, 7).frame, "boss6_1_0.png");
    EXPECT_EQ(EnemyPlane::lookFor(107, 7).animation, "Boss7Animation1");
    // An empty frame name means that the type has no art at that level.
    EXPECT_TRUE(EnemyPlane::lookFor(1, 1).frame.empty());
    EXPECT_EQ(EnemyPlane::morphFinalFrame(3, 1), "level1_enemy_plane3_5.png");
    // A morph number is not a plane number: morph 5 in set 2 ends on a picture of plane 4.
    EXPECT_EQ(EnemyPlane::morphFinalFrame(5, 2), "level2_enemy_plane4_5.png");
    EXPECT_EQ(EnemyPlane::morphFinalFrame(6, 0), "level0_enemy_plane6_5.png");
    // Levels 7 and above use the second set of bullet images.
    EXPECT_EQ(EnemyPlane::bulletFrame(0, 1), "level0_enemy_plane0_bullet.png");
    // Within each half the three sprite sets repeat by level: level 6 gives (6 - 1) % 3 = 2, and
    // level 9 also gives 2 but adds 6 for the second half, hence level8.
    EXPECT_EQ(EnemyPlane::bulletFrame(0, 6), "level2_enemy_plane0_bullet.png");
    EXPECT_EQ(EnemyPlane::bulletFrame(0, 7), "level6_enemy_plane0_bullet.png");
    EXPECT_EQ(EnemyPlane::bulletFrame(0, 9), "level8_enemy_plane0_bullet.png");
}

// Fires volleys from a fixed shooter, a 40 by 40 body centred at (260, 400), so a test varies only
// type, level, burst flag and target. D is the length of the path handed to volley, which comes
// back as the length of an aimed shot's delta.
class EnemyVolley : public ::testing::Test {
protected:
    void SetUp() override { winSize = Size(520, 800); }
    static constexpr float D = 943;
    static std::vector<EnemyShot> fire(int planeNo, int level, bool burst, Vec2 target) {
        return EnemyPlane::volley(planeNo, level, burst, Vec2(260, 400), Size(40, 40), target, D);
    }
    // Degrees run counterclockwise from straight right, so up is 90 and straight down is -90.
    static float degrees(Vec2 d) { return std::atan2(d.y, d.x) * 57.29578f; }
};

TEST_F(EnemyVolley, AimedShotsFollowTheAngleHelperAndType3IsNot) {
    // Type 0 fires from below its centre: a player straight to the right of that point is at 0.
    auto right = fire(0, 1, false, Vec2(400, 380));
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(right[0].delta.x, D, 0.01);
    EXPECT_NEAR(right[0].delta.y, 0, 0.01);
    EXPECT_FLOAT_EQ(right[0].rotation, 270);
    EXPECT_EQ(right[0].speedFactor, 30);
    auto above = fire(0, 1, false, Vec2(260, 700));
    EXPECT_NEAR(above[0].delta.x, 0, 0.05);
    EXPECT_NEAR(above[0].delta.y, D, 0.01);
    // Type 3 ignores the player: 20 degrees either side of straight down, spinning.
    for (Vec2 target : {Vec2(260, 100), Vec2(500, 400)}) {
        auto shots = fire(3, 1, false, target);
        ASSERT_EQ(shots.size(), 2u);
        // Straight down is -90, so 20 degrees to either side gives -70 and -110. The two shots
        // spin in opposite directions.
        EXPECT_NEAR(degrees(shots[0].delta), -70, 0.01);
        EXPECT_NEAR(degrees(shots[1].delta), -110, 0.01);
        EXPECT_EQ(shots[0].spin, -360);
        EXPECT_EQ(shots[1].spin, 360);
    }
}

// The burst flag says which timer asks. A type answers only the kind of call it uses in that
// sprite set and returns no shots for the other: type 6 fires on the plain call at level 1 and on
// the burst call at level 3.
TEST_F(EnemyVolley, BurstsBySpriteSet) {
    struct Case {
        int planeNo, level;
        bool burst;
        size_t shots;
        int speed;
    };
    const Case cases[] = {
        {9, 1, true, 0, 0},   {9, 2, true, 0, 0},    {9, 3, true, 12, 30}, // type 9 is silent in sets 0 and 1
        {9, 3, false, 0, 0},  {4, 1, true, 11, 30},  {5, 3, true, 7, 30},  {8, 1, false, 0, 0},
        {6, 1, false, 6, 30}, {6, 3, false, 0, 0},   {6, 3, true, 7, 30},  {7, 1, true, 3, 50},
        {7, 2, true, 6, 30},  {10, 7, false, 1, 30},
    };
    for (const Case& c : cases) {
        auto shots = fire(c.planeNo, c.level, c.burst, Vec2(260, 100));
        EXPECT_EQ(shots.size(), c.shots) << c.planeNo << " at " << c.level;
        // A silent volley has no first shot to look at, so the speed of 0 in those rows is never
        // compared.
        if (!shots.empty()) {
            EXPECT_EQ(shots[0].speedFactor, c.speed) << c.planeNo << " at " << c.level;
        }
    }
    // Type 7 in set 0 fires straight down; type 6's two guns fire at rising speeds.
    for (const EnemyShot& s : fire(7, 1, true, Vec2(0, 0)))
        EXPECT_EQ(s.delta, Vec2(0, -D));
    auto six = fire(6, 1, false, Vec2(260, 100));
    EXPECT_EQ(six[0].speedFactor, 30);
    EXPECT_EQ(six[2].speedFactor, 40);
    // Shot 3 starts from the gun left of the centre: a quarter of the 40-point width to the side
    // and 12 points down.
    EXPECT_EQ(six[3].from, Vec2(260 - 10, 400 - 12));
    EXPECT_EQ(fire(9, 3, true, Vec2()).front().frame, "level2_enemy_plane7_bullet.png");
    EXPECT_EQ(fire(9, 9, true, Vec2()).front().frame, "level8_enemy_plane7_bullet.png");
}

TEST(EnemyTables, PowerUpCascadeChancesByLevel) {
    // A fixed seed makes the draws repeat from run to run, so the measured shares cannot fail by
    // chance on one run and pass on the next.
    srand48(7);
    constexpr int kDraws = 40000;
    for (auto [level, chance] :
         {std::pair{1, 1.0}, {3, 0.93}, {4, 0.93}, {5, 0.65}, {8, 0.65}, {9, 0.3}, {12, 0.3}}) {
        int drops = 0;
        for (int i = 0; i < kDraws; ++i)
            drops += EnemyPlane::drawPowerUpCascade(level) ? 1 : 0;
        // With 40000 draws the standard error is at most 0.0025, so a tolerance of 0.01 is four
        // times that and still separates the chances 1, 0.93, 0.65 and 0.3.
        EXPECT_NEAR(static_cast<double>(drops) / kDraws, chance, 0.01) << "level " << level;
    }
    // At level 5 and below a draw of 8 gives nothing and 9 a power-up, so no max or life item.
    std::map<int, int> kinds;
    for (int i = 0; i < kDraws; ++i)
        ++kinds[EnemyPlane::drawItemDrop(3, 5, 1)];
    // count looks a kind up without adding it to the map, and gives 0 only if that kind was never
    // drawn.
    EXPECT_EQ(kinds.count(4) + kinds.count(5), 0u);
    EXPECT_NEAR(kinds[2] / static_cast<double>(kDraws), 0.02, 0.005);
    // Without this the level 5 draws would be added to the level 9 shares below.
    kinds.clear();
    for (int i = 0; i < kDraws; ++i)
        ++kinds[EnemyPlane::drawItemDrop(3, 9, 1)];
    EXPECT_NEAR(kinds[4] / static_cast<double>(kDraws), 0.01, 0.003);
    // Type 10 always drops while the gun is below level 3.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(EnemyPlane::drawItemDrop(10, 12, 2), 1);
}

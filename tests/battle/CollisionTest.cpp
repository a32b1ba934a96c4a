// The frame's hit rules: player fire on enemies, the support screen, enemy fire on the player,
// and destruction with its diamonds, score and kill achievements.
#include "tests/battle/EnemyFixture.h"

using engine::Vec2;

using Collision = EnemyBattleTest;

// Both enemies stand on the same point, so the beam touches the two at once and only one of them
// may pay. Tag 105 deals 5 damage (100 - 5 = 95), and the hit lowers the tag to 100, which marks
// the beam as spent while it stays in its list and flies on.
TEST_F(Collision, BeamDamagesOnlyTheFirstEnemyItTouchesAndOnlyOnce) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* first = spawn(battle, 3, Vec2(100, 600));
    EnemyPlane* second = spawn(battle, 3, Vec2(100, 600));
    first->m_iLife = second->m_iLife = 100;
    engine::Sprite* beam = shot(battle, battle->m_arrMainBullets, Vec2(100, 600), 105);
    step(1);
    EXPECT_EQ(first->m_iLife, 95);
    EXPECT_EQ(second->m_iLife, 100);
    EXPECT_EQ(beam->getTag(), 100);
    ASSERT_EQ(battle->m_arrMainBullets.size(), 1u);
    // The beam still overlaps both enemies in these five frames, so unchanged lives show that a
    // tag of 100 deals nothing more.
    step(5);
    EXPECT_EQ(first->m_iLife, 95);
    EXPECT_EQ(second->m_iLife, 100);
}

// A pointer to member picks the projectile list, so one loop covers the four player lists. Unlike
// the beam, these shots leave their list on the hit. The child bullet with tag 101 deals 1, not
// 101: the hundred is no part of the damage.
TEST_F(Collision, ProjectilesDealTheirTagAndVanish) {
    struct Case {
        BossBattleScene::NodeList BossBattleScene::*list;
        int tag, damage;
    };
    const Case cases[] = {
        {&BossBattleScene::m_arrMainBullets, 3, 3},   {&BossBattleScene::m_arrChildBullets, 101, 1},
        {&BossBattleScene::m_arrChildBullets, 4, 4},  {&BossBattleScene::m_arrMissiles, 7, 7},
        {&BossBattleScene::m_arrChildMissiles, 2, 2},
    };
    for (const Case& c : cases) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        EnemyPlane* enemy = spawn(battle, 3, Vec2(100, 600));
        // Ten life outlasts the largest damage in the table, 7, so the enemy is still alive and
        // its life can be read after the frame.
        enemy->m_iLife = 10;
        shot(battle, battle->*c.list, Vec2(100, 600), c.tag);
        step(1);
        EXPECT_EQ(enemy->m_iLife, 10 - c.damage) << "tag " << c.tag;
        EXPECT_TRUE((battle->*c.list).empty()) << "tag " << c.tag;
        // Ends this case's battle and builds a fresh one with reset counters. The pair must stay
        // in this order: the framework has already run one SetUp before the body and runs one
        // TearDown after it, so the calls stay balanced.
        TearDown();
        SetUp();
    }
}

TEST_F(Collision, SupportCallScreensThePlayer) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    const Vec2 P = battle->playerPosition();
    engine::Sprite* support =
        shot(battle, battle->m_arrSupportPlanes, Vec2(400, 500), 0, "support_plane.png");
    battle->m_bSupportActive = true;
    // One bullet overlaps the support plane and one lies on the player. Neither has an action to
    // move it, so the second is still on the player when the support call ends.
    shot(battle, battle->m_arrEnemyBullets, support->getPosition() + Vec2(3, 3), 3);
    shot(battle, battle->m_arrEnemyBullets, P, 3);
    step(1);
    ASSERT_EQ(battle->m_arrEnemyBullets.size(), 1u); // the one on the support plane is gone
    EXPECT_EQ(plane(battle)->m_iHP, 1);
    EXPECT_EQ(g_iShields, 1);
    // Once the call is over the same bullet empties the aircraft and costs the shield.
    battle->m_bSupportActive = false;
    step(1);
    // The bullet's tag of 3 is more than the single life point the aircraft has, so one hit is
    // enough to empty it.
    EXPECT_LE(plane(battle)->m_iHP, 0);
    EXPECT_EQ(g_iShields, 0);
    EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
    EXPECT_TRUE(battle->m_bFreeze && battle->m_bStateLock);
}

// The number of diamonds is the coin level plus one: levels 0, 3 and 10 give 1, 4 and 11. Type 7
// drops the other diamond picture, and the scores are those of the enemy class at level 1.
TEST_F(Collision, DestructionScoresAndDropsOneDiamondPerCoinLevel) {
    struct Case {
        int planeNo, coinLevel;
        const char* look;
        int score;
    };
    const Case cases[] = {
        {0, 0, "diamond0_0.png", 20}, {4, 3, "diamond0_0.png", 50}, {7, 10, "diamond1_0.png", 100}};
    for (const Case& c : cases) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        g_iLevel_GetCoin = c.coinLevel;
        EnemyPlane* enemy = spawn(battle, c.planeNo, Vec2(100, 600));
        enemy->m_bDropItem = false;
        enemy->m_iLife = 0;
        // Setting the life to 0 does nothing by itself; hitEvent reads it and destroys the enemy
        // within the call, so no frame has to run. The enemy pointer must not be used after this.
        enemy->hitEvent();
        EXPECT_TRUE(battle->m_arrEnemies.empty());
        ASSERT_EQ(battle->m_arrDiamonds.size(), static_cast<size_t>(c.coinLevel + 1)) << c.planeNo;
        for (auto& d : battle->m_arrDiamonds) {
            EXPECT_TRUE(shows(d.get(), c.look)) << c.planeNo;
            EXPECT_EQ(d->getTag(), 0);
            // The bound of 71 points is just over half the diagonal of a 100-point square, sqrt(50
            // * 50 + 50 * 50) = 70.7, so a scatter of up to 50 points along each axis passes.
            EXPECT_LT(d->getPosition().distance(Vec2(100, 600)), 100 * 0.71f);
        }
        EXPECT_EQ(g_iScore, c.score);
        EXPECT_EQ(g_iKilledEnemyCount, 1);
        TearDown();
        SetUp();
    }
}

// The count starts at 499: the first kill makes it 500 and grants nothing, the second makes it 501
// and sets the flag to 1. The third runs with the flag at 2 and must leave it alone.
TEST_F(Collision, The501stKillGrantsAchievement10Once) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    g_iKilledEnemyCount = 499;
    auto kill = [&] {
        EnemyPlane* enemy = spawn(battle, 0, Vec2(100, 600));
        enemy->m_iLife = 0;
        enemy->hitEvent();
    };
    kill();
    EXPECT_EQ(g_iAchievementItemFlag[10], 0);
    kill();
    EXPECT_EQ(g_iAchievementItemFlag[10], 1);
    g_iAchievementItemFlag[10] = 2; // reward collected: a later kill must not raise it again
    kill();
    EXPECT_EQ(g_iAchievementItemFlag[10], 2);
    EXPECT_EQ(g_iAchievementItemFlag[11], 0);
}

// Finished waves are not enough while an enemy is left: the first kill leaves b alive and the flag
// down. The second goes in with life -4, so a hit that overshoots zero clears the level just as an
// exact one does.
TEST_F(Collision, LastEnemyAfterTheLastWaveClearsTheLevel) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* a = spawn(battle, 0, Vec2(100, 600));
    EnemyPlane* b = spawn(battle, 0, Vec2(300, 600));
    battle->m_bWavesDone = true;
    a->m_iLife = 0;
    a->hitEvent();
    EXPECT_FALSE(battle->m_bLevelClearPending);
    b->m_iLife = -4;
    b->hitEvent();
    EXPECT_TRUE(battle->m_bLevelClearPending);
}

TEST_F(Collision, MediumEnemyLifeBarStaysThreeSecondsAfterTheLastHit) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    EnemyPlane* enemy = spawn(battle, 4, Vec2(100, 600));
    enemy->m_iLife -= 5;
    enemy->hitEvent();
    EXPECT_TRUE(enemy->m_pLifeFrame->isVisible());
    // Type 4 has 20 life at level 1, so 5 lost leaves 15 / 20 = 75 percent.
    EXPECT_FLOAT_EQ(enemy->m_pLifeBar->getPercentage(), 75);
    step(120);
    enemy->m_iLife -= 5;
    enemy->hitEvent();
    // This is 270 frames after the first hit but only 150 after the second. The bar is still up
    // because the second hit restarted its 180-frame wait; 31 frames more make 181 and hide it.
    step(150);
    EXPECT_TRUE(enemy->m_pLifeFrame->isVisible());
    step(31);
    EXPECT_FALSE(enemy->m_pLifeFrame->isVisible());
    // A small enemy shows no bar; a second hit inside a running flash starts no new one.
    EnemyPlane* small = spawn(battle, 0, Vec2(300, 600));
    // Life stays above zero, so the two hitEvent calls only flash the enemy and do not destroy it.
    small->m_iLife = 2;
    small->hitEvent();
    engine::Action* flash = small->m_pSprite->getActionByTag(2000);
    ASSERT_NE(flash, nullptr);
    small->hitEvent();
    // The same action pointer under tag 2000 shows that the running flash was kept, not replaced
    // by a new one.
    EXPECT_EQ(small->m_pSprite->getActionByTag(2000), flash);
    EXPECT_FALSE(small->m_pLifeFrame->isVisible());
}

// The enemy is lost either way; the bubble decides only whether the aircraft pays. The hit rules
// still run after holdFire, which stops guns but not collisions.
TEST_F(Collision, RammingDestroysOrdinaryEnemiesAndCostsLifeWithoutTheBubble) {
    for (bool bubble : {true, false}) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        battle->m_bShieldOn = bubble;
        EnemyPlane* enemy = spawn(battle, 7, battle->playerPosition() + Vec2(5, 5));
        // Copied before the frame, since the enemy is destroyed in it. At level 1 type 7 has a
        // crash damage of 25, so without the bubble the life goes from 1 to -24.
        const int crash = enemy->m_iCrashDamage;
        engine::RefPtr<EnemyPlane> keep(enemy);
        step(1);
        EXPECT_TRUE(battle->m_arrEnemies.empty()) << bubble;
        if (bubble) {
            EXPECT_EQ(plane(battle)->m_iHP, 1);
        } else {
            EXPECT_EQ(plane(battle)->m_iHP, 1 - crash);
            EXPECT_EQ(g_iShields, 0); // the empty aircraft cost the shield in stock
        }
        TearDown();
        SetUp();
    }
}

// Type 9 starts with 50 life at level 1 and no shot is in flight, so the support aircraft alone
// must take all of it within the single frame.
TEST_F(Collision, ActiveSupportAircraftGrindAnOrdinaryEnemyDownInOneFrame) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    spawn(battle, 9, Vec2(300, 600));
    shot(battle, battle->m_arrSupportPlanes, Vec2(300, 600), 0, "support_plane.png");
    battle->m_bSupportActive = true;
    step(1);
    EXPECT_TRUE(battle->m_arrEnemies.empty());
    EXPECT_EQ(battle->m_arrSupportPlanes.size(), 1u); // an active aircraft survives
}

// The other weapons: target choice, missile homing, the missile pods and the launcher, the
// wingmen's guns and the support squadron.
#include <cmath>

#include "tests/battle/BattleFixture.h"

using engine::Vec2;

namespace {

class WeaponsTest : public BattleTest {
protected:
    static void clearShots(BossBattleScene* battle) {
        for (auto* list : {&battle->m_arrMainBullets, &battle->m_arrChildBullets, &battle->m_arrMissiles,
                           &battle->m_arrChildMissiles}) {
            // Nodes leave the scene before the lists are cleared; the other way round the lists
            // would no longer know them and they would stay on as children of the scene.
            for (auto& n : *list)
                n->removeFromParent();
            list->clear();
        }
    }
};

// findNearestEnemy returns a pair, not a point: x is the enemy's place in the list counted from 1,
// with 0 for no target, and y is the distance to it.
TEST_F(WeaponsTest, NearestEnemyStrictlyOnScreenFirstInListOnTies) {
    BossBattleScene* battle = startFlying(1);
    const Vec2 from(240, 400);
    EXPECT_EQ(battle->findNearestEnemy(from), Vec2(0, 100000000.0f));

    // These three are no targets but still take up places 1 to 3, so the first real target is
    // number 4. It ties with number 5 at distance 100 and wins by coming earlier.
    addEnemy(battle, Vec2(0, 400));      // on the left edge: not strictly inside
    addEnemy(battle, Vec2(240, H));      // on the top edge
    addEnemy(battle, Vec2(W + 10, 400)); // off screen
    EXPECT_EQ(battle->findNearestEnemy(from).x, 0);

    addEnemy(battle, Vec2(240, 500)); // 4th: distance 100
    addEnemy(battle, Vec2(340, 400)); // 5th: distance 100 too
    addEnemy(battle, Vec2(240, 250)); // 6th: distance 150
    const Vec2 nearest = battle->findNearestEnemy(from);
    EXPECT_EQ(nearest.x, 4);
    EXPECT_FLOAT_EQ(nearest.y, 100);
}

// In boss mode the distance is taken to a point half the body's height above the boss position, so
// from y = 400 to a boss at 600 it is 200 + half.
TEST_F(WeaponsTest, BossModeAimsAtTheMiddleOfTheBody) {
    BossBattleScene* battle = startFlying(1);
    EnemyPlane* boss = addEnemy(battle, Vec2(240, 600));
    const float half = boss->m_pSprite->boundingBox().size.height * 0.5f;
    // With a body of no height the aim point would be the same as outside boss mode, and the test
    // would prove nothing.
    ASSERT_GT(half, 0);
    battle->m_bBossMode = true;
    EXPECT_NEAR(battle->findNearestEnemy(Vec2(240, 400)).y, 200 + half, 1e-3);
    // A boss whose body hangs below the top edge is a target only when its middle is on screen.
    boss->m_pSprite->setPosition(Vec2(240, H - half + 1));
    EXPECT_EQ(battle->findNearestEnemy(Vec2(240, 400)).x, 0);
}

TEST_F(WeaponsTest, MissilesWithoutATargetHeadForTheTopCentre) {
    BossBattleScene* battle = startFlying(1);
    battle->m_bFreeze = true; // no new shots
    for (auto* list : {&battle->m_arrMissiles, &battle->m_arrChildMissiles}) {
        auto* missile = engine::Sprite::create();
        missile->setPosition(100, 200);
        battle->addChild(missile);
        list->emplace_back(missile);
    }
    step(3);
    const Vec2 toTarget = Vec2(W / 2, H) - Vec2(100, 200);
    for (auto* list : {&battle->m_arrMissiles, &battle->m_arrChildMissiles}) {
        const Vec2 moved = list->front()->getPosition() - Vec2(100, 200);
        // Without this a missile that stayed put would pass the cross product check below, which
        // is 0 for no movement too.
        ASSERT_GT(moved.length(), 0);
        // The cross product is near 0 when the path is in line with the target, in either
        // direction; the dot product on the next line rules out flying away from it.
        EXPECT_NEAR(moved.x * toTarget.y - moved.y * toTarget.x, 0, 1e-2); // straight at it
        EXPECT_GT(moved.x * toTarget.x + moved.y * toTarget.y, 0);
    }
    // The sprite missiles home twice as fast; each frame adds one more move, so both speed up.
    const float particle = (battle->m_arrMissiles.front()->getPosition() - Vec2(100, 200)).length();
    const float sprite = (battle->m_arrChildMissiles.front()->getPosition() - Vec2(100, 200)).length();
    EXPECT_NEAR(sprite / particle, 2, 1e-3);
}

// Missile and enemy are at the same height, so homing must move it along x alone. The path to the
// top centre, used without a target, would climb and fail the last check.
TEST_F(WeaponsTest, HomingTurnsTowardsAnEnemy) {
    BossBattleScene* battle = startFlying(1);
    battle->m_bFreeze = true;
    addEnemy(battle, Vec2(400, 300));
    auto* missile = engine::Sprite::create();
    missile->setPosition(100, 300);
    battle->addChild(missile);
    battle->m_arrMissiles.emplace_back(missile);
    step(3);
    EXPECT_GT(missile->getPositionX(), 100);
    EXPECT_NEAR(missile->getPositionY(), 300, 1e-3);
}

TEST_F(WeaponsTest, MissilePodsByTypeAndLevel) {
    struct Case {
        int type, level;
        size_t particles, sprites;
    };
    // Particle missiles land in m_arrMissiles and sprite missiles in m_arrChildMissiles. Type 4
    // fires both kinds, 8 and 4 at level 4, while type 6 fires neither at level 5.
    const Case cases[] = {
        {1, 1, 0, 0}, {1, 2, 2, 0}, {1, 4, 4, 0}, {2, 1, 0, 2}, {2, 4, 0, 4}, {3, 3, 2, 0},
        {4, 1, 0, 2}, {4, 2, 4, 2}, {4, 4, 8, 4}, {5, 5, 4, 0}, {6, 5, 0, 0},
    };
    for (bool withTarget : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "type " << c.type << " level " << c.level << " target " << withTarget);
            BossBattleScene* battle = startFlying(c.type);
            if (withTarget) addEnemy(battle, Vec2(300, 600));
            plane(battle)->m_iLevel = c.level;
            clearShots(battle);
            battle->onTimerChildMissileShooting(0);
            ASSERT_EQ(battle->m_arrMissiles.size(), c.particles);
            ASSERT_EQ(battle->m_arrChildMissiles.size(), c.sprites);
            for (auto& m : battle->m_arrMissiles) {
                EXPECT_EQ(m->getTag(), withTarget ? 2 : 1);
                EXPECT_EQ(m->getParent(), battle);
                EXPECT_EQ(m->getZOrder(), 21);
            }
            for (auto& m : battle->m_arrChildMissiles) {
                EXPECT_EQ(m->getTag(), 1);
                EXPECT_TRUE(shows(m.get(), "plane1_bullet1.png"));
            }
        }
    }
}

TEST_F(WeaponsTest, PodPairsSpreadSidewaysThenClimb) {
    BossBattleScene* battle = startFlying(2);
    plane(battle)->m_iLevel = 4;
    clearShots(battle);
    battle->onTimerChildMissileShooting(0);
    // Frozen after the volley: no new shots join the list, while the moves already given to these
    // four go on.
    battle->m_bFreeze = true;
    const Vec2 P = battle->playerPosition();
    // One step: a thirtieth of the 0.5 s first move; the homing moves the frame step adds run
    // from the next step on.
    step(1);
    // The first move in units of a 520 by 800 screen, one entry per missile: one pair goes
    // straight out to the sides, the other also climbs. A step is 1/60 s, which is 1/30 of a 0.5 s
    // move, hence the division by 30 below.
    const Vec2 want[4] = {{-100, 0}, {100, 0}, {-100, 100}, {100, 100}};
    ASSERT_EQ(battle->m_arrChildMissiles.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 moved = battle->m_arrChildMissiles[i]->getPosition() - P;
        EXPECT_NEAR(moved.x, want[i].x * W / 520 / 30, 1e-3) << i;
        EXPECT_NEAR(moved.y, want[i].y * H / 800 / 30, 1e-3) << i;
    }
}

// Levels 1 to 5 give 4, 4, 6, 8 and 8 missiles, the same for types 2 and 4. They share
// m_arrChildMissiles with the pods' sprite missiles, so that list has to be emptied first.
TEST_F(WeaponsTest, LauncherFiresARingByLevel) {
    const size_t counts[5] = {4, 4, 6, 8, 8};
    for (int type : {2, 4}) {
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "type " << type << " level " << level);
            BossBattleScene* battle = startFlying(type);
            plane(battle)->m_iLevel = level;
            clearShots(battle);
            battle->onTimerMainMissileShooting(0);
            ASSERT_EQ(battle->m_arrChildMissiles.size(), counts[level - 1]);
            for (auto& m : battle->m_arrChildMissiles) {
                EXPECT_EQ(m->getTag(), 1);
                EXPECT_EQ(m->getZOrder(), 2);
                EXPECT_TRUE(shows(m.get(), "plane0_bullet0.png") || shows(m.get(), "plane1_bullet0.png"));
            }
        }
    }
    BossBattleScene* other = startFlying(3);
    clearShots(other);
    other->onTimerMainMissileShooting(0);
    EXPECT_TRUE(other->m_arrChildMissiles.empty());
}

TEST_F(WeaponsTest, WingmanGunsByType) {
    struct Case {
        int type;
        size_t perWingman;
        const char* images[6];
    };
    // One image per wingman slot. For type 4 the slots go in pairs, 0 and 1, 2 and 3, 4 and 5,
    // each pair with its own image; the other types listed use one image throughout.
    const Case cases[] = {
        {1,
         1,
         {"plane0_child_bullet.png", "plane0_child_bullet.png", "plane0_child_bullet.png",
          "plane0_child_bullet.png", "plane0_child_bullet.png", "plane0_child_bullet.png"}},
        {4,
         1,
         {"plane0_child_bullet.png", "plane0_child_bullet.png", "plane1_child_bullet.png",
          "plane1_child_bullet.png", "plane2_child_bullet.png", "plane2_child_bullet.png"}},
        {5,
         10,
         {"plane4_child_bullet.png", "plane4_child_bullet.png", "plane4_child_bullet.png",
          "plane4_child_bullet.png", "plane4_child_bullet.png", "plane4_child_bullet.png"}},
        {6,
         1,
         {"plane5_child_bullet.png", "plane5_child_bullet.png", "plane5_child_bullet.png",
          "plane5_child_bullet.png", "plane5_child_bullet.png", "plane5_child_bullet.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (int i = 0; i < 6; ++i) {
            g_bChildPlayer[i] = true;
            g_iChildPlayerLevel[i] = 5;
        }
        BossBattleScene* battle = startFlying(c.type);
        clearShots(battle);
        battle->onTimerChildShooting(0);
        ASSERT_EQ(battle->m_arrChildBullets.size(), 6 * c.perWingman);
        for (size_t n = 0; n < battle->m_arrChildBullets.size(); ++n) {
            // The bullets lie in the list wingman by wingman. With 10 per wingman, n = 23 is slot
            // 2 and k = 3.
            const int slot = static_cast<int>(n / c.perWingman);
            const int k = static_cast<int>(n % c.perWingman);
            engine::Node* bullet = battle->m_arrChildBullets[n].get();
            EXPECT_TRUE(shows(bullet, c.images[slot])) << n;
            EXPECT_EQ(bullet->getTag(), 5);
            float phi = 0;
            // Fans open 8 degrees per bullet, to the negative side for even slots and the positive
            // side for odd ones: slot 2 with k = 3 gives -24, and k = 9 reaches 72 on either side.
            if (c.type == 5) phi = static_cast<float>(slot % 2 == 1 ? 8 * k : -8 * k);
            if (c.type == 6) phi = slot % 2 == 0 ? 10.0f : -10.0f;
            EXPECT_FLOAT_EQ(bullet->getRotation(), phi) << n;
            ChildPlane* child = battle->m_pMyPlane->m_pChildPlanes[static_cast<size_t>(slot)];
            // The wingman's sprite position is relative to the aircraft, so both are added. The
            // offset of 20 is vertical, yet it is scaled with getX, not getY.
            const Vec2 start =
                battle->m_pMyPlane->getPosition() + child->m_pSprite->getPosition() + Vec2(0, getX(20));
            EXPECT_NEAR(bullet->getPositionX(), start.x, 1e-3);
            EXPECT_NEAR(bullet->getPositionY(), start.y, 1e-3);
        }
    }
}

TEST_F(WeaponsTest, FanBulletsLeaveLaterAndFlyLonger) {
    g_bChildPlayer[1] = true;
    g_iChildPlayerLevel[1] = 1;
    BossBattleScene* battle = startFlying(5);
    clearShots(battle);
    battle->onTimerChildShooting(0);
    battle->m_bFreeze = true;
    ASSERT_EQ(battle->m_arrChildBullets.size(), 10u);
    // A copy of the list holds its own references, so the bullets stay valid and keep their
    // indexes even if the battle drops some of them.
    const std::vector<engine::RefPtr<engine::Node>> fan = battle->m_arrChildBullets;
    std::vector<Vec2> starts;
    for (auto& b : fan)
        starts.push_back(b->getPosition());
    step(5); // 0.083 s: bullets k = 0..8 have left, k = 9 waits for 0.09 s
    EXPECT_EQ(fan[9]->getPosition(), starts[9]);
    const float k0 = (fan[0]->getPosition() - starts[0]).length();
    // Bullet 0 covers 2 * H in 2 s without a delay, so after 5/60 s it has gone H / 12.
    EXPECT_NEAR(k0, 2 * H * (5.0f / 60) / 2, 0.05f);
    step(13); // 0.3 s: bullet 9 has flown 0.21 s of its 3.8 s
    const float k9 = (fan[9]->getPosition() - starts[9]).length();
    EXPECT_NEAR(k9, 2 * H * (0.3f - 0.09f) / 3.8f, 1);
}

TEST_F(WeaponsTest, SupportFiresThirtyVolleysThenLeaves) {
    BossBattleScene* battle = startFlying(1);
    clearShots(battle);
    for (int i = 0; i < 8; ++i) {
        auto* support = engine::Sprite::createWithSpriteFrameName("support_plane.png");
        support->setPosition(60.0f * static_cast<float>(i) + 30, 200);
        battle->addChild(support, 40);
        battle->m_arrSupportPlanes.emplace_back(support);
    }
    addEnemy(battle, Vec2(240, 700));
    battle->m_bSupportActive = true;
    battle->startSupportShooting();
    EXPECT_EQ(battle->m_iSupportTicks, 30);
    battle->unschedule(&BossBattleScene::onTimerSupportShooting); // the test runs the volleys

    // A held call must not use up a volley either: if it did, the 30 calls below would give 29
    // volleys, 232 bullets and not the 240 expected.
    battle->m_bFreeze = true;
    battle->onTimerSupportShooting(0); // held: no volley
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
    battle->m_bFreeze = false;

    auto* enemyBullet = engine::Sprite::create();
    battle->m_pEnemyBulletBatch->addChild(enemyBullet);
    battle->m_arrEnemyBullets.emplace_back(enemyBullet);
    for (int v = 0; v < 30; ++v)
        battle->onTimerSupportShooting(0);
    size_t supportBullets = 0;
    for (auto& b : battle->m_arrMainBullets)
        supportBullets += shows(b.get(), "support_bullet.png") && b->getTag() == 1;
    EXPECT_EQ(supportBullets, 8u * 30u);
    EXPECT_EQ(battle->m_iSupportTicks, 0);
    EXPECT_FALSE(battle->m_bSupportActive);
    // Once the last volley is fired the battle stays frozen and locked until the planes have left,
    // which the checks after step(240) confirm.
    EXPECT_TRUE(battle->m_bFreeze);
    EXPECT_TRUE(battle->m_bStateLock);
    EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
    // Each plane turns towards the enemy and flies off the screen, and then the guns resume.
    const int e = getDegreeTwoPoints(battle->m_arrSupportPlanes.front()->getPosition(), Vec2(240, 700));
    EXPECT_FLOAT_EQ(battle->m_arrSupportPlanes.front()->getRotation(), static_cast<float>(90 - e));
    step(240);
    EXPECT_TRUE(battle->m_arrSupportPlanes.empty());
    EXPECT_FALSE(battle->m_bFreeze);
    EXPECT_FALSE(battle->m_bStateLock);
}

} // namespace

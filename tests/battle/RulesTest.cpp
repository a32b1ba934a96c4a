// Numbers of the hit, pick-up and drop rules, each checked on both sides of its bound with the
// value the rules give, so that a wrong number fails at once.
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "tests/battle/BossFixture.h"

using engine::Vec2;

using Rules = BossTest;

// The aircraft's hit boxes are +-half sizes around P on each axis, in fScaleN on x and fScaleY on
// y (on this 480 x 800 screen the two differ).
TEST_F(Rules, TheAircraftsHitBoxesHaveTheirHalfSizesOnEachAxis) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    const Vec2 P = battle->playerPosition();
    engine::Sprite* node = shot(battle, battle->m_arrEnemyBullets, P, 1);
    battle->m_arrEnemyBullets.clear(); // only a probe: the frame step must not see it
    EnemyPlane* enemy = spawn(battle, 0, P);
    struct Case {
        const char* what;
        float half; // design units
        std::function<bool(Vec2)> hits;
    };
    const Case cases[] = {
        {"an enemy bullet", 15, [&](Vec2 at) { node->setPosition(at); return battle->isCollisionEnemyBullet2MainPlane(node); }},
        {"a diamond", 30, [&](Vec2 at) { node->setPosition(at); return battle->isCollisionDiamond2MainPlane(node); }},
        {"a rammer", 25, [&](Vec2 at) {
             enemy->setPosition(at - (enemy->aircraftPosition() - enemy->getPosition()));
             return battle->isCollisionEnemyPlane2MainPlane(enemy);
         }},
    };
    for (const Case& c : cases) {
        const float x = c.half * fScaleN, y = c.half * fScaleY;
        EXPECT_TRUE(c.hits(P + Vec2(x - 0.05f, 0))) << c.what;
        EXPECT_FALSE(c.hits(P + Vec2(x + 0.05f, 0))) << c.what;
        EXPECT_TRUE(c.hits(P - Vec2(0, y - 0.05f))) << c.what;
        EXPECT_FALSE(c.hits(P - Vec2(0, y + 0.05f))) << c.what;
    }
}

TEST_F(Rules, BonusDiamondsScoreTenTimesTheirKind) {
    BossBattleScene* battle = startQuiet(4);
    holdFire(battle);
    for (int kind : {1, 2, 3}) {
        for (auto& bonus : battle->m_arrBonusDiamonds) {
            if (bonus->getTag() != kind) continue;
            const int score = g_iScore, diamonds = g_iDiamonds;
            battle->onBonusPickUp(bonus.get());
            EXPECT_EQ(g_iScore - score, 10 * kind);
            EXPECT_EQ(g_iDiamonds - diamonds, 1);
            break;
        }
    }
}

// Achievements 13 to 15 come with more than 10 000, 50 000 and 100 000 diamonds.
TEST_F(Rules, DiamondAchievementsNeedMoreThanTheirBound) {
    const std::map<int, int> bounds = {{13, 10000}, {14, 50000}, {15, 100000}};
    for (const auto& [index, bound] : bounds) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        g_iAchievementItemFlag[index] = 0;
        g_iDiamonds = bound - 1;
        battle->addDiamond(0, battle->playerPosition(), 0);
        step(2);
        EXPECT_EQ(g_iDiamonds, bound);
        EXPECT_EQ(g_iAchievementItemFlag[index], 0) << index << ": " << bound << " is not more";
        battle->addDiamond(0, battle->playerPosition(), 0);
        step(2);
        EXPECT_EQ(g_iAchievementItemFlag[index], 1) << index;
        g_iAchievementItemFlag[index] = 0;
        TearDown();
        SetUp();
    }
}

// Exactly 60 bullets are not "more than 60": their diamonds turn collectable 0.02 s apart, and
// the hold ends after 1 s.
TEST_F(Rules, AScreenClearOfExactlySixtyBulletsKeepsTheShortSteps) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    for (int i = 0; i < 60; ++i) shot(battle, battle->m_arrEnemyBullets, Vec2(20 + 7 * static_cast<float>(i), 700), 3);
    battle->onRemoveAllBulletInScreen();
    ASSERT_EQ(battle->m_arrDiamonds.size(), 60u);
    engine::Node* last = battle->m_arrDiamonds.back().get();
    step(59);
    EXPECT_TRUE(battle->m_bFreeze);
    step(1);
    EXPECT_FALSE(battle->m_bFreeze || battle->m_bStateLock);
    // The last one turns after 59 * 0.02 + 0.5 = 1.68 s (100.8 steps), not 59 * 0.01 + 0.5.
    step(40);
    EXPECT_EQ(last->getTag(), 0);
    step(2);
    EXPECT_EQ(last->getTag(), 1);
}

TEST_F(Rules, ItemDropsFollowTheGunLevelAndTheWorldLevel) {
    srand48(5);
    for (int i = 0; i < 300; ++i) // types 10 to 12 below gun level 3: always a power-up
        ASSERT_EQ(EnemyPlane::drawItemDrop(10, 9, 2), 1);
    std::map<int, int> atFive, atSix;
    for (int i = 0; i < 3000; ++i) {
        ++atFive[EnemyPlane::drawItemDrop(0, 5, 5)];
        ++atSix[EnemyPlane::drawItemDrop(0, 6, 5)];
    }
    // Maximum-power (4) and life (5) items only above level 5.
    EXPECT_EQ(atFive.count(4) + atFive.count(5), 0u);
    EXPECT_GT(atSix[4], 0);
    EXPECT_GT(atSix[5], 0);
}

// The wave timer ticks every 0.1 s: with every group gone at once, each tick starts the next.
TEST_F(Rules, TheWaveTimerTicksEveryTenthOfASecond) {
    g_iBossWorldLevel = 1;
    engine::Scene* scene = BossBattleScene::scene();
    engine::Director::getInstance()->runWithScene(scene);
    auto* battle = static_cast<BossBattleScene*>(scene->getChildren().front());
    std::vector<int> starts; // the steps at which a group started
    for (int n = 1; n <= 40 && starts.size() < 4; ++n) {
        const int index = battle->m_iWaveIndex;
        step(1);
        if (battle->m_iWaveIndex != index) starts.push_back(n);
        battle->stopAllActions(); // the group's spawns, so that nothing of it is left
        for (auto& enemy : battle->m_arrEnemies) enemy->removeFromParent();
        battle->m_arrEnemies.clear();
        battle->m_bWaveReady = true;
    }
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 6) << i;
}

// The volleys of the burst of types 4, 5 and 8: the headings in order, for the third sprite set
// (levels 3, 6, 9, 12) and the others.
TEST_F(Rules, TypeFourBurstsFireTheirHeadingsInOrder) {
    struct Case {
        int level;
        std::vector<float> headings;
    };
    const Case cases[] = {
        {3, {230, 220, 180, 180, 180, 140, 130}},
        {1, {250, 240, 190, 180, 170, 120, 110, 220, 210, 150, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BossBattleScene* battle = startQuiet(c.level);
        holdFire(battle);
        battle->m_bFreeze = battle->m_bStateLock = false;
        battle->unschedule(&BossBattleScene::onTimerMainShooting);
        EnemyPlane* enemy = spawn(battle, 4, Vec2(240, 600));
        enemy->onPlane45Shooting(0);
        ASSERT_EQ(battle->m_arrEnemyBullets.size(), c.headings.size());
        for (size_t i = 0; i < c.headings.size(); ++i) {
            const float heading = std::fmod(battle->m_arrEnemyBullets[i]->getRotation() + 180 + 720, 360.0f);
            EXPECT_NEAR(heading, c.headings[i], 0.01f) << i;
        }
        TearDown();
        SetUp();
    }
}

// A support aircraft that touches an enemy after its call ended takes 2 life from an ordinary
// enemy and 20 from a boss, and is gone.
TEST_F(Rules, ASupportAircraftRammingTakesTwoLifeOrTwentyFromABoss) {
    for (bool bossMode : {false, true}) {
        SCOPED_TRACE(bossMode ? "boss" : "ordinary");
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        EnemyPlane* enemy = spawn(battle, bossMode ? 101 : 9, Vec2(300, 600));
        battle->m_bBossMode = bossMode;
        if (bossMode) { // settled, as after its entry
            battle->m_iBossStage = 1;
            battle->m_pBossHPFrame->setVisible(true);
        }
        enemy->m_iLife = enemy->m_iMaxLife = 100;
        const float h = enemy->m_pSprite->boundingBox().size.height;
        ASSERT_GT(h, 0);
        const Vec2 at = enemy->aircraftPosition() + (bossMode ? Vec2(0, h / 2) : Vec2());
        shot(battle, battle->m_arrSupportPlanes, at, 0, "support_plane.png");
        battle->m_bSupportActive = false;
        step(1);
        EXPECT_EQ(enemy->m_iLife, bossMode ? 80 : 98);
        EXPECT_TRUE(battle->m_arrSupportPlanes.empty());
        TearDown();
        SetUp();
    }
}

// The scene's other timers: the missile pods every 12 * m_iShootFrames / 60 s (2 s for a type
// 1 to 4 aircraft), and an enemy's fire 1.5 s after a new aircraft came in.
TEST_F(Rules, MissilePodsFireEveryTwoSecondsAndEnemiesResumeAfterOneAndAHalf) {
    BossBattleScene* battle = startFlying(1); // no main missiles; level 2 pods fire two
    plane(battle)->m_iLevel = 2;
    std::vector<int> volleys;
    size_t count = battle->m_arrMissiles.size();
    for (int n = 1; n <= 400; ++n) {
        step(1);
        if (battle->m_arrMissiles.size() > count) volleys.push_back(n);
        count = battle->m_arrMissiles.size();
    }
    ASSERT_GE(volleys.size(), 3u);
    for (size_t i = 1; i < volleys.size(); ++i) EXPECT_EQ(volleys[i] - volleys[i - 1], 120) << i;

    BossBattleScene* quiet = startSilent(1); // no player fire to shoot the enemy down
    EnemyPlane* enemy = spawn(quiet, 0, Vec2(240, 600));
    enemy->unschedule(&EnemyPlane::onTimerEnemyShooting);
    quiet->onResumeEnemyShooting();
    const long long fired = quiet->m_iEnemyBulletsFired;
    int first = 0;
    for (int n = 1; n <= 120 && !first; ++n) {
        step(1);
        if (quiet->m_iEnemyBulletsFired != fired) first = n;
    }
    EXPECT_EQ(first, 90);
}

// An enemy bullet takes its tag from the aircraft's HP, or the tag less 100 when it is above 100.
TEST_F(Rules, AnEnemyBulletDamagesByItsTagOrItsTagLessAHundred) {
    for (auto [tag, damage] : {std::pair{3, 3}, {100, 100}, {105, 5}}) {
        SCOPED_TRACE(tag);
        BossBattleScene* battle = startSilent(1);
        battle->m_bSupportActive = false; // the screen would stop the bullet
        MainPlane* main = battle->m_pMyPlane->m_pMainPlane;
        main->m_iHP = 1000;
        shot(battle, battle->m_arrEnemyBullets, battle->playerPosition(), tag);
        step(1);
        EXPECT_EQ(main->m_iHP, 1000 - damage);
        TearDown();
        SetUp();
    }
}

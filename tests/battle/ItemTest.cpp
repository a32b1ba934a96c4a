// Items, diamonds, the screen clear, the stock buttons and the bonus layout.
#include <climits>

#include "engine/storage/SettingsStore.h"
#include "tests/battle/EnemyFixture.h"

using engine::Vec2;

using Items = EnemyBattleTest;

// The clear holds fire longer for a fuller screen: 10 bullets give 60 steps, 100 give 90, which is
// 1 and 1.5 seconds at sixty steps a second.
TEST_F(Items, ScreenClearReleasesTheHoldAfterItsTime) {
    for (auto [bullets, release] : {std::pair{10, 60}, std::pair{100, 90}}) {
        BossBattleScene* battle = startQuiet();
        holdFire(battle);
        for (int i = 0; i < bullets; ++i) {
            shot(battle, battle->m_arrEnemyBullets, Vec2(20 + 4 * static_cast<float>(i), 700), 3);
        }
        battle->onRemoveAllBulletInScreen();
        EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
        // Each cleared bullet leaves one diamond, so both lists have to be checked to see the
        // exchange.
        EXPECT_EQ(battle->m_arrDiamonds.size(), static_cast<size_t>(bullets));
        // Stopping one step short and then taking a single step pins the release to an exact step,
        // neither earlier nor later.
        step(release - 1);
        EXPECT_TRUE(battle->m_bFreeze) << bullets;
        step(1);
        // holdFire() had set both flags itself, and the end of the clear drops them all the same.
        EXPECT_FALSE(battle->m_bFreeze || battle->m_bStateLock) << bullets;
        // The fixture is rebuilt by hand so the next pair starts from a new battle and reset
        // globals. The closing SetUp leaves a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(Items, DiamondsAreCollectedOnlyAfterTheirDelay) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    // The diamond lies on the aircraft, so only its delay keeps it from being collected. 0.35 s is
    // 21 steps: it is still there after 20 and gone by 23.
    battle->addDiamond(0, battle->playerPosition(), 0.35f);
    step(20);
    EXPECT_EQ(battle->m_arrDiamonds.size(), 1u);
    EXPECT_EQ(g_iDiamonds, 0);
    step(3);
    EXPECT_TRUE(battle->m_arrDiamonds.empty());
    EXPECT_EQ(g_iDiamonds, 1);
    EXPECT_EQ(g_iScore, 30);
    // A diamond that leaves the screen first is lost.
    battle->addDiamond(1, Vec2(2, 700), 5);
    // The five-second delay rules out a pick-up, so leaving past the left edge is the only way
    // this diamond can go in one step.
    battle->m_arrDiamonds.back()->setPosition(Vec2(-1, 700));
    step(1);
    EXPECT_TRUE(battle->m_arrDiamonds.empty());
    EXPECT_EQ(g_iDiamonds, 1);
}

TEST_F(Items, ItemsOfOneKindShareOneDriftAndBounceOffTheSides) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    battle->addPowerUpItem(Vec2(100, 700));
    const float first = battle->m_fPowerUpItemDX;
    // Rejected items must leave the scene, the list and the counter together, so that exactly two
    // remain and index 1 is the accepted one. The node is detached before pop_back because the
    // list entry is how it is reached.
    for (;;) { // a second item whose draw turns the drift around
        battle->addPowerUpItem(Vec2(380, 700));
        if (battle->m_fPowerUpItemDX != first) break;
        battle->m_arrPowerUpItems.back()->removeFromParent();
        battle->m_arrPowerUpItems.pop_back();
        --battle->m_iPowerUpItemCount;
    }
    // The first item was added under the old drift, but from here on it must move by this one as
    // well.
    const float drift = battle->m_fPowerUpItemDX;
    const float x0 = battle->m_arrPowerUpItems[0]->getPositionX(),
                x1 = battle->m_arrPowerUpItems[1]->getPositionX();
    step(1);
    EXPECT_NEAR(battle->m_arrPowerUpItems[0]->getPositionX() - x0, drift, 1e-4);
    EXPECT_NEAR(battle->m_arrPowerUpItems[1]->getPositionX() - x1, drift, 1e-4);
    EXPECT_FLOAT_EQ(battle->m_arrPowerUpItems[0]->getPositionY(), 700 - getY(799));
    // An item at the left edge turns the whole kind to the right.
    battle->m_arrPowerUpItems[0]->setPositionX(1);
    // The drift is forced to the left, so the turn at the edge does not depend on which way the
    // last draw went.
    battle->m_fPowerUpItemDX = -getX(1);
    step(1);
    EXPECT_FLOAT_EQ(battle->m_fPowerUpItemDX, getX(1));
}

TEST_F(Items, PickUpsRaiseTheirStock) {
    BossBattleScene* battle = startQuiet();
    holdFire(battle);
    const Vec2 P = battle->playerPosition();
    battle->addShieldItem(P);
    battle->addSupportItem(P);
    battle->addLifeItem(P);
    // All three items lie on the aircraft, so a single step collects them.
    step(1);
    EXPECT_EQ(g_iShields, 2);
    EXPECT_EQ(g_iSupports, 2);
    EXPECT_EQ(g_iLife, 4);
    EXPECT_TRUE(battle->m_bShieldOn);
    EXPECT_EQ(battle->m_iShieldItemCount + battle->m_iSupportItemCount + battle->m_iLifeItemCount, 0);
    // The level is read after the other pick-ups, so the difference below belongs to the power-up
    // alone.
    const int level = plane(battle)->m_iLevel;
    battle->addPowerUpItem(P);
    step(1);
    EXPECT_EQ(plane(battle)->m_iLevel, level + 1);
}

// A stored counter at the largest integer (a hand-edited file, or years of play) stays there
// through every pick-up, kill and bonus of a battle, on screen and in the store, instead of
// wrapping to a negative number that the next start would reset to 0.
TEST_F(Items, CountersAtTheLargestIntegerStayThere) {
    BossBattleScene* battle = startQuiet(4); // a level with a bonus stage
    holdFire(battle);
    int* const counters[] = {&g_iDiamonds, &g_iScore,     &g_iShields,         &g_iSupports,
                             &g_iLife,     &g_iPlaneLife, &g_iKilledEnemyCount};
    // One more added to INT_MAX would overflow a signed int, which C++ leaves undefined, so each
    // addition below has to stop at the limit.
    for (int* counter : counters) *counter = INT_MAX;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const Vec2 P = battle->playerPosition();
    battle->addDiamond(0, P, 0);
    battle->addShieldItem(P);
    battle->addSupportItem(P);
    battle->addLifeItem(P);
    step(1);
    EnemyPlane* enemy = spawn(battle, 0, Vec2(100, 600));
    enemy->m_bDropItem = false;
    // With no life left, the hit below counts as a kill. Drops are off, so the kill adds no items.
    enemy->m_iLife = 0;
    enemy->hitEvent();
    for (int kind = 1; kind <= 5; ++kind) { // three diamonds, a shield, a support
        for (auto& bonus : battle->m_arrBonusDiamonds) {
            if (bonus->getTag() != kind) continue;
            battle->onBonusPickUp(bonus.get());
            // A pick-up removes its entry from the list being walked, so the loop must end here
            // before its iterator is used again.
            break;
        }
    }
    for (int* counter : counters) EXPECT_EQ(*counter, INT_MAX) << counter - counters[0];
    // Only these four are read back from the store; the score, the kills and g_iLife are checked
    // in memory alone.
    for (const char* key : {"Diamonds", "ShieldItemCount", "SupportItemCount", "PlaneLife"})
        EXPECT_EQ(store.getInteger(key), INT_MAX) << key;
}

TEST_F(Items, SupportCallUsesStockAndFliesEightAircraftIn) {
    BossBattleScene* battle = startQuiet();
    battle->onSupportItem(nullptr);
    EXPECT_TRUE(battle->m_bSupportActive);
    EXPECT_EQ(g_iSupports, 0);
    ASSERT_EQ(battle->m_arrSupportPlanes.size(), 8u);
    EXPECT_LT(battle->m_arrSupportPlanes[0]->getPositionY(), 0);
    battle->onSupportItem(nullptr); // a running call is not doubled
    EXPECT_EQ(battle->m_arrSupportPlanes.size(), 8u);
    // One step past a second and a half; the first aircraft, which started below the screen, is
    // measured at this moment.
    step(91);
    EXPECT_NEAR(battle->m_arrSupportPlanes[0]->getPositionY(), getY(840) + getY(500), 0.01f);
    // Shield button: one shield, the screen cleared.
    shot(battle, battle->m_arrEnemyBullets, Vec2(100, 700), 3);
    battle->onShieldItem(nullptr);
    EXPECT_EQ(g_iShields, 0);
    EXPECT_TRUE(battle->m_arrEnemyBullets.empty());
    // The button turns the bullet into a diamond, just as the screen clear does.
    EXPECT_EQ(battle->m_arrDiamonds.size(), 1u);
    battle->onShieldItem(nullptr); // no stock left: nothing happens here
    EXPECT_EQ(g_iShields, 0);
}

TEST_F(Items, BonusLayoutByLevel) {
    for (auto [level, count] : {std::pair{4, 531}, {2, 436}, {1, 0}, {3, 0}}) {
        BossBattleScene* battle = startQuiet(level);
        // An ASSERT, because the checks below index the first two entries.
        ASSERT_EQ(battle->m_arrBonusDiamonds.size(), static_cast<size_t>(count)) << "level " << level;
        if (count == 531) {
            engine::Node* support = battle->m_arrBonusDiamonds[0].get();
            EXPECT_EQ(support->getTag(), 5);
            EXPECT_FALSE(support->isVisible());
            EXPECT_NEAR(support->getPositionX(), (151 + 60) / 520.0f * W, 0.01f);
            // 1785 / 800 is about 2.23 screen heights, so this entry starts far above the top
            // edge.
            EXPECT_NEAR(support->getPositionY(), (7000 - 5215) / 800.0f * H, 0.01f);
            const int diamonds = g_iDiamonds;
            battle->onBonusPickUp(battle->m_arrBonusDiamonds[1].get());
            EXPECT_EQ(g_iDiamonds, diamonds + 1);
            EXPECT_EQ(battle->m_arrBonusDiamonds.size(), 530u);
        }
        TearDown();
        SetUp();
    }
}

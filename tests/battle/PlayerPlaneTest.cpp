// The player's aircraft: the wingman ring, the entry of a new aircraft, power-ups and max mode,
// the shield burst, the loss of an aircraft and the spare-life icons.
#include <cmath>

#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "tests/battle/BattleFixture.h"

using engine::Vec2;

namespace {

// The fixture adds nothing of its own. A case sets the globals (lives, shields, gun level,
// aircraft type) before it starts a battle or creates an aircraft, because they are read at that
// moment; what changes later is set on the battle or its aircraft directly.
class PlayerPlaneTest : public BattleTest {};

// The expected offsets are (sin, cos) of each angle times the radius. Slot 0 at 300 degrees gives
// 0.6 * (-0.866, 0.5) = (-0.5196, 0.3); slot 2 at 250 degrees has the full radius and gives
// (-0.9397, -0.3420).
TEST_F(PlayerPlaneTest, WingmanRingSlotsTypesAndMirroring) {
    // Offsets from the home point in units of getX(80): angles 300, 60, 250, 110, 210, 150
    // clockwise from straight up, the front pair at 0.6 of the radius.
    const Vec2 unitOffsets[6] = {{-0.5196f, 0.3f},    {0.5196f, 0.3f},   {-0.9397f, -0.3420f},
                                 {0.9397f, -0.3420f}, {-0.5f, -0.8660f}, {0.5f, -0.8660f}};
    // Aircraft type 4 flies with mixed pairs, two wingmen each of types 1, 2 and 3; types 6 and 2
    // fly with six of their own type.
    struct Case {
        int planeType;
        int wingmanTypes[6];
    };
    for (Case c : {Case{4, {1, 1, 2, 2, 3, 3}}, Case{6, {6, 6, 6, 6, 6, 6}}, Case{2, {2, 2, 2, 2, 2, 2}}}) {
        SCOPED_TRACE(c.planeType);
        g_iPlayerType = c.planeType;
        for (int i = 0; i < 6; ++i) {
            g_bChildPlayer[i] = true;
            g_iChildPlayerLevel[i] = 4;
        }
        MyPlane* group = MyPlane::create();
        // The home point lies a fifth of the screen height below the lower edge, so a new group
        // starts out of sight.
        EXPECT_EQ(group->m_ptHome, Vec2(W * 0.5f, -0.2f * H));
        for (int i = 0; i < 6; ++i) {
            ChildPlane* child = group->m_pChildPlanes[static_cast<size_t>(i)];
            ASSERT_NE(child, nullptr);
            const Vec2 offset = child->m_pSprite->getPosition() - group->m_ptHome;
            EXPECT_NEAR(offset.x, unitOffsets[i].x * getX(80), 0.01f) << "slot " << i;
            EXPECT_NEAR(offset.y, unitOffsets[i].y * getX(80), 0.01f) << "slot " << i;
            EXPECT_EQ(child->m_iType, c.wingmanTypes[i]);
            EXPECT_EQ(child->m_iClass, 4);
            EXPECT_EQ(child->m_strClass, "class 4");
            // Even slots are the left half of each pair (their x offsets are negative), and those
            // are the mirrored ones.
            EXPECT_EQ(child->m_pSprite->isFlipX(), i % 2 == 0);
            EXPECT_EQ(child->getZOrder(), -1);
        }
    }
}

TEST_F(PlayerPlaneTest, OnlyPresentSlotsFlyExceptInThePreview) {
    g_bChildPlayer[0] = g_bChildPlayer[1] = true;
    MyPlane* battleGroup = MyPlane::create();
    int flying = 0;
    for (ChildPlane* c : battleGroup->m_pChildPlanes)
        flying += c != nullptr;
    EXPECT_EQ(flying, 2);

    // The preview flag has to be set before create(), which fills the slots: the same two owned
    // wingmen now give six.
    bSelectPlaneScene = true;
    MyPlane* preview = MyPlane::create();
    for (ChildPlane* c : preview->m_pChildPlanes)
        EXPECT_NE(c, nullptr);
}

TEST_F(PlayerPlaneTest, EntryWithShieldsHoldsOnlyDuringTheFlyIn) {
    g_iShields = 2;
    // Gun level 5 makes the aircraft enter at level 4, see the table in
    // EntryLevelFollowsTheGunUpgrade.
    g_iLevel_Gun = 5;
    BossBattleScene* battle = startBattle(1);
    EXPECT_EQ(plane(battle)->m_iLevel, 4); // one power-up from max mode
    EXPECT_FALSE(battle->m_bFreeze);       // shooting may resume at once ...
    EXPECT_TRUE(battle->m_bPlaneAbsent);   // ... but the aircraft is not there yet
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_TRUE(battle->m_bShieldOn);
    // The two steps bracket the end of the fly-in at 60 frames a second: after 57 frames (0.95 s)
    // the aircraft still counts as absent, after 61 it has arrived and takes touches.
    step(57);
    EXPECT_TRUE(battle->m_bPlaneAbsent);
    step(4);
    EXPECT_FALSE(battle->m_bPlaneAbsent);
    EXPECT_TRUE(battle->isTouchEnabled());
    EXPECT_NEAR(battle->playerPosition().y, 0.2f * H, 0.01f);
    step(1);
    EXPECT_TRUE(battle->m_pShieldSprite->isVisible());
}

TEST_F(PlayerPlaneTest, EntryWithoutShieldsBlinksAndHoldsForOneAndAHalfSeconds) {
    g_iShields = 0;
    BossBattleScene* battle = startBattle(1);
    EXPECT_EQ(plane(battle)->m_iLevel, 1);
    EXPECT_TRUE(battle->m_bFreeze);
    EXPECT_TRUE(battle->m_bStateLock);
    // 87 frames are 1.45 s and 91 are just over 1.5 s, so the hold has to end between them. No
    // bullet may exist before that.
    step(87);
    EXPECT_TRUE(battle->m_bFreeze);
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
    step(4);
    EXPECT_FALSE(battle->m_bFreeze);
    EXPECT_FALSE(battle->m_bStateLock);
    EXPECT_FALSE(battle->m_bShieldOn);
    step(1);
    EXPECT_FALSE(battle->m_pShieldSprite->isVisible());
}

TEST_F(PlayerPlaneTest, EntryLevelFollowsTheGunUpgrade) {
    // Indexed by gun level: every second upgrade adds a level, 1 + (gun + 1) / 2 in whole numbers,
    // capped at 4. Gun 3 gives 1 + 2 = 3; gun 7 would give 5 and stays at 4, so max mode is never
    // the entry level.
    const int want[11] = {1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4};
    for (int gun = 0; gun <= 10; ++gun) {
        g_iLevel_Gun = gun;
        BossBattleScene* battle = startBattle(2);
        EXPECT_EQ(plane(battle)->m_iLevel, want[gun]) << "gun " << gun;
    }
}

TEST_F(PlayerPlaneTest, TwoShieldBurstsThenTheAircraftIsLost) {
    g_iShields = 2;
    BossBattleScene* battle = startFlying(1);
    MyPlane* first = battle->m_pMyPlane;
    battle->onShieldBurst();
    EXPECT_EQ(g_iShields, 1);
    EXPECT_TRUE(battle->m_bShieldOn);
    battle->onShieldBurst();
    EXPECT_EQ(g_iShields, 0);
    EXPECT_FALSE(battle->m_bShieldOn);
    // The default of -1 tells a stored 0 from a count that was never written.
    EXPECT_EQ(engine::SettingsStore::shared().getInteger("ShieldItemCount", -1), 0);
    EXPECT_NE(battle->getChildByTag(900), nullptr); // the stock is redrawn
    EXPECT_EQ(battle->m_pMyPlane, first);           // both hits were absorbed
    step(60);                                       // the rings fade and go

    // One volley fired by hand, so that the loss below has bullets to clear.
    battle->onTimerMainShooting(0);
    ASSERT_FALSE(battle->m_arrMainBullets.empty());
    battle->onMyPlaneDestroyed(true);
    EXPECT_EQ(g_iLife, 2);
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
    ASSERT_NE(battle->m_pMyPlane, nullptr); // the next aircraft is flying in from below
    EXPECT_EQ(battle->m_pMyPlane->getPosition(), Vec2());
    EXPECT_TRUE(battle->m_bPlaneAbsent);
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_EQ(battle->m_iMainShotCount, 0);
}

TEST_F(PlayerPlaneTest, LossDropsThePowerUpsAboveTheStartLevel) {
    // A loss to a bullet drops one item for each level above the entry level of that gun: level 4
    // with gun 0 drops 4 - 1 = 3, level 5 with gun 3 drops 5 - 3 = 2. A loss by ramming drops
    // none.
    struct Case {
        int level, gun;
        bool byBullet;
        size_t drops;
    };
    for (Case c : {Case{4, 0, true, 3}, Case{1, 0, true, 0}, Case{5, 3, true, 2}, Case{4, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " gun " << c.gun);
        g_iLevel_Gun = c.gun;
        g_iPlaneLife = 3;
        BossBattleScene* battle = startFlying(1);
        plane(battle)->m_iLevel = c.level;
        battle->onMyPlaneDestroyed(c.byBullet);
        ASSERT_EQ(battle->m_arrPowerUpItems.size(), c.drops);
        EXPECT_EQ(battle->m_iPowerUpItemCount, static_cast<int>(c.drops));
        for (auto& item : battle->m_arrPowerUpItems) {
            EXPECT_TRUE(shows(item.get(), "item_up.png"));
            // Items land at random in the middle half of the width and between 0.3 and 0.7 of the
            // height; the 0.01 allows for float rounding.
            const Vec2 p = item->getPosition();
            EXPECT_GE(p.x, W * 0.25f - 0.01f);
            EXPECT_LE(p.x, W * 0.75f + 0.01f);
            EXPECT_GE(p.y, H * 0.3f - 0.01f);
            EXPECT_LE(p.y, H * 0.7f + 0.01f);
        }
    }
}

TEST_F(PlayerPlaneTest, LosingTheLastLifeHandsOverToTheContinueOffer) {
    g_iPlaneLife = 1;
    BossBattleScene* battle = startFlying(1);
    battle->onMyPlaneDestroyed(true);
    EXPECT_EQ(battle->m_pMyPlane, nullptr);
    EXPECT_TRUE(battle->m_bPlaneAbsent);
    // The last loss does not take the counter to 0: g_iLife stays at 1, and only the run
    // statistics report 0 lives.
    EXPECT_EQ(g_iLife, 1);
    step(30);
    EXPECT_EQ(runStats().lives, 0) << "no aircraft and no spare one on the screen";
    EXPECT_EQ(battle->offerPanel(1100), nullptr);
    step(35);
    EXPECT_NE(battle->offerPanel(1100), nullptr);
    EXPECT_EQ(runStats().result, "running") << "lost only once the offer is refused";
    battle->onTimerMainShooting(0); // nothing to fire from
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
}

TEST_F(PlayerPlaneTest, LosingTheAircraftReachesItsAchievements) {
    struct Case {
        bool byBullet;
        int type, level;
        bool six, nine; // achievements 6 and 9 reached
    };
    for (Case c : {Case{true, 1, 4, true, false}, Case{true, 3, 4, true, true}, Case{false, 3, 1, true, false},
                   Case{false, 1, 2, false, false}}) {
        SCOPED_TRACE(testing::Message() << (c.byBullet ? "bullet" : "ramming") << ", aircraft " << c.type
                                        << ", level " << c.level);
        // The flags are global and outlast a battle; without this reset a flag reached in one case
        // would still be set in the next.
        for (int& flag : g_iAchievementItemFlag)
            flag = 0;
        g_iBossWorldLevel = c.level;
        g_iPlaneLife = 3;
        BossBattleScene* battle = startFlying(c.type);
        battle->onMyPlaneDestroyed(c.byBullet);
        EXPECT_EQ(g_iAchievementItemFlag[6], c.six ? 1 : 0);
        EXPECT_EQ(g_iAchievementItemFlag[9], c.nine ? 1 : 0);
        EXPECT_EQ(battle->m_iRunningNotifications, (c.six ? 1 : 0) + (c.nine ? 1 : 0));
    }
}

TEST_F(PlayerPlaneTest, LifeIconsAndTheCountLabel) {
    // Up to 9 lives, each spare one has an icon, so 3 lives show 2. From 10 on, a single icon
    // stands beside a label with the full count, not the spare one.
    struct Case {
        int lives;
        int icons;
        const char* label;
    };
    for (Case c : {Case{3, 2, nullptr}, Case{1, 0, nullptr}, Case{9, 8, nullptr}, Case{12, 1, "X 12"},
                   Case{10, 1, "X 10"}}) {
        SCOPED_TRACE(c.lives);
        g_iPlaneLife = c.lives;
        BossBattleScene* battle = startBattle(4);
        int icons = 0;
        // Tags 1000 to 1011 reach past the eight icons expected at most, so a surplus icon would
        // be counted too.
        for (int i = 0; i < 12; ++i)
            if (shows(battle->getChildByTag(1000 + i), "plane3_life.png")) ++icons;
        EXPECT_EQ(icons, c.icons);
        // The label uses tag 1001, which is also the second icon's. The cast tells them apart: it
        // gives null for an icon as well as for an empty tag.
        auto* label = dynamic_cast<engine::Label*>(battle->getChildByTag(1001));
        if (c.label) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.label);
        } else {
            EXPECT_EQ(label, nullptr);
        }
    }
}

TEST_F(PlayerPlaneTest, LifeIconsShrinkWithTheLives) {
    g_iPlaneLife = 3;
    BossBattleScene* battle = startFlying(1);
    battle->onMyPlaneDestroyed(false);
    EXPECT_NE(battle->getChildByTag(1000), nullptr);
    EXPECT_EQ(battle->getChildByTag(1001), nullptr);
}

TEST_F(PlayerPlaneTest, MaxModeLastsThirtyUnfrozenTicksAndEndsAtLevelFour) {
    BossBattleScene* battle = startFlying(1);
    plane(battle)->m_iLevel = 4;
    battle->onPowerUp(false);
    EXPECT_EQ(plane(battle)->m_iLevel, 5);
    EXPECT_TRUE(battle->m_pBestStateFrame->isVisible());
    EXPECT_TRUE(battle->isScheduled(&BossBattleScene::onTimerBestShooting));
    battle->unschedule(&BossBattleScene::onTimerBestShooting); // the test runs the countdown
    step(60);                                                  // the transform animation ends
    EXPECT_TRUE(battle->m_bMaxTransformed);

    // Taken off their parent as well as out of the list, so that the volley below is the only one
    // counted.
    for (auto& b : battle->m_arrMainBullets)
        b->removeFromParent();
    battle->m_arrMainBullets.clear();
    battle->onTimerMainShooting(0); // lasers (tag above 99) and the sweep pair
    size_t beams = 0;
    for (auto& b : battle->m_arrMainBullets)
        beams += b->getTag() > 99;
    ASSERT_EQ(beams, 4u);

    int ticks = 0;
    // Calls 0, 3, 6 and so on are frozen, so the 30th counting tick is call 44. The limit of 100
    // ends the loop if max mode never does.
    for (int call = 0; plane(battle)->m_iLevel == 5 && call < 100; ++call) {
        battle->m_bFreeze = call % 3 == 0; // every third tick is frozen and does not count
        battle->onTimerBestShooting(0);
        if (!battle->m_bFreeze) ++ticks;
    }
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(plane(battle)->m_iLevel, 4);
    EXPECT_FALSE(battle->m_pBestStateFrame->isVisible());
    // The time is back at its full 3 s for the next max mode; 30 ticks of 0.1 s have used it up.
    EXPECT_FLOAT_EQ(battle->m_fBestStateTime, 3);
    for (auto& b : battle->m_arrMainBullets)
        EXPECT_LE(b->getTag(), 99);
    battle->m_bFreeze = false;
    step(90); // reverse transform, then the normal frames
    EXPECT_FALSE(battle->m_bMaxTransformed);
}

TEST_F(PlayerPlaneTest, PowerUpDuringMaxModeRefillsTheTime) {
    g_iLevel_BestState = 2;
    BossBattleScene* battle = startFlying(5);
    // With true the power-up goes straight to max mode, whatever the level was.
    battle->onPowerUp(true);
    battle->unschedule(&BossBattleScene::onTimerBestShooting);
    for (int i = 0; i < 20; ++i)
        battle->onTimerBestShooting(0);
    // BestState level 2 gives 5 s, and 20 ticks of 0.1 s leave 3. The tolerance covers the
    // rounding that repeated subtraction adds up.
    EXPECT_NEAR(battle->m_fBestStateTime, 3, 1e-3);
    battle->onPowerUp(false);
    EXPECT_EQ(plane(battle)->m_iLevel, 5);
    // The second power-up sets the time back to the full 5 s instead of adding to the 3 left, and
    // the sweep starts again from angle 0.
    EXPECT_FLOAT_EQ(battle->m_fBestStateTime, 5);
    EXPECT_FLOAT_EQ(battle->m_fSweepAngle, 0);
}

} // namespace

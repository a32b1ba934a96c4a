// The hangar: the carousel turns and wraps, locked planes show their hint or their purchase
// dialog, purchases pay and store once, OK and back lead on, swipes turn, and the preview
// fires the battle's guns at power level 3 with the hangar's own flights.
#include "screens/SelectPlaneScene.h"

#include <set>

#include "battle/MyPlane.h"
#include "engine/scene/Label.h"
#include "app/CommonUtiles.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace engine;

// SetUp leaves only plane 1 unlocked, so a test that needs other planes opens them itself. Each
// test also sets g_iPlayerType before open(), because the hangar comes up with that plane in
// front.
class SelectPlaneTest : public screentest::ScreenTest {
protected:
    // For tests about turning or firing: landing on a locked plane could open the purchase dialog,
    // which pauses the director and disables the menu.
    static void unlockAll() {
        for (bool& unlocked : g_bMyPlaneUnLockState)
            unlocked = true;
    }
    // Looks at direct children only and returns the first match. A null parent gives an empty list
    // and so a null result, which lets callers pass a dialog that may not be there.
    template <class T> static T* childOf(Node* parent) {
        for (Node* child : parent ? parent->getChildren() : std::vector<Node*>())
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
        return nullptr;
    }
    // The cast is unchecked, so the tag must be one that a menu item of the hangar carries.
    static MenuItem* button(SelectPlaneScene* hangar, int tag) {
        return static_cast<MenuItem*>(hangar->menu()->getChildByTag(tag));
    }
    // The dialog's buttons: buy, close.
    static MenuItem* dialogButton(SelectPlaneScene* hangar, int index) {
        // Null when no dialog is open. tap() dereferences its node unchecked, so a caller must
        // know that the dialog is up before tapping the result.
        auto* menu = childOf<Menu>(hangar->purchaseDialog());
        return menu ? static_cast<MenuItem*>(menu->getChildren().at(static_cast<size_t>(index))) : nullptr;
    }
    // An absent box and a box without a label both read as "", so a case that expects no hint can
    // compare with an empty string.
    static std::string message(SelectPlaneScene* hangar) {
        if (!hangar->messageBox()) return "";
        auto* label = childOf<Label>(hangar->messageBox());
        return label ? label->getString() : "";
    }
    // The front slot of the carousel, screen points.
    static Vec2 front() { return Vec2(getX(260), getY(510)); }

    // The layer's children that the call adds (the projectiles it fires).
    template <class Fire> static std::vector<Node*> fired(SelectPlaneScene* hangar, Fire fire) {
        // Children are told apart by address: whatever was not in this set before the call counts
        // as fired. The result holds plain pointers, so a caller that steps the director
        // afterwards needs its own reference to a shot.
        const std::set<Node*> before(hangar->getChildren().begin(), hangar->getChildren().end());
        fire();
        std::vector<Node*> added;
        for (Node* child : hangar->getChildren())
            if (!before.count(child)) added.push_back(child);
        return added;
    }
};

TEST_F(SelectPlaneTest, ArrowsTurnTheCarouselAndWrapAround) {
    unlockAll();
    struct Case {
        int from, tag, to;
    };
    // Both ends of the ring are covered, 1 to 6 and 6 to 1, and a plain step each way from plane
    // 3.
    const Case cases[] = {
        {1, SelectPlaneScene::kLeftTag, 6},
        {6, SelectPlaneScene::kRightTag, 1},
        {3, SelectPlaneScene::kLeftTag, 2},
        {3, SelectPlaneScene::kRightTag, 4},
    };
    for (const Case& c : cases) {
        g_iPlayerType = c.from;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        tap(button(hangar, c.tag));
        EXPECT_EQ(g_iPlayerType, c.to);
        // tap() has already made one step, so this looks at the turn while it is still under way;
        // the 20 steps that follow carry it to its end.
        EXPECT_FALSE(hangar->menu()->isEnabled()); // until the turn is over
        step(20);
        EXPECT_TRUE(hangar->menu()->isEnabled());
        Sprite* chosen = hangar->cards()[static_cast<size_t>(c.to - 1)];
        EXPECT_NEAR(chosen->getPositionX(), front().x, 0.01f) << c.from << " to " << c.to;
        EXPECT_NEAR(chosen->getPositionY(), front().y, 0.01f);
        EXPECT_FLOAT_EQ(chosen->getScaleX(), fScaleX);
        EXPECT_FLOAT_EQ(hangar->cards()[static_cast<size_t>(c.from - 1)]->getScaleX(), 0.5f * fScaleX);
        // Z-orders by distance from the front: 5, then 4, 3 and 2 for the card opposite.
        for (int k = 0; k < 6; ++k) {
            // How many places card k lies ahead of the chosen one, with 6 added so that the
            // remainder is never negative. With plane 1 chosen, k = 5 gives ahead = 5, the shorter
            // way round is 1, and the z-order is 4; k = 3 is opposite and gets 2.
            const int ahead = (k - (c.to - 1) + 6) % 6;
            EXPECT_EQ(hangar->cards()[static_cast<size_t>(k)]->getZOrder(), 5 - std::min(ahead, 6 - ahead));
        }
        EXPECT_EQ(hangar->previewPlane()->m_pMainPlane->m_iType, c.to);
    }
}

TEST_F(SelectPlaneTest, TurningOntoALockedPlaneShowsItsHintOrItsPurchaseDialog) {
    struct Case {
        int from, tag;
        const char* hint;
        bool dialog;
    };
    const Case cases[] = {
        {1, SelectPlaneScene::kRightTag, "Complete Level 2!", false},
        {4, SelectPlaneScene::kLeftTag, "Complete Level 6!", false},
        {3, SelectPlaneScene::kRightTag, "", true},
        {6, SelectPlaneScene::kLeftTag, "", true},
        {1, SelectPlaneScene::kLeftTag, "", true},
    };
    for (const Case& c : cases) {
        resetProgress();
        // Only the starting plane is opened in addition to plane 1, so the plane the arrow turns
        // to is locked in every case.
        g_bMyPlaneUnLockState[c.from - 1] = true;
        g_iPlayerType = c.from;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        tap(button(hangar, c.tag));
        // The hint is read right after the tap, while the dialog is looked for only after the turn
        // has had its 20 steps.
        EXPECT_EQ(message(hangar), c.hint);
        step(20);
        EXPECT_TRUE(hangar->lockSprite()->isVisible());
        EXPECT_EQ(hangar->purchaseDialog() != nullptr, c.dialog) << g_iPlayerType;
        EXPECT_EQ(hangar->dimmer()->isVisible(), c.dialog);
        EXPECT_EQ(Director::getInstance()->isPaused(), c.dialog);
        EXPECT_EQ(hangar->menu()->isEnabled(), !c.dialog);
        // The dialog cases end with the director paused, which must not carry over into the next
        // case.
        Director::getInstance()->reset();
    }
}

TEST_F(SelectPlaneTest, PurchasesPayOnceAndUnlockPlaneFourWithTheirPlane) {
    struct Case {
        int type, diamonds;
        bool bought;
        int left;
        bool unlocks[3]; // planes 4, 5, 6 afterwards
    };
    // The amounts pin the prices and the comparison: 25000 does not buy plane 4 but 25001 does and
    // leaves 1, so the balance must exceed the price. Planes 5 and 6 cost 50000 and 100000, and
    // their winning balances would cover a second purchase too, so paying twice would show up in
    // what is left.
    const Case cases[] = {
        {4, 25000, false, 25000, {false, false, false}},
        {4, 25001, true, 1, {true, false, false}},
        {5, 50000, false, 50000, {false, false, false}},
        {5, 150001, true, 100001, {true, true, false}},
        {6, 100000, false, 100000, {false, false, false}},
        {6, 250001, true, 150001, {true, false, true}},
    };
    for (const Case& c : cases) {
        // Empties the store as well as the globals, so that the unlocks and diamonds read back
        // below come from this case alone.
        useSettings(nlohmann::json::object());
        resetProgress();
        g_iDiamonds = c.diamonds;
        g_iPlayerType = c.type;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        ASSERT_NE(hangar->purchaseDialog(), nullptr);
        // Two quick taps on the buy button before the next frame.
        MenuItem* buy = dialogButton(hangar, 0);
        // Worked out once, before the first touch, because buying closes the dialog and the button
        // may be gone by the second.
        const Vec2 at = buy->convertToWorldSpace(Vec2(buy->getContentSize().width / 2, buy->getContentSize().height / 2));
        touch(at, at);
        touch(at, at);
        step(1);
        EXPECT_EQ(g_iDiamonds, c.left) << c.type << " with " << c.diamonds;
        EXPECT_EQ(message(hangar), c.bought ? "Purchase Success!" : "Purchase Failed!");
        for (int p = 4; p <= 6; ++p)
            EXPECT_EQ(g_bMyPlaneUnLockState[p - 1], c.unlocks[p - 4]) << "plane " << p;
        EXPECT_EQ(hangar->purchaseDialog(), nullptr);
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_TRUE(hangar->menu()->isEnabled());
        EXPECT_EQ(hangar->lockSprite()->isVisible(), !c.bought);

        // The file is read straight afterwards, so pending writes have to be finished first.
        SettingsStore::shared().waitForWrites();
        const nlohmann::json stored = settingsOnDisk();
        // A refused purchase stores no balance, so the lookup falls back to its default of 0.
        EXPECT_EQ(stored.value("Diamonds", 0), c.bought ? c.left : 0);
        for (int p = 4; p <= 6; ++p)
            EXPECT_EQ(stored.value("Player" + std::to_string(p) + "UnLockState", false), c.unlocks[p - 4]);
        Director::getInstance()->reset();
    }
}

TEST_F(SelectPlaneTest, ClosingTheDialogKeepsTheLockedPlaneInFront) {
    g_iPlayerType = 5;
    // More than plane 5 costs, so an unchanged balance shows that closing buys nothing.
    g_iDiamonds = 999999;
    SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
    tap(dialogButton(hangar, 1));
    EXPECT_EQ(hangar->purchaseDialog(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(hangar->lockSprite()->isVisible());
    EXPECT_EQ(g_iDiamonds, 999999);

    // OK on the locked plane opens the dialog again, tagged for planes 5 and 6.
    tap(button(hangar, SelectPlaneScene::kOkTag));
    ASSERT_NE(hangar->purchaseDialog(), nullptr);
    EXPECT_EQ(hangar->purchaseDialog()->getTag(), SelectPlaneScene::kPurchaseDialogTag);
    EXPECT_EQ(shownName(), "plane");
}

TEST_F(SelectPlaneTest, OkAndBackLeadOnAndEndThePreview) {
    standIn("level");
    standIn("battle");
    standIn("menu");
    struct Case {
        int tag;
        bool bossRush;
        const char* screen;
    };
    const Case cases[] = {
        {SelectPlaneScene::kOkTag, false, "level"},
        {SelectPlaneScene::kOkTag, true, "battle"},
        {SelectPlaneScene::kBackTag, false, "menu"},
    };
    for (const Case& c : cases) {
        // OK leads on only from an unlocked plane; the end of this test shows what it does on a
        // locked one.
        g_bMyPlaneUnLockState[2] = true;
        g_iPlayerType = 3;
        g_bBossBattle = c.bossRush;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        EXPECT_TRUE(bSelectPlaneScene);
        tap(button(hangar, c.tag));
        // One more step after the one in tap(), so that the screen change has taken place before
        // the name is read.
        step(1);
        EXPECT_EQ(shownName(), c.screen);
        EXPECT_FALSE(bSelectPlaneScene);
    }
    SettingsStore::shared().waitForWrites();
    EXPECT_EQ(settingsOnDisk().value("PlayerType", 0), 3);

    // OK on a locked plane 2 only shows its hint.
    g_iPlayerType = 2;
    SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
    tap(button(hangar, SelectPlaneScene::kOkTag));
    step(1);
    EXPECT_EQ(shownName(), "plane");
    EXPECT_EQ(message(hangar), "Complete Level 2!");
}

TEST_F(SelectPlaneTest, SwipesOfAnyLengthTurnAndATapStopsSwipesUntilAnArrow) {
    unlockAll();
    g_iPlayerType = 3;
    SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
    const Vec2 at(W / 2, H / 2);
    touch(at, at - Vec2(1, 0)); // one point to the left: as the right arrow
    EXPECT_EQ(g_iPlayerType, 4);
    step(20);
    touch(at, at + Vec2(1, 0));
    EXPECT_EQ(g_iPlayerType, 3);
    step(20);
    // The swipe in the next line would turn back to plane 2 if it still counted. The left arrow
    // then goes from 3 to 2 and lets swipes work again, so the last swipe ends on plane 1.
    touch(at, at); // no movement: no turn, and no swipes after it
    touch(at, at + Vec2(50, 0));
    EXPECT_EQ(g_iPlayerType, 3);
    tap(button(hangar, SelectPlaneScene::kLeftTag));
    step(20);
    touch(at, at + Vec2(50, 0));
    EXPECT_EQ(g_iPlayerType, 1);
}

TEST_F(SelectPlaneTest, PreviewFiresTheBattleGunsAtPowerLevelThree) {
    unlockAll();
    struct Case {
        int type;
        size_t mainBullets, childBullets, podMissiles, launcherMissiles;
    };
    // Level-3 volleys of the battle; six wingmen (ten-bullet fans for type 5); pods as the
    // hangar shows them; the launcher's ring of six.
    const Case cases[] = {
        {1, 4, 6, 2, 0}, {2, 0, 6, 2, 6}, {3, 4, 6, 2, 0},
        {4, 8, 6, 6, 6}, {5, 5, 60, 0, 0}, {6, 4, 6, 0, 0},
    };
    for (const Case& c : cases) {
        g_iPlayerType = c.type;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        // Stops the hangar's own timers, so that each count below comes from the one handler
        // called by hand.
        hangar->unscheduleAllSelectors();
        MyPlane* plane = hangar->previewPlane();
        EXPECT_EQ(plane->m_pMainPlane->m_iLevel, 3);
        EXPECT_NEAR(plane->planeWorldPosition().x, W / 4, 0.01f);
        EXPECT_NEAR(plane->planeWorldPosition().y, 0.6f * H, 0.01f);
        // The fresh profile has every g_bChildPlayer entry off, yet the preview carries a full set
        // of wingmen.
        for (ChildPlane* child : plane->m_pChildPlanes)
            EXPECT_NE(child, nullptr);
        EXPECT_EQ(fired(hangar, [&] { hangar->onTimerMainShooting(0); }).size(), c.mainBullets) << c.type;
        EXPECT_EQ(fired(hangar, [&] { hangar->onTimerChildShooting(0); }).size(), c.childBullets) << c.type;
        EXPECT_EQ(fired(hangar, [&] { hangar->onTimerChildMissileShooting(0); }).size(), c.podMissiles) << c.type;
        EXPECT_EQ(fired(hangar, [&] { hangar->onTimerMainMissileShooting(0); }).size(), c.launcherMissiles)
            << c.type;
    }
}

TEST_F(SelectPlaneTest, PreviewSkipsEveryFifthVolleyExceptForTypeThree) {
    unlockAll();
    for (int type : {1, 3}) {
        g_iPlayerType = type;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        hangar->unscheduleAllSelectors();
        std::vector<size_t> volleys;
        for (int i = 0; i < 10; ++i)
            volleys.push_back(fired(hangar, [&] { hangar->onTimerMainShooting(0); }).size());
        // Types 1 and 3 both fire four bullets a volley, so only the pauses differ: for type 1 the
        // volleys at i = 4 and i = 9 are empty.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(volleys[static_cast<size_t>(i)], type != 3 && (i + 1) % 5 == 0 ? 0u : 4u) << type << " " << i;
    }
}

TEST_F(SelectPlaneTest, PreviewShotsFlyTheHangarsFlightsAndLeaveWhenTheyEnd) {
    unlockAll();
    struct Case {
        int type;
        int z;
        float rise;  // after half a second, screen points up
        int steps;   // until the flight ends
    };
    // On this 800-point screen the shots rise 400 points for type 1 and 2 * 800 * 30 / 90, about
    // 533, for type 5, both measured after 30 steps.
    const Case cases[] = {
        {1, 2, 0.5f * H, 30},             // half a screen in half a second
        {5, 1, 2 * H * 30 / 90.0f, 90},   // the battle's 1.5 s flight
    };
    for (const Case& c : cases) {
        g_iPlayerType = c.type;
        SelectPlaneScene* hangar = open<SelectPlaneScene>("plane");
        hangar->unscheduleAllSelectors();
        std::vector<Node*> shots = fired(hangar, [&] { hangar->onTimerMainShooting(0); });
        ASSERT_FALSE(shots.empty());
        // The reference keeps the shot alive once the layer drops it, so that its parent can still
        // be read at the end.
        RefPtr<Node> shot(shots.front());
        const Vec2 start = shot->getPosition();
        EXPECT_EQ(shot->getZOrder(), c.z);
        step(30);
        EXPECT_NEAR(shot->getPositionY() - start.y, c.rise, 0.5f) << c.type;
        EXPECT_FLOAT_EQ(shot->getPositionX(), start.x);
        // The 30 steps already made are taken off and one is added to get past the end of the
        // flight: 1 more step for type 1, 61 for type 5.
        step(c.steps - 30 + 1);
        EXPECT_EQ(shot->getParent(), nullptr) << c.type;
    }
}

} // namespace

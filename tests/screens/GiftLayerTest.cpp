// The daily gift: slots, glow and marks by gift day, the reward of each day (its random half
// and its exact text) paid once and stored, and the way out through the character dialog.
#include <cstdlib> // srand48(), lrand48()

#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "screens/CharacterLayer.h"
#include "screens/GiftLayer.h"
#include "screens/TitleScene.h"
#include "tests/screens/OverlayFixture.h"

namespace {

using nlohmann::json;

class GiftLayerTest : public screentest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        engine::setToday("2024-03-17");
    }

    GiftLayer* openGift(int day) {
        g_iPassDay = day;
        return static_cast<GiftLayer*>(openOverStandIn("gift", 10));
    }
    engine::MenuItem* getButton(GiftLayer* gift) {
        return static_cast<engine::MenuItem*>(gift->menu()->getChildren().front());
    }
    // Sprites of `gift` at a design position whose picture has the given size.
    static int spritesAt(GiftLayer* gift, engine::Vec2 design, engine::Size size) {
        int n = 0;
        for (engine::Node* child : gift->getChildren())
            n += child->getPosition() ==
                     engine::Vec2(getX(static_cast<int>(design.x)), getY(static_cast<int>(design.y))) &&
                 child->getContentSize() == size;
        return n;
    }
    // Seeds the random source so that the next lrand48() has the wanted lowest bit.
    static void seedForBit(bool bit) {
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if (((lrand48() & 1) != 0) == bit) {
                srand48(seed);
                return;
            }
        }
    }
};

const engine::Vec2 kSlots[8] = {{0, 0},     {130, 264}, {260, 264}, {390, 264},
                                {130, 426}, {260, 426}, {390, 426}, {260, 580}};
const engine::Size kGlow1{140, 164}, kGlow2{324, 136}, kMark{76, 76}; // the pictures' sizes

TEST_F(GiftLayerTest, TheDayOnOfferGlowsAndTheDaysTakenAreMarked) {
    struct Row {
        int day;
        int glowSlot;
        bool secondGlow;
        int marked; // slots 1..marked carry a mark
    };
    const Row rows[] = {
        {1, 1, false, 0}, {4, 4, false, 3}, {6, 6, false, 5}, {7, 7, true, 6}, {9, 7, true, 7}};
    for (const Row& row : rows) {
        GiftLayer* gift = openGift(row.day);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(g_iSceneType, 5);
        for (int slot = 1; slot <= 7; ++slot) {
            const bool glows = slot == row.glowSlot;
            EXPECT_EQ(spritesAt(gift, kSlots[slot], kGlow1), glows && !row.secondGlow ? 1 : 0)
                << row.day << "/" << slot;
            EXPECT_EQ(spritesAt(gift, kSlots[slot], kGlow2), glows && row.secondGlow ? 1 : 0)
                << row.day << "/" << slot;
            EXPECT_EQ(spritesAt(gift, kSlots[slot], kMark), slot <= row.marked ? 1 : 0)
                << row.day << "/" << slot;
        }
    }
}

TEST_F(GiftLayerTest, EachDayPaysItsRewardOnceAndStoresIt) {
    struct Row {
        int day;
        bool bit; // the random source's lowest bit
        int diamonds, supports, shields;
        const char* message;
    };
    const Row rows[] = {
        {1, false, 500, 0, 0, "Welcome,\nYou got 500 diamonds."},
        {2, false, 0, 1, 1, "Welcome,\nYou got Support X 1\n and Shield X 1."},
        {3, false, 1000, 0, 0, "Welcome,\nYou got 1000 diamonds."},
        {4, true, 0, 0, 2, "Welcome,\nYou got Shield X 2."},
        {4, false, 0, 2, 0, "Welcome,\nYou got Support X 2."},
        {5, false, 1500, 0, 0, "Welcome,\nYou got 1500 diamonds."},
        {6, false, 2000, 0, 0, "Welcome,\nYou got 2000 diamonds"},
        {7, true, 1000, 0, 2, "Welcome,\nYou got Shield X 2\n and 1000 diamonds\u3002"},
        {7, false, 1000, 2, 0, "Welcome,\nYou got Support X 2\n and 1000 diamonds."},
        {12, true, 1000, 0, 2, "Welcome,\nYou got Shield X 2\n and 1000 diamonds\u3002"},
    };
    app::unregisterScreen("character"); // the gift closes itself once it has paid
    for (const Row& row : rows) {
        g_iDiamonds = 100, g_iSupports = 3, g_iShields = 4;
        GiftLayer* gift = openGift(row.day);
        engine::RefPtr<GiftLayer> kept(gift);
        seedForBit(row.bit);
        const engine::Vec2 at = getButton(gift)->getPosition();
        touch(at, at);
        touch(at, at); // a second tap while the mark pops up pays nothing
        EXPECT_EQ(g_iDiamonds, 100 + row.diamonds) << row.day;
        EXPECT_EQ(g_iSupports, 3 + row.supports) << row.day;
        EXPECT_EQ(g_iShields, 4 + row.shields) << row.day;
        EXPECT_EQ(gift->message(), row.message) << row.day;
        engine::SettingsStore::shared().waitForWrites();
        const json disk = settingsOnDisk();
        EXPECT_EQ(disk.value("Diamonds", -1), g_iDiamonds) << row.day;
        EXPECT_EQ(disk.value("SupportItemCount", -1), g_iSupports) << row.day;
        EXPECT_EQ(disk.value("ShieldItemCount", -1), g_iShields) << row.day;
        EXPECT_EQ(disk.value("GiftDay", -1), row.day) << row.day;
        EXPECT_EQ(disk.value("LastSpinTime", -1), 17) << row.day;
        // The new mark pops on the day's slot, then the gift hands the host back.
        EXPECT_EQ(spritesAt(gift, kSlots[std::min(row.day, 7)], kMark), row.day > 7 ? 2 : 1) << row.day;
        seconds(0.5f);
        EXPECT_EQ(m_host->closed, std::vector<std::string>{"gift"}) << row.day;
        EXPECT_EQ(gift->getParent(), nullptr) << row.day;
    }
}

TEST_F(GiftLayerTest, TheCharacterDialogAnnouncesTheRewardAndItsTapClosesTheGift) {
    GiftLayer* gift = openGift(3);
    tap(getButton(gift));
    EXPECT_EQ(find<CharacterLayer>(gift), nullptr); // the mark pops up first
    seconds(0.4f);
    auto* dialog = find<CharacterLayer>(gift);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 70);
    EXPECT_EQ(find<engine::Label>(dialog)->getString(), "Welcome,\nYou got 1000 diamonds.");
    EXPECT_FALSE(gift->menu()->isEnabled());
    EXPECT_TRUE(m_host->closed.empty());
    seconds(0.5f);
    tap(engine::Vec2(W / 2, H / 2));
    EXPECT_EQ(m_host->closed, std::vector<std::string>{"gift"});
    EXPECT_EQ(m_host->getChildrenCount(), 1u); // its own menu only
    EXPECT_TRUE(m_host->menu->isEnabled());
    EXPECT_EQ(g_iDiamonds, 1000);
}

} // namespace

namespace {

// The gift as a new player meets it: the title's tap opens the main menu with the day's gift
// over it.
class GiftRoadTest : public screentest::OverlayTest {};

// A player's tap on the get button at any moment after the gift opened: a finger held for a
// tenth of a second that rolls a point, on the middle of the button or near its edge as drawn at
// the press, while the button pulses. Each pays the day once.
TEST_F(GiftRoadTest, ATapOnTheGetButtonCountsAtAnyMomentAfterTheGiftOpened) {
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    for (int moment = 0; moment <= 200; moment += 3) {
        for (float towardsEdge : {0.0f, 0.97f}) {
            g_time = 4; // the gift is due
            g_iPassDay = 0;
            g_iDiamonds = 0;
            open<TitleScene>("title");
            step(190); // the title's 3 s intro, after which it takes a tap
            tap(engine::Vec2(W / 2, H / 2));
            ASSERT_EQ(shownName(), "menu");
            step(moment);
            auto* gift = find<GiftLayer>(shownScene());
            ASSERT_NE(gift, nullptr);
            engine::Node* button = gift->menu()->getChildren().front();
            const engine::Rect box = button->boundingBox();
            const engine::Vec2 at = button->getParent()->convertToWorldSpace(
                engine::Vec2(box.getMidX() + box.size.width * 0.5f * towardsEdge, box.getMidY()));
            touches.touchesBegan({{0, at}});
            for (int held = 0; held < 6; ++held) {
                step(1);
                touches.touchesMoved({{0, at + engine::Vec2(static_cast<float>(held % 2), 0)}});
            }
            touches.touchesEnded({{0, at}});
            step(1);
            EXPECT_EQ(g_iDiamonds, 500) << "a tap " << moment / 60.0f << " s after the gift opened, "
                                        << (towardsEdge > 0 ? "near the edge" : "in the middle");
        }
    }
}

} // namespace

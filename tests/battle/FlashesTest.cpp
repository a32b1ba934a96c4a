// Fewer flashes, no shake: the flashes a second and their peak opacity, measured step by step
// over a continue offer, a bonus stage's thunder and a shield burst, with the option off (the
// battle's own timings) and on (at most three a second, half as bright, no shake); blinking
// items still blink, more slowly.
#include <cstdlib>

#include "app/Flashes.h"
#include "tests/battle/HudFixture.h"

namespace {

using engine::Vec2;

// What a run of samples of one picture's brightness shows: its flashes (a flash is a pair of
// opposing changes of at least a tenth of full brightness) and its highest value.
struct Measure {
    int swings = 0;
    int peak = 0;
    double seconds = 0;
    double flashesPerSecond() const { return seconds > 0 ? swings / 2.0 / seconds : 0; }
};

// Samples `brightness` once a step for `steps` steps.
template <class Fn> Measure measure(int steps, Fn brightness) {
    Measure m;
    m.seconds = steps / 60.0;
    int last = brightness(), start = last, direction = 0;
    m.peak = last;
    auto endSwing = [&] {
        if (direction != 0 && std::abs(last - start) >= 25) ++m.swings;
    };
    for (int i = 0; i < steps; ++i) {
        engine::Director::getInstance()->step();
        const int b = brightness();
        m.peak = std::max(m.peak, b);
        if (b == last) continue;
        const int d = b > last ? 1 : -1;
        if (d != direction) { // a swing ends where the next begins
            endSwing();
            direction = d;
            start = last;
        }
        last = b;
    }
    endSwing();
    return m;
}

class FlashesTest : public HudBattleTest {
protected:
    void TearDown() override {
        g_bReduceFlashes = false;
        HudBattleTest::TearDown();
    }
    static int opacityOf(const engine::Node* node) { return node->isVisible() ? node->getOpacity() : 0; }
};

TEST_F(FlashesTest, TheContinueOffersRedFlashesAtMostThreeASecondAtHalfBrightness) {
    struct Case {
        bool fewer;
        double perSecond; // flashes a second
        int peak;
    };
    for (const Case& c : {Case{false, 2.0, 255}, Case{true, 1.0, 127}}) {
        SCOPED_TRACE(c.fewer ? "fewer flashes" : "the battle's own");
        g_bReduceFlashes = c.fewer;
        BossBattleScene* battle = startQuiet(3);
        g_iLife = 1;
        battle->onMyPlaneDestroyed(true);
        step(60); // the offer comes up a second later
        ASSERT_NE(battle->offerPanel(1100), nullptr);
        step(30); // into its countdown
        const Measure m = measure(240, [&] { return opacityOf(battle->m_pGameOverRed); });
        EXPECT_NEAR(m.flashesPerSecond(), c.perSecond, 0.26);
        EXPECT_LE(m.flashesPerSecond(), app::kMaxFlashesPerSecond);
        EXPECT_EQ(m.peak, c.peak);
        TearDown();
        SetUp();
    }
}

TEST_F(FlashesTest, TheBonusStagesThunderFlickersSlowerAndDimmer) {
    struct Case {
        bool fewer;
        double perSecond; // a frame change is half a flash: 0.15 s frames give 10/3 a second
        int peak;
    };
    for (const Case& c : {Case{false, 10.0 / 3, 255}, Case{true, 1.5, 127}}) {
        SCOPED_TRACE(c.fewer ? "fewer flashes" : "the battle's own");
        g_bReduceFlashes = c.fewer;
        g_iBestBossWorldLevel = 2;
        BossBattleScene* battle = startQuiet(2);
        battle->m_bWavesDone = true;
        battle->m_bLevelClearPending = true;
        engine::Sprite* aircraft = plane(battle)->m_pSprite;
        engine::Sprite* thunder = nullptr;
        for (int i = 0; i < 60 * 6 && !thunder; ++i) {
            step(1);
            for (engine::Node* child : aircraft->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    sprite && sprite->getZOrder() == 10 && sprite->numberOfRunningActions() > 0)
                    thunder = sprite;
        }
        ASSERT_NE(thunder, nullptr) << "the bonus stage's thunder";
        engine::RefPtr<engine::Sprite> kept(thunder);
        // Each frame of the flicker counts as a change of brightness, up or down in turn.
        const engine::SpriteFrame* shown = thunder->displayFrame();
        int changes = 0, peak = opacityOf(thunder);
        const int steps = 180;
        for (int i = 0; i < steps; ++i) {
            step(1);
            if (thunder->displayFrame() != shown) {
                ++changes;
                shown = thunder->displayFrame();
            }
            peak = std::max(peak, opacityOf(thunder));
        }
        const double perSecond = changes / 2.0 / (steps / 60.0);
        EXPECT_NEAR(perSecond, c.perSecond, 0.2);
        if (c.fewer) {
            EXPECT_LE(perSecond, app::kMaxFlashesPerSecond);
        }
        EXPECT_EQ(peak, c.peak);
        TearDown();
        SetUp();
    }
}

TEST_F(FlashesTest, AShieldBurstShakesAndFlashesOnlyWithTheOptionOff) {
    for (bool fewer : {false, true}) {
        SCOPED_TRACE(fewer ? "fewer flashes" : "the battle's own");
        g_bReduceFlashes = fewer;
        BossBattleScene* battle = startQuiet(1);
        g_iShields = 2;
        const Vec2 rest = battle->getPosition();
        battle->onShieldBurst();
        battle->onShieldBurst(); // a second hit at once: with fewer flashes no second flash
        float farthest = 0;
        const Measure red = measure(60, [&] {
            farthest = std::max(farthest, std::abs(battle->getPositionX() - rest.x));
            return opacityOf(battle->m_pRedFlash);
        });
        if (fewer) {
            EXPECT_EQ(farthest, 0) << "no shake";
            EXPECT_EQ(red.peak, 127);
            EXPECT_EQ(red.swings, 2) << "one flash";
        } else {
            EXPECT_GT(farthest, 0) << "the shake";
            EXPECT_EQ(red.peak, 255);
        }
        EXPECT_NEAR(battle->getPositionX(), rest.x, 1e-4) << "back where it was";
        TearDown();
        SetUp();
    }
}

TEST_F(FlashesTest, AFallingItemStillBlinksMoreSlowly) {
    for (bool fewer : {false, true}) {
        SCOPED_TRACE(fewer ? "fewer flashes" : "the battle's own");
        g_bReduceFlashes = fewer;
        BossBattleScene* battle = startQuiet(1);
        battle->addShieldItem(Vec2(W * 0.2f, H * 0.95f)); // far from the aircraft
        ASSERT_FALSE(battle->m_arrShieldItems.empty());
        engine::RefPtr<engine::Node> item(battle->m_arrShieldItems.back().get());
        const Measure m = measure(120, [&] { return item->getParent() ? opacityOf(item.get()) : -1; });
        ASSERT_NE(item->getParent(), nullptr) << "still falling";
        EXPECT_NEAR(m.flashesPerSecond(), fewer ? 1.0 : 2.0, 0.26);
        EXPECT_GE(m.flashesPerSecond(), 0.75) << "it still blinks";
        TearDown();
        SetUp();
    }
}

} // namespace

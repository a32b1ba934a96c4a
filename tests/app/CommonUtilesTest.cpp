// Screen metrics, design coordinates, scale policies, sounds under the music option, the
// aiming angle and the digit-strip layout.
#include "app/CommonUtiles.h"

#include <climits>

#include "app/DigitStrip.h"
#include "app/GameGlobals.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/app/GameTestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;

// Checks how the window size becomes global scale factors, and how the coordinate, node-scale,
// digit-drawing, aiming and sound helpers behave. app::setScreenMetrics writes winSize and the
// fScale globals, and the coordinate, scale and digit tests read results that depend on them, so
// that call has to come before the helper under test. The sound and digit-strip tests get it from
// the GameTest fixture, which sets a 520 x 800 window where the factors are 1. The angle and
// digit-count tests need no such state.
struct MetricsCase {
    Size points, pixels;
    float scaleX, scaleY, scaleN, retina;
};

TEST(ScreenMetrics, ScaleFactorsFollowTheWindow) {
    // The design canvas is 520 x 800, so 720 x 1280 gives 720 / 520 = 1.3846 and 1280 / 800 = 1.6.
    // The expected scaleN is the smaller of the two axis factors, and retina is pixels over
    // points, as in 1040 / 520 = 2.
    const MetricsCase cases[] = {
        {{720, 1280}, {720, 1280}, 1.3846f, 1.6f, 1.3846f, 1},
        {{480, 800}, {480, 800}, 0.923f, 1.0f, 0.923f, 1},
        {{520, 800}, {1040, 1600}, 1, 1, 1, 2},
        {{800, 600}, {800, 600}, 1.5385f, 0.75f, 0.75f, 1}, // landscape: the height limits
    };
    for (const MetricsCase& c : cases) {
        // The metrics are globals, so each case overwrites what the case before it left.
        app::setScreenMetrics(c.points, c.pixels);
        EXPECT_EQ(winSize, c.points);
        EXPECT_NEAR(fScaleX, c.scaleX, 1e-3) << c.points.width;
        EXPECT_NEAR(fScaleY, c.scaleY, 1e-3) << c.points.width;
        EXPECT_NEAR(fScaleN, c.scaleN, 1e-3) << c.points.width;
        EXPECT_FLOAT_EQ(fScaleRetina, c.retina) << c.points.width;
    }
}

TEST(DesignCoordinates, MapTheDesignCanvasOntoTheWindow) {
    app::setScreenMetrics({720, 1280}, {720, 1280});
    // Design x grows to the right from 0 to 520 and is only scaled. Design y counts down from the
    // top while window y counts up from the bottom, so getY gives (800 - y) * 1.6 here: y = 40
    // becomes 760 * 1.6 = 1216.
    EXPECT_FLOAT_EQ(getX(0), 0);
    EXPECT_FLOAT_EQ(getX(520), 720);
    EXPECT_FLOAT_EQ(getX(260), 360);
    EXPECT_FLOAT_EQ(getY(800), 0);    // bottom
    EXPECT_FLOAT_EQ(getY(0), 1280);   // top
    EXPECT_FLOAT_EQ(getY(799), 1.6f); // one design unit: the per-frame scroll step
    EXPECT_FLOAT_EQ(getY(40), 1216);  // 40 units below the top
    // Values outside the canvas are not clamped: -10 * 720 / 520 is about -13.85, just off the
    // left edge.
    EXPECT_FLOAT_EQ(getX(-10), -720.0f / 52);
}

TEST(ScalePolicies, NormalStretchesAndAdjustKeepsProportions) {
    // Twice as many pixels as points makes the retina factor 2, so a policy that left it out would
    // give half the expected scale.
    app::setScreenMetrics({720, 1280}, {1440, 2560});
    engine::Node* node = engine::Node::create();
    CommonUtiles::setNormalScale(node);
    EXPECT_NEAR(node->getScaleX(), 720.0f / 520 * 2, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 1280.0f / 800 * 2, 1e-5);
    // The same node is reused, so the adjust policy must replace the stretched y scale: 1.6 * 2 =
    // 3.2 becomes 1.3846 * 2 = 2.77, the smaller factor on both axes.
    CommonUtiles::setAdjustScale(node);
    EXPECT_NEAR(node->getScaleX(), 720.0f / 520 * 2, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 720.0f / 520 * 2, 1e-5);
    CommonUtiles::setNormalScale(nullptr); // skipped like any absent node

    // A child inside a stretched parent shows at the adjust scale on both axes.
    CommonUtiles::setNormalScale(node);
    engine::Node* child = engine::Node::create();
    node->addChild(child);
    // Scales multiply down the tree, so the child has to cancel its parent's stretch. On y the
    // parent has 3.2 and the child needs about 0.865 to show at 2.77.
    CommonUtiles::setAdjustScaleInNormal(child);
    EXPECT_NEAR(node->getScaleX() * child->getScaleX(), 720.0f / 520 * 2, 1e-5);
    EXPECT_NEAR(node->getScaleY() * child->getScaleY(), 720.0f / 520 * 2, 1e-5);
    // The nodes from create() are held by the autorelease pool, so neither pointer may be used
    // after this drain.
    engine::AutoreleasePool::instance().drain();
}

TEST(GetDegreeTwoPoints, TruncatesOffsetsAndUsesFiftySeven) {
    struct Case {
        Vec2 from, to;
        int degrees;
    };
    // The expected values fit an angle in radians from 0 up to a full turn, times 57 and cut to a
    // whole number: 0.7854 * 57 = 44.8 gives 44, and 3.927 * 57 = 223.8 gives 223. A zero dx is a
    // case of its own, with exactly 90 or 270, since 1.5708 * 57 would be cut to 89.
    const Case cases[] = {
        {{0, 0}, {10, 10}, 44},      // not 45
        {{0, 0}, {-10, 0}, 179},     // not 180
        {{0, 0}, {0, -5}, 270},
        {{0, 0}, {0, 0}, 90},        // both offsets zero
        {{0, 0}, {0.9f, 5}, 90},     // dx truncates to 0
        {{0, 0}, {-10, -10}, 223},
        {{0, 0}, {10, -10}, 313},
        {{0, 0}, {10, 0}, 0},
        {{0, 0}, {0, 10}, 90},
        {{0, 0}, {10, -0.5f}, 0},    // dy truncates to 0: upper half
        {{0, 0}, {-10, 0.5f}, 179},
        {{0, 0}, {100, -1}, 357},    // just below the axis: the largest values
        {{0, 0}, {1000, -1}, 358},
        {{5, 5}, {15, 15}, 44},      // only the offset counts
        {{100.7f, 0}, {90, 10}, 134}, // offsets, not positions, are truncated (-10.7 -> -10)
        {{0, 0}, {1e9f, 1e9f}, 44},  // huge offsets stay defined
    };
    for (const Case& c : cases)
        EXPECT_EQ(getDegreeTwoPoints(c.from, c.to), c.degrees) << c.to.x - c.from.x << ", " << c.to.y - c.from.y;
}

class SoundTest : public gametest::GameTest {};

TEST_F(SoundTest, EffectsFollowTheMusicOptionAndMusicDoesNot) {
    // With the option off, an effect must neither play nor touch the effects volume, so the volume
    // is set to 0.3 beforehand to make a change visible. Background music is still started.
    bOptionMusic = false;
    audio().setEffectsVolume(0.3f);
    playEffectSound("sound/bullet.ogg");
    playBKGSound("sound/stage.ogg", true);
    EXPECT_EQ(audio().calls(), std::vector<std::string>{"playMusic sound/stage.ogg loop"});
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.3f);

    bOptionMusic = true;
    audio().clearCalls();
    // Both volumes are now below 1, so the checks at the end show that playing a sound puts its
    // channel back to full volume.
    audio().setBackgroundMusicVolume(0.2f);
    playEffectSound("sound/bullet.ogg", false);
    playBKGSound("sound/bgm_boss.ogg", false);
    EXPECT_EQ(audio().calls(), (std::vector<std::string>{"playEffect sound/bullet.ogg", "playMusic sound/bgm_boss.ogg"}));
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

// Digit strips: a 200 x 30 strip has 20-pixel cells.
class DigitStripTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Four bytes per pixel, all 255. The content is irrelevant, because the tests read the
        // chosen cell from each sprite's texture rectangle.
        std::vector<uint8_t> pixels(200 * 30 * 4, 255);
        // Put in the cache under the name the tests ask for, so no image file is needed; the
        // fixture sets no search paths.
        engine::TextureCache::getInstance().addTexture("score.png", engine::Texture2D::createWithPixels(200, 30, pixels));
        m_owner = engine::Node::create();
    }
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        m_owner.reset();
        GameTest::TearDown();
    }
    // (x, y, digit) of the sprite with each tag from `base`, in tag order.
    struct Digit {
        float x, y;
        int digit;
        // Compares the floats exactly, which works because expected positions such as 131.5 have
        // an exact binary form.
        bool operator==(const Digit&) const = default;
    };
    std::vector<Digit> digits(int base) const {
        std::vector<Digit> out;
        // Tags run upward from the units digit without gaps, so the first missing tag ends the
        // number.
        for (int tag = base;; ++tag) {
            auto* s = static_cast<engine::Sprite*>(m_owner->getChildByTag(tag));
            if (!s) break;
            // The digit is the cell index in the strip: a rectangle starting at x = 80 is 80 / 20
            // = 4.
            out.push_back({s->getPositionX(), s->getPositionY(), static_cast<int>(s->getTextureRect().origin.x / 20)});
        }
        return out;
    }
    engine::RefPtr<engine::Node> m_owner;
};

TEST_F(DigitStripTest, BattleLayoutCentredAndLeftAligned) {
    struct Case {
        long long value;
        bool leftAligned;
        std::vector<Digit> expected; // units digit first
    };
    // Neighbouring digits are one cell plus 1 point apart, 21 here. Centred, the units digit of
    // 1234 sits 1.5 * 21 = 31.5 to the right of the point. Left aligned, it sits at the point plus
    // all cells and the gaps between them.
    const Case cases[] = {
        {0, false, {{100, 50, 0}}},                                                   // exactly at the point
        {7, true, {{120, 50, 7}}},                                                    // 100 + 1*20 + 0
        {1234, false, {{131.5f, 50, 4}, {110.5f, 50, 3}, {89.5f, 50, 2}, {68.5f, 50, 1}}}, // 1.5 * (c + 1) right
        {56, true, {{141, 50, 6}, {120, 50, 5}}},                                     // 100 + 2*20 + 1
        {-305, false, {{121, 50, 5}, {100, 50, 0}, {79, 50, 3}}},                     // the magnitude is drawn
    };
    int base = 700;
    for (const Case& c : cases) {
        app::drawDigitStrip(m_owner.get(), "score.png", c.value, Vec2(100, 50), c.leftAligned, 50, base);
        EXPECT_EQ(digits(base), c.expected) << c.value;
        // The cases share one owner, so each gets its own tag range; otherwise digits() would pick
        // up sprites of an earlier number.
        base += 100;
    }
    auto* first = m_owner->getChildByTag(700);
    EXPECT_EQ(first->getZOrder(), 50);
    EXPECT_FLOAT_EQ(first->getScaleX(), fScaleX * fScaleRetina);
}

TEST_F(DigitStripTest, CellWidthFollowsTheScreenAndExtremesDraw) {
    app::setScreenMetrics({1040, 800}, {1040, 800}); // fScaleX 2: cells of 40 points
    app::drawDigitStrip(m_owner.get(), "score.png", 12, Vec2(0, 0), true, 1, 10);
    // Only the cell grows with the screen, the gap stays 1 point: 2 * 40 + 1 = 81 for the units
    // digit, and 81 - 41 = 40 for the tens.
    EXPECT_EQ(digits(10), (std::vector<Digit>{{81, 0, 2}, {40, 0, 1}}));

    // The magnitude of INT_MIN does not fit an int, so it must be formed in a wider type.
    app::drawDigitStrip(m_owner.get(), "score.png", INT_MIN, Vec2(0, 0), true, 1, 100);
    std::vector<Digit> d = digits(100);
    ASSERT_EQ(d.size(), 10u); // 2147483648
    EXPECT_EQ(d.front().digit, 8);
    EXPECT_EQ(d.back().digit, 2);
}

TEST_F(DigitStripTest, MissingStripDrawsNothingAndOldDigitsStay) {
    app::drawDigitStrip(m_owner.get(), "big_score.png", 5, Vec2(0, 0), true, 1, 10);
    EXPECT_EQ(m_owner->getChildrenCount(), 0u);
    app::drawDigitStrip(m_owner.get(), "score.png", 5, Vec2(0, 0), true, 1, 10);
    app::drawDigitStrip(m_owner.get(), "score.png", 6, Vec2(0, 0), true, 1, 10);
    EXPECT_EQ(m_owner->getChildrenCount(), 2u); // the caller removes the old tag range first
}

TEST(DigitCount, CountsDecimalDigitsOfTheMagnitude) {
    EXPECT_EQ(app::digitCount(0), 1);
    EXPECT_EQ(app::digitCount(9), 1);
    EXPECT_EQ(app::digitCount(10), 2);
    EXPECT_EQ(app::digitCount(-999), 3);
    // LLONG_MIN has no positive counterpart in long long, so a plain negation would overflow; its
    // magnitude 9223372036854775808 has 19 digits.
    EXPECT_EQ(app::digitCount(LLONG_MIN), 19);
}

} // namespace

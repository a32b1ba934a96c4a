// The main gun: every volley of every aircraft type at every power level, the type-6 wave
// cycle, the max-mode sweep, and the ticks that must not fire.
#include <cmath>
#include <string>
#include <vector>

#include "tests/battle/BattleFixture.h"

using engine::Vec2;

namespace {

// One expected bullet. Offsets in design units from the aircraft centre; flight: 2 or 1.5 for
// a straight flight of that many seconds, 0 for an angled one at `phi` degrees.
struct Expected {
    std::string image;
    float dx, dy;
    // The value the scene stores on the bullet with getTag. The numbers in the table hold for
    // damage base 2: a type 1 bullet at level 1 has 2 + 1 = 3, and a type 3 laser segment has 100
    // + 2 + 1 = 103.
    int tag;
    float flight;
    // Also the expected sprite rotation, so straight bullets must read 0. Positive angles lean
    // towards +x, and past 90 degrees the bullet loses height.
    float phi = 0;
    bool mirrored = false;
    float scaleX = 1, scaleY = 1; // on top of the adjust scale
    // Kept as a count because the width is known only once the sprite exists; the test multiplies
    // it by half of the bullet's bounding box width.
    int halfWidths = 0;           // extra x offset in half on-screen widths
};

using Volley = std::vector<Expected>;

Expected S(const std::string& image, float dx, float dy, int tag, float seconds, bool mirrored = false) {
    return {image, dx, dy, tag, seconds, 0, mirrored};
}
// The flight of 0 set here is what makes the flight check take its angled branch and use phi.
Expected A(const std::string& image, float dx, float dy, int tag, float phi) {
    return {image, dx, dy, tag, 0, phi};
}

// Four laser segments 228 units apart.
void laser(Volley& v, const std::string& image, float y0, int tag, float scaleX = 1) {
    // With y0 = 70 the segments sit at 70, 298, 526 and 754.
    for (int i = 0; i < 4; ++i)
        v.push_back({image, 0, y0 + 228.0f * i, tag, 2, 0, false, scaleX, 1});
}

// Keeps the order of the parts, which matters because the test compares bullets with the scene's
// list index by index.
Volley join(std::initializer_list<Volley> parts) {
    Volley all;
    for (const Volley& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// With g_iLevel_Gun 4 (damage base 2), wave angle θ = 3 and sweep angle a = 15 at the volley.
Volley expectedVolley(int type, int level) {
    // Filled only in the level 5 branch; the lower levels build their segments in t3.
    Volley lasers;
    switch (level) {
    case 1: {
        Volley t1{S("plane0_bullet0.png", -20, 40, 3, 2), S("plane0_bullet0.png", 17, 40, 3, 2)};
        Volley t3;
        laser(t3, "plane2_bullet.png", 70, 103, 1.0f / 3);
        switch (type) {
        case 1:
            return t1;
        case 3:
            return t3;
        // Below level 5, type 4 fires the type 1 volley followed by the type 3 volley of the same
        // level, so a change to t1 or t3 changes type 4 as well.
        case 4:
            return join({t1, t3});
        case 5:
            return {S("plane4_bullet0.png", -35, 40, 4, 1.5f),
                    S("plane4_bullet0.png", 32, 40, 4, 1.5f, true)};
        case 6:
            return {A("plane5_bullet0.png", 0, 0, 5, 3), A("plane5_bullet0.png", 0, 0, 5, -3)};
        // Type 2 lands here at levels 1 to 4, so an empty volley is a real expectation: the size
        // check then demands that no bullet was fired.
        default:
            return {};
        }
    }
    case 2: {
        Volley t1{S("plane0_bullet1.png", -25, 40, 4, 2), S("plane0_bullet1.png", 22, 40, 4, 2)};
        Volley t3;
        laser(t3, "plane2_bullet.png", 70, 104, 0.5f);
        switch (type) {
        case 1:
            return t1;
        case 3:
            return t3;
        case 4:
            return join({t1, t3});
        case 5:
            return {S("plane4_bullet0.png", -35, 40, 4, 1.5f), S("plane4_bullet0.png", 32, 40, 4, 1.5f, true),
                    S("plane4_bullet1.png", 0, 50, 4, 1.5f)};
        case 6:
            return {A("plane5_bullet1.png", 0, 0, 6, 3), A("plane5_bullet1.png", 0, 0, 6, -3)};
        default:
            return {};
        }
    }
    case 3: {
        Volley t1{S("plane0_bullet1.png", -32, 40, 4, 2), S("plane0_bullet1.png", 29, 40, 4, 2),
                  S("plane0_bullet0.png", -14, 90, 3, 2), S("plane0_bullet0.png", 12, 90, 3, 2)};
        Volley t3;
        laser(t3, "plane2_bullet.png", 70, 105, 0.75f);
        switch (type) {
        case 1:
            return t1;
        case 3:
            return t3;
        case 4:
            return join({t1, t3});
        case 5:
            return {S("plane4_bullet2.png", -45, 40, 4, 1.5f), S("plane4_bullet2.png", 45, 40, 4, 1.5f, true),
                    S("plane4_bullet1.png", 0, 50, 4, 1.5f), S("plane4_bullet0.png", -30, 60, 4, 1.5f),
                    S("plane4_bullet0.png", 30, 60, 3, 1.5f, true)};
        case 6:
            // The centre pair follows the wave angle θ, while the outer pair keeps a fixed lean of
            // 1 degree away from the centre.
            return {A("plane5_bullet1.png", 0, 0, 5, 3), A("plane5_bullet1.png", 0, 0, 5, -3),
                    A("plane5_bullet2.png", -35, 0, 4, -1), A("plane5_bullet2.png", 35, 0, 4, 1)};
        default:
            return {};
        }
    }
    case 4: {
        Volley t1{S("plane0_bullet1.png", -19, 93, 4, 2), S("plane0_bullet1.png", 16, 93, 4, 2),
                  S("plane0_bullet1.png", -37, 40, 4, 2), S("plane0_bullet1.png", 34, 40, 4, 2)};
        Volley t3;
        laser(t3, "plane2_bullet.png", 93, 105, 1);
        switch (type) {
        case 1:
            return t1;
        case 3:
            return t3;
        case 4:
            return join({t1, t3});
        case 5:
            return {S("plane4_bullet2.png", -55, 40, 3, 1.5f),
                    S("plane4_bullet2.png", 55, 40, 3, 1.5f, true),
                    S("plane4_bullet1.png", 0, 80, 4, 1.5f),
                    S("plane4_bullet0.png", -40, 50, 4, 1.5f),
                    S("plane4_bullet0.png", 40, 50, 4, 1.5f, true),
                    S("plane4_bullet3.png", -20, 60, 4, 1.5f),
                    S("plane4_bullet3.png", 20, 60, 4, 1.5f, true)};
        case 6:
            // The pair at 45 units leans outwards by 1 degree, and the pair at 25 units leans
            // inwards by 2 degrees, so those two cross in flight.
            return {A("plane5_bullet3.png", 0, 0, 5, 3),    A("plane5_bullet3.png", 0, 0, 5, -3),
                    A("plane5_bullet0.png", -45, 0, 5, -1), A("plane5_bullet0.png", 45, 0, 5, 1),
                    A("plane5_bullet0.png", -25, 0, 5, 2),  A("plane5_bullet0.png", 25, 0, 5, -2)};
        default:
            return {};
        }
    }
    default: {
        // The left bullet takes -a and the right one +a. They come after the lasers, so the last
        // bullet of the volley carries +a, which the sweep test reads through back().
        Volley sweep{A("plane0_bullet1.png", -32, 40, 4, -15), A("plane0_bullet1.png", 29, 40, 4, 15)};
        switch (type) {
        case 1:
        case 4:
            laser(lasers, "plane0_bullet2.png", 70, 104);
            return join({lasers, sweep});
        case 2:
            laser(lasers, "plane1_bullet2.png", 70, 104);
            return lasers;
        case 3:
            laser(lasers, "plane2_bullet.png", 70, 103);
            // Four full-size segments are followed by four pairs at half scale, 12 bullets in all.
            // Each pair is pushed left then right, shifted by half of its own shrunken width, with
            // the right one 23 units higher.
            for (int i = 0; i < 4; ++i) {
                lasers.push_back({"plane2_bullet.png", 0, 70.0f + 228 * i, 104, 2, 0, false, 0.5f, 0.5f, -1});
                lasers.push_back({"plane2_bullet.png", 0, 93.0f + 228 * i, 104, 2, 0, false, 0.5f, 0.5f, 1});
            }
            return lasers;
        case 5:
            return {S("plane4_bullet4.png", -40, 40, 4, 1.5f), S("plane4_bullet4.png", 40, 40, 4, 1.5f),
                    S("plane4_bullet4.png", 0, 55, 4, 1.5f), S("plane4_bullet5.png", -20, 70, 5, 1.5f),
                    S("plane4_bullet5.png", 20, 70, 5, 1.5f, true)};
        case 6: {
            Volley v{A("plane5_bullet0.png", 0, 0, 5, 3), A("plane5_bullet0.png", 0, 0, 5, -3)};
            // The angles are 30, 60 and 90 degrees to either side, each spread by θ = 3: 30 + 3 =
            // 33 and 30 - 3 = 27, then the same with the sign turned. The order is the firing
            // order, and tags below pairs with it by index.
            const float phis[12] = {33, -33, -27, 27, 63, -63, -57, 57, 93, -93, -87, 87};
            const int tags[12] = {5, 5, 5, 4, 5, 4, 5, 4, 5, 5, 5, 5};
            for (int i = 0; i < 12; ++i)
                v.push_back(A("plane5_bullet3.png", 0, 0, tags[i], phis[i]));
            return v;
        }
        default:
            return {};
        }
    }
    }
}

class MainGunTest : public BattleTest {
protected:
    // A flying aircraft with its centre at (W/2, 0.1 H), ready to fire volley c = 1.
    BossBattleScene* aircraftAt(int type, int level) {
        // Each call starts a scene anew, so the loops in the tests carry no bullets or counters
        // from one case to the next.
        BossBattleScene* battle = startFlying(type);
        battle->m_pMyPlane->setPosition(0, 0.3f * H);
        plane(battle)->m_iLevel = level;
        // Clears away whatever was fired while the aircraft was getting airborne. The nodes are
        // detached before the list is cleared, since clearing alone would drop the references but
        // leave the bullets in the scene.
        for (auto& b : battle->m_arrMainBullets)
            b->removeFromParent();
        battle->m_arrMainBullets.clear();
        battle->m_iMainShotCount = 0;
        // The sweep angle is not reset here; tests that depend on it set it themselves.
        battle->m_iWaveAngle = 0;
        return battle;
    }
};

TEST_F(MainGunTest, EveryTypeAndLevelFiresItsVolley) {
    g_iLevel_Gun = 4;
    for (int type = 1; type <= 6; ++type) {
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "type " << type << " level " << level);
            BossBattleScene* battle = aircraftAt(type, level);
            // The tick advances both angles before it fires, so they start one step short: 2 + 1
            // gives θ = 3, and 10 + 5 with an upward direction gives a = 15, the values
            // expectedVolley assumes.
            battle->m_iWaveAngle = 2;
            battle->m_fSweepAngle = 10;
            battle->m_iSweepDir = 1;
            const Vec2 P = battle->playerPosition();
            ASSERT_NEAR(P.y, 0.1f * H, 0.01f);
            battle->onTimerMainShooting(0);

            const Volley expected = expectedVolley(type, level);
            // Must stop the test on a mismatch, because the loops below index the bullets by the
            // expected size.
            ASSERT_EQ(battle->m_arrMainBullets.size(), expected.size());
            // A copy of the references keeps the bullets alive and in firing order, whatever the
            // scene does to its own list during the flight.
            std::vector<engine::RefPtr<engine::Node>> bullets = battle->m_arrMainBullets;
            std::vector<Vec2> starts;
            for (size_t i = 0; i < expected.size(); ++i) {
                const Expected& e = expected[i];
                auto* bullet = static_cast<engine::Sprite*>(bullets[i].get());
                SCOPED_TRACE(testing::Message() << "bullet " << i << " " << e.image);
                EXPECT_TRUE(shows(bullet, e.image.c_str()));
                EXPECT_EQ(bullet->getTag(), e.tag);
                EXPECT_EQ(bullet->isFlipX(), e.mirrored);
                EXPECT_EQ(bullet->getZOrder(), type == 6 ? 0 : 1);
                EXPECT_NEAR(bullet->getScaleX(), fScaleN * e.scaleX, 1e-4);
                EXPECT_NEAR(bullet->getScaleY(), fScaleN * e.scaleY, 1e-4);
                EXPECT_FLOAT_EQ(bullet->getRotation(), e.phi);
                const float halfWidth = bullet->boundingBox().size.width * 0.5f;
                const Vec2 at = bullet->getPosition();
                // Offsets scale from a 520 by 800 design area, x by W and y by H separately.
                EXPECT_NEAR(at.x, P.x + e.dx * W / 520 + static_cast<float>(e.halfWidths) * halfWidth, 0.01f);
                EXPECT_NEAR(at.y, P.y + e.dy * H / 800, 0.01f);
                starts.push_back(at);
            }

            // 0.1 s of flight: straight bullets cover 2H over their time, angled ones 2H in 2 s.
            battle->m_bFreeze = true;
            // Six frames make 0.1 s at 60 frames per second. The freeze set just before stops
            // further volleys but not the bullets already in flight.
            step(6);
            for (size_t i = 0; i < expected.size(); ++i) {
                const Expected& e = expected[i];
                SCOPED_TRACE(testing::Message() << "flight of bullet " << i);
                const Vec2 moved = bullets[i]->getPosition() - starts[i];
                Vec2 want;
                if (e.flight > 0) {
                    // A 2 s flight gives 0.1 H here, and a 1.5 s flight about 0.133 H.
                    want = Vec2(0, 2 * H * 0.1f / e.flight);
                } else {
                    const float r = e.phi * 0.017453292f;
                    // Rotation 0 points straight up, hence sine for x and cosine for y. The factor
                    // 0.05 is 0.1 s out of 2 s. At 93 degrees the cosine is negative, so the
                    // bullet moves right by about 0.1 H and slightly down.
                    want = Vec2(2 * H * std::sin(r), 2 * H * std::cos(r)) * 0.05f;
                }
                EXPECT_NEAR(moved.x, want.x, 0.05f);
                EXPECT_NEAR(moved.y, want.y, 0.05f);
            }
        }
    }
}

TEST_F(MainGunTest, DamageBaseFollowsTheGunUpgrade) {
    // Half the gun level, rounded down, for levels 0 to 10. The loop also tries 11 and -1, which
    // must fall back to base 0 and so give tag 101.
    const int base[11] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    for (int gun : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}) {
        SCOPED_TRACE(gun);
        g_iLevel_Gun = gun;
        BossBattleScene* battle = aircraftAt(3, 1);
        battle->onTimerMainShooting(0);
        const int q = gun >= 0 && gun <= 10 ? base[gun] : 0;
        EXPECT_EQ(battle->m_arrMainBullets.front()->getTag(), 100 + q + 1);
    }
}

TEST_F(MainGunTest, WaveAngleRunsItsFortyVolleyCycle) {
    BossBattleScene* battle = aircraftAt(6, 1);
    battle->m_iWaveAngle = 0;
    for (int c = 1; c <= 80; ++c) {
        battle->onTimerMainShooting(0);
        const int inCycle = (c - 1) % 40 + 1;
        // Climbs 1 to 9, falls from 8 at volley 10 to -11 at volley 29, then rises from -10 at
        // volley 30 to 0 at volley 40. The swing is not symmetric. Running 80 volleys also proves
        // that the cycle repeats.
        const int want = inCycle <= 9 ? inCycle : inCycle <= 29 ? 18 - inCycle : inCycle - 40;
        ASSERT_EQ(battle->m_iWaveAngle, want) << "volley " << c;
        // The pair flies at +θ and −θ.
        const size_t n = battle->m_arrMainBullets.size();
        // At level 1 a type 6 volley is exactly two bullets, so the newest pair is at the end of
        // the list, however many earlier ones are still there.
        ASSERT_FLOAT_EQ(battle->m_arrMainBullets[n - 2]->getRotation(), static_cast<float>(want));
        ASSERT_FLOAT_EQ(battle->m_arrMainBullets[n - 1]->getRotation(), static_cast<float>(-want));
    }
}

TEST_F(MainGunTest, SweepTurnsAtFortyFiveAndZero) {
    BossBattleScene* battle = aircraftAt(1, 5);
    battle->m_fSweepAngle = 0;
    // The end values 45 and 0 appear once each: the sweep turns on reaching them without holding
    // for a volley. The final 5 shows the turn at the bottom.
    const float want[19] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0, 5};
    for (float a : want) {
        battle->onTimerMainShooting(0);
        ASSERT_FLOAT_EQ(battle->m_fSweepAngle, a);
        EXPECT_FLOAT_EQ(battle->m_arrMainBullets.back()->getRotation(), a);
    }
}

TEST_F(MainGunTest, HeldTicksFireNothingAndDoNotCount) {
    // A pointer to member lets one loop body switch on a different flag each time, with the name
    // used only for the failure trace.
    struct Hold {
        const char* name;
        bool BossBattleScene::*flag;
    };
    for (Hold hold :
         {Hold{"freeze", &BossBattleScene::m_bFreeze}, Hold{"state lock", &BossBattleScene::m_bStateLock},
          Hold{"plane absent", &BossBattleScene::m_bPlaneAbsent}}) {
        SCOPED_TRACE(hold.name);
        BossBattleScene* battle = aircraftAt(6, 1);
        battle->*hold.flag = true;
        for (int i = 0; i < 5; ++i)
            battle->onTimerMainShooting(0);
        EXPECT_TRUE(battle->m_arrMainBullets.empty());
        // The hold must come before any counting. Type 6 is used because a tick that got through
        // would also move the wave angle, so a skipped volley leaves the pattern where it was.
        EXPECT_EQ(battle->m_iMainShotCount, 0);
        EXPECT_EQ(battle->m_iWaveAngle, 0);
    }
}

TEST_F(MainGunTest, TypeTwoFiresNoBulletsBelowMaxModeButCounts) {
    // Level 4 is the highest level below max mode; the shot counter still advances although the
    // volley is empty.
    BossBattleScene* battle = aircraftAt(2, 4);
    battle->onTimerMainShooting(0);
    EXPECT_TRUE(battle->m_arrMainBullets.empty());
    EXPECT_EQ(battle->m_iMainShotCount, 1);
}

TEST_F(MainGunTest, TimerRunsAtTheAircraftsPeriod) {
    for (int type : {1, 5}) {
        BossBattleScene* battle = startFlying(type);
        const int before = battle->m_iMainShotCount;
        // Sixty frames are one second, so type 5 fires every 1/12 s and type 1 every 1/6 s. Here
        // the scene's own timer drives the volleys, and the count is compared with its earlier
        // value because shots may already have been fired.
        step(60);
        EXPECT_EQ(battle->m_iMainShotCount - before, type == 5 ? 12 : 6) << "type " << type;
    }
}

} // namespace

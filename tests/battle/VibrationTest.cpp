// Vibration: a short buzz when the aircraft is hit (a shield bursts, or the aircraft is lost)
// and a longer one when a boss explodes, only with the vibration option on; the shield button
// buzzes nothing. The buzzes reach the installed backend (here its null twin).
#include "app/Buzz.h"
#include "engine/vibration/null/NullVibration.h"
#include "tests/battle/BossFixture.h"

namespace {

class VibrationTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::Vibration::install(std::make_unique<engine::NullVibration>());
    }
    void TearDown() override {
        g_bVibration = true;
        engine::Vibration::install(nullptr);
        BossTest::TearDown();
    }
    static const std::vector<int>& buzzes() {
        return static_cast<engine::NullVibration&>(engine::Vibration::get()).buzzes();
    }
};

TEST_F(VibrationTest, HitsAndABossExplosionBuzzOnlyWithTheOptionOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        g_bVibration = on;
        static_cast<engine::NullVibration&>(engine::Vibration::get()).clear();
        BossBattleScene* battle = startSilent(1);
        g_iShields = 1;
        battle->onShieldItem(nullptr); // the player's own shield: no hit
        EXPECT_TRUE(buzzes().empty());
        g_iShields = 1;
        battle->onPlayerHit(true); // the shield bursts
        g_iLife = 3;
        battle->onPlayerHit(true); // no shield left: the aircraft is lost
        EnemyPlane* boss = placeBoss(battle, 1);
        engine::RefPtr<EnemyPlane> keep(boss);
        transform(boss);
        hit(boss, boss->m_iLife);
        step(secondsToSteps(3.5f));
        const std::vector<int> expected = {app::kHitBuzzMilliseconds, app::kHitBuzzMilliseconds,
                                           app::kBossExplosionBuzzMilliseconds};
        EXPECT_EQ(buzzes(), on ? expected : std::vector<int>{});
        TearDown();
        SetUp();
    }
}

} // namespace

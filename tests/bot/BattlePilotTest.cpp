// The whole-game bot on a real battle: what stops the flight is answered, whatever opened it.
#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "engine/storage/SettingsStore.h"
#include "tests/TestSupport.h"
#include "tests/battle/EnemyFixture.h"

namespace {

class BattlePilotTest : public EnemyBattleTest {
protected:
    void SetUp() override {
        EnemyBattleTest::SetUp();
        ASSERT_TRUE(engine::SettingsStore::shared().open(m_folder.path())); // the hints are stored as seen
        bot::registerPilots();
    }
    void TearDown() override {
        bot::stopBot();
        EnemyBattleTest::TearDown();
        engine::SettingsStore::shared().waitForWrites();
    }
    testsupport::TempFolder m_folder{"kestrova-battle-pilot"};
};

// The back key under a first-time hint opens the pause panel, whose buttons the hint keeps off:
// the bot ends the hint with its tap, which closes the panel too, and flies on.
TEST_F(BattlePilotTest, TheBackKeyUnderAHintIsAnsweredByTheHintsTap) {
    const struct {
        const char* name;
        int* seen;
        int waveCode, frames; // the wave that brings the hint, and the steps until it is up
    } cases[] = {
        {"first flight", &g_bTutorial0, 0, 0},
        {"shield", &g_bTutorial1, 13, 185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        *c.seen = 0;
        BossBattleScene* battle = startQuiet();
        if (c.waveCode) {
            holdFire(battle);
            battle->generateWaveGroup(c.waveCode);
            step(c.frames);
        }
        ASSERT_TRUE(battle->m_bTutorialShown);
        engine::Director::getInstance()->getKeypadDispatcher().dispatchBack();
        ASSERT_TRUE(battle->m_bPaused);
        bot::startBot(1);
        step(300);
        EXPECT_FALSE(battle->m_bTutorialShown);
        EXPECT_FALSE(battle->m_bPaused);
        EXPECT_FALSE(battle->m_pPausePanel->isVisible());
        EXPECT_EQ(*c.seen, 1);
    }
}

} // namespace

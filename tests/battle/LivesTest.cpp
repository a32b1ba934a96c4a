// The lives across battles: every battle starts with the stored count, whatever the battles
// before it lost; a life item and a shop grant add to that count, a continue does not.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "bridge/Rewards.h"
#include "tests/TestSupport.h"
#include "tests/battle/HudFixture.h"

namespace {

class Lives : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        bridge::forgetAnswers();
        // A profile with 4 lives, its hints seen; loaded as the loading screen loads it.
        m_dir.write("settings.json", R"({"PlaneLife": 4, "Tutorial0": true, "Tutorial1": true,
                                         "Tutorial2": true, "MusicOption": false})");
        ASSERT_TRUE(store().open(m_dir.path()));
        app::loadGameState(store());
        ASSERT_EQ(g_iLife, 4);
    }
    void TearDown() override {
        store().waitForWrites();
        app::forgetLoadedGameState();
        bridge::forgetAnswers();
        HudBattleTest::TearDown();
    }

    // "PlaneLife" in the file once the writes handed over so far are done.
    int livesOnDisk() const {
        store().waitForWrites();
        return nlohmann::json::parse(std::ifstream(m_dir / "settings.json")).value("PlaneLife", 3);
    }

    // One aircraft lost and the next one in place.
    static void loseAircraft(BossBattleScene* battle) {
        battle->onMyPlaneDestroyed(true);
        step(61);
    }
    // Every aircraft lost: the continue offer is up a second after the last.
    static void loseAll(BossBattleScene* battle) {
        while (g_iLife > 1)
            loseAircraft(battle);
        battle->onMyPlaneDestroyed(true);
        step(60);
        ASSERT_NE(battle->offerPanel(1100), nullptr);
    }

    const testsupport::TempFolder m_dir{"kestrova-lives"};
};

TEST_F(Lives, EveryBattleStartsWithTheStoredCount) {
    struct Case {
        const char* what;
        std::function<void(BossBattleScene*)> play; // in a battle that started with the stored 4
        int lives;                                  // g_iLife afterwards
        int stored;        // "PlaneLife" afterwards, on disk: the lives of the next battle
        bool rush = false; // both battles are boss rush
    };
    const Case cases[] = {
        {"a lost level",
         [](BossBattleScene* b) {
             loseAll(b);
             b->onGameEnd(nullptr);
         },
         1, 4},
        {"a won level with a lost life",
         [](BossBattleScene* b) {
             loseAircraft(b);
             b->onShowWin(0);
         },
         3, 4},
        {"a life item after a lost life",
         [](BossBattleScene* b) {
             loseAircraft(b);
             b->addLifeItem(b->playerPosition());
             step(1);
         },
         4, 5},
        {"shop code 2 after game over",
         [](BossBattleScene* b) {
             loseAll(b);
             b->onGameEnd(nullptr);
             EXPECT_TRUE(bridge::onIAPResponse(2));
         },
         4, 7},
        {"shop code 1 in the battle",
         [](BossBattleScene* b) {
             loseAircraft(b);
             EXPECT_TRUE(bridge::onIAPResponse(1));
             step(1);
             // The HUD shows the three spare lives at once.
             EXPECT_NE(b->getChildByTag(1002), nullptr);
             EXPECT_EQ(b->getChildByTag(1003), nullptr);
         },
         4, 5},
        {"a lost boss rush",
         [](BossBattleScene* b) {
             loseAll(b);
             b->onGameEnd(nullptr);
         },
         1, 4, true},
        {"a life item in boss rush after a lost life",
         [](BossBattleScene* b) {
             loseAircraft(b);
             b->addLifeItem(b->playerPosition());
             step(1);
         },
         4, 5, true},
        {"a continue",
         [](BossBattleScene* b) {
             loseAll(b);
             g_iDiamonds = 5000;
             b->onGetExtraLife(nullptr);
             EXPECT_NE(b->m_pMyPlane, nullptr);
         },
         2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_bBossBattle = c.rush;
        BossBattleScene* battle = startQuiet(3);
        EXPECT_EQ(g_iLife, 4);
        c.play(battle);
        EXPECT_EQ(g_iLife, c.lives);
        EXPECT_EQ(livesOnDisk(), c.stored);
        // The next battle of the same process.
        startQuiet(4);
        EXPECT_EQ(g_iLife, c.stored);
        TearDown();
        SetUp();
    }
}

} // namespace

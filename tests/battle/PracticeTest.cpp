// Practice battles on a running battle: whatever the battle changes on the way (diamonds, score,
// stock used and picked up, lives, achievements, kills) is put back when it ends, in the globals
// and in the settings store, and nothing of it reaches the disk; a loss goes straight to the end
// panel without the continue offer; the end panel shows the time, the hits taken and the run's
// score; RETRY flies the same practice again, BACK TO MAP leads to the map and REPLAYS to the
// recorded battles; a boss practice
// starts at the level's boss.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GlobalsSnapshot.h"
#include "app/GameState.h"
#include "app/Lives.h"
#include "app/Practice.h"
#include "battle/BattleScreens.h"
#include "battle/WaveTables.h"
#include "bridge/Rewards.h"
#include "engine/base/StringFormat.h"
#include "tests/battle/HudFixture.h"

namespace {

using engine::Vec2;
using nlohmann::json;

// A profile that has won levels 1 to 4: some diamonds, stock, stars and achievements.
const char* const kProfile = R"({"BestBossWorldLevel": 5, "BossWorldLevel": 5, "Diamonds": 4321,
    "GameScore": 88000, "ShieldItemCount": 3, "SupportItemCount": 2, "PlaneLife": 3,
    "LevelStar1": 3, "LevelStar2": 1, "LevelStar3": 2, "LevelStar4": 1, "KilledEnemyCount": 700,
    "AchievementItemFlag1": 2, "Upgrade_Unlocked": true, "Player2UnLockState": true,
    "Tutorial0": true, "Tutorial1": true, "Tutorial2": true, "Story": true, "MusicOption": true})";

constexpr int kPracticeTimeTag = 2400, kPracticeHitsTag = 2420, kPracticeScoreTag = 2440;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Practice : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        if (!app::hasScreen("battle")) battle::registerScreens();
        dir.write("settings.json", kProfile);
        ASSERT_TRUE(store().open(dir.path()));
        app::loadGameState(store());
        bOptionMusic = true;
        before = globals();
        shieldsBefore = g_iShields, supportsBefore = g_iSupports, diamondsBefore = g_iDiamonds;
        livesBefore = g_iPlaneLife;
        storedBefore = store().contents();
        fileBefore = fileText(dir / "settings.json");
    }
    void TearDown() override {
        app::endPractice();
        store().waitForWrites();
        g_iBestBossWorldLevel = 1;
        HudBattleTest::TearDown();
    }

    // A practice battle of `level`, flying, with no waves (tests that want enemies place them).
    BossBattleScene* startPractice(int level, int kind = app::kLevelPractice) {
        EXPECT_TRUE(app::beginPractice(level, kind));
        return startFlying(1);
    }

    // What a battle stores on the way, each through the battle's own code: a diamond and a shield
    // picked up, a shield and a support used, an achievement reached, a life item, the kills.
    static void changeEverything(BossBattleScene* battle) {
        for (int tag : {1, 4}) {
            engine::Sprite* pickUp = engine::Sprite::create();
            pickUp->setTag(tag);
            battle->addChild(pickUp);
            battle->m_arrBonusDiamonds.emplace_back(pickUp);
            battle->onBonusPickUp(pickUp);
        }
        battle->onShieldItem(nullptr);
        battle->onSupportItem(nullptr);
        battle->reachAchievement(5);
        app::gainLives(store(), 1);
        g_iKilledEnemyCount += 12;
        store().setInteger("KilledEnemyCount", g_iKilledEnemyCount);
        store().flush();
    }

    // The practice's end panel, after the last aircraft is lost (and the second it takes).
    static void loseLastAircraft(BossBattleScene* battle) {
        g_iLife = 1;
        g_iShields = 0;
        battle->onPlayerHit(true);
        step(60);
    }
    static void winLevel(BossBattleScene* battle) {
        battle->m_bWavesDone = true;
        battle->m_bLevelClearPending = true;
        step(90 + 180 + 2);
    }

    static void tapItem(engine::Node* panel, size_t index) {
        engine::Node* item = panelItem(panel, index);
        ASSERT_NE(item, nullptr);
        tap(item->getParent()->convertToWorldSpace(item->getPosition()));
    }

    // Every game global but the current screen, which the screens set as they open.
    static app::GlobalsSnapshot globals() {
        const int scene = g_iSceneType;
        g_iSceneType = 0;
        app::GlobalsSnapshot snapshot = app::saveGlobals();
        g_iSceneType = scene;
        return snapshot;
    }

    // Every key of the store, before and after, side by side: the keys that differ.
    std::vector<std::string> changedKeys() const {
        const json was = json::parse(storedBefore), now = json::parse(store().contents());
        std::vector<std::string> changed;
        for (const auto& [key, value] : was.items())
            if (!now.contains(key) || now[key] != value) changed.push_back(key);
        for (const auto& [key, value] : now.items())
            if (!was.contains(key)) changed.push_back(key);
        return changed;
    }

    testsupport::TempFolder dir{"kestrova-practice"};
    testsupport::StandInScreen map{"level"}, menu{"menu"};
    app::GlobalsSnapshot before;
    int shieldsBefore = 0, supportsBefore = 0, diamondsBefore = 0, livesBefore = 0;
    std::string storedBefore, fileBefore;
};

TEST_F(Practice, AWonAndALostPracticeLeaveEveryStoredKeyAndEveryGlobalAsTheyWere) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        BossBattleScene* battle = startPractice(3);
        EXPECT_EQ(g_iBossWorldLevel, 3);
        EXPECT_EQ(g_iScore, 0) << "the HUD counts the run's own score";
        EXPECT_EQ(g_iShields, shieldsBefore) << "the stock shown is the player's";
        EXPECT_EQ(g_iSupports, supportsBefore);
        changeEverything(battle);
        EXPECT_EQ(g_iShields, shieldsBefore) << "a shield picked up, one used";
        EXPECT_EQ(g_iSupports, supportsBefore - 1);
        EXPECT_NE(g_iDiamonds, diamondsBefore);
        EXPECT_EQ(g_iAchievementItemFlag[5], 1);
        g_iScore = 12000; // enough for three stars in a battle that counted
        if (won) winLevel(battle);
        else loseLastAircraft(battle);
        ASSERT_NE(battle->m_pPracticePanel, nullptr);
        EXPECT_EQ(battle->offerPanel(1100), nullptr) << "no continue offer";
        EXPECT_EQ(battle->m_pResultPanel, nullptr);
        EXPECT_EQ(runStats().result, won ? "won" : "lost");
        EXPECT_TRUE(runStats().practice);
        EXPECT_EQ(battle->m_iRunningNotifications, 0) << "no achievement banner";
        store().waitForWrites();
        EXPECT_EQ(fileText(dir / "settings.json"), fileBefore) << "nothing reached the disk";

        tapItem(battle->m_pPracticePanel, 1); // BACK TO MAP
        step(1);
        EXPECT_EQ(runningSceneName(), "level");
        EXPECT_FALSE(app::isPracticeRunning());
        EXPECT_EQ(g_iPractice, 0);
        EXPECT_TRUE(globals() == before) << "every global as before the practice";
        EXPECT_EQ(changedKeys(), std::vector<std::string>{});
        EXPECT_EQ(store().contents(), storedBefore);
        store().waitForWrites();
        EXPECT_EQ(fileText(dir / "settings.json"), fileBefore);
    }
}

TEST_F(Practice, ReplaysOnTheEndPanelEndsThePracticeAndOpensTheRecordedBattles) {
    testsupport::StandInScreen replays{"replays"};
    BossBattleScene* battle = startPractice(3);
    changeEverything(battle);
    winLevel(battle);
    ASSERT_NE(battle->m_pPracticePanel, nullptr);
    tapItem(battle->m_pPracticePanel, 2); // REPLAYS
    step(1);
    EXPECT_EQ(runningSceneName(), "replays");
    EXPECT_FALSE(app::isPracticeRunning());
    EXPECT_TRUE(globals() == before);
    EXPECT_EQ(changedKeys(), std::vector<std::string>{});
}

TEST_F(Practice, TheEndPanelShowsTheTimeTheHitsTakenAndTheRunsScore) {
    BossBattleScene* battle = startPractice(2);
    battle->m_iFlightSteps = 0;
    step(60 * 65 + 30); // 1:05 flown
    battle->onPlayerHit(true); // a shield bursts
    g_iScore = 4560;
    loseLastAircraft(battle);  // the second hit is the loss
    ASSERT_NE(battle->m_pPracticePanel, nullptr);
    const int seconds = 65 + (30 + 60) / 60; // the last second ran before the panel came up
    EXPECT_EQ(battle->practiceSeconds(), seconds);
    EXPECT_EQ(shownNumber(battle, kPracticeTimeTag), seconds / 60);
    EXPECT_EQ(shownNumber(battle, kPracticeTimeTag + 7), seconds % 60) << "two digits of seconds";
    EXPECT_NE(battle->getChildByTag(kPracticeTimeTag + 8), nullptr) << "a leading zero too";
    EXPECT_EQ(shownNumber(battle, kPracticeHitsTag), 2);
    EXPECT_EQ(shownNumber(battle, kPracticeScoreTag), 4560);
    const int time = battle->practiceSeconds();
    step(120);
    EXPECT_EQ(battle->practiceSeconds(), time) << "the clock stopped with the loss";
}

TEST_F(Practice, RetryFliesTheSamePracticeAgainFromTheStateBeforeIt) {
    BossBattleScene* battle = startPractice(4, app::kBossPractice);
    changeEverything(battle);
    loseLastAircraft(battle);
    ASSERT_NE(battle->m_pPracticePanel, nullptr);
    tapItem(battle->m_pPracticePanel, 0); // RETRY
    step(2);
    EXPECT_EQ(runningSceneName(), "battle");
    auto* again = testsupport::shownLayer<BossBattleScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, battle);
    EXPECT_EQ(g_iPractice, app::kBossPractice);
    EXPECT_EQ(g_iBossWorldLevel, 4);
    EXPECT_EQ(g_iShields, shieldsBefore) << "the stock given back, and the new run has it";
    EXPECT_EQ(g_iSupports, supportsBefore);
    EXPECT_EQ(g_iDiamonds, diamondsBefore);
    EXPECT_EQ(g_iLife, livesBefore);
    EXPECT_EQ(changedKeys(), std::vector<std::string>{});
    EXPECT_TRUE(store().inScratch());

    // The pause panel's ways out end the practice too.
    again->onMainMenu(nullptr);
    step(1);
    EXPECT_EQ(runningSceneName(), "menu");
    EXPECT_FALSE(app::isPracticeRunning());
    EXPECT_TRUE(globals() == before);
    EXPECT_FALSE(store().inScratch());
}

TEST_F(Practice, ABossPracticeStartsAtTheLevelsBossWave) {
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        BossBattleScene* battle = startPractice(level, app::kBossPractice);
        battle->onTimerEnemyAppear(0);
        ASSERT_EQ(battle->m_arrEnemies.size(), 1u);
        EXPECT_EQ(battle->m_arrEnemies.front()->m_iPlaneNo, 100 + level) << "the level's boss";
        EXPECT_EQ(battle->m_iBossStage, 1);
        EXPECT_TRUE(battle->m_bWavesDone) << "the boss is the practice's last wave";
        app::endPractice();
        EXPECT_TRUE(globals() == before);
    }
}

// A practice buys nothing (what it changes goes back at its end, a payment too): the shop is off
// in its pause panel and an empty stock opens no offer. The player's own settings are no
// progress: a sound switched off in a practice stays off, stored when the practice ends.
TEST_F(Practice, NothingIsBoughtAndTheOptionsChangedInAPracticeAreKept) {
    BossBattleScene* battle = startPractice(1);
    g_iShields = 0;
    battle->onShieldItem(nullptr);
    EXPECT_EQ(battle->offerPanel(1200), nullptr);
    g_iSupports = 0;
    battle->onSupportItem(nullptr);
    EXPECT_EQ(battle->offerPanel(1000), nullptr);
    auto* shop = dynamic_cast<engine::MenuItem*>(battle->m_pPauseMenu->getChildren().at(3));
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->isEnabled());

    battle->onPause(nullptr);
    battle->onSound(nullptr);
    EXPECT_FALSE(bOptionMusic);
    battle->leaveThroughPause("level");
    step(1);
    EXPECT_FALSE(bOptionMusic);
    store().waitForWrites();
    EXPECT_FALSE(json::parse(fileText(dir / "settings.json"))["MusicOption"].get<bool>()) << "stored at the end";
    bOptionMusic = true; // the one change the practice keeps, put aside to compare the rest
    EXPECT_TRUE(globals() == before);
    bOptionMusic = false;
    EXPECT_EQ(changedKeys(), std::vector<std::string>{"MusicOption"});
}

// A purchase the shell answers during a practice is held, so that the practice's end does not
// take it back, and granted once the practice is over.
TEST_F(Practice, APurchaseAnsweredDuringAPracticeIsGrantedWhenItEnds) {
    bridge::forgetAnswers();
    const bridge::Product* product = bridge::findProduct(1);
    ASSERT_NE(product, nullptr);
    BossBattleScene* battle = startPractice(2);
    const int diamonds = g_iDiamonds;
    EXPECT_TRUE(bridge::onIAPResponse(1));
    EXPECT_EQ(g_iDiamonds, diamonds);
    EXPECT_EQ(bridge::answersDurable(), 0u);
    battle->leaveThroughPause("level");
    step(1);
    EXPECT_EQ(g_iDiamonds, diamondsBefore + product->diamonds);
    store().waitForWrites();
    EXPECT_EQ(json::parse(fileText(dir / "settings.json"))["Diamonds"], diamondsBefore + product->diamonds);
    EXPECT_EQ(bridge::answersDurable(), 1u);
    bridge::forgetAnswers();
}

} // namespace

// The end of a level on a running battle: the level-up with its achievements and stars, both
// bonus stages, the result panel with what it stores and where its buttons lead, the unlocks of
// the campaign, the continue offer with its countdown, price and balance, and game over.
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "app/DigitStrip.h"
#include "app/GameState.h"
#include "bridge/JavaBridge.h"
#include "bridge/Rewards.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/StringFormat.h"
#include "tests/TestSupport.h"
#include "tests/battle/HudFixture.h"
#include "tests/bridge/RecordingJavaBridge.h"

namespace {

using engine::Vec2;

// A stand-in for the character dialog: an empty layer that keeps the message it was opened with.
class FakeCharacterDialog {
public:
    // The registered factory captures this object. That is why it cannot be copied and why the
    // destructor unregisters the overlay; a dialog opened later would otherwise write into a dead
    // object.
    FakeCharacterDialog() {
        app::registerOverlay("character", [this](const std::string& message) {
            messages.push_back(message);
            return engine::Layer::create();
        });
    }
    ~FakeCharacterDialog() { app::unregisterScreen("character"); }
    FakeCharacterDialog(const FakeCharacterDialog&) = delete;
    FakeCharacterDialog& operator=(const FakeCharacterDialog&) = delete;
    std::vector<std::string> messages;
};

class LevelFlow : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        bridge::JavaBridge::install(std::make_unique<testsupport::RecordingJavaBridge>(javaCalls));
        // A fresh profile: the first level is the newest, only aircraft 1 and the upgrade open.
        g_iBestBossWorldLevel = 1;
        g_iAllLevelPassedCount = 0;
        g_bAllLevelPassed = false;
        for (int& stars : g_iLevelStar)
            stars = 0;
        for (int i = 1; i < kPlaneTypes; ++i)
            g_bMyPlaneUnLockState[i] = false;
        bUpgradeUnlocked = true;
        bBossUnlocked = false;
        g_bShowRank = false;
        g_iGamePlayCount = 0;
        g_iShields = 0;
    }
    void TearDown() override {
        bridge::JavaBridge::install(nullptr);
        g_iBestBossWorldLevel = 1;
        HudBattleTest::TearDown();
    }

    // Converts seconds to whole frames at 60 per second. Adding 0.5 rounds to the nearest frame,
    // so a product that lands just under a whole number does not lose one: 1.5 s gives 90.
    static int steps(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

    // A battle of `level` whose waves are all done and whose last enemy has just gone.
    BossBattleScene* startCleared(int level) {
        // With both flags set, the next frame step finds the level cleared. That frame is the
        // leading 1 in the step counts of the tests, as in 1 + steps(1.5f), which is 91 frames up
        // to the level-up.
        BossBattleScene* battle = startQuiet(level);
        battle->m_bWavesDone = true;
        battle->m_bLevelClearPending = true;
        return battle;
    }

    // The last aircraft is lost and, one second later, the continue offer comes up.
    static engine::Node* loseLastAircraft(BossBattleScene* battle) {
        // With one life left this loss is the final one, whatever the test had before. The result
        // is null when no offer came up, so callers check it.
        g_iLife = 1;
        battle->onMyPlaneDestroyed(true);
        step(steps(1.0f));
        return battle->offerPanel(1100);
    }

    // Sends a real touch through the dispatcher instead of activating the item, so a covered or
    // disabled button would show up. A failed assertion here leaves only this helper, not the
    // calling test.
    static void tapItem(engine::Node* panel, size_t index) {
        engine::Node* item = panelItem(panel, index);
        ASSERT_NE(item, nullptr);
        // An item's position is relative to its parent, so the parent converts it to the screen
        // point to touch.
        tap(item->getParent()->convertToWorldSpace(item->getPosition()));
    }

    // The digit the countdown shows now, or -1 when it is hidden.
    static int countdownDigit(BossBattleScene* battle) {
        // The texture cache hands back the same texture for the same path, so comparing pointers
        // tells which of the six digit images is showing. An image that matches none of them also
        // gives -1.
        engine::Sprite* counter = battle->m_pGameOverCounter;
        if (!counter || !counter->isVisible()) return -1;
        for (int d = 0; d <= 5; ++d) {
            if (counter->getTexture() == engine::TextureCache::getInstance().addImage(
                                             engine::format("BattleScene/gameover_counter_%d.png", d)))
                return d;
        }
        return -1;
    }

    // Not cleared by SetUp, so calls add up over the restarts within one test.
    std::vector<std::string> javaCalls;
};

TEST_F(LevelFlow, LevelUpWaitsForTheLastDiamondThenOneAndAHalfSeconds) {
    BossBattleScene* battle = startCleared(3);
    battle->addDiamond(0, Vec2(W / 2, H / 2), 100); // never collectable: it has to fly off
    step(30);
    EXPECT_TRUE(battle->m_bLevelClearPending);
    // The nodes are taken out of the scene before the list is emptied, as the list is what leads
    // to them.
    for (auto& diamond : battle->m_arrDiamonds)
        diamond->removeFromParent();
    battle->m_arrDiamonds.clear();
    // 90 frames: the first notices that the last diamond is gone, the other 89 are one short of
    // the 1.5 second wait. The pending flag is already down while the result still reads running,
    // and the next step wins the level.
    step(1 + steps(1.5f) - 1);
    EXPECT_FALSE(battle->m_bLevelClearPending);
    EXPECT_EQ(runStats().result, "running");
    step(1);
    EXPECT_EQ(runStats().result, "won");
    EXPECT_TRUE(audio->currentMusic().empty()) << "the music stops";
}

// Stars go by the points gained in this battle: below 5000 one, from 5000 two, from 10000 three.
// The run's own rating is reported as earned, while the stored one keeps the better of old and
// new, so a gain of 4999 over three stored stars earns 1 and leaves 3.
TEST_F(LevelFlow, StarsByGainNeverLoweredByAReplay) {
    struct Case {
        int gain, before;
        int earned, stored;
    };
    for (Case c : {Case{4999, 0, 1, 1}, Case{5000, 0, 2, 2}, Case{9999, 0, 2, 2}, Case{10000, 0, 3, 3},
                   Case{5000, 1, 2, 2}, Case{4999, 3, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " stored " << c.before);
        // Set before the battle starts, which takes it as the base of the gain. A final score of
        // 5699 is then a gain of 4999 and earns one star.
        g_iScore = 700; // carried over from earlier levels
        g_iBestBossWorldLevel = 9;
        BossBattleScene* battle = startQuiet(4);
        // The old rating goes both into memory and into the store, so the check of the store also
        // holds when the level-up leaves the rating as it was.
        g_iLevelStar[3] = c.before;
        store().setInteger("LevelStar4", c.before);
        g_iScore = 700 + c.gain;
        battle->onLevelUp();
        EXPECT_EQ(runStats().stars, c.earned);
        EXPECT_EQ(g_iLevelStar[3], c.stored);
        EXPECT_EQ(store().getInteger("LevelStar4"), c.stored);
        EXPECT_EQ(store().getInteger("GameScore"), 700 + c.gain);
        TearDown();
        SetUp();
    }
}

// Levels 1, 5, 6 and 12 raise achievements 0, 5, 2 and 3 in a normal run. A run with m_bNoEscape
// set adds 4, and boss rush adds 27, 28 and 29 at levels 7, 10 and 12. Level 12 in rush raises
// both its own and the rush one.
TEST_F(LevelFlow, LevelUpAchievementsByLevelAndMode) {
    struct Case {
        int level;
        bool rush, noEscape;
        std::vector<int> reached;
    };
    const Case cases[] = {
        {1, false, false, {0}},  {1, false, true, {0, 4}}, {2, false, false, {}},     {5, false, false, {5}},
        {6, false, false, {2}},  {7, false, false, {}},    {7, true, false, {27}},    {10, true, true, {4, 28}},
        {12, false, false, {3}}, {12, true, false, {3, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.rush ? " rush" : ""));
        // The mode is set before the battle is created, so the battle starts in it.
        g_bBossBattle = c.rush;
        BossBattleScene* battle = startQuiet(c.level);
        battle->m_bNoEscape = c.noEscape;
        battle->onLevelUp();
        // Goes through all achievements, not just the expected ones, so one raised by mistake
        // fails too.
        for (int i = 0; i < kAchievements; ++i) {
            const bool want = std::find(c.reached.begin(), c.reached.end(), i) != c.reached.end();
            EXPECT_EQ(g_iAchievementItemFlag[i], want ? 1 : 0) << "achievement " << i;
        }
        // Each achievement reached brings its own banner.
        EXPECT_EQ(battle->m_iRunningNotifications, static_cast<int>(c.reached.size()));
        TearDown();
        SetUp();
    }
}

// After a win the level's parity picks the ad method, after a loss the play count's. Three wins
// and three losses therefore give a strictly alternating list of six calls.
TEST_F(LevelFlow, FullScreenAdsAlternateByLevelAfterWinsAndByPlayCountAfterLosses) {
    for (int level : {1, 2, 3}) {
        BossBattleScene* battle = startQuiet(level);
        battle->onShowWin(0);
        TearDown();
        SetUp();
    }
    for (int loss = 0; loss < 3; ++loss) {
        // Has to follow SetUp, which resets the count to 0. The loss itself raises it by one.
        g_iGamePlayCount = loss;
        BossBattleScene* battle = startQuiet(5);
        ASSERT_NE(loseLastAircraft(battle), nullptr);
        EXPECT_EQ(g_iGamePlayCount, loss + 1);
        // The last pass skips the restart, since the framework's TearDown closes that battle.
        if (loss < 2) {
            TearDown();
            SetUp();
        }
    }
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"showFullAdmob", "showAdBuddiz", "showFullAdmob",
                                                   "showAdBuddiz", "showFullAdmob", "showAdBuddiz"}));
}

TEST_F(LevelFlow, EachUnlockComesOnceWithItsMessageAndWay) {
    // The level won, what it unlocks (key, message, the dialog's way on); "" for nothing.
    struct Case {
        int won;
        const char* key;
        const char* message;
        int sceneType;
    };
    const Case cases[] = {
        {1, "Upgrade_Unlocked", "Welcome，\nYou can upgrade fighter.", 4},
        {2, "Player2UnLockState", "Welcome,\nFighter 2 is unlocked .", 10},
        {3, "", "", 4},
        {5, "Boss_Unlocked", "Welcome，\nChallenge Mode is unlocked.", 7},
        {6, "Player3UnLockState", "Welcome，\nFighter 3 is unlocked.", 11},
        {9, "", "", 4},
        {10, "Player4UnLockState", "Welcome，\nFighter 4 is unlocked.", 12},
        {11, "", "", 4},
    };
    for (const Case& c : cases) {
        for (bool replay : {false, true}) {
            SCOPED_TRACE(testing::Message() << "won level " << c.won << (replay ? " again" : ""));
            g_iBestBossWorldLevel = replay ? c.won + 1 : c.won;
            if (*c.key) store().setBool(c.key, false);
            BossBattleScene* battle = startQuiet(c.won);
            battle->onLevelUp(); // stores the win
            battle->onShowWin(0); // moves the campaign on
            const bool unlocks = *c.key && !replay;
            EXPECT_EQ(battle->m_bCharacterPending, unlocks);
            EXPECT_EQ(battle->m_strMessage, unlocks ? c.message : "");
            EXPECT_EQ(g_iSceneType, unlocks ? c.sceneType : 4);
            if (*c.key) {
                EXPECT_EQ(store().getBool(c.key), unlocks);
            }
            EXPECT_EQ(g_bMyPlaneUnLockState[1], unlocks && c.won == 2);
            EXPECT_EQ(g_bMyPlaneUnLockState[2], unlocks && c.won == 6);
            EXPECT_EQ(g_bMyPlaneUnLockState[3], unlocks && c.won == 10);
            EXPECT_EQ(bBossUnlocked, unlocks && c.won == 5);
            EXPECT_EQ(g_iAchievementItemFlag[8], unlocks && c.won == 10 ? 1 : 0);
            EXPECT_EQ(g_iBossWorldLevel, c.won + 1);
            EXPECT_EQ(g_iBestBossWorldLevel, c.won + 1);
            EXPECT_EQ(store().getInteger("BossWorldLevel"), c.won + 1);
            EXPECT_EQ(battle->m_pResultPanelMenu->isEnabled(), !unlocks) << "the dialog leads on";
            TearDown();
            SetUp();
        }
    }
}

TEST_F(LevelFlow, AnUnlockOpensTheDialogAndItsExitLeadsToTheMergeScreen) {
    testsupport::StandInScreen merge("merge");
    g_iBestBossWorldLevel = 2;
    BossBattleScene* battle = startQuiet(2);
    {
        // The inner scope unregisters the dialog before its closing is reported to the battle by
        // hand below.
        FakeCharacterDialog dialog;
        battle->onShowWin(0);
        // The dialog opens exactly 60 frames after the result panel: nothing at 59, the message at
        // 60.
        step(steps(1.0f) - 1);
        EXPECT_TRUE(dialog.messages.empty());
        step(1);
        EXPECT_EQ(dialog.messages, std::vector<std::string>{"Welcome,\nFighter 2 is unlocked ."});
        EXPECT_FALSE(battle->m_bCharacterPending);
    }
    // The dialog closes with its host resuming (scene type 10): on to the merge screen.
    battle->onOverlayClosed("character");
    // The scene change takes effect on the next frame, so one step is needed before looking at the
    // running scene.
    step(1);
    EXPECT_EQ(runningSceneName(), "merge");
}

TEST_F(LevelFlow, ResultPanelShowsItsNumbersAndItsButtonsLeadOn) {
    struct Case {
        size_t button; // 0 next, 1 upgrade
        bool named;    // g_bShowRank
        const char* screen;
    };
    // The next button leads to the ranking when g_bShowRank is set and to the name entry
    // otherwise; the upgrade button goes to its own screen.
    for (Case c : {Case{0, true, "rankup"}, Case{0, false, "name"}, Case{1, false, "upgrade"}}) {
        SCOPED_TRACE(c.screen);
        testsupport::StandInScreen next(c.screen);
        g_bShowRank = c.named;
        g_iBestBossWorldLevel = 9; // a replay: no dialog
        BossBattleScene* battle = startQuiet(4);
        // Three values of different lengths, set before the panel is built from them: 3, 2 and 5
        // digits.
        g_iDiamonds = 517;
        g_iKilledEnemyCount = 63;
        g_iScore = 18670;
        battle->onShowWin(0);
        ASSERT_NE(battle->m_pResultPanel, nullptr);
        EXPECT_TRUE(battle->m_pBlackAlpha->isVisible());
        EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
        EXPECT_TRUE(frozen(battle));
        EXPECT_FALSE(battle->isTouchEnabled());
        EXPECT_TRUE(runStats().decided);
        EXPECT_TRUE(audio->effectsPaused());
        // Each number's digits are tagged upwards from its first tag, for example 200 to 202 for
        // 517.
        for (auto [tag, digits] : {std::pair{200, 3}, std::pair{2100, 2}, std::pair{2200, 5}}) {
            for (int d = 0; d < digits; ++d) {
                engine::Node* digit = battle->getChildByTag(tag + d);
                ASSERT_NE(digit, nullptr) << tag + d;
                EXPECT_EQ(digit->getZOrder(), 62);
            }
            // The tag after the last digit must be free, which catches a number drawn with too
            // many digits.
            EXPECT_EQ(battle->getChildByTag(tag + digits), nullptr) << tag + digits;
        }
        // The back key does nothing over the result panel.
        backKey();
        EXPECT_FALSE(battle->m_pPausePanel->isVisible());

        tapItem(battle->m_pResultPanel, c.button);
        step(1);
        EXPECT_EQ(runningSceneName(), c.screen);
        EXPECT_FALSE(audio->effectsPaused()) << "the battle's sounds end with it";
        TearDown();
        SetUp();
    }
}

TEST_F(LevelFlow, BothBonusStagesEndInTheResultPanel) {
    struct Case {
        int level;
        float earliest, latest; // seconds from the clear to the panel
    };
    for (Case c : {Case{1, 15.4f, 15.6f}, Case{2, 12.0f, 16.0f}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        g_iBestBossWorldLevel = c.level;
        BossBattleScene* battle = startCleared(c.level);
        engine::Sprite* aircraft = plane(battle)->m_pSprite;
        int taken = 0;
        auto advance = [&](int n) {
            for (int i = 0; i < n && !battle->m_pResultPanel; ++i, ++taken)
                step(1);
        };
        advance(1 + steps(1.5f));
        EXPECT_EQ(runStats().result, "won");
        advance(steps(2.0f) + 2);
        if (c.level == 1) {
            EXPECT_TRUE(battle->m_bBonusStage);
            EXPECT_FALSE(battle->m_bFreeze) << "the player shoots at the flyover";
            EXPECT_FALSE(battle->m_arrBonusEnemies.empty());
        } else {
            EXPECT_FALSE(battle->isScheduled(&BossBattleScene::onTimerMainShooting)) << "the guns are off";
            advance(steps(1.0f));
            ASSERT_EQ(battle->m_arrBackground.size(), 2u);
            auto* tile = dynamic_cast<engine::Sprite*>(battle->m_arrBackground[0].get());
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getTexture(), engine::TextureCache::getInstance().addImage("BattleScene/bg_bonus.png"));
            EXPECT_TRUE(battle->isScheduled(&BossBattleScene::onTimerBonusLevel));
            EXPECT_EQ(aircraft->getChildren().size(), 5u) << "flame, beam backdrop, gun and launch flashes, thunder";
            EXPECT_EQ(audio->currentMusic(), "sound/bonus.ogg");
        }
        advance(steps(20));
        ASSERT_NE(battle->m_pResultPanel, nullptr);
        EXPECT_EQ(audio->currentMusic(), "") << "the next screens start their own music";
        const float seconds = static_cast<float>(taken) / 60;
        EXPECT_GE(seconds, c.earliest);
        EXPECT_LE(seconds, c.latest);
        EXPECT_FALSE(battle->m_bBonusStage);
        EXPECT_FALSE(battle->isScheduled(&BossBattleScene::onTimerChildShooting));
        EXPECT_GT(battle->m_pMyPlane->getPositionY(), H) << "the aircraft has flown off";
        TearDown();
        SetUp();
    }
}

// Once the level is won the aircraft leaves for good: a finger still on the screen, or one put
// down under the dialog the panel opens, does not pull it back under the result panel.
TEST_F(LevelFlow, TheAircraftFliesOffWhateverTheFingerDoes) {
    for (int level : {2, 3}) { // even (its unlock opens a dialog) and odd, no bonus stage
        SCOPED_TRACE(level);
        FakeCharacterDialog dialog;
        BossBattleScene* battle = startCleared(level);
        engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({{0, Vec2(W / 2, H / 2)}});
        // 151 frames: 91 to the level-up and 60 into the fly-off, with the finger still down.
        step(1 + steps(1.5f) + steps(1.0f)); // the level-up, then half of the fly-off
        // Drags towards the bottom edge, against the direction of the fly-off, so any pull on the
        // aircraft would show in its height.
        touches.touchesMoved({{0, Vec2(W / 2, 0)}});
        step(steps(2.0f));
        ASSERT_NE(battle->m_pResultPanel, nullptr);
        EXPECT_GT(battle->m_pMyPlane->planeWorldPosition().y, H);
        touches.touchesEnded({{0, Vec2(W / 2, 0)}});
        // Gives the dialog the second it needs after the panel. Level 2 opens one, level 3 does
        // not.
        step(steps(1.0f));
        EXPECT_EQ(dialog.messages.size(), level == 2 ? 1u : 0u);
        // A new touch with another id, so it counts as a second finger and not as the first one
        // going on.
        touches.touchesBegan({{1, Vec2(W / 2, H / 2)}});
        touches.touchesMoved({{1, Vec2(W / 2, 0)}});
        touches.touchesEnded({{1, Vec2(W / 2, 0)}});
        EXPECT_GT(battle->m_pMyPlane->planeWorldPosition().y, H);
        TearDown();
        SetUp();
    }
}

TEST_F(LevelFlow, WinningTheLastLevelOfTheFirstCampaignStartsTheNextFromLevelOne) {
    g_iBestBossWorldLevel = 12;
    g_bBossBattle = false;
    BossBattleScene* battle = startQuiet(12);
    // The level-up sets the flag for the finished campaign. The win panel comes after it and turns
    // level 12 into level 1 of the next campaign, so the two calls keep the order of a real
    // battle.
    battle->onLevelUp();
    EXPECT_TRUE(g_bAllLevelPassed);
    EXPECT_TRUE(store().getBool("AllLevelPassed"));
    battle->onShowWin(0);
    EXPECT_EQ(g_iBossWorldLevel, 1);
    EXPECT_EQ(g_iAllLevelPassedCount, 1);
    EXPECT_EQ(store().getInteger("AllLevelPassedCount"), 1);
    // The best level keeps counting across campaigns: level 1 of the second one is 13, twelve
    // levels on from 1.
    EXPECT_EQ(g_iBestBossWorldLevel, 13);
    EXPECT_EQ(store().getInteger("BestBossWorldLevel"), 13);
    EXPECT_TRUE(battle->m_bCharacterPending);
    EXPECT_EQ(battle->m_strMessage, "Welcome！\nYou have destroyed the main force of \n alien aggressors，\n"
                                    "The remaining ones have little to fear。");
    EXPECT_EQ(g_iSceneType, 4);
    TearDown();
    SetUp();

    // Level 1 of the second campaign: no bonus stage, no unlock message, the best level stays.
    g_iBestBossWorldLevel = 13;
    // The restart set the campaign count back to 0, so the state of the second campaign is put in
    // place again.
    g_iAllLevelPassedCount = 1;
    battle = startCleared(1);
    // 271 frames, about 4.5 seconds. The bonus stage of level 1 takes over 15, so a panel that is
    // already up shows the stage was left out.
    step(1 + steps(1.5f) + steps(3.0f));
    ASSERT_NE(battle->m_pResultPanel, nullptr);
    EXPECT_TRUE(battle->m_arrBonusEnemies.empty());
    EXPECT_FALSE(battle->m_bCharacterPending);
    EXPECT_EQ(g_iBossWorldLevel, 2);
    // Winning level 13 of the overall count raises the best level to 14, while the level within
    // the campaign goes from 1 to 2.
    EXPECT_EQ(g_iBestBossWorldLevel, 14);
}

TEST_F(LevelFlow, BossRushStoresNoProgressAndKeepsTheLevel) {
    g_bBossBattle = true;
    // Level 5 as the newest level would unlock the challenge mode in a normal run, and the score
    // below would earn stars, so nothing stored here is due to the mode alone.
    g_iBestBossWorldLevel = 5;
    BossBattleScene* battle = startCleared(5);
    g_iScore = 20000;
    const char* keys[] = {"LevelStar5", "GameScore", "BossWorldLevel", "BestBossWorldLevel", "Boss_Unlocked"};
    // A marker that no win would write: a key still at -7 afterwards was not touched.
    for (const char* key : keys)
        store().setInteger(key, -7);
    step(1 + steps(1.5f) + steps(3.0f));
    ASSERT_NE(battle->m_pResultPanel, nullptr) << "no bonus stage in boss rush";
    for (const char* key : keys)
        EXPECT_EQ(store().getInteger(key), -7) << key;
    EXPECT_EQ(g_iBossWorldLevel, 5);
    EXPECT_EQ(g_iBestBossWorldLevel, 5);
    EXPECT_EQ(g_iLevelStar[4], 0);
    EXPECT_FALSE(bBossUnlocked);
    EXPECT_FALSE(battle->m_bCharacterPending);
    EXPECT_EQ(runStats().stars, 0);
    EXPECT_EQ(runStats().result, "won");
}

TEST_F(LevelFlow, CountdownShowsFiveToZeroAtOneSecondStepsAndEndsTheGameAtSix) {
    BossBattleScene* battle = startQuiet(3);
    engine::Node* offer = loseLastAircraft(battle);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getZOrder(), 61);
    EXPECT_TRUE(battle->m_bGameOverCounting);
    EXPECT_EQ(battle->m_iContinueCount, 1);
    EXPECT_TRUE(frozen(battle));
    EXPECT_TRUE(battle->m_pBlackAlpha->isVisible());
    EXPECT_FALSE(battle->m_pHudMenu->isEnabled());
    EXPECT_EQ(runStats().lives, 0);
    backKey();
    EXPECT_FALSE(battle->m_pPausePanel->isVisible()) << "the offer is a pause of its own";

    // The digit shown as each second begins and in its middle (the first tick runs with the
    // countdown's first step); the game ends at 6 s.
    FakeCharacterDialog dialog;
    int now = 0;
    // Takes a frame number counted from the start of the offer and steps only the difference, so
    // the times below can be read as absolute.
    auto at = [&now](int offset) {
        step(offset - now);
        now = offset;
    };
    for (int second = 0; second < 6; ++second) {
        // Second 0 is read at frame 1, because the first digit appears with the countdown's first
        // step. Later seconds are read right on their first frame: at 120 and at 150 the digit is
        // 3.
        at(std::max(1, 60 * second));
        EXPECT_EQ(countdownDigit(battle), 5 - second) << "second " << second;
        // The digit is fully opaque again as each second begins.
        EXPECT_EQ(battle->m_pGameOverCounter->getOpacity(), 255) << "second " << second;
        at(60 * second + 30);
        EXPECT_EQ(countdownDigit(battle), 5 - second) << "second " << second;
    }
    // The digit 0 stays for its whole second: at frame 359 the game is still running, at 360 it is
    // lost.
    at(359);
    EXPECT_EQ(runStats().result, "running");
    EXPECT_FALSE(battle->m_bGameEnded);
    at(360);
    EXPECT_TRUE(battle->m_bGameEnded);
    EXPECT_FALSE(battle->m_bGameOverCounting);
    EXPECT_EQ(g_iSceneType, 13);
    EXPECT_EQ(dialog.messages, std::vector<std::string>{"Sorry,You failed.\nPlease,Upgrade your plane."});
    // The panel's own menu is off, since the failure dialog now leads on.
    EXPECT_FALSE(battle->m_pResultMenu->isEnabled());
    EXPECT_FALSE(battle->m_pGameOverRed->isVisible());
    EXPECT_EQ(runStats().result, "lost");
    EXPECT_TRUE(runStats().decided);
    EXPECT_EQ(runStats().lives, 0);
}

// The continue offer draws its price with digits tagged from here.
constexpr int kPriceTag = 2300;

TEST_F(LevelFlow, ContinueCostsFiveThousandMoreEachTime) {
    struct Case {
        int diamonds;
        bool continues;
    };
    // One diamond short of the price and exactly the price: the first must fail, the second
    // succeed and leave 0.
    for (Case c : {Case{4999, false}, Case{5000, true}}) {
        SCOPED_TRACE(testing::Message() << c.diamonds << " diamonds");
        BossBattleScene* battle = startQuiet(3);
        g_iDiamonds = c.diamonds;
        engine::Node* offer = loseLastAircraft(battle);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(shownNumber(battle, kPriceTag), 5000) << "the offer shows its price";
        // Two seconds pass first, so the purchase is made in the middle of a running countdown and
        // has to stop it.
        step(steps(2.0f));
        tapItem(offer, 0);
        EXPECT_FALSE(battle->m_bGameOverCounting);
        EXPECT_EQ(battle->m_bGameEnded, !c.continues);
        ASSERT_NE(battle->m_pMsgLabel, nullptr);
        EXPECT_EQ(battle->m_pMsgLabel->getString(), c.continues ? "Purchase Success!" : "Purchase Failed!");
        if (!c.continues) {
            // A failed purchase takes nothing and ends the game at once, without waiting for the
            // rest of the countdown.
            EXPECT_EQ(g_iDiamonds, 4999);
            EXPECT_EQ(g_iSceneType, 13);
            EXPECT_EQ(runStats().result, "lost");
            TearDown();
            SetUp();
            continue;
        }
        // The offer panel and its price digits are gone one frame after the purchase.
        step(1);
        EXPECT_EQ(battle->offerPanel(1100), nullptr);
        EXPECT_EQ(shownNumber(battle, kPriceTag), -1) << "the price goes with its offer";
        EXPECT_EQ(g_iDiamonds, 0);
        EXPECT_EQ(store().getInteger("Diamonds"), 0);
        EXPECT_EQ(g_iLife, 2) << "a new aircraft and a spare one";
        ASSERT_NE(battle->m_pMyPlane, nullptr);
        EXPECT_FALSE(frozen(battle));
        EXPECT_FALSE(battle->m_pBlackAlpha->isVisible());
        EXPECT_TRUE(battle->m_pHudMenu->isEnabled());
        EXPECT_EQ(g_iAchievementItemFlag[7], 1);
        EXPECT_EQ(runStats().continues, 1);
        EXPECT_EQ(runStats().result, "running");
        // The run's statistics show the two lives about a second later, after the new aircraft has
        // come in.
        step(steps(1.0f) + 1);
        EXPECT_EQ(runStats().lives, 2);

        // The second offer of the battle costs 10000, and counts down from 5 again.
        g_iDiamonds = 9999;
        battle->onMyPlaneDestroyed(true); // the spare aircraft flies in
        offer = loseLastAircraft(battle);
        ASSERT_NE(offer, nullptr);
        // The countdown needs one step before its digit shows, as in the first offer.
        step(1);
        EXPECT_EQ(countdownDigit(battle), 5);
        EXPECT_EQ(shownNumber(battle, kPriceTag), 10000);
        tapItem(offer, 0);
        EXPECT_TRUE(battle->m_bGameEnded);
        EXPECT_EQ(g_iDiamonds, 9999);
    }
}

// Beside the price the offer shows what the player has, on the price's line to its right, in
// red when it falls short; a purchase that lands during the countdown shows at once.
TEST_F(LevelFlow, ContinueOfferShowsTheBalanceBesideThePrice) {
    constexpr int kBalanceTag = 2310;
    struct Case {
        int diamonds;
        bool short_;
    };
    for (Case c : {Case{0, true}, Case{4999, true}, Case{5000, false}, Case{123456, false}}) {
        SCOPED_TRACE(testing::Message() << c.diamonds << " diamonds");
        BossBattleScene* battle = startQuiet(3);
        g_iDiamonds = c.diamonds;
        ASSERT_NE(loseLastAircraft(battle), nullptr);
        EXPECT_EQ(shownNumber(battle, kPriceTag), 5000);
        EXPECT_EQ(shownNumber(battle, kBalanceTag), c.diamonds);
        engine::Node* price = battle->getChildByTag(kPriceTag);
        engine::Node* balance = battle->getChildByTag(kBalanceTag + app::digitCount(c.diamonds) - 1); // leftmost
        EXPECT_FLOAT_EQ(balance->getPositionY(), price->getPositionY());
        EXPECT_GT(balance->getPositionX(), price->getPositionX());
        const engine::Color3B colour = balance->getColor();
        EXPECT_EQ(colour.g == 255 && colour.b == 255, !c.short_) << "red when short";
        TearDown();
        SetUp();
    }

    const testsupport::TempFolder dir("kestrova-continue");
    ASSERT_TRUE(store().open(dir.path())); // grants wait for a data folder
    app::loadGameState(store());
    g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1; // as the fixture leaves them
    g_iShields = 0;
    BossBattleScene* battle = startQuiet(3);
    g_iDiamonds = 4999;
    ASSERT_NE(loseLastAircraft(battle), nullptr);
    ASSERT_TRUE(bridge::onIAPResponse(3)); // 10000 diamonds from the store
    EXPECT_EQ(shownNumber(battle, kBalanceTag), 14999);
    EXPECT_EQ(battle->getChildByTag(kBalanceTag)->getColor().b, 255);
    EXPECT_EQ(shownNumber(battle, kPriceTag), 5000);
    store().waitForWrites();
}

TEST_F(LevelFlow, CloseButtonEndsTheGameAtOnce) {
    BossBattleScene* battle = startQuiet(3);
    engine::Node* offer = loseLastAircraft(battle);
    ASSERT_NE(offer, nullptr);
    tapItem(offer, 1);
    EXPECT_TRUE(battle->m_bGameEnded);
    // The counter is hidden with the offer, although most of its time was left.
    EXPECT_EQ(countdownDigit(battle), -1);
    EXPECT_EQ(runStats().result, "lost");
}

// The stored file after a won level holds its progress (the score the result panel shows,
// points made after the level-up included) and nothing of the lives lost, and the next start
// reads it back.
TEST_F(LevelFlow, StoredProgressOfAWinIsWhatTheNextStartLoads) {
    const testsupport::TempFolder dir("kestrova-levelflow");
    ASSERT_TRUE(store().open(dir.path()));
    g_iPlaneLife = 3;
    BossBattleScene* battle = startCleared(2);
    battle->onMyPlaneDestroyed(true);
    EXPECT_EQ(g_iLife, 2);
    g_iScore = 6000;
    step(1 + steps(1.5f));
    g_iScore += 700; // as a bonus stage's pick-ups add after the level-up
    step(steps(3.0f));
    ASSERT_NE(battle->m_pResultPanel, nullptr);
    ASSERT_TRUE(store().flushSync());

    nlohmann::json file = nlohmann::json::parse(std::ifstream(dir / "settings.json"));
    EXPECT_EQ(file["LevelStar2"], 2);
    EXPECT_EQ(file["GameScore"], 6700);
    EXPECT_EQ(file["BossWorldLevel"], 3);
    EXPECT_EQ(file["BestBossWorldLevel"], 3);
    EXPECT_EQ(file["Player2UnLockState"], true);
    EXPECT_FALSE(file.contains("PlaneLife"));

    ASSERT_TRUE(store().open(dir.path()));
    app::loadGameState(store());
    EXPECT_EQ(g_iLife, 3);
    EXPECT_EQ(g_iScore, 6700);
    EXPECT_EQ(g_iBossWorldLevel, 3);
    EXPECT_EQ(g_iBestBossWorldLevel, 3);
    EXPECT_EQ(g_iLevelStar[1], 2);
    EXPECT_TRUE(g_bMyPlaneUnLockState[1]);
    store().waitForWrites();
}

// The message of the first campaign completed.
const char* const kCampaignDone = "Welcome！\nYou have destroyed the main force of \n alien aggressors，\n"
                                  "The remaining ones have little to fear。";

// A stop at any moment after the level-up (the app killed, the battery out) leaves the whole win
// stored: the stars with the next level, the best level, the completed campaign, the unlock and
// its achievement, never the stars alone. The run is cut every 30 steps from the level-up to the
// end; each cut takes the file as it is once the writes handed over so far are done, and a fresh
// game state is loaded from it afterwards. The run itself goes on as usual and shows each message
// and banner once.
TEST_F(LevelFlow, AStopAnyTimeAfterTheLevelUpKeepsTheWholeWin) {
    struct Case {
        int level, best;          // the level won and the best level before it
        int next, nextBest;       // after the win
        const char* unlock;       // the key the win unlocks, "" none
        const char* message;      // the dialog after the result panel, "" none
        std::vector<int> banners; // achievements reached from the level-up on
    };
    const Case cases[] = {
        {1, 1, 2, 2, "Upgrade_Unlocked", "Welcome，\nYou can upgrade fighter.", {0, 4}}, // the enemy bonus
        {2, 2, 3, 3, "Player2UnLockState", "Welcome,\nFighter 2 is unlocked .", {4}},    // the diamond bonus
        {5, 9, 6, 9, "", "", {4, 5}},                                                    // a replay
        {10, 10, 11, 11, "Player4UnLockState", "Welcome，\nFighter 4 is unlocked.", {4, 8}},
        {12, 12, 1, 13, "", kCampaignDone, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won level " << c.level);
        const testsupport::TempFolder dir("kestrova-stop");
        dir.write("settings.json",
                  nlohmann::json{{"BossWorldLevel", c.level}, {"BestBossWorldLevel", c.best}}.dump());
        ASSERT_TRUE(store().open(dir.path()));
        g_iBestBossWorldLevel = c.best;
        FakeCharacterDialog dialog;
        BossBattleScene* battle = startCleared(c.level);

        std::vector<std::string> cuts;
        // The banners seen, held so that no later one takes the place of one gone, and how many
        // each achievement had.
        std::vector<engine::RefPtr<engine::Node>> banners;
        std::map<int, int> shown;
        auto watchBanners = [&] {
            for (engine::Node* child : battle->getChildren()) {
                if (!shows(child, "woman_small_dlg.png") ||
                    std::find(banners.begin(), banners.end(), child) != banners.end())
                    continue;
                banners.emplace_back(child);
                for (engine::Node* badge : child->getChildren())
                    for (int i = 0; i < kAchievements; ++i)
                        if (shows(badge, engine::format("item_%d.png", i + 1).c_str())) ++shown[i];
            }
        };
        auto cut = [&] {
            store().waitForWrites();
            std::ifstream file(dir / "settings.json");
            cuts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        };
        for (int i = 0; i < steps(20) && runStats().result != "won"; ++i)
            step(1);
        ASSERT_EQ(runStats().result, "won");
        watchBanners();
        // On to the end: the result panel up, its dialog open, the last banner gone.
        for (int i = 0;
             !battle->m_pResultPanel || battle->m_bCharacterPending || battle->m_iRunningNotifications; ++i) {
            ASSERT_LT(i, steps(30));
            if (i % 30 == 0) cut();
            step(1);
            watchBanners();
        }
        cut();

        EXPECT_EQ(dialog.messages,
                  *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        for (auto [achievement, times] : shown)
            EXPECT_EQ(times, 1) << "banners of achievement " << achievement;
        for (int achievement : c.banners)
            EXPECT_EQ(shown[achievement], 1) << "banners of achievement " << achievement;
        int winBanners = 0;
        for (engine::Node* child : battle->getChildren())
            winBanners += shows(child, "font_gamewin.png");
        EXPECT_EQ(winBanners, 1);
        TearDown();

        for (size_t i = 0; i < cuts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "cut " << i + 1 << " of " << cuts.size() << ", " << i * 30
                                            << " steps after the level-up: " << cuts[i]);
            const testsupport::TempFolder copy("kestrova-stop-copy");
            copy.write("settings.json", cuts[i]);
            engine::SettingsStore restarted;
            ASSERT_TRUE(restarted.open(copy.path()));
            app::loadGameState(restarted);
            EXPECT_EQ(g_iLevelStar[c.level - 1], 1);
            EXPECT_EQ(g_iBossWorldLevel, c.next);
            EXPECT_EQ(g_iBestBossWorldLevel, c.nextBest);
            EXPECT_EQ(g_iAllLevelPassedCount, c.level == 12 ? 1 : 0);
            EXPECT_EQ(g_bAllLevelPassed, c.level == 12);
            if (*c.unlock) {
                EXPECT_EQ(nlohmann::json::parse(cuts[i]).value(c.unlock, false), true) << c.unlock;
            }
            EXPECT_EQ(g_iAchievementItemFlag[8], c.level == 10 ? 1 : 0) << "the unlock's achievement";
        }
        SetUp();
    }
}

} // namespace

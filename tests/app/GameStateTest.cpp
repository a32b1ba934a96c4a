// Loading the persisted game state: defaults of a fresh install, chosen stores, the wingman
// table, the shield minimum, and damaged values that must not reach the screens.
#include "app/GameState.h"

#include "app/GameGlobals.h"
#include "tests/app/GameTestSupport.h"

namespace {

using nlohmann::json;

// Checks how settings.json, and settings.json.bak behind it, become the global variables the game
// plays with. A test writes a file and reopens the shared store on it, runs loadGameState(), then
// compares the globals, the captured log lines and the file left on disk. The globals outlive a
// load and a test, so the loops over cases rely on each load setting anew the globals they check.
// The log also grows across the loads of one test, which is why the tables of single values clear
// it before each case.
class GameStateTest : public gametest::GameTest {
protected:
    // Replaces settings.json as a whole, so no key of an earlier load in the same test remains in
    // it. A settings.json.bak already in the folder is left alone and can still supply values.
    void load(const json& settings) {
        useSettings(settings);
        app::loadGameState(engine::SettingsStore::shared());
    }
};

TEST_F(GameStateTest, FreshInstallLoadsTheDefaults) {
    // Leftovers of an earlier game: the load has to turn both back to false, which the checks of
    // bSelectPlaneScene and of the wingman slots below confirm.
    bSelectPlaneScene = true;
    g_bChildPlayer[3] = true;
    app::loadGameState(engine::SettingsStore::shared());
    EXPECT_TRUE(app::isGameStateLoaded());

    EXPECT_TRUE(bOptionMusic);
    EXPECT_EQ(g_iPlayerType, 1);
    EXPECT_EQ(g_iDiamonds, 0);
    EXPECT_EQ(g_iBestScore, 0);
    EXPECT_EQ(g_iBossWorldLevel, 1);
    EXPECT_EQ(g_iBestBossWorldLevel, 1);
    EXPECT_EQ(g_time, 0);
    EXPECT_EQ(g_iPassDay, 0);
    EXPECT_FALSE(bBossUnlocked);
    EXPECT_TRUE(bUpgradeUnlocked);
    for (int* level : {&g_iLevel_GetCoin, &g_iLevel_Child, &g_iLevel_Gun, &g_iLevel_BestState, &g_iLevel_Shield,
                       &g_iLevel_Support})
        EXPECT_EQ(*level, 0);
    // These flags are ints despite their prefix, so one sum covers the three: it is 0 when none is
    // set.
    EXPECT_EQ(g_bTutorial0 + g_bTutorial1 + g_bTutorial2, 0);
    EXPECT_FALSE(g_bStory);
    // The default rank is also the upper end of the valid range: 5000 is kept when stored, and so
    // is 8, while 7 is refused.
    EXPECT_EQ(g_iRanking, 5000);
    EXPECT_EQ(g_iCharacterNo, 1);
    EXPECT_FALSE(g_bPlanePurchased2 || g_bPlanePurchased3 || g_bPlaneUpgradeTutorial);
    EXPECT_EQ(g_iFaceNum, 1);
    EXPECT_FALSE(g_bShowRank || g_bOncePass);
    // Index 0 is the first plane, the only one a fresh install owns.
    EXPECT_TRUE(g_bMyPlaneUnLockState[0]);
    for (int i = 1; i < kPlaneTypes; ++i) EXPECT_FALSE(g_bMyPlaneUnLockState[i]) << i;
    for (int i = 0; i < kWingmanSlots; ++i) EXPECT_FALSE(g_bChildPlayer[i]) << i;
    for (int stars : g_iLevelStar) EXPECT_EQ(stars, 0);
    for (int flag : g_iAchievementItemFlag) EXPECT_EQ(flag, 0);
    EXPECT_EQ(g_iSupports, 1);
    EXPECT_EQ(g_iShields, 1);
    EXPECT_EQ(g_iLife, 3);
    EXPECT_EQ(g_iScore, 0);
    EXPECT_FALSE(bSelectPlaneScene);
    EXPECT_EQ(g_iKilledEnemyCount, 0);
    EXPECT_FALSE(g_bAllLevelPassed);
    EXPECT_EQ(g_iAllLevelPassedCount, 0);
    // Keys that are absent from both the file and the backup are normal on a first start, so they
    // take their defaults without a log line.
    EXPECT_EQ(m_log.size(), 0u);
    EXPECT_EQ(settingsOnDisk(), json::object()); // loading writes nothing
}

TEST_F(GameStateTest, StoredValuesReachTheirGlobals) {
    // Numbered keys count from 1 and the arrays from 0: LevelStar15 lands in g_iLevelStar[14] and
    // Player2UnLockState in g_bMyPlaneUnLockState[1]. The stored values differ from the defaults,
    // so a key that was not read shows up as its default.
    load({{"MusicOption", false}, {"PlayerType", 5}, {"Diamonds", 123456}, {"BestScore", 999},
          {"BossWorldLevel", 12}, {"BestBossWorldLevel", 30}, {"LastSpinTime", 31}, {"GiftDay", 40},
          {"Boss_Unlocked", true}, {"Upgrade_Unlocked", false}, {"LevelOfGetCoin", 10}, {"LevelOfGun", 7},
          {"LevelOfBestState", 2}, {"LevelOfSupport", 9}, {"Tutorial0", true}, {"Tutorial2", true},
          {"Story", true}, {"KEY_RANKING", 1234}, {"CharacterNo", 121}, {"Plane3Purchased", true},
          {"PlayerNum", 9}, {"ShowName", true}, {"OncePass", true}, {"Player2UnLockState", true},
          {"Player6UnLockState", true}, {"LevelStar1", 3}, {"LevelStar15", 2}, {"AchievementItemFlag1", 2},
          {"AchievementItemFlag30", 1}, {"SupportItemCount", 0}, {"PlaneLife", 9}, {"GameScore", 77},
          {"KilledEnemyCount", 5000}, {"AllLevelPassed", true}, {"AllLevelPassedCount", 2}});
    EXPECT_FALSE(bOptionMusic);
    EXPECT_EQ(g_iPlayerType, 5);
    EXPECT_EQ(g_iDiamonds, 123456);
    EXPECT_EQ(g_iBestScore, 999);
    EXPECT_EQ(g_iBossWorldLevel, 12);
    EXPECT_EQ(g_iBestBossWorldLevel, 30); // counts past 12 across campaigns
    EXPECT_EQ(g_time, 31);
    EXPECT_EQ(g_iPassDay, 40);
    EXPECT_TRUE(bBossUnlocked);
    EXPECT_FALSE(bUpgradeUnlocked);
    EXPECT_EQ(g_iLevel_GetCoin, 10);
    EXPECT_EQ(g_iLevel_Gun, 7);
    EXPECT_EQ(g_iLevel_BestState, 2);
    EXPECT_EQ(g_iLevel_Support, 9);
    EXPECT_EQ(g_bTutorial0, 1);
    // Tutorial1 is left out of the file between two flags that are set, so a mix-up of the three
    // keys would show here.
    EXPECT_EQ(g_bTutorial1, 0);
    EXPECT_EQ(g_bTutorial2, 1);
    EXPECT_TRUE(g_bStory);
    EXPECT_EQ(g_iRanking, 1234); // a stored rank, not 5000
    EXPECT_EQ(g_iCharacterNo, 121);
    EXPECT_TRUE(g_bPlanePurchased3);
    EXPECT_FALSE(g_bPlanePurchased2);
    EXPECT_EQ(g_iFaceNum, 9);
    EXPECT_TRUE(g_bShowRank && g_bOncePass);
    EXPECT_TRUE(g_bMyPlaneUnLockState[1] && g_bMyPlaneUnLockState[5]);
    EXPECT_FALSE(g_bMyPlaneUnLockState[2]);
    EXPECT_EQ(g_iLevelStar[0], 3);
    EXPECT_EQ(g_iLevelStar[14], 2);
    EXPECT_EQ(g_iAchievementItemFlag[0], 2);
    EXPECT_EQ(g_iAchievementItemFlag[29], 1);
    // A stored 0 is a value and not a missing key; the default would be 1.
    EXPECT_EQ(g_iSupports, 0);
    EXPECT_EQ(g_iLife, 9);
    EXPECT_EQ(g_iScore, 77);
    EXPECT_EQ(g_iKilledEnemyCount, 5000);
    EXPECT_TRUE(g_bAllLevelPassed);
    EXPECT_EQ(g_iAllLevelPassedCount, 2);
    EXPECT_EQ(m_log.size(), 0u);
}

TEST_F(GameStateTest, ShieldMinimumIsRaisedInMemoryOnly) {
    // The shield level is a floor for the count: level 4 with 1 stored gives 4 in the global,
    // while the store and the file go on holding 1.
    load({{"LevelOfShield", 4}, {"ShieldItemCount", 1}});
    EXPECT_EQ(g_iShields, 4);
    // The fallback of -1 tells a key missing from the store apart from the stored 1.
    EXPECT_EQ(engine::SettingsStore::shared().getInteger("ShieldItemCount", -1), 1);
    EXPECT_EQ(settingsOnDisk()["ShieldItemCount"], 1);

    // A count above the floor is kept: 6 stays 6 at level 4. Lowering the global to 2 and applying
    // the minimum by hand then brings it back to 4, the level this load left behind.
    load({{"LevelOfShield", 4}, {"ShieldItemCount", 6}});
    EXPECT_EQ(g_iShields, 6);
    g_iShields = 2;
    app::applyShieldMinimum(); // the battle start does the same
    EXPECT_EQ(g_iShields, 4);
}

TEST_F(GameStateTest, WingmenFollowTheUpgradeLevel) {
    struct Case {
        int level, slots, planeClass;
    };
    // Slots come in pairs, two more at levels 1, 3 and 5, and stay at six from there on. The class
    // is level / 2 + 1 in whole numbers, so level 7 gives 3 + 1 = 4. Level 11 is out of range,
    // loads as 0 and so gives no wingmen.
    const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 2, 2}, {3, 4, 2}, {4, 4, 3},  {5, 6, 3},
                          {6, 6, 4}, {7, 6, 4}, {8, 6, 5}, {9, 6, 5}, {10, 6, 6}, {11, 0, 0}};
    for (const Case& c : cases) {
        load({{"LevelOfChild", c.level}});
        for (int i = 0; i < kWingmanSlots; ++i) {
            EXPECT_EQ(g_bChildPlayer[i], i < c.slots) << "level " << c.level << " slot " << i;
            // A slot without a wingman must also have class 0, not the class of an earlier case.
            EXPECT_EQ(g_iChildPlayerLevel[i], i < c.slots ? c.planeClass : 0) << "level " << c.level;
        }
    }
    // The upgrade screen's recomputation clears slots that are gone.
    app::applyWingmanLevel(5);
    // Level 5 fills six slots with class 3 and level 2 keeps two of them, so index 2 is the first
    // slot that has to lose both its flag and its class.
    app::applyWingmanLevel(2);
    EXPECT_FALSE(g_bChildPlayer[2]);
    EXPECT_EQ(g_iChildPlayerLevel[2], 0);
    // Called directly, the function gets a level that no range check of the load has seen; a
    // negative one must count as no wingmen.
    app::applyWingmanLevel(-3);
    EXPECT_FALSE(g_bChildPlayer[0]);
}

// The ends of each range are values like any other: kept, and nothing logged.
TEST_F(GameStateTest, TheEndsOfEveryRangeAreKept) {
    struct Case {
        const char* key;
        int value;
        // Points at the live global, so the table can be built before the load and still read the
        // value the load sets.
        const int* global;
    };
    // Diamonds at 2147483647, the largest 32-bit int, shows that the amount has no lower cap.
    const Case cases[] = {
        {"PlayerType", 1, &g_iPlayerType},        {"PlayerType", 6, &g_iPlayerType},
        {"BossWorldLevel", 1, &g_iBossWorldLevel}, {"BossWorldLevel", 12, &g_iBossWorldLevel},
        {"LevelOfGun", 10, &g_iLevel_Gun},        {"LevelOfShield", 10, &g_iLevel_Shield},
        {"KEY_RANKING", 8, &g_iRanking},          {"KEY_RANKING", 5000, &g_iRanking},
        {"CharacterNo", 1, &g_iCharacterNo},      {"LastSpinTime", 0, &g_time},
        {"PlayerNum", 1, &g_iFaceNum},            {"PlaneLife", 1, &g_iLife},
        {"Diamonds", 2147483647, &g_iDiamonds},   {"LevelStar12", 3, &g_iLevelStar[11]},
    };
    for (const Case& c : cases) {
        m_log.clear();
        load({{c.key, c.value}});
        EXPECT_EQ(*c.global, c.value) << c.key;
        EXPECT_TRUE(m_log.empty()) << c.key << ": " << (m_log.empty() ? "" : m_log[0]);
    }
}

// A damaged or hand-edited file: each bad value takes its default and is logged once.
TEST_F(GameStateTest, OutOfRangeValuesTakeTheirDefaults) {
    struct Case {
        const char* key;
        json value;
        const int* global;
        int expected;
    };
    // A bad value becomes the default and not the nearest end of the range: BossWorldLevel 13
    // gives 1 rather than 12, and KEY_RANKING 7 gives 5000 rather than 8. No backup exists in this
    // test, so the default is the only way out.
    const Case cases[] = {
        {"PlayerType", 9, &g_iPlayerType, 1},
        {"PlayerType", 0, &g_iPlayerType, 1},
        {"BossWorldLevel", 0, &g_iBossWorldLevel, 1},
        {"BossWorldLevel", 13, &g_iBossWorldLevel, 1},
        {"BestBossWorldLevel", -4, &g_iBestBossWorldLevel, 1},
        {"Diamonds", -5, &g_iDiamonds, 0},
        {"LevelOfGun", 11, &g_iLevel_Gun, 0},
        {"LevelOfChild", 11, &g_iLevel_Child, 0},
        {"LevelOfShield", -1, &g_iLevel_Shield, 0},
        {"LastSpinTime", 32, &g_time, 0},
        {"GiftDay", -1, &g_iPassDay, 0},
        {"KEY_RANKING", 7, &g_iRanking, 5000},
        {"CharacterNo", 122, &g_iCharacterNo, 1}, // the rival after it would be past the name list
        {"PlayerNum", 10, &g_iFaceNum, 1},
        {"LevelStar3", 4, &g_iLevelStar[2], 0},
        {"AchievementItemFlag7", 3, &g_iAchievementItemFlag[6], 0},
        {"SupportItemCount", -2, &g_iSupports, 1},
        {"ShieldItemCount", -2, &g_iShields, 1},
        {"PlaneLife", 0, &g_iLife, 3},
        {"GameScore", -1, &g_iScore, 0},
        {"KilledEnemyCount", -1, &g_iKilledEnemyCount, 0},
    };
    for (const Case& c : cases) {
        m_log.clear();
        load({{c.key, c.value}});
        EXPECT_EQ(*c.global, c.expected) << c.key << " = " << c.value;
        EXPECT_EQ(m_log.size(), 1u) << c.key << " = " << c.value;
        // The quotes are part of the search, so a line about "BestBossWorldLevel" does not count
        // for "BossWorldLevel".
        EXPECT_EQ(logLinesWith(std::string("\"") + c.key + "\""), 1) << c.key;
        EXPECT_EQ(settingsOnDisk()[c.key], c.value) << "the file is left as it is";
    }
}

// A value of another type takes the backup's value of the key when that one is valid, else the
// default, with one log line per key and load.
TEST_F(GameStateTest, ValuesOfAnotherTypeTakeTheBackupsValueOrTheDefault) {
    struct Case {
        const char* key;
        json stored;
        json backup; // null: the backup lacks the key
        int expected;
        // Compared with the log text, since the line has to name the backup as the source exactly
        // when its value was used.
        bool fromBackup; // the expected value is the backup's
        // Each case sets one of the two pointers and leaves the other null. It follows the type of
        // the global, not of the stored value: Tutorial1 is a boolean in the file but an int in
        // memory.
        const int* global;
        const bool* boolGlobal;
    };
    // Numbers that do not fit an int (1e300, 10000000000) or have a fraction (1.5) are as unusable
    // as text, and 0 or 1 does not pass for a boolean. PlayerType 9 has the right type but is out
    // of range, and takes the backup's 4 in the same way.
    const Case cases[] = {
        {"Diamonds", "lots", 500, 500, true, &g_iDiamonds, nullptr},
        {"Diamonds", 1e300, 500, 500, true, &g_iDiamonds, nullptr},
        {"Diamonds", {{"n", 5}}, 500, 500, true, &g_iDiamonds, nullptr},
        {"Diamonds", 10000000000LL, 500, 500, true, &g_iDiamonds, nullptr},
        {"Diamonds", 1.5, nullptr, 0, false, &g_iDiamonds, nullptr},
        {"Diamonds", "lots", -3, 0, false, &g_iDiamonds, nullptr}, // the backup's value is out of range too
        {"PlayerType", 9, 4, 4, true, &g_iPlayerType, nullptr},
        {"PlayerType", "six", "five", 1, false, &g_iPlayerType, nullptr},
        {"LevelStar2", 1e12, 2, 2, true, &g_iLevelStar[1], nullptr},
        {"MusicOption", 0, false, 0, true, nullptr, &bOptionMusic},
        {"MusicOption", 0, nullptr, 1, false, nullptr, &bOptionMusic},
        {"Tutorial1", "yes", true, 1, true, &g_bTutorial1, nullptr},
        {"Player3UnLockState", 1, true, 1, true, nullptr, &g_bMyPlaneUnLockState[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump() + ", backup " + c.backup.dump());
        json backup = json::object();
        // Without a backup value the file is still written, as an empty object, which also
        // replaces the backup of the case before.
        if (!c.backup.is_null()) backup[c.key] = c.backup;
        std::ofstream(m_dir + "/settings.json.bak") << backup.dump();
        // The second pass loads again from the store that is still open. It must give the same
        // value and one more log line, so the bad value has to stay in the store. The loop
        // variable hides the fixture's load(), hence the two separate calls.
        for (int load = 0; load < 2; ++load) {
            m_log.clear();
            if (load == 0) useSettings({{c.key, c.stored}});
            app::loadGameState(engine::SettingsStore::shared());
            EXPECT_EQ(c.global ? *c.global : int(*c.boolGlobal), c.expected);
            // Stops the test here when there is no line, because the next checks read m_log[0].
            ASSERT_EQ(m_log.size(), 1u);
            EXPECT_EQ(logLinesWith(std::string("\"") + c.key + "\""), 1) << m_log[0];
            EXPECT_EQ(logLinesWith("from settings.json.bak"), c.fromBackup ? 1 : 0)
                << m_log[0];
        }
        EXPECT_EQ(settingsOnDisk()[c.key], c.stored) << "the file is left as it is";
    }
}

// A known key missing from settings.json (a flipped bit in its name) takes the backup's value when
// that one is valid, even from a backup older than the file, with one log line for the load; the
// value goes back into the store, so that the next saves keep it. A key the backup lacks or holds
// no valid value of takes its default, without a line; a key the file holds keeps its value.
TEST_F(GameStateTest, KnownKeysMissingFromTheFileTakeTheBackupsValue) {
    // "Dialonds" is "Diamonds" with one bit of the m flipped. Its 700 is not recovered: the known
    // key counts as missing and takes 650 from the backup.
    const json file = {{"Dialonds", 700}, {"PlayerType", 5}, {"GameScore", 20}, {"LevelStar1", 3}};
    // PlayerType, GameScore and LevelStar1 are in the file, so their older values here are
    // ignored. KEY_RANKING 3 is below 8, LevelOfGun is text and Boss_Unlocked is a number, so
    // these three fall to their defaults. "Unknown" is no key of the game and is not carried over.
    const json backup = {{"Diamonds", 650},  {"PlayerType", 4},    {"GameScore", 10},     {"LevelStar1", 2},
                         {"LevelStar3", 2},  {"Story", true},      {"Tutorial1", true},   {"PlayerName", "Kit"},
                         {"KEY_RANKING", 3}, {"LevelOfGun", "ten"}, {"Boss_Unlocked", 1}, {"Unknown", 5}};
    std::ofstream(m_dir + "/settings.json.bak") << backup.dump();
    load(file);
    EXPECT_EQ(g_iDiamonds, 650);
    EXPECT_EQ(g_iLevelStar[2], 2);
    EXPECT_TRUE(g_bStory);
    EXPECT_EQ(g_bTutorial1, 1);
    EXPECT_EQ(g_iPlayerType, 5);
    EXPECT_EQ(g_iScore, 20);
    EXPECT_EQ(g_iLevelStar[0], 3);
    EXPECT_EQ(g_iRanking, 5000);
    EXPECT_EQ(g_iLevel_Gun, 0);
    EXPECT_FALSE(bBossUnlocked);
    ASSERT_EQ(m_log.size(), 1u);
    // One line names all the restored keys, unlike the bad values above, which get a line each.
    for (const char* key : {"Diamonds", "LevelStar3", "Story", "Tutorial1", "PlayerName"})
        EXPECT_NE(m_log[0].find(std::string("\"") + key + "\""), std::string::npos) << key << ": " << m_log[0];
    for (const char* key : {"PlayerType", "KEY_RANKING", "LevelOfGun", "Boss_Unlocked", "Unknown"})
        EXPECT_EQ(m_log[0].find(std::string("\"") + key + "\""), std::string::npos) << key << ": " << m_log[0];

    engine::SettingsStore& store = engine::SettingsStore::shared();
    // The restored name is looked up in the store itself, where the next save will take it from.
    EXPECT_EQ(store.getString("PlayerName"), "Kit");
    EXPECT_FALSE(store.has("Unknown"));
    EXPECT_EQ(settingsOnDisk(), file) << "loading writes nothing";
    for (int score : {21, 22}) { // the second save replaces the backup the values came from
        store.setInteger("GameScore", score);
        ASSERT_TRUE(store.flushSync());
    }
    // Opening again reads the files afresh, so what follows comes from the disk and not from
    // values still held in memory.
    ASSERT_TRUE(store.open(m_dir));
    m_log.clear();
    app::loadGameState(store);
    EXPECT_EQ(g_iDiamonds, 650);
    EXPECT_EQ(g_iLevelStar[2], 2);
    EXPECT_EQ(store.getString("PlayerName"), "Kit");
    EXPECT_EQ(g_iScore, 22);
    // An empty log shows that the values now come from settings.json itself; taking them from the
    // backup once more would have logged a line.
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? "" : m_log[0]);
}

} // namespace

// The load procedure of the persisted game state, with each key's type, default and valid range.
#include "app/GameState.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/storage/SettingsStore.h"

namespace app {
namespace {

bool s_bLoaded = false;
std::string s_strLoadedFrom; // the store's file when the state was loaded ("" for a store without a folder)

// One persisted integer or boolean. Integer keys have a valid range; a stored value outside it
// would index past a table or break a screen, so it is replaced by the default. Booleans need no
// range: the store returns the default for a value of another type. The tutorial flags are int
// globals stored as booleans.
struct Setting {
    enum class Kind { Int, Bool, IntAsBool };
    const char* key;
    Kind kind;
    int* intGlobal;
    bool* boolGlobal;
    int def;
    int min;
    int max;
};

constexpr Setting intKey(const char* key, int* global, int def, int min, int max) {
    return {key, Setting::Kind::Int, global, nullptr, def, min, max};
}
constexpr Setting boolKey(const char* key, bool* global, bool def) {
    return {key, Setting::Kind::Bool, nullptr, global, def, 0, 1};
}
constexpr Setting flagKey(const char* key, int* global) {
    return {key, Setting::Kind::IntAsBool, global, nullptr, 0, 0, 1};
}

constexpr int kMaxUpgrade = 10;
constexpr int kLastLevel = 12;
constexpr int kMaxStars = 3;
constexpr int kMaxAchievementFlag = 2;
constexpr int kBestRank = 8, kFirstRank = 5000;
constexpr int kFaces = 9;
constexpr int kRivalNames = 122; // the rank-up screen's name list; "CharacterNo" + 1 must stay inside it

// Steps 1 to 3 of the load, in order.
constexpr Setting kLeadingSettings[] = {
    boolKey("MusicOption", &bOptionMusic, true),
    intKey("PlayerType", &g_iPlayerType, 1, 1, kPlaneTypes),
    intKey("Diamonds", &g_iDiamonds, 0, 0, INT_MAX),
    intKey("BestScore", &g_iBestScore, 0, 0, INT_MAX),
    intKey("BossWorldLevel", &g_iBossWorldLevel, 1, 1, kLastLevel),
    intKey("BestBossWorldLevel", &g_iBestBossWorldLevel, 1, 1, INT_MAX),
    intKey("LastSpinTime", &g_time, 0, 0, 31),
    intKey("GiftDay", &g_iPassDay, 0, 0, INT_MAX),
    boolKey("Boss_Unlocked", &bBossUnlocked, false),
    boolKey("Upgrade_Unlocked", &bUpgradeUnlocked, true),
    intKey("LevelOfGetCoin", &g_iLevel_GetCoin, 0, 0, kMaxUpgrade),
    intKey("LevelOfChild", &g_iLevel_Child, 0, 0, kMaxUpgrade),
    intKey("LevelOfGun", &g_iLevel_Gun, 0, 0, kMaxUpgrade),
    intKey("LevelOfBestState", &g_iLevel_BestState, 0, 0, kMaxUpgrade),
    intKey("LevelOfShield", &g_iLevel_Shield, 0, 0, kMaxUpgrade),
    intKey("LevelOfSupport", &g_iLevel_Support, 0, 0, kMaxUpgrade),
    flagKey("Tutorial1", &g_bTutorial1),
    flagKey("Tutorial2", &g_bTutorial2),
    flagKey("Tutorial0", &g_bTutorial0),
    boolKey("Story", &g_bStory, false),
    intKey("KEY_RANKING", &g_iRanking, kFirstRank, kBestRank, kFirstRank),
    intKey("CharacterNo", &g_iCharacterNo, 1, 1, kRivalNames - 1),
    boolKey("Plane2Purchased", &g_bPlanePurchased2, false),
    boolKey("Plane3Purchased", &g_bPlanePurchased3, false),
    boolKey("PlaneUpgradeTutorial", &g_bPlaneUpgradeTutorial, false),
    intKey("PlayerNum", &g_iFaceNum, 1, 1, kFaces),
    boolKey("ShowName", &g_bShowRank, false),
    boolKey("OncePass", &g_bOncePass, false),
};

// Step 7.
constexpr Setting kStockSettings[] = {
    intKey("SupportItemCount", &g_iSupports, 1, 0, INT_MAX),
    intKey("ShieldItemCount", &g_iShields, 1, 0, INT_MAX),
    intKey("PlaneLife", &g_iPlaneLife, 3, 1, INT_MAX),
};

// Step 8 (bSelectPlaneScene is cleared between the score and the kill count).
constexpr Setting kScoreSetting = intKey("GameScore", &g_iScore, 0, 0, INT_MAX);
constexpr Setting kTrailingSettings[] = {
    intKey("KilledEnemyCount", &g_iKilledEnemyCount, 0, 0, INT_MAX),
    boolKey("AllLevelPassed", &g_bAllLevelPassed, false),
    intKey("AllLevelPassedCount", &g_iAllLevelPassedCount, 0, 0, INT_MAX),
};

// Keys the game writes that the load does not read: the name entry's name (read by the ranking
// screens) and the flag of the level and boss-rush buttons (read by nothing).
constexpr const char* kPlayerNameKey = "PlayerName";
constexpr const char* kNextSceneFlagKey = "NextSceneFlag";

// Wingmen by upgrade level: how many slots (from slot 0) are present and their class.
struct WingmanRow {
    int slots;
    int planeClass;
};
constexpr WingmanRow kWingmen[kMaxUpgrade + 1] = {
    {0, 0}, {2, 1}, {2, 2}, {4, 2}, {4, 3}, {6, 3}, {6, 4}, {6, 4}, {6, 5}, {6, 5}, {6, 6},
};

// One load: the store, and the keys settings.json lacked that were taken from its backup.
struct Load {
    engine::SettingsStore& store;
    std::vector<std::string> fromBackup;
};

// A key the game writes that settings.json lacks: a flipped bit in its name, or a hand edit. The
// backup is the last good copy before the latest save, so a valid value there is the best there
// is. It goes back into the store, or the next saves would drop it from both files.
template <typename T, typename Set>
std::optional<T> restore(Load& load, const char* key, const std::optional<T>& fromBackup, Set set) {
    if (fromBackup) {
        (load.store.*set)(key, *fromBackup);
        load.fromBackup.emplace_back(key);
    }
    return fromBackup;
}

int readInteger(Load& load, const char* key, int def, int min, int max) {
    engine::SettingsStore& store = load.store;
    auto valid = [&](std::optional<int> v) { return v && *v >= min && *v <= max ? v : std::nullopt; };
    const std::optional<int> stored = store.findInteger(key);
    if (valid(stored)) return *stored;
    const std::optional<int> fromBackup = valid(store.findBackupInteger(key));
    if (!store.has(key)) return restore(load, key, fromBackup, &engine::SettingsStore::setInteger).value_or(def);
    // A value that cannot be used: the backup's value of the key when that one is valid, else the default.
    const int value = fromBackup.value_or(def);
    const std::string use = engine::format("using %d%s", value, fromBackup ? " from settings.json.bak" : "");
    if (stored)
        engine::log("settings: \"%s\" = %d is outside %d..%d; %s", key, *stored, min, max, use.c_str());
    else
        engine::log("settings: \"%s\" = %s is not a whole number in %d..%d; %s", key, store.valueText(key).c_str(),
                    min, max, use.c_str());
    return value;
}

bool readBool(Load& load, const char* key, bool def) {
    engine::SettingsStore& store = load.store;
    const std::optional<bool> stored = store.findBool(key);
    if (stored) return *stored;
    const std::optional<bool> fromBackup = store.findBackupBool(key);
    if (!store.has(key)) return restore(load, key, fromBackup, &engine::SettingsStore::setBool).value_or(def);
    const bool value = fromBackup.value_or(def);
    engine::log("settings: \"%s\" = %s is not true or false; using %s%s", key, store.valueText(key).c_str(),
                value ? "true" : "false", fromBackup ? " from settings.json.bak" : "");
    return value;
}

void read(Load& load, const Setting& s) {
    switch (s.kind) {
    case Setting::Kind::Int:
        *s.intGlobal = readInteger(load, s.key, s.def, s.min, s.max);
        break;
    case Setting::Kind::Bool:
        *s.boolGlobal = readBool(load, s.key, s.def != 0);
        break;
    case Setting::Kind::IntAsBool:
        *s.intGlobal = readBool(load, s.key, s.def != 0) ? 1 : 0;
        break;
    }
}

// Keys the game writes that the load does not read into a global: taken from the backup all the
// same when settings.json lacks them.
void restoreUnread(Load& load) {
    if (!load.store.has(kPlayerNameKey))
        restore(load, kPlayerNameKey, load.store.findBackupString(kPlayerNameKey), &engine::SettingsStore::setString);
    if (!load.store.has(kNextSceneFlagKey))
        restore(load, kNextSceneFlagKey, load.store.findBackupBool(kNextSceneFlagKey), &engine::SettingsStore::setBool);
}

} // namespace

void loadGameState(engine::SettingsStore& store) {
    Load load{store, {}};
    for (const Setting& s : kLeadingSettings) read(load, s);

    g_bMyPlaneUnLockState[0] = true;
    for (int i = 1; i < kPlaneTypes; ++i)
        g_bMyPlaneUnLockState[i] = readBool(load, engine::format("Player%dUnLockState", i + 1).c_str(), false);

    applyWingmanLevel(g_iLevel_Child);

    for (int i = 0; i < kLevelStars; ++i)
        g_iLevelStar[i] = readInteger(load, engine::format("LevelStar%d", i + 1).c_str(), 0, 0, kMaxStars);
    for (int i = 0; i < kAchievements; ++i)
        g_iAchievementItemFlag[i] =
            readInteger(load, engine::format("AchievementItemFlag%d", i + 1).c_str(), 0, 0, kMaxAchievementFlag);

    for (const Setting& s : kStockSettings) read(load, s);
    g_iLife = g_iPlaneLife;
    applyShieldMinimum();

    read(load, kScoreSetting);
    bSelectPlaneScene = false;
    for (const Setting& s : kTrailingSettings) read(load, s);
    loadOptions(store);
    restoreUnread(load);

    if (!load.fromBackup.empty()) {
        std::string keys;
        for (const std::string& key : load.fromBackup) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        engine::log("settings: settings.json lacks %s; using %s from settings.json.bak", keys.c_str(),
                    load.fromBackup.size() == 1 ? "its value" : "their values");
    }

    s_bLoaded = true;
    s_strLoadedFrom = store.path();
}

int readStoredInteger(engine::SettingsStore& store, const char* key, int def, int min, int max) {
    Load load{store, {}};
    return readInteger(load, key, def, min, max);
}

bool readStoredBool(engine::SettingsStore& store, const char* key, bool def) {
    Load load{store, {}};
    return readBool(load, key, def);
}

bool isGameStateLoaded() { return s_bLoaded; }

void ensureGameStateLoaded() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!s_bLoaded || s_strLoadedFrom != store.path()) loadGameState(store);
}

void forgetLoadedGameState() { s_bLoaded = false; }

void applyWingmanLevel(int levelChild) {
    WingmanRow row = levelChild >= 0 && levelChild <= kMaxUpgrade ? kWingmen[levelChild] : WingmanRow{0, 0};
    for (int i = 0; i < kWingmanSlots; ++i) {
        g_bChildPlayer[i] = i < row.slots;
        g_iChildPlayerLevel[i] = i < row.slots ? row.planeClass : 0;
    }
}

void applyShieldMinimum() {
    if (g_iShields < g_iLevel_Shield) g_iShields = g_iLevel_Shield;
}

} // namespace app

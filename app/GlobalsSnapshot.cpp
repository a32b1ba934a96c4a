#include "app/GlobalsSnapshot.h"

#include <cstring>
#include <type_traits>

#include "app/GameGlobals.h"

namespace app {

namespace {

// Every global but the player's name, in one fixed order.
template <class F> void eachPlainGlobal(F&& f) {
    f(winSize), f(fScaleX), f(fScaleY), f(fScaleN), f(fScaleRetina);
    f(g_iDiamonds), f(g_iScore), f(g_iBestScore), f(g_iPlaneLife), f(g_iShields), f(g_iSupports);
    f(g_iLevel_Gun), f(g_iLevel_Child), f(g_iLevel_BestState), f(g_iLevel_Shield), f(g_iLevel_Support),
        f(g_iLevel_GetCoin);
    f(g_iPlayerType), f(g_bMyPlaneUnLockState), f(g_bChildPlayer), f(g_iChildPlayerLevel);
    f(g_iBossWorldLevel), f(g_iBestBossWorldLevel), f(g_iLevelStar), f(g_bAllLevelPassed),
        f(g_iAllLevelPassedCount), f(g_iKilledEnemyCount), f(g_iAchievementItemFlag);
    f(bOptionMusic), f(bUpgradeUnlocked), f(bBossUnlocked), f(g_bTutorial0), f(g_bTutorial1), f(g_bTutorial2),
        f(g_bPlaneUpgradeTutorial), f(g_bStory), f(g_bPlanePurchased2), f(g_bPlanePurchased3);
    f(g_iRanking), f(g_iFaceNum), f(g_bShowRank), f(g_bOncePass), f(g_iCharacterNo), f(g_iPassDay), f(g_time);
    f(g_iMusicVolume), f(g_iEffectsVolume), f(g_bReduceFlashes), f(g_iSteeringSensitivity), f(g_bVibration);
    f(g_iLife), f(g_bBossBattle), f(bSelectPlaneScene), f(g_iSceneType), f(g_iGamePlayCount), f(g_iPractice),
        f(g_bPracticeSwitch);
}

} // namespace

GlobalsSnapshot saveGlobals() {
    GlobalsSnapshot s;
    eachPlainGlobal([&](const auto& value) {
        static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(value)>>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        s.bytes.insert(s.bytes.end(), p, p + sizeof value);
    });
    s.playerName = g_strPlayerName;
    return s;
}

void restoreGlobals(const GlobalsSnapshot& s) {
    size_t at = 0;
    eachPlainGlobal([&](auto& value) {
        if (at + sizeof value > s.bytes.size()) return; // not a snapshot of this build
        std::memcpy(&value, s.bytes.data() + at, sizeof value);
        at += sizeof value;
    });
    g_strPlayerName = s.playerName;
}

namespace {
// Taken while this file is initialised, before main() runs: the plain globals are constants
// until then (their initialisers are constant expressions, applied before any code runs), and
// the player's name starts empty.
const GlobalsSnapshot kProcessStart = [] {
    GlobalsSnapshot s = saveGlobals();
    s.playerName.clear();
    return s;
}();
} // namespace

const GlobalsSnapshot& processStartGlobals() {
    return kProcessStart;
}

} // namespace app

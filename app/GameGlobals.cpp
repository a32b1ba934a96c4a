// Storage of the game-state globals declared in app/GameGlobals.h.
#include "app/GameGlobals.h"

engine::Size winSize;
// The scales stay 0 until app::setScreenMetrics runs; setAdjustScaleInNormal leaves its node
// unchanged until then.
float fScaleX = 0;
float fScaleY = 0;
float fScaleN = 0;
float fScaleRetina = 0;

// These zeros are not a new player's values: loadGameState puts in the defaults, such as 3 for
// g_iPlaneLife and 5000 for g_iRanking.
int g_iDiamonds = 0;
int g_iScore = 0;
int g_iBestScore = 0;
int g_iPlaneLife = 0;
int g_iLife = 0;
int g_iShields = 0;
int g_iSupports = 0;
int g_iLevel_Gun = 0;
int g_iLevel_Child = 0;
int g_iLevel_BestState = 0;
int g_iLevel_Shield = 0;
int g_iLevel_Support = 0;
int g_iLevel_GetCoin = 0;
int g_iPlayerType = 0;
bool g_bMyPlaneUnLockState[kPlaneTypes] = {};
// Both wingman arrays are derived from g_iLevel_Child by applyWingmanLevel: level 3 fills slots 0
// to 3 with class 2. They must be refreshed when that level changes.
bool g_bChildPlayer[kWingmanSlots] = {};
int g_iChildPlayerLevel[kWingmanSlots] = {};
int g_iBossWorldLevel = 0;
int g_iBestBossWorldLevel = 0;
int g_iLevelStar[kLevelStars] = {};
bool g_bAllLevelPassed = false;
int g_iAllLevelPassedCount = 0;
int g_iKilledEnemyCount = 0;
int g_iAchievementItemFlag[kAchievements] = {};
// Effects stay silent until the load, whose default is true.
bool bOptionMusic = false;
bool bUpgradeUnlocked = false;
bool bBossUnlocked = false;
int g_bTutorial0 = 0;
int g_bTutorial1 = 0;
int g_bTutorial2 = 0;
bool g_bPlaneUpgradeTutorial = false;
bool g_bStory = false;
bool g_bPlanePurchased2 = false;
bool g_bPlanePurchased3 = false;
int g_iRanking = 0;
std::string g_strPlayerName;
int g_iFaceNum = 0;
bool g_bShowRank = false;
bool g_bOncePass = false;
int g_iCharacterNo = 0;
int g_iPassDay = 0;
int g_time = 0;

// Starts at full volume, not zero, so music played before the options are loaded can be heard.
int g_iMusicVolume = 100;
int g_iEffectsVolume = 100;
bool g_bReduceFlashes = false;
int g_iSteeringSensitivity = 100;
bool g_bVibration = true;

bool g_bBossBattle = false;
bool bSelectPlaneScene = false;
int g_iSceneType = 0;
int g_iGamePlayCount = 0;
int g_iPractice = 0;
bool g_bPracticeSwitch = false;

// The game-state globals: everything that outlives a screen, read and written by every screen,
// plus the screen metrics fixed at start-up. Zero-initialised when the process starts; the
// loading screen fills the persisted ones from the settings store (app/GameState.h). A new
// global also goes into the list of app/GlobalsSnapshot.cpp, which a playback saves and restores
// and a practice battle puts back (app/Practice.h).
#pragma once
#include <string>

#include "engine/base/Types.h"

// --- screen metrics (set once when launching finishes; app/GameApplication.h) ---
extern engine::Size winSize; // visible window in points
extern float fScaleX;        // winSize.width / 520
extern float fScaleY;        // winSize.height / 800
extern float fScaleN;        // the smaller of fScaleX and fScaleY
extern float fScaleRetina;   // window width in pixels / winSize.width

// --- persisted (key in the comment; app/GameState.cpp has types, defaults and ranges) ---
constexpr int kPlaneTypes = 6;
constexpr int kWingmanSlots = 6;
constexpr int kLevelStars = 15;
constexpr int kAchievements = 30;

extern int g_iDiamonds;              // "Diamonds": the currency
extern int g_iScore;                 // "GameScore": carried from level to level
extern int g_iBestScore;             // "BestScore": loaded only
extern int g_iPlaneLife;             // "PlaneLife": the lives every battle starts with (app/Lives.h)
extern int g_iShields;               // "ShieldItemCount", raised to at least g_iLevel_Shield
extern int g_iSupports;              // "SupportItemCount"
extern int g_iLevel_Gun;             // "LevelOfGun", 0..10
extern int g_iLevel_Child;           // "LevelOfChild", 0..10
extern int g_iLevel_BestState;       // "LevelOfBestState", 0..10 (max mode lasts this + 3 s)
extern int g_iLevel_Shield;          // "LevelOfShield", 0..10 (minimum shield stock)
extern int g_iLevel_Support;         // "LevelOfSupport", 0..10 (support lasts this + 3 s)
extern int g_iLevel_GetCoin;         // "LevelOfGetCoin", 0..10
extern int g_iPlayerType;            // "PlayerType": selected aircraft 1..6
extern bool g_bMyPlaneUnLockState[kPlaneTypes]; // [i]: aircraft i+1 unlocked; "Player%dUnLockState" 2..6
extern bool g_bChildPlayer[kWingmanSlots];      // wingman slot i present (from g_iLevel_Child)
extern int g_iChildPlayerLevel[kWingmanSlots];  // class 1..6 of the wingman in slot i
extern int g_iBossWorldLevel;        // "BossWorldLevel": level being played or next, 1..12
extern int g_iBestBossWorldLevel;    // "BestBossWorldLevel": furthest level, counted across campaigns
extern int g_iLevelStar[kLevelStars];           // [i]: stars on level i+1; "LevelStar%d" 1..15
extern bool g_bAllLevelPassed;       // "AllLevelPassed"
extern int g_iAllLevelPassedCount;   // "AllLevelPassedCount"
extern int g_iKilledEnemyCount;      // "KilledEnemyCount" (written when a level is cleared)
extern int g_iAchievementItemFlag[kAchievements]; // 0 open, 1 achieved, 2 collected; "AchievementItemFlag%d"
extern bool bOptionMusic;            // "MusicOption": music and effects on
extern bool bUpgradeUnlocked;        // "Upgrade_Unlocked"
extern bool bBossUnlocked;           // "Boss_Unlocked"
extern int g_bTutorial0;             // "Tutorial0": first-flight hint shown (int used as bool)
extern int g_bTutorial1;             // "Tutorial1": shield-button hint shown
extern int g_bTutorial2;             // "Tutorial2": support-button hint shown
extern bool g_bPlaneUpgradeTutorial; // "PlaneUpgradeTutorial"
extern bool g_bStory;                // "Story": opening story shown
extern bool g_bPlanePurchased2;      // "Plane2Purchased"
extern bool g_bPlanePurchased3;      // "Plane3Purchased"
extern int g_iRanking;               // "KEY_RANKING": rank number, smaller is better, >= 8
extern std::string g_strPlayerName;  // "PlayerName": read by the ranking screens when they open
extern int g_iFaceNum;               // "PlayerNum": face picture 1..9
extern bool g_bShowRank;             // "ShowName": a name has been set
extern bool g_bOncePass;             // "OncePass"
extern int g_iCharacterNo;           // "CharacterNo": read only
extern int g_iPassDay;               // "GiftDay": daily-gift day counter
extern int g_time;                   // "LastSpinTime": day of the month of the last gift, 0 = never

// --- the player's options (app/Options.h has the table: keys, defaults, ranges) ---
extern int g_iMusicVolume;           // "MusicVolume": percent, 0..100 in steps of 10
extern int g_iEffectsVolume;         // "EffectsVolume": percent, 0..100 in steps of 10
extern bool g_bReduceFlashes;        // "ReduceFlashes": fewer, dimmer flashes and no shake
extern int g_iSteeringSensitivity;   // "SteeringSensitivity": percent, 50..200 in steps of 10
extern bool g_bVibration;            // "Vibration": buzz on a hit and a boss's explosion

// --- held in memory only ---
extern int g_iLife;                  // lives of the running battle, the aircraft in play included
extern bool g_bBossBattle;           // the battle being entered is boss rush
extern bool bSelectPlaneScene;       // an aircraft is built for the plane-selection preview
extern int g_iSceneType;             // current screen, read when an overlay closes (1 menu ... 13 game over)
extern int g_iGamePlayCount;         // game-over screens since start; odd/even picks the ad provider
// The battle being entered is a practice (app/Practice.h): 0 none, 1 the level, 2 its boss fight
// alone. Whatever a practice changes is put back when it ends, and nothing of it is stored.
extern int g_iPractice;
extern bool g_bPracticeSwitch;       // the level map's PRACTICE switch is on (kept between its visits)

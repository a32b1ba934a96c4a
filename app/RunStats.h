// Counters of the current run that the desktop host writes into its --report file. The battle
// fills them as it plays; screens outside the battle leave them alone.
#pragma once
#include <string>

struct RunStats {
    int level = 0;
    int plane = 0;
    long long score = 0;
    int diamonds = 0;
    int lives = 0;
    int kills = 0;
    int enemiesSpawned = 0;
    long long playerBulletsFired = 0;
    int playerBulletsPeak = 0;
    long long enemyBulletsFired = 0;
    int enemyBulletsPeak = 0;
    int waveIndex = 0;
    int bossStage = 0;
    std::string result = "running"; // "running", "won" or "lost"
    int stars = 0;                  // stars the last level won gave (0 in boss rush)
    int continues = 0;              // continues bought
    bool decided = false;           // the battle's outcome is final: result panel up, or the game ended
    bool practice = false;          // the battle is a practice (app/Practice.h)
};

RunStats& runStats();

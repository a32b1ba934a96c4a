// What a battle starts from beyond the stored state: a battle begins in the middle of a run, so
// its own recording (bot/BattleRecorder.h) carries what the game holds in memory then and the
// state hash reads — the flags that start the battle, the lives, score, kills and stocks held in
// memory only, the step count and the state of the game's random source — taken twice: when
// the battle's scene is made (what the battle's set-up reads) and when it becomes the running
// scene (what its first step runs with). A replay puts them back at the same two moments.
#pragma once
#include <cstdint>
#include <string>

namespace bot {

struct GameMoment {
    uint64_t step = 0;                // Director::getTotalSteps()
    unsigned short random[3] = {};    // lrand48's state
    std::string globals;              // a JSON object: the game-state globals of kBattleGlobals (BattleStart.cpp)

    // The game as it is now, and back (false, nothing changed, for text that is not one).
    static GameMoment now();
    void restore() const;
};

struct BattleStart {
    GameMoment created; // just before the battle's scene was made
    GameMoment entered; // just after it became the running scene

    // As the start line of a recording holds it (bot/Recording.h), and back.
    std::string json() const;
    static bool parse(const std::string& json, BattleStart& out);

    // The level, aircraft and mode ("normal", "bossrush", "practice") of the battle, and its
    // kind of practice (app/Practice.h; 0: none).
    int level() const;
    int plane() const;
    int practice() const;
    std::string mode() const;
};

} // namespace bot

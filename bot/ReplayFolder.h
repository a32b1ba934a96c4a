// The folder of recorded battles: every battle played records itself into `replays/` in the
// data folder (bot/BattleRecorder.h). This file fixes where that folder is, how its files are
// named, what a list of them shows (read from each file's summary line, bot/Recording.h) and
// how the folder is kept small: the newest kReplaysKept recordings and at most
// kReplayFolderBytes, the oldest removed first.
//
// A file is named by when its battle started (local time, to the millisecond), its level and
// its result:
//     2027-01-03_14-05-22-123_level07_won.rec
// While the battle is being recorded it is "..._level07.part"; a game that died mid-battle
// leaves such a truncated file behind, which is never listed but counts toward the cap. Other
// files in the folder are neither listed nor counted nor removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace bot {

inline constexpr const char* kReplayFolderName = "replays";
inline constexpr size_t kReplaysKept = 20;
inline constexpr uintmax_t kReplayFolderBytes = 10u << 20;

// One recorded battle, as a list of recordings shows it.
struct ReplayEntry {
    std::string path;     // the recording's file
    std::string date;     // when the battle started, local time: "YYYY-MM-DD HH:MM:SS"
    int level = 0;        // the level the battle was played on (boss rush: the boss it started at), 1..12
    int plane = 0;        // the aircraft, 1..6
    std::string mode;     // "normal", "bossrush" or "practice"
    std::string result;   // "won", "lost", "quit" (left through the pause panel) or "unfinished"
                          // (the game closed during the battle)
    bool won = false;     // result == "won"
    long long score = 0;  // the score when the recording ended
    long long kills = 0;  // enemies destroyed in this battle
    uint64_t steps = 0;   // fixed steps the recording covers (60 a second)
};

// `dataDir`/replays.
std::string replayFolder(const std::string& dataDir);

// The name of a recording of a battle that started at `started` (local time) plus `millis`
// milliseconds, on `level`; `result` "" gives the name of the file being recorded (".part").
std::string replayFileName(const std::tm& started, int millis, int level, const std::string& result);
// Whether `name` (no folder) is a recording's name: a finished one, or with `orPart`, one
// being recorded too.
bool isReplayFileName(const std::string& name, bool orPart = true);

// What a finished recording's summary line says (bot/Recording.h); false for a file that is
// not a finished recording of format 3 or later (it is not read through: the replay checks it).
bool readReplaySummary(const std::string& path, ReplayEntry& out);

// The finished recordings in `folder`, newest first; files that cannot be read are left out.
std::vector<ReplayEntry> listReplays(const std::string& folder);

// Removes recordings (finished or not), oldest first, until at most kReplaysKept - `reserve`
// are left and they take at most kReplayFolderBytes together. `reserve` makes room for
// recordings about to start. Returns how many were removed.
size_t pruneReplays(const std::string& folder, size_t reserve = 0);

} // namespace bot

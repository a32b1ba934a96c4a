// The desktop binary's command line.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    long long frames = -1; // stop after this many steps (-1: run until the game ends)
    std::optional<long> seed;
    std::string dataDir;
    std::string date;   // YYYY-MM-DD, "" = the real clock
    int width = 405, height = 720;
    std::string scene;  // "" = the normal start
    int level = 1, plane = 1;
    bool bossRush = false;
    bool practice = false; // with --scene battle: a practice of the level (app/Practice.h)
    bool autoplay = false;
    bool autoplayKeys = false; // the bot flies its battles with the keyboard's controls
    bool fast = false;
    bool debugKeys = false; // F2-F4 act on the battle in a window
    bool fullscreen = false; // the window starts fullscreen (as F11 would make it)
    std::string report;
    std::string screenshot;
    std::string assets;
    bool campaign = false;  // the bot plays a fresh profile until every level is won
    std::string record;     // write a recording of the run here
    bool recordBattles = false; // headless: every battle records itself into replays/ (a window always does)
    std::string replay;     // play this recording back (no bot; in the window unless --headless or --verify)
    int speed = 1;          // with --replay in the window: the speed it starts at (1, 2 or 4)
    bool verify = false;    // with --replay: compare the recorded state hashes
    bool help = false;
    std::set<std::string> given; // the flags that were on the command line
};

// Parses argv. On a bad flag or value, flags that cannot work together (--screenshot with
// --headless, --replay with flags that shape the run, --speed without a replay in the window, --level,
// --boss-rush or --practice without --scene battle, --practice with --boss-rush), a --data-dir that
// is a file or an --assets folder that does not exist, returns false
// with a message for the user.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
// The command line a recording was made with: the same, except that flags that used to be
// ignored where they did nothing (--level without --scene battle) are still accepted.
bool parseRecordedCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();

} // namespace desktop

/*
 * Turns the argument list into an Options in two passes. parse() walks the arguments, checks each
 * value by itself and notes the flags it meets in Options::given; checkCombination() then judges
 * the finished set, so flags may come in any order. Both public parsers share this path and differ
 * in one bool, which relaxes a single check for recorded command lines. The first problem ends the
 * work with false and a message, leaving the options half filled, so they are meaningful only
 * after true.
 */
#include "platform/desktop/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem> // --data-dir and --assets must name folders
#include <functional>

#include "app/Screens.h" // the screen names --scene accepts

namespace desktop {
namespace {

// The whole string has to be a decimal number from min to max, both included, and out is written
// only on success. With 1 to 12, "12" passes while "13" and "12x" fail.
bool parseInteger(const std::string& s, long long min, long long max, long long& out) {
    // strtoll would read an empty string as 0 with nothing left over, so it is refused up front.
    if (s.empty()) return false;
    // strtoll sets errno on overflow but does not reset it on success; a leftover value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

bool parseDate(const std::string& s) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The length alone is not enough: "2026-1-123" also has 10 characters, but the day field stops
    // at 12, the tail takes the 3, and the count becomes 4 instead of 3.
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    // Noon keeps an hour's daylight saving shift from moving the time into a neighbouring day.
    t.tm_hour = 12;
    // mktime normalizes its argument in place: 30 February 2026 comes back as 2 March, so day 2 no
    // longer matches the 30 that was typed.
    std::tm copy = t;
    std::mktime(&copy);
    return copy.tm_mday == d && copy.tm_mon == m - 1; // rejects 2026-02-30
}


// Flags that cannot work together, and folders that cannot be what they are named for. A
// recorded command line was checked when it was recorded, by the rules of its time: flags that
// were only ignored then are still accepted from it, so that old recordings keep replaying.
bool checkCombination(const Options& o, bool recorded, std::string& error) {
    namespace fs = std::filesystem;
    // The overloads that take an error_code do not throw; a query that fails counts as false.
    std::error_code ignored;
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs a window; it cannot be used with --headless";
        return false;
    }
    // A data folder that does not exist yet passes, and only an existing path of another kind is
    // refused. The assets folder below must already be there.
    if (!o.dataDir.empty() && fs::exists(o.dataDir, ignored) && !fs::is_directory(o.dataDir, ignored)) {
        error = "--data-dir: '" + o.dataDir + "' is a file, not a folder";
        return false;
    }
    if (!o.assets.empty() && !fs::is_directory(o.assets, ignored)) {
        error = "--assets: there is no folder '" + o.assets + "'";
        return false;
    }
    // True means a conflict was found and error is set, the opposite sense of the enclosing
    // function. It reads given instead of the fields, because a typed --level 1 looks the same as
    // the default.
    auto clash = [&](const char* a, const char* b) {
        if (!o.given.count(a) || !o.given.count(b)) return false;
        error = std::string(a) + " cannot be used with " + b;
        return true;
    };
    // A replay takes everything that shapes the run from the recording.
    for (const char* flag : {"--record", "--record-battles", "--autoplay", "--autoplay-keys", "--campaign", "--scene", "--level", "--plane", "--boss-rush",
                             "--practice", "--seed", "--date", "--size"})
        if (clash(flag, "--replay")) return false;
    if (o.verify && o.replay.empty()) {
        error = "--verify needs --replay FILE";
        return false;
    }
    // A typed --speed 1 equals the default too, so only given shows that it was asked for.
    if (o.given.count("--speed") && (o.replay.empty() || o.headless || o.verify)) {
        error = "--speed needs --replay FILE in the window (not --headless or --verify)";
        return false;
    }
    // --headless with --screenshot has already failed above, so this catches --verify without
    // --headless.
    if (!o.replay.empty() && o.verify && !o.screenshot.empty()) {
        error = "--screenshot cannot be used with --verify (a verified replay runs headless)";
        return false;
    }
    if (clash("--campaign", "--scene")) return false; // a campaign starts at the splash
    // Only a battle started by --scene battle reads these.
    if (clash("--practice", "--boss-rush")) return false; // a practice flies one level
    // The only check that recorded lifts: --level 3 without a battle scene is an error when typed,
    // but passes when it comes from a recording.
    for (const char* flag : {"--level", "--boss-rush", "--practice"}) {
        if (recorded || !o.given.count(flag) || o.scene == "battle") continue;
        error = std::string(flag) + " needs --scene battle (it sets up the battle that starts the run)";
        return false;
    }
    return true;
}

// Declared here so that the public functions can call it; the second unnamed namespace below is
// the same one and holds the body.
bool parse(const std::vector<std::string>& args, Options& o, bool recorded, std::string& error);

} // namespace

bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    return parse(args, o, false, error);
}

// Flag conflicts and folders are still checked, the folders against the disk as it is now and not
// as it was when the recording was made.
bool parseRecordedCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    return parse(args, o, true, error);
}

// The ranges, defaults and names in this text are plain literals, so a limit changed in parse() or
// a default changed in Options has to be changed here as well.
std::string usage() {
    return "usage: kestrova [options]\n"
           "  --headless            no window: null renderer and null audio\n"
           "  --frames N            stop after N fixed steps\n"
           "  --seed N              seed the random source (default: the clock)\n"
           "  --data-dir DIR        where settings.json lives\n"
           "  --date YYYY-MM-DD     what the game takes as today\n"
           "  --size WxH            window size in points (default 405x720); the game keeps a portrait\n"
           "                        shape from 9:20 to 3:4 and letterboxes other windows\n"
           "  --scene NAME          start in a screen: splash, loading, title, menu, story, merge,\n"
           "                        plane, level, battle, upgrade, achievements, name, rankup, rank,\n"
           "                        replays;\n"
           "                        or an overlay over the main menu: shop, gift, character, options\n"
           "                        (demo: the engine demo)\n"
           "  --level N --plane N   level 1-12 and aircraft 1-6 for --scene battle\n"
           "  --boss-rush           with --scene battle: start the boss rush\n"
           "  --practice            with --scene battle: a practice of a level won before (nothing\n"
           "                        is stored or paid; the report's \"practice\" is true)\n"
           "  --autoplay            a bot plays: the battle, or from any other screen the whole game\n"
           "  --autoplay-keys       --autoplay, with the battles flown by the keyboard's controls\n"
           "                        (arrows, Return, S and D) instead of a finger\n"
           "  --campaign            the bot plays a fresh profile (--data-dir new or empty) from the\n"
           "                        splash until all twelve levels are won or 200 battles are spent\n"
           "  --record FILE         write a recording of the run (seed, flags, state, every input)\n"
           "  --record-battles      headless: every battle records itself into replays/ in the data\n"
           "                        folder, as it always does in a window (the newest 20, 10 MB)\n"
           "  --replay FILE         play a recording back without the bot, in the window: a strip at\n"
           "                        the bottom pauses it, plays it at 1x, 2x or 4x and exits (Return\n"
           "                        or Space = pause, left and right = speed, Esc = exit); the last\n"
           "                        frame holds at its end. With --headless it runs headless and\n"
           "                        ends where the recording ends\n"
           "  --speed N             with --replay in the window: start at 1, 2 or 4 times the speed\n"
           "                        (--frames then counts the window's ticks: 1, 2 or 4 steps each)\n"
           "  --verify              with --replay: headless, compare the recorded state hashes (exit 3\n"
           "                        at the first step that differs)\n"
           "  --fast                no wall-clock pacing\n"
           "  --fullscreen          start fullscreen (window only; F11 or Alt+Return switches back)\n"
           "  --debug-keys          in a battle in a window: F2 = power level up, F3 = max mode on/off,\n"
           "                        F4 = a hit on the aircraft\n"
           "  --report FILE         write a JSON report at exit\n"
           "  --screenshot FILE     write a PNG of the last frame at exit (window only)\n"
           "  --assets DIR          where the generated assets are\n"
           "  --help                this text\n"
           "keys in a window: mouse = finger, Esc/Backspace = back, F1 = menu; in a battle S = shield,\n"
           "  D = support (F2-F4 with --debug-keys); arrows = move the focus or steer, Return/Space =\n"
           "  press; F11 or Alt+Return = fullscreen (kept in the settings)\n"
           "a gamepad: stick/d-pad = move the focus or steer, A = press, B = back, X = shield,\n"
           "  Y = support, Start = pause\n";
}

namespace {

// Options is not reset: a field whose flag is absent keeps what the caller passed in. A repeated
// flag overwrites, so --level 2 --level 5 gives 5.
bool parse(const std::vector<std::string>& args, Options& o, bool recorded, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the flag while value() moves i on, so messages still name the
        // flag and not its value.
        const std::string& flag = args[i];
        // Takes the next argument, whatever it looks like, which lets --seed -5 work. Advancing i
        // here keeps the loop from reading the value as a flag of its own.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // For --level 13, value() fetches "13", parseInteger refuses it against 1 to 12, and the
        // message names the flag, the text and both limits.
        auto integer = [&](long long min, long long max, long long& out) {
            std::string v;
            if (!value(v)) return false;
            if (!parseInteger(v, min, max, out)) {
                error = flag + ": '" + v + "' is not a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max);
                return false;
            }
            return true;
        };
        long long n = 0;
        std::string s;
        // Only the typed spelling is noted. --campaign also turns autoplay on, yet given holds
        // just --campaign, so the list of flags barred with --replay has to name each one.
        o.given.insert(flag);
        // Flags without a value come first. --help does not end the loop: later arguments and the
        // combination are still checked, and an error among them wins.
        if (flag == "--headless") o.headless = true;
        else if (flag == "--fast") o.fast = true;
        else if (flag == "--autoplay") o.autoplay = true;
        else if (flag == "--autoplay-keys") o.autoplay = o.autoplayKeys = true;
        else if (flag == "--debug-keys") o.debugKeys = true;
        else if (flag == "--fullscreen") o.fullscreen = true;
        else if (flag == "--boss-rush") o.bossRush = true;
        else if (flag == "--practice") o.practice = true;
        else if (flag == "--campaign") o.campaign = o.autoplay = true;
        else if (flag == "--verify") o.verify = true;
        else if (flag == "--record-battles") o.recordBattles = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--frames") {
            // 0 is accepted, while -1, the default that means no limit, is outside the range and
            // cannot be typed.
            if (!integer(0, 1000000000000LL, n)) return false;
            o.frames = n;
        } else if (flag == "--seed") {
            // The limits are those of a signed 32-bit number, which fits a long on platforms where
            // long has only 32 bits.
            if (!integer(-2147483648LL, 2147483647LL, n)) return false;
            o.seed = static_cast<long>(n);
        } else if (flag == "--speed") {
            std::string v;
            if (!value(v)) return false;
            // Comparing text admits exactly these three spellings, so "02" is refused and stoi
            // below cannot fail.
            if (v != "1" && v != "2" && v != "4") {
                error = "--speed: '" + v + "' is not 1, 2 or 4";
                return false;
            }
            o.speed = std::stoi(v);
        } else if (flag == "--level") {
            if (!integer(1, 12, n)) return false;
            o.level = static_cast<int>(n);
        } else if (flag == "--plane") {
            if (!integer(1, 6, n)) return false;
            o.plane = static_cast<int>(n);
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // checkCombination() treats an empty dataDir as not given, so an empty name has to be
            // caught here.
            if (o.dataDir.empty()) {
                error = "--data-dir: empty folder name";
                return false;
            }
        } else if (flag == "--date") {
            if (!value(s)) return false;
            if (!parseDate(s)) {
                error = "--date: '" + s + "' is not a date of the form YYYY-MM-DD";
                return false;
            }
            o.date = s;
        } else if (flag == "--size") {
            if (!value(s)) return false;
            int w = 0, h = 0;
            char tail = 0;
            // The extra character detects trailing text: "405x720" converts 2 items, "405x720p"
            // converts 3 and is refused.
            if (std::sscanf(s.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size: '" + s + "' is not WxH with sides from 64 to 8192";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (flag == "--scene") {
            if (!value(s)) return false;
            const std::vector<std::string>& names = app::screenNames();
            // "demo" is accepted apart from the list, which comes from the app's own screens.
            if (s != "demo" && std::find(names.begin(), names.end(), s) == names.end()) {
                error = "--scene: unknown screen '" + s + "'";
                return false;
            }
            o.scene = s;
        } else if (flag == "--report") {
            if (!value(o.report)) return false;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (flag == "--assets") {
            if (!value(o.assets)) return false;
        } else if (flag == "--record" || flag == "--replay") {
            // The conditional picks the field itself, not a copy, so value() writes straight into
            // record or replay.
            if (!value(flag == "--record" ? o.record : o.replay)) return false;
        } else {
            error = "unknown option '" + flag + "'";
            return false;
        }
    }
    // Runs only once all the flags are read, so --practice may stand before --scene battle.
    return checkCombination(o, recorded, error);
}

} // namespace

} // namespace desktop

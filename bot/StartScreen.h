// Where a run starts: the splash, or straight in the screen `--scene` names after the same
// loading the loading screen does. The desktop binary starts its runs so, and a playback starts
// a recording's world the same way, so that both reach the same states.
#pragma once
#include <string>
#include <vector>

namespace bot {

struct StartScreen {
    std::string scene; // "" or "splash": the splash the application runs
    int level = 1, plane = 1;
    bool bossRush = false;
    bool practice = false; // with "battle": a practice of the level (app/Practice.h)
};

// Called right after the application ran (its splash is the running scene): loads what the
// loading screen loads and goes to the screen; a battle takes the level, aircraft and mode; an
// overlay opens over the main menu (running one step for the menu to be up), the character
// dialog saying one of the game's own messages. False, and nothing opened, for the practice of
// a level not won on the profile.
bool openStartScreen(const StartScreen& start);

// The start screen a recorded command line names (--scene, --level, --plane, --boss-rush,
// --practice);
// values that are not valid leave the defaults (the desktop binary checked them when it recorded).
StartScreen startScreenOf(const std::vector<std::string>& flags);

} // namespace bot

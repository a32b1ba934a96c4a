// A copy of every game-state global (app/GameGlobals.h), to put back later: a recording played
// back inside the game runs on globals of its own, and the player's are given back exactly as
// they were. A global added to GameGlobals.h is added to the list in GlobalsSnapshot.cpp too.
#pragma once
#include <string>
#include <vector>

namespace app {

struct GlobalsSnapshot {
    std::vector<unsigned char> bytes; // the plain values, in the list's order
    std::string playerName;           // g_strPlayerName
    bool operator==(const GlobalsSnapshot&) const = default;
};

GlobalsSnapshot saveGlobals();
void restoreGlobals(const GlobalsSnapshot& snapshot);
// The globals as a new process has them, before anything is loaded.
const GlobalsSnapshot& processStartGlobals();

} // namespace app

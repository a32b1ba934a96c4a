// The options table and its load; app/Options.cpp sets the options.
#include "app/Options.h"

#include <algorithm>

#include "app/GameGlobals.h"
#include "app/GameState.h"

namespace app {
namespace {

constexpr int kBattleSceneType = 4;

bool musicOn() { return bOptionMusic; }
// Progress is reset from the menus only: a battle in play would write its own state back.
bool outsideBattle() { return g_iSceneType != kBattleSceneType; }

using Kind = OptionRow::Kind;

// The numbers after the kind are default, minimum, maximum and step: steering starts at 100 and
// runs from 50 to 200 in tens. A new stored row also needs its name in intGlobalOf() or
// boolGlobalOf(), or its value is neither held nor loaded.
const std::vector<OptionRow> kRows = {
    {"MusicOption", "Music and sound", Kind::Switch, 1, 0, 1, 1},
    {"MusicVolume", "Music volume", Kind::Range, 100, 0, 100, 10, &musicOn},
    {"EffectsVolume", "Effects volume", Kind::Range, 100, 0, 100, 10, &musicOn},
    {"ReduceFlashes", "Fewer flashes, no shake", Kind::Switch, 0, 0, 1, 1},
    {"SteeringSensitivity", "Steering sensitivity", Kind::Range, 100, 50, 200, 10},
    {"Vibration", "Vibration", Kind::Switch, 1, 0, 1, 1},
    {"about", "About Kestrova", Kind::Action},
    {"reset", "Reset progress", Kind::Action, 0, 0, 1, 1, &outsideBattle},
};

// The global each stored row binds.
int* intGlobalOf(const std::string& name) {
    if (name == "MusicVolume") return &g_iMusicVolume;
    if (name == "EffectsVolume") return &g_iEffectsVolume;
    if (name == "SteeringSensitivity") return &g_iSteeringSensitivity;
    return nullptr;
}
bool* boolGlobalOf(const std::string& name) {
    if (name == "MusicOption") return &bOptionMusic;
    if (name == "ReduceFlashes") return &g_bReduceFlashes;
    if (name == "Vibration") return &g_bVibration;
    return nullptr;
}

} // namespace

int onOptionStep(const OptionRow& row, int value) {
    // Clamping first keeps the dividend below from going negative, so the integer division rounds
    // down as the half-step needs.
    value = std::clamp(value, row.min, row.max);
    // Steering at 75 gives (75 - 50 + 5) / 10 = 3 steps, so 80; 74 gives 2 steps, so 70.
    const int steps = (value - row.min + row.step / 2) / row.step;
    // The cap matters when a range is not a whole number of steps: 95 in 0..95 by 10 would round
    // to 100.
    return std::min(row.max, row.min + steps * row.step);
}

void holdOptionValue(const OptionRow& row, int value) {
    if (int* global = intGlobalOf(row.name)) *global = value;
    else if (bool* global = boolGlobalOf(row.name)) *global = value != 0;
}

const std::vector<OptionRow>& optionRows() { return kRows; }

const OptionRow* findOption(const std::string& name) {
    // Compares the text, not the pointers. The returned pointer stays valid because the table is
    // constant.
    for (const OptionRow& row : kRows)
        if (name == row.name) return &row;
    return nullptr;
}

int optionValue(const OptionRow& row) {
    if (int* global = intGlobalOf(row.name)) return *global;
    if (bool* global = boolGlobalOf(row.name)) return *global ? 1 : 0;
    return 0;
}

bool optionApplies(const OptionRow& row) { return !row.applies || row.applies(); }

void loadOptions(engine::SettingsStore& store) {
    for (const OptionRow& row : kRows) {
        // Actions have no stored value to read.
        if (row.kind == Kind::Action || std::string(row.name) == "MusicOption") continue;
        // A stored volume of 47 is held as 50, but the rounded value is not written back here.
        if (int* global = intGlobalOf(row.name))
            *global = onOptionStep(row, readStoredInteger(store, row.name, row.def, row.min, row.max));
        else if (bool* global = boolGlobalOf(row.name))
            *global = readStoredBool(store, row.name, row.def != 0);
    }
}

} // namespace app

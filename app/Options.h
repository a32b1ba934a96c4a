// The player's options as one table: each row binds a stored key to a kind (a switch, a range
// with a step, an action), its default and range, and a "depends on" test that greys the row
// out when it cannot apply. The options overlay (screens/OptionsLayer.h) is drawn from this
// table; a new option is a new row.
//
// Every option is stored at once under its own key when it changes. A file without these keys
// plays as before: the defaults (full volumes, the battle's own flashes and shakes, steering
// 100 %, vibration on) change nothing.
#pragma once
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace app {

struct OptionRow {
    enum class Kind { Switch, Range, Action };
    const char* name;    // the row's id: the stored key, or the action's name
    const char* caption; // what the overlay shows
    Kind kind;
    int def = 0, min = 0, max = 1, step = 1; // a switch is 0..1; ranges are percentages
    bool (*applies)() = nullptr;             // "depends on": false greys the row; nullptr: always
};

// The rows in the overlay's order: "MusicOption" (the music and effects switch the pause panel
// shares), "MusicVolume", "EffectsVolume", "ReduceFlashes", "SteeringSensitivity", "Vibration",
// then the actions "about" and "reset".
const std::vector<OptionRow>& optionRows();
// The row of that name, or nullptr.
const OptionRow* findOption(const std::string& name);

// The value of a switch (0 or 1) or range row as the game holds it; 0 for actions.
int optionValue(const OptionRow& row);
// Sets a switch or range row to `value` (clamped to its range and put on its step), stores it,
// flushes the store, and makes it heard at once: the music volume on the music playing, the
// effects volume through a sample effect, the music switch on the music and effects.
void setOptionValue(const OptionRow& row, int value);
// `value` inside the row's range, on the nearest step counted from its minimum (halves upward).
int onOptionStep(const OptionRow& row, int value);
// Puts the game's value of a switch or range row to `value` (in memory only).
void holdOptionValue(const OptionRow& row, int value);
// Whether the row applies now (its "depends on" test).
bool optionApplies(const OptionRow& row);

// The music and effects switch ("MusicOption"): what the battle's pause panel and the options
// overlay both set. Pauses or resumes the music and the effects, stores and flushes.
void setMusicOption(bool on);

// Reads every option's key from the store (a missing key gives its default; a value outside
// its range or of another type gives the backup's valid value, else the default; a value off
// its step is put on the nearest step). "MusicOption" is read with the game state.
void loadOptions(engine::SettingsStore& store);

// The effect played while the effects volume slides.
inline constexpr const char* kEffectsSample = "sound/toolcatch.ogg";

} // namespace app

// Loading the persisted game state from the settings store into the globals of
// app/GameGlobals.h, and the rules derived from it (wingmen, shield minimum).
#pragma once

namespace engine {
class SettingsStore;
}

namespace app {

// Reads every persisted global from `store`, in a fixed order: music option, aircraft, the
// counters and flags, unlocked aircraft, wingmen, stars and achievements, stocks (with the
// shield minimum, not written back), score and kill counts, then the player's options
// (app/Options.h). A value outside its range or of
// another type (a damaged or hand-edited file) takes the backup file's value of the key when that
// one is valid, else the default, and is logged once per load. A key missing from the file (a
// flipped bit in its name) takes the backup's valid value too, and is set in the store with it so
// that the next flush keeps it (the keys so taken, "PlayerName" among them, are logged in one
// line); without one it takes its default. Nothing is flushed.
void loadGameState(engine::SettingsStore& store);
// One stored integer or boolean read as loadGameState() reads every key: a value outside
// min..max, of another type or missing gives the backup's valid value of the key (a missing one
// set in the store with it), else `def`; an unusable value is logged.
int readStoredInteger(engine::SettingsStore& store, const char* key, int def, int min, int max);
bool readStoredBool(engine::SettingsStore& store, const char* key, bool def);

// Whether loadGameState() has run in this process.
bool isGameStateLoaded();
// Loads from the shared store unless the state has been loaded from its current folder already
// (a state loaded before the store's folder was opened is loaded again).
void ensureGameStateLoaded();
// Makes the next ensureGameStateLoaded() load again (tests that start a fresh game).
void forgetLoadedGameState();

// Sets g_bChildPlayer / g_iChildPlayerLevel for a wingman upgrade level (all slots cleared
// first; a level outside 0..10 gives no wingmen). The upgrade screen calls it after an upgrade.
void applyWingmanLevel(int levelChild);
// Raises g_iShields to g_iLevel_Shield (in memory only); done at load and at every battle start.
void applyShieldMinimum();

} // namespace app

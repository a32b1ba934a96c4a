// Resetting the player's progress, the options overlay's last row. The current settings file is
// kept as a dated copy of its own in the data folder (settings-reset-YYYYMMDD-HHMMSS.json), then
// every member but the player's options is removed and the store is written; its backup
// (settings.json.bak) is replaced by the same fresh state, so nothing of the old progress comes
// back from it, after a restart either. The game state is loaded again from the fresh store.
#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

namespace app {

// Whether a settings member survives a reset: the options of app/Options.h and "MusicOption".
bool keptByReset(const std::string& key);

// Resets as above and returns the dated copy's path; "" when the store has no folder or its
// current state could not be written first (nothing is reset then).
std::string resetProgress(engine::SettingsStore& store);

} // namespace app

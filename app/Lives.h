// The player's lives. "PlaneLife" (g_iPlaneLife) is the number of lives every battle starts
// with; g_iLife counts the running battle's lives. A loss, a continue and game over change only
// g_iLife, so one bad battle does not carry over into the next; a life item or a shop grant
// adds to both and is stored.
#pragma once

namespace engine {
class SettingsStore;
}

namespace app {

// At a battle start: the battle has the stored number of lives.
void startBattleLives();

// `lives` more for this battle (when one runs) and every later one: adds them to g_iLife and
// g_iPlaneLife (both held to 0..INT_MAX) and sets "PlaneLife". The caller flushes the store,
// once for all the keys of its event.
void gainLives(engine::SettingsStore& store, int lives);

} // namespace app

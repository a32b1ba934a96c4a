/*
 * Sets a battle's lives from the lasting count, and adds gained lives to both, storing only the
 * lasting one.
 */
#include "app/Lives.h"

#include "app/Counters.h"
#include "app/GameGlobals.h"
#include "engine/storage/SettingsStore.h"

namespace app {

void startBattleLives() {
    g_iLife = g_iPlaneLife;
}

void gainLives(engine::SettingsStore& store, int lives) {
    changeCounter(g_iLife, lives);
    store.setInteger("PlaneLife", changeCounter(g_iPlaneLife, lives));
}

} // namespace app

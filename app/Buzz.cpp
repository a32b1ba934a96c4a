/*
 * Reads g_bVibration on each call, so toggling it applies from the next buzz.
 */
#include "app/Buzz.h"

#include "app/GameGlobals.h"
#include "engine/vibration/Vibration.h"

namespace app {

void buzz(int milliseconds) {
    if (g_bVibration) engine::Vibration::get().buzz(milliseconds);
}

} // namespace app

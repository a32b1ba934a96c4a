// Puts the battle's screens into the screen registry (app/Screens.h) and its host commands
// (battle/HostControls.h) into the engine's. Every host calls it once at start, with
// screens::registerScreens().
#pragma once

namespace battle {

void registerScreens();

} // namespace battle

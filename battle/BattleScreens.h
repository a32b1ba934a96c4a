// Puts the battle's screens into the screen registry (app/Screens.h). Every host calls it once
// at start, with screens::registerScreens().
#pragma once

namespace battle {

void registerScreens();

} // namespace battle

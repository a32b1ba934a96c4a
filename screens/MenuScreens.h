// Puts the screens between battles (title, menus, selection, upgrade, shop, gift, achievements,
// ranking, story, character dialog, merge) into the screen registry (app/Screens.h). Every host
// calls it once at start, with battle::registerScreens().
#pragma once

namespace screens {

void registerScreens();

} // namespace screens

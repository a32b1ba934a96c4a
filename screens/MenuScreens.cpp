#include "screens/MenuScreens.h"

#include "app/Screens.h"

namespace screens {

// One line per screen, in the order a player meets them.
void registerScreens() {
}

} // namespace screens

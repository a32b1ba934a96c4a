// Laying the game out again when the view changes size (a desktop window resized, a phone's
// surface turned or split): the screen metrics are set for the new size, and the running screen
// is laid out as it would be had the game started at that size. A screen that must keep its
// state through this (the battle) is a ResizableScreen and does it in place; any other screen is
// built anew by its registry name, with the shop and the daily gift it had open opened again.
#pragma once
#include "engine/base/Types.h"

namespace app {

class ResizableScreen {
public:
    virtual ~ResizableScreen() = default;
    // The screen metrics are already those of the new view; `oldSize` is the view the screen
    // was laid out for until now.
    virtual void layoutForView(engine::Size oldSize) = 0;
};

// Sets the screen metrics for the Director's view and lays the running screen out for it.
// Nothing happens when the metrics already are those of that view.
void layoutForView();

// Whether a screen is being built anew for a new view size right now: a screen that counts
// something each time it opens (the main menu's daily gift) does not count it again.
bool isRebuildingForView();

// GameApplication follows the view from its start to its end.
void followViewSize();
void stopFollowingViewSize();

} // namespace app

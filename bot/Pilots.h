// The pilots of the bot layer, one per screen (bot/Pilot.h); bot/Pilot.cpp registers them by
// the screens' names.
#pragma once
#include <memory>

#include "bot/Pilot.h"

namespace bot {

// Screens that go on by themselves (the splash, the loading screen): the bot waits.
std::unique_ptr<Pilot> makeWaitingPilot();
// The battle: flies, uses the stocks, answers hints, offers, the pause panel and the panels
// of the level's end.
std::unique_ptr<Pilot> makeBattlePilot();

} // namespace bot

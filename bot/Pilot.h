// One pilot per screen, chosen by the screen's registry name (app/Screens.h): what the bot does
// on that screen, one decision per host step. Pilots act only through the bot's Fingers — taps
// on the buttons the player sees, the back key — never by calling the game.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace bot {

class Bot;

class Pilot {
public:
    virtual ~Pilot() = default;
    // One host step while its screen is on top; `screen` is the running scene, or the layer
    // of the overlay on top. A new pilot is made for every visit of a screen.
    virtual void step(engine::Node* screen, Bot& bot) = 0;
    // A number that changes while the screen gets somewhere: the screen's own part of the
    // watchdog's progress signature (bot/Watchdog.h).
    virtual long long progress(engine::Node* screen) const {
        (void)screen;
        return 0;
    }
};

using PilotFactory = std::function<std::unique_ptr<Pilot>()>;

// Registers the pilot of a screen (a second registration replaces the first).
void registerPilot(const std::string& screen, PilotFactory factory);
// A new pilot for the screen: its own, or else the pilot for screens the bot does not know,
// which waits, then presses the back key, then the close button.
std::unique_ptr<Pilot> makePilot(const std::string& screen);
// Registers every pilot of the bot layer; hosts that start the bot call it once.
void registerPilots();

} // namespace bot

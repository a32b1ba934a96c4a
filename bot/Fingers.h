// The bot's hand: one finger that can stay down and drag (the battle's steering), taps, and the
// back and menu keys, all fed to the engine's touch dispatcher and keypad exactly as a host
// feeds a player's input. The bot never calls a button's callback: a button is pressed by a
// tap on it, which the engine's menus turn into the press, so a recording of a bot run replays
// without the bot.
#pragma once
#include <string>

#include "engine/base/Types.h"

namespace engine {
class MenuItem;
class Node;
} // namespace engine

namespace bot {

class Fingers {
public:
    static constexpr int kTouchId = 7;

    bool isDown() const { return m_bDown; }
    engine::Vec2 position() const { return m_ptAt; }
    // Puts the finger down at `at` (lifting it first when it is down elsewhere).
    void press(engine::Vec2 at);
    // Drags the finger that is down to `at`; nothing when it is up.
    void moveTo(engine::Vec2 at);
    void lift();
    // A tap (down and up in one step) at `at`; lifts a finger that is down first.
    void tap(engine::Vec2 at);
    // Taps the centre of a menu item when a touch there would press it now: the item, its
    // menu and every parent visible, item and menu enabled, the centre on the screen. False,
    // and no tap, otherwise.
    bool tapItem(const engine::MenuItem* item);
    void back();
    void menu();
    // Typed text for the text field that holds the keyboard.
    void type(const std::string& utf8);

private:
    bool m_bDown = false;
    engine::Vec2 m_ptAt; // where the finger is, scene points
};

// The centre of a node's box in scene points.
engine::Vec2 worldCentre(const engine::Node* node);
// Whether a tap on the item would press it now (see Fingers::tapItem).
bool isPressable(const engine::MenuItem* item);

} // namespace bot

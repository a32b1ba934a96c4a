// What the hosts feed into the engine besides time: touches, the back and menu keys, typed text,
// the app going to the background and back, changes of the view size, named host commands
// (keys a host maps to actions of the game, such as the desktop's S and D), and the controls of
// a keyboard or gamepad (engine/core/Controls.h: directions, accept, start, the stick). Every
// such input passes one point as it enters the engine — the touch, key and text dispatchers'
// host-side calls, Application::enterBackground/enterForeground, Director::setViewSize,
// runHostCommand and the controls' press/release/moveStick — where an observer (a recorder)
// sees it, whichever host or bot fed it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Touch.h"

namespace engine {

struct HostInput {
    enum class Kind {
        TouchesBegan,
        TouchesMoved,
        TouchesEnded,
        TouchesCancelled,
        KeyBack,
        KeyMenu,
        Text,           // typed text for the text field holding the keyboard
        DeleteBackward, // the keyboard's delete key
        Background,     // the app went to the background (focus lost)
        Foreground,     // and came back
        ViewSize,       // the host changed the view size
        Command,        // a named host command
        ControlPressed, // a control (engine/core/Controls.h) went down; text: its name
        ControlReleased, // and came up
        Stick,          // the stick moved; stick: where it is now
    };
    Kind kind = Kind::TouchesBegan;
    std::vector<TouchDispatcher::Point> touches; // the Touches* kinds
    std::string text;                            // Text: UTF-8; Command: the command's name
    Size points, pixels;                         // ViewSize
    Vec2 stick;                                  // Stick: each axis -1 to 1, y up, dead zone applied
};

// One observer set at a time (nullptr: none), and any number added besides (a recording of a
// whole run and one of a battle in it). They run before the input takes effect, the one set
// first, then the added ones in the order added; an observer must not add or remove observers.
using HostInputObserver = std::function<void(const HostInput&)>;
void setHostInputObserver(HostInputObserver observer);
// Adds an observer; its id for removeHostInputObserver.
int addHostInputObserver(HostInputObserver observer);
void removeHostInputObserver(int id);
// Called by the engine's host-side entry points; false when the gate below took the input, and
// the entry point then does nothing more with it.
bool noteHostInput(const HostInput& input);

// While a recording is watched, what the player does with the host (a tap, a key, the window
// resized, the focus lost) is for the playback's own controls, never for the game being played
// back: a gate set here is offered every live input at its entry point, before any observer,
// and one it takes (returns true for) goes no further. Inputs the engine derives from one
// already let in (under HostInputMute) and the recorded ones a replay feeds (under
// ReplayedHostInput) pass it by. One gate at a time (nullptr: none).
using HostInputGate = std::function<bool(const HostInput&)>;
void setHostInputGate(HostInputGate gate);

// While one of these lives, inputs fed are a recording's, and pass the gate.
class ReplayedHostInput {
public:
    ReplayedHostInput();
    ~ReplayedHostInput();
    ReplayedHostInput(const ReplayedHostInput&) = delete;
    ReplayedHostInput& operator=(const ReplayedHostInput&) = delete;
};

// While one of these lives, nothing is noted: the engine turning an input already noted into
// others (a press of accept into a tap, the stick into finger movement) feeds the same entry
// points, and a replay makes them again from the one input it holds.
class HostInputMute {
public:
    HostInputMute();
    ~HostInputMute();
    HostInputMute(const HostInputMute&) = delete;
    HostInputMute& operator=(const HostInputMute&) = delete;
    // Whether an input fed now comes from the engine itself.
    static bool active();
};

// Named host commands: a layer of the game registers what a host key does, the host runs it
// by name (so a recorder sees a name, not a key of one host). Registering a name again
// replaces its action.
void registerHostCommand(const std::string& name, std::function<void()> action);
bool hasHostCommand(const std::string& name);
// Notes the input and runs the command; false (nothing noted) for an unknown name.
bool runHostCommand(const std::string& name);

} // namespace engine

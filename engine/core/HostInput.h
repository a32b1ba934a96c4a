// What the hosts feed into the engine besides time: touches, the back and menu keys, typed text,
// the app going to the background and back, changes of the view size, and named host commands
// (keys a host maps to actions of the game, such as the desktop's S and D). Every such input
// passes one point as it enters the engine — the touch, key and text dispatchers' host-side
// calls, Application::enterBackground/enterForeground, Director::setViewSize and
// runHostCommand — where an observer (a recorder) sees it, whichever host or bot fed it.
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
    };
    Kind kind = Kind::TouchesBegan;
    std::vector<TouchDispatcher::Point> touches; // the Touches* kinds
    std::string text;                            // Text: UTF-8; Command: the command's name
    Size points, pixels;                         // ViewSize
};

// One observer at a time (nullptr: none). It runs before the input takes effect.
using HostInputObserver = std::function<void(const HostInput&)>;
void setHostInputObserver(HostInputObserver observer);
// Called by the engine's host-side entry points.
void noteHostInput(const HostInput& input);

// Named host commands: a layer of the game registers what a host key does, the host runs it
// by name (so a recorder sees a name, not a key of one host). Registering a name again
// replaces its action.
void registerHostCommand(const std::string& name, std::function<void()> action);
bool hasHostCommand(const std::string& name);
// Notes the input and runs the command; false (nothing noted) for an unknown name.
bool runHostCommand(const std::string& name);

} // namespace engine

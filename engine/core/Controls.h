// The controls of a keyboard or gamepad: four directions, accept, start and the stick, which the
// engine turns into the input a touch screen gives. On a screen of buttons the directions move a
// visible focus over the enabled buttons of the menus in use and accept taps the focused one; on
// a screen that steers (a battle with no panel up) the directions and the stick drag a finger the
// engine holds. Everything they make goes through the touch and key dispatchers' host-side
// calls, muted (HostInput.h), so the game's touch handling stays the only way in and a recording
// holds the controls themselves. The back key, the shield and support keys stay what they are:
// the back key, and named host commands.
//
// Depends on the scene's menus (engine/scene/Menu.h) and on what a screen says of itself
// (FocusClient below). Deterministic: the finger moves in the fixed step, by whole steps held.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class MenuItem;
class Renderer;

enum class Control { Up, Down, Left, Right, Accept, Start };
constexpr int kControlCount = 6;
// The control's name in recordings ("up", "down", "left", "right", "accept", "start").
const char* controlName(Control control);
// False for a name that is none of the above.
bool controlByName(const std::string& name, Control& out);

// What a screen tells the controls about itself beyond its menus. Implemented by a layer that is
// a direct child of the running scene; a scene without one is a screen of buttons.
class FocusClient {
public:
    virtual ~FocusClient() = default;
    enum class Steering {
        None,   // a screen of buttons: the directions move the focus
        Steer,  // the directions and the stick drag a finger (the aircraft follows it)
        Absent, // a steering screen with nothing to steer now: a held finger is lifted
        Panel,  // a steering screen with a panel up: the directions move the focus, a held
                // finger stays where it is (it must not end as a tap on the panel)
    };
    // Asked once per fixed step and on each press; must not change the screen.
    virtual Steering steering() const { return Steering::None; }
    // True when the screen takes a tap anywhere (a title, a story page, a hint): accept is that
    // tap unless the player has moved the focus onto a button with a direction.
    virtual bool takesTapAnywhere() const { return false; }
    // Where that tap lands, in scene points; false: a point where no button is.
    virtual bool tapPoint(Vec2& at) const {
        (void)at;
        return false;
    }
    // Buttons outside any menu that the screen's own touch handling presses (a tap on their
    // middle); the focus covers them too while they are visible and enabled.
    virtual void focusItems(std::vector<MenuItem*>& out) const { (void)out; }
    // A screen whose pages turn with a drag: where the drag for left (-1) or right (+1) begins
    // and ends, in scene points. False: none (arrows marked as page keys turn them, if any).
    virtual bool pageDrag(int direction, Vec2& from, Vec2& to) const {
        (void)direction, (void)from, (void)to;
        return false;
    }
};

// --- host side: each is noted at the engine's input point (HostInput.h) ---
void pressControl(Control control);
void releaseControl(Control control);
// The stick, each axis -1 to 1 with y up, after the host's dead zone.
void moveStick(Vec2 at);
// Lets go of every control held (focus lost, a pad unplugged); notes a release for each.
void releaseAllControls();

// --- engine side ---
// Runs once per fixed step (the Director, after its before-step hooks): drags the finger,
// repeats a held direction on a screen of buttons.
void stepControls();
// Draws the focus highlight over the focused button, when the controls were used last.
void drawFocus(Renderer& renderer);
// A touch from a finger or the mouse: the highlight goes until the next control.
void hideFocus();
// Back to nothing held, no finger (Director::reset).
void resetControls();

// Whether the running screen steers now (a battle in flight, or waiting for its aircraft).
bool isSteering();

// For tests and tools: the item that has the focus now (nullptr: none), whether the highlight
// shows, and whether the engine holds a finger down.
MenuItem* focusedItem();
bool isFocusShown();
bool isFingerDown();

// The finger's speed at full deflection: the view's width in this many steps (0.8 s), reached
// after kSteerEaseSteps steps of a linear ease-in.
constexpr int kSteerCrossSteps = 48;
constexpr int kSteerEaseSteps = 8;
// Touch ids of what the engine makes: the steering finger and the taps of accept.
constexpr int kSteerTouchId = 90;
constexpr int kTapTouchId = 91;

} // namespace engine

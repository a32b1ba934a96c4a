// The window host's gamepads, through SDL's game-controller API (so every common pad maps the
// same way): plugged in and out at any time; the d-pad is the four directions, A accepts, B is
// the back key, X and Y press the shield and support buttons (the "shield" and "support" host
// commands, as the S and D keys do), Start is the start control (the pause in a battle) and the
// left stick steers or, on a screen of buttons, moves the focus (engine/core/Controls.h). A pad
// unplugged in a battle pauses it.
#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/HostInput.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {
namespace {

// The stick's dead zone, as a fraction of its travel; deflection beyond it is rescaled to 0..1.
constexpr float kDeadZone = 0.25f;
// The stick is told to the engine in steps of 1/64, so its noise below that is not an input.
constexpr float kStickQuantum = 64;

bool buttonControl(Uint8 button, engine::Control& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = engine::Control::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = engine::Control::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = engine::Control::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = engine::Control::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: out = engine::Control::Accept; return true;
    case SDL_CONTROLLER_BUTTON_START: out = engine::Control::Start; return true;
    default: return false;
    }
}

float axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, which)) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

void WindowHost::handlePad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        openPad(e.cdevice.which);
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        closePad(e.cdevice.which);
        return;
    }
    auto pad = std::find_if(m_pads.begin(), m_pads.end(), [&](const Pad& p) { return p.id == e.cbutton.which; });
    if (pad == m_pads.end()) return;
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        padStick();
        return;
    }
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    engine::Control control;
    if (buttonControl(e.cbutton.button, control)) {
        const int i = static_cast<int>(control);
        if (pad->held[i] == down) return;
        pad->held[i] = down;
        holdControl(i, down);
        return;
    }
    if (!down) return;
    switch (e.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_B: engine::Director::getInstance()->getKeypadDispatcher().dispatchBack(); break;
    case SDL_CONTROLLER_BUTTON_X: engine::runHostCommand("shield"); break;
    case SDL_CONTROLLER_BUTTON_Y: engine::runHostCommand("support"); break;
    default: break;
    }
}

void WindowHost::openPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::any_of(m_pads.begin(), m_pads.end(), [&](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(controller); // already open (added twice): keep one reference
        return;
    }
    m_pads.push_back(Pad{controller, id, {}});
}

void WindowHost::closePad(SDL_JoystickID id) {
    auto pad = std::find_if(m_pads.begin(), m_pads.end(), [&](const Pad& p) { return p.id == id; });
    if (pad == m_pads.end()) return;
    for (int i = 0; i < engine::kControlCount; ++i)
        if (pad->held[i]) holdControl(i, false);
    SDL_GameControllerClose(pad->controller);
    m_pads.erase(pad);
    padStick();
    // A pad pulled out in the middle of a flight leaves the battle paused, not flying blind.
    if (engine::isSteering()) engine::Director::getInstance()->getKeypadDispatcher().dispatchBack();
}

void WindowHost::padStick() {
    // The stick pushed furthest among the pads steers.
    engine::Vec2 best;
    float bestLength = 0;
    for (const Pad& pad : m_pads) {
        const engine::Vec2 v(axis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX), -axis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        if (length > bestLength) best = v, bestLength = length;
    }
    engine::Vec2 stick;
    if (bestLength > kDeadZone) {
        const float scale = std::min(1.0f, (bestLength - kDeadZone) / (1 - kDeadZone)) / bestLength;
        stick = engine::Vec2(std::round(best.x * scale * kStickQuantum) / kStickQuantum,
                             std::round(best.y * scale * kStickQuantum) / kStickQuantum);
    }
    if (stick.x == m_stick.x && stick.y == m_stick.y) return;
    m_stick = stick;
    engine::moveStick(stick);
}

} // namespace desktop

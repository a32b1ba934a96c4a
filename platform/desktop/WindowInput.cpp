// The window host's input: the left mouse button is touch 0 (press, drag, release), SDL
// fingers are further touches; Esc and Backspace are the back key, F1 the menu key; the arrow
// keys are the four directions and Return and Space accept (engine/core/Controls.h); F11 and
// Alt+Return switch fullscreen; typed text goes to the text field holding the keyboard; focus
// changes are the app going to the background and coming back (and let go of every control).
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/IME.h"
#include "platform/desktop/WindowHost.h"

namespace desktop {
namespace {
constexpr int kMouseTouchId = 0;
engine::TouchDispatcher& touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// The keys that are controls.
bool keyControl(SDL_Keycode code, engine::Control& out) {
    switch (code) {
    case SDLK_UP: out = engine::Control::Up; return true;
    case SDLK_DOWN: out = engine::Control::Down; return true;
    case SDLK_LEFT: out = engine::Control::Left; return true;
    case SDLK_RIGHT: out = engine::Control::Right; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: out = engine::Control::Accept; return true;
    default: return false;
    }
}
} // namespace

void WindowHost::holdControl(int control, bool down) {
    int& holds = m_controlHolds[control];
    if (down && holds++ == 0) engine::pressControl(static_cast<engine::Control>(control));
    if (!down && holds > 0 && --holds == 0) engine::releaseControl(static_cast<engine::Control>(control));
}

bool WindowHost::pollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handleMouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(e); break;
        case SDL_KEYDOWN: handleKey(e.key); break;
        case SDL_KEYUP: handleKeyUp(e.key); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_pRumble) m_pRumble->handleEvent(e); // the rumble keeps its own handle on each pad
            handlePad(e);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: handlePad(e); break;
        case SDL_TEXTINPUT:
            if (engine::IMEDispatcher::getInstance().isKeyboardShown()) {
                engine::IMEDispatcher::getInstance().insertText(e.text.text);
            }
            break;
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        default: break;
        }
    }
    syncTextInput();
    return open;
}

void WindowHost::handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // A touch has no hover, so motion counts only while the button is held. Events marked
        // SDL_TOUCH_MOUSEID stem from fingers, which handleFinger() already reports; taking them
        // here would double the touch.
        if (!m_mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) return;
        m_mouseAt = windowToScene(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        touches().touchesMoved({{kMouseTouchId, m_mouseAt}});
        return;
    }
    const SDL_MouseButtonEvent& b = e.button;
    if (b.button != SDL_BUTTON_LEFT || b.which == SDL_TOUCH_MOUSEID) return;
    m_mouseAt = windowToScene(static_cast<float>(b.x), static_cast<float>(b.y));
    // The flag pairs each press with one end. If losing focus has already cancelled the touch, the
    // later button release finds the flag cleared and is dropped.
    if (e.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
        m_mouseDown = true;
        touches().touchesBegan({{kMouseTouchId, m_mouseAt}});
    } else if (e.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
        m_mouseDown = false;
        touches().touchesEnded({{kMouseTouchId, m_mouseAt}});
    }
}

// Returns the id a finger already holds. An unknown finger gets a new id if allocate is set,
// otherwise -1.
int WindowHost::fingerTouchId(SDL_FingerID finger, bool allocate) {
    for (const Finger& f : m_fingers) {
        if (f.finger == finger) return f.touchId;
    }
    if (!allocate) return -1;
    // The lowest id no finger (nor the mouse) holds.
    int id = kMouseTouchId + 1;
    // With ids 1 and 3 held, 1 is taken, the loop moves on to 2, finds it free and breaks before
    // the increment, so 2 is given out.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const Finger& f : m_fingers) taken = taken || f.touchId == id;
        if (!taken) break;
    }
    m_fingers.push_back({finger, id});
    return id;
}

void WindowHost::handleFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    // Finger positions are fractions of the window.
    const engine::Vec2 at = windowToScene(f.x * static_cast<float>(m_windowWidth), f.y * static_cast<float>(m_windowHeight));
    // Only a press may claim an id; a stray move or lift must not start a touch.
    const int id = fingerTouchId(f.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return; // moved or lifted without a press we saw
    if (e.type == SDL_FINGERDOWN) {
        touches().touchesBegan({{id, at}});
    } else if (e.type == SDL_FINGERMOTION) {
        touches().touchesMoved({{id, at}});
    } else {
        touches().touchesEnded({{id, at}});
        // The id is freed only after the end was sent, and the next finger pressed can then reuse
        // it.
        std::erase_if(m_fingers, [&](const Finger& held) { return held.finger == f.fingerId; });
    }
}

void WindowHost::handleKey(const SDL_KeyboardEvent& key) {
    engine::IMEDispatcher& ime = engine::IMEDispatcher::getInstance();
    engine::KeypadDispatcher& keypad = engine::Director::getInstance()->getKeypadDispatcher();
    const SDL_Keycode code = key.keysym.sym;
    if (ime.isKeyboardShown()) { // typing: Backspace deletes, Return finishes
        if (code == SDLK_BACKSPACE) {
            ime.deleteBackward();
            return;
        }
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
            if (!key.repeat) ime.insertText("\n");
            return;
        }
    }
    if (key.repeat) return;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    if (code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
        const bool on = !isFullscreen();
        if (m_fullscreenHandler) m_fullscreenHandler(on);
        else setFullscreen(on);
        return;
    }
    if (!ime.isKeyboardShown() && m_keyHandler && m_keyHandler(code)) return;
    engine::Control control;
    if (!ime.isKeyboardShown() && keyControl(code, control)) {
        const int i = static_cast<int>(control);
        if (!m_keyHeld[i]) {
            m_keyHeld[i] = true;
            holdControl(i, true);
        }
        return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK) keypad.dispatchBack();
    else if (code == SDLK_F1 || code == SDLK_MENU) keypad.dispatchMenu();
}

void WindowHost::handleKeyUp(const SDL_KeyboardEvent& key) {
    engine::Control control;
    if (!keyControl(key.keysym.sym, control)) return;
    const int i = static_cast<int>(control);
    if (!m_keyHeld[i]) return;
    m_keyHeld[i] = false;
    holdControl(i, false);
}

void WindowHost::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateViewport(true);
        m_exposed = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: m_exposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (m_mouseDown) { // a drag that leaves with the focus ends as cancelled
            m_mouseDown = false;
            touches().touchesCancelled({{kMouseTouchId, m_mouseAt}});
        }
        // Keys let go while another window has the focus never come up here.
        for (bool& held : m_keyHeld) held = false;
        for (Pad& pad : m_pads)
            for (bool& held : pad.held) held = false;
        for (int& holds : m_controlHolds) holds = 0;
        m_stick = engine::Vec2();
        engine::releaseAllControls();
        if (!m_background) {
            m_background = true;
            engine::Application::enterBackground();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (m_background) {
            m_background = false;
            engine::Application::enterForeground();
        }
        break;
    default: break;
    }
}

void WindowHost::syncTextInput() {
    const bool wanted = engine::IMEDispatcher::getInstance().isKeyboardShown();
    // SDL is called only on a change; the flag starts false, matching the SDL_StopTextInput() in
    // open().
    if (wanted == m_textInput) return;
    m_textInput = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace desktop

// The SDL2 window host: a portrait window with a GLES 2.0 context, the GLES 2.0 renderer and
// the SDL2_mixer audio backend, input turned into touches and keys, and the paced frame loop.
// The scene has the window's size in points, held to a portrait aspect (portraitSceneSize in
// Host.h): a window of another shape shows the largest such scene letterboxed, and a resized
// window gives the scene its new size (the game lays itself out again). Tests drive it directly
// (open, run, screenshot) under Xvfb.
#pragma once
#include <SDL2/SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Controls.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/vibration/sdl/PadRumble.h"
#include "platform/desktop/Host.h"

namespace desktop {

// Mesa's software rasterizer starts a thread per core by default. A 405 x 720 frame at 60 Hz is
// drawn by two in about 5 ms, and each further thread adds its waking and handing over of screen
// tiles to every frame's CPU (a level-12 battle: 8.5 ms a frame with two, 11 with fifteen). Sets
// two for the GL driver started next (it reads the count once); a count set by the user stays.
// The game's window calls it; the sprite benchmark keeps the driver's default.
void limitSoftwareRasterizerThreads();
// Fixes the C library's threshold for blocks mapped on their own at 1 MB, so that large blocks
// (a software rasterizer's texture storage) always go back to the system when freed. glibc
// otherwise raises the threshold to the size of each mapped block freed (up to 32 MB): after the
// first scene change frees a texture, later textures come from the heap, and the holes they
// leave there stay resident (a campaign's first battle held 20 MB more than the same battle
// started alone). The game's window calls it.
void keepLargeBlocksMapped();

class WindowHost {
public:
    WindowHost() = default;
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window (size in points), its GL context, the renderer and the audio backend,
    // and gives the Director its view size. On failure returns false with a message.
    bool open(int widthPoints, int heightPoints, std::string& error);
    // Closes everything open() made (also done by the destructor).
    void close();

    // Runs fixed steps paced to 60 Hz (--fast: back to back) and draws once per loop turn,
    // until --frames steps have run, the Director ends or the window is closed. While the frame
    // loop is stopped (the app in the background) no step runs, and a frame is drawn only after
    // the window was shown, uncovered or resized.
    void run(const Options& options, LoopStats& stats);
    // Handles every pending SDL event; false once the window was asked to close.
    bool pollEvents();
    // Draws the current scene and shows it.
    void drawFrame();
    // Frames drawFrame() has shown since open().
    long long framesShown() const { return m_framesShown; }
    // Draws the current scene and reads it back (RGBA rows from the top, viewport only).
    bool capture(int& width, int& height, std::vector<uint8_t>& rgba);
    // capture() written as a PNG file.
    bool saveScreenshot(const std::string& path);

    // Keys the host does not use itself (back, menu, typing) go to this handler first; it
    // returns true when it took the key.
    void setKeyHandler(std::function<bool(SDL_Keycode)> handler) { m_keyHandler = std::move(handler); }

    // Fullscreen in the desktop's mode (the scene letterboxed as in a window), or back.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // F11 and Alt+Return call this with the state they ask for (the host command that stores
    // the choice, platform/desktop/Fullscreen.h); without one they switch the window themselves.
    void setFullscreenHandler(std::function<void(bool)> handler) { m_fullscreenHandler = std::move(handler); }

    // Scene points (y up) for a window position in SDL's window coordinates (y down), and back.
    engine::Vec2 windowToScene(float x, float y) const;
    engine::Vec2 sceneToWindow(engine::Vec2 scene) const;
    SDL_Window* window() const { return m_window; }
    engine::GLES2Renderer* renderer() const { return m_renderer.get(); }

private:
    // Reads the window's size and places the viewport; with `followWindow` the scene takes the
    // window's shape first (a resize), else it keeps the size asked for at open().
    void updateViewport(bool followWindow);
    // Places the viewport for m_scenePoints in the drawable.
    void placeViewport();
    // Takes the Director's view as the scene's size when it differs (a playback holds the view
    // at its recording's, and replays the recorded resizes).
    void followDirectorView();
    void handleMouse(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleKeyUp(const SDL_KeyboardEvent& key);
    // Gamepads (WindowPad.cpp): plugged in and out, buttons and the left stick.
    void handlePad(const SDL_Event& e);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);
    void padStick();
    // A control held by a key or a pad button: the engine is told when the first source presses
    // it and when the last lets go.
    void holdControl(int control, bool down);
    void handleWindow(const SDL_WindowEvent& w);
    void syncTextInput();
    int fingerTouchId(SDL_FingerID finger, bool allocate);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<engine::GLES2Renderer> m_renderer;
    bool m_sdlStarted = false;
    engine::PadRumble* m_pRumble = nullptr; // the installed vibration backend while the window is open
    bool m_vsync = false;
    engine::Size m_scenePoints;   // the scene's size in points: asked for at open(), then the window's
    int m_windowWidth = 1, m_windowHeight = 1;     // in SDL window coordinates
    int m_drawableWidth = 1, m_drawableHeight = 1; // in pixels
    engine::GLES2Renderer::Viewport m_viewport;

    bool m_mouseDown = false; // the mouse is touch id 0 while its left button is held
    engine::Vec2 m_mouseAt;   // where the mouse touch last was, scene points
    struct Finger {
        SDL_FingerID finger;
        int touchId;
    };
    std::vector<Finger> m_fingers; // SDL fingers down, with the touch ids given to them
    bool m_background = false;     // focus lost: the application was told it went to the background
    bool m_exposed = false;        // shown, uncovered or resized since the last frame: draw one even in the background
    long long m_framesShown = 0;
    bool m_textInput = false;
    std::function<bool(SDL_Keycode)> m_keyHandler;
    std::function<void(bool)> m_fullscreenHandler;

    int m_controlHolds[engine::kControlCount] = {};         // keys and pad buttons holding each engine::Control
    bool m_keyHeld[engine::kControlCount] = {};           // which of them a key holds
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        bool held[engine::kControlCount];  // which controls its buttons hold
    };
    std::vector<Pad> m_pads;            // open game controllers
    engine::Vec2 m_stick;               // the stick as the engine was last told, after the dead zone
    bool m_padsStarted = false;
};

} // namespace desktop

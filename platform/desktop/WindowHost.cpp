// The SDL window host: window and GL context, frame loop, screenshots.
// Input handling is in WindowInput.cpp.
#include "platform/desktop/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib> // setenv
#include <malloc.h> // mallopt
#include <stb/stb_image_write.h> // PNG screenshots (implementation in libstb)
#include <thread>

#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Director.h"

namespace desktop {
namespace {
constexpr double kStepSeconds = 1.0 / 60;
// Steps run before one drawn frame at most; wall time beyond that (a stall, a debugger) is
// dropped rather than caught up, so a slow frame cannot make the next one slower still.
constexpr int kMaxCatchUpSteps = 4;
// Frames drawn before the fill statistics start: the first second's.
constexpr long long kFramesBeforeFill = 60;
// The portrait aspects (width / height) the scene keeps: 9:20 to 3:4.
constexpr int kTallestW = 9, kTallestH = 20, kWidestW = 3, kWidestH = 4;
} // namespace

engine::Size portraitSceneSize(int width, int height) {
    // Cross products compare the aspects exactly; the divisions round down, so the result stays
    // inside both the window and the range.
    long long w = width, h = height;
    if (w * kWidestH > h * kWidestW) w = h * kWidestW / kWidestH;
    else if (w * kTallestH < h * kTallestW) h = w * kTallestH / kTallestW;
    return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

void limitSoftwareRasterizerThreads() { setenv("LP_NUM_THREADS", "2", 0); }

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

WindowHost::~WindowHost() { close(); }

bool WindowHost::open(int widthPoints, int heightPoints, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m_sdlStarted = true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse is handled as a touch here, once
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // and fingers are not turned into mouse clicks
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8); // masked sprites draw a mask into destination alpha
    // A depth buffer lets the renderer skip what opaque sprites hide; without one it draws all.
    for (int depthBits : {24, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        m_window = SDL_CreateWindow("Kestrova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPoints,
                                    heightPoints, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m_window) m_context = SDL_GL_CreateContext(m_window);
        if (m_context || depthBits == 0) break;
        if (m_window) SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    if (!m_context) {
        error = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    m_vsync = SDL_GL_SetSwapInterval(1) == 0;
    SDL_StopTextInput(); // typing goes to the game only while a text field has the keyboard
    // Gamepads are optional: without the subsystem the keyboard and mouse still play. Pads
    // plugged in now arrive as added events, like those plugged in later.
    m_padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    m_renderer = std::make_unique<engine::GLES2Renderer>();
    m_scenePoints = portraitSceneSize(widthPoints, heightPoints);
    updateViewport(false);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(m_renderer.get());
    director->setOpenGLView(true);
    engine::Audio::install(std::make_unique<engine::SdlAudio>());
    auto rumble = std::make_unique<engine::PadRumble>(); // the game pads' rumble, when a pad is connected
    m_pRumble = rumble.get();
    engine::Vibration::install(std::move(rumble));
    return true;
}

void WindowHost::close() {
    if (m_renderer) {
        engine::Audio::install(nullptr); // back to the null backend; closes the mixer
        engine::Vibration::install(nullptr); // closes the pads
        m_pRumble = nullptr;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(nullptr);
        director->setOpenGLView(false);
        m_renderer.reset(); // frees GL objects while the context is still current
    }
    if (m_context) SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
    m_pads.clear();
    if (m_padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_padsStarted = false;
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); // only what open() started
    m_sdlStarted = false;
    m_fingers.clear();
    m_mouseDown = false;
}

void WindowHost::updateViewport(bool followWindow) {
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    m_windowWidth = std::max(m_windowWidth, 1);
    m_windowHeight = std::max(m_windowHeight, 1);
    m_drawableWidth = std::max(m_drawableWidth, 1);
    m_drawableHeight = std::max(m_drawableHeight, 1);
    // A resized window shows the scene at its new shape, as a start at that size would (the game
    // lays itself out again when the Director's view changes, app/ViewLayout.h).
    if (followWindow) m_scenePoints = portraitSceneSize(m_windowWidth, m_windowHeight);
    placeViewport();
    engine::Director::getInstance()->setViewSize(
        m_scenePoints, engine::Size(static_cast<float>(m_viewport.width), static_cast<float>(m_viewport.height)));
    followDirectorView();
}

void WindowHost::followDirectorView() {
    // A watched playback holds the view at its recording's (the input gate keeps the window's
    // size from the game): the window then shows that scene, letterboxed as any other.
    const engine::Size view = engine::Director::getInstance()->getWinSize();
    if (view == m_scenePoints || view.width <= 0 || view.height <= 0) return;
    m_scenePoints = view;
    placeViewport();
}

void WindowHost::placeViewport() {
    // The largest rectangle of the scene's aspect that fits, centred.
    const double scale = std::min(m_drawableWidth / static_cast<double>(m_scenePoints.width),
                                  m_drawableHeight / static_cast<double>(m_scenePoints.height));
    m_viewport.width = std::max(1, static_cast<int>(std::lround(m_scenePoints.width * scale)));
    m_viewport.height = std::max(1, static_cast<int>(std::lround(m_scenePoints.height * scale)));
    m_viewport.x = (m_drawableWidth - m_viewport.width) / 2;
    m_viewport.y = (m_drawableHeight - m_viewport.height) / 2;
    m_renderer->setViewport(m_scenePoints, m_drawableWidth, m_drawableHeight, m_viewport);
}

engine::Vec2 WindowHost::windowToScene(float x, float y) const {
    // Window coordinates -> drawable pixels (HiDPI) -> the viewport -> scene points, y up.
    const float px = x * static_cast<float>(m_drawableWidth) / static_cast<float>(m_windowWidth);
    const float py = y * static_cast<float>(m_drawableHeight) / static_cast<float>(m_windowHeight);
    const float top = static_cast<float>(m_drawableHeight - m_viewport.y - m_viewport.height);
    const float sx = (px - static_cast<float>(m_viewport.x)) * m_scenePoints.width / static_cast<float>(m_viewport.width);
    const float sy = (py - top) * m_scenePoints.height / static_cast<float>(m_viewport.height);
    return engine::Vec2(sx, m_scenePoints.height - sy);
}

engine::Vec2 WindowHost::sceneToWindow(engine::Vec2 scene) const {
    const float top = static_cast<float>(m_drawableHeight - m_viewport.y - m_viewport.height);
    const float px = static_cast<float>(m_viewport.x) + scene.x * static_cast<float>(m_viewport.width) / m_scenePoints.width;
    const float py = top + (m_scenePoints.height - scene.y) * static_cast<float>(m_viewport.height) / m_scenePoints.height;
    return engine::Vec2(px * static_cast<float>(m_windowWidth) / static_cast<float>(m_drawableWidth),
                        py * static_cast<float>(m_windowHeight) / static_cast<float>(m_drawableHeight));
}

void WindowHost::setFullscreen(bool on) {
    if (!m_window || on == isFullscreen()) return;
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateViewport(true); // as when SDL reports the new size
}

bool WindowHost::isFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowHost::drawFrame() {
    followDirectorView();
    engine::Director::getInstance()->drawScene();
    SDL_GL_SwapWindow(m_window);
    ++m_framesShown;
    m_exposed = false;
}

bool WindowHost::capture(int& width, int& height, std::vector<uint8_t>& rgba) {
    followDirectorView();
    engine::Director::getInstance()->drawScene();
    return m_renderer->readPixels(width, height, rgba); // read before any swap
}

bool WindowHost::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!capture(w, h, rgba)) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

void WindowHost::run(const Options& options, LoopStats& stats) {
    using clock = std::chrono::steady_clock;
    engine::Director* director = engine::Director::getInstance();
    SDL_GL_SetSwapInterval(options.fast ? 0 : (m_vsync ? 1 : 0));
    auto limitReached = [&] { return director->isEnded() || (options.frames >= 0 && stats.steps >= options.frames); };

    auto previous = clock::now();
    double owed = 0; // wall time not yet simulated, seconds
    while (!limitReached() && pollEvents()) {
        if (!director->isAnimating()) {
            // In the background nothing runs; the window draws the scene as it stands only when
            // it was shown, uncovered or resized, or it would stay black until it has the focus.
            if (m_exposed) drawFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            previous = clock::now();
            owed = 0;
            continue;
        }
        if (options.fast) {
            timedStep(stats);
        } else {
            const auto now = clock::now();
            owed += std::chrono::duration<double>(now - previous).count();
            previous = now;
            for (int n = 0; owed >= kStepSeconds && n < kMaxCatchUpSteps && !limitReached(); ++n) {
                timedStep(stats);
                owed -= kStepSeconds;
            }
            if (owed >= kStepSeconds) owed = std::fmod(owed, kStepSeconds);
        }
        drawFrame();
        if (++stats.framesDrawn > kFramesBeforeFill) {
            const double filled = m_renderer->lastFrameStats().screensFilled;
            ++stats.framesFilled;
            stats.screensFilledTotal += filled;
            stats.screensFilledMax = std::max(stats.screensFilledMax, filled);
        }
        if (!options.fast && !m_vsync) {
            // No vsync to wait on (Xvfb, some drivers): sleep until the next step is due.
            const double wait = kStepSeconds - owed - std::chrono::duration<double>(clock::now() - previous).count();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
}

} // namespace desktop

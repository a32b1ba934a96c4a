// Shared set-up of the window tests: a real SDL window with a GLES 2.0 context (Xvfb and
// Mesa's llvmpipe in CI), the Director reset around each test, in-memory test images, and
// pixel reads with a tolerance for antialiasing.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "platform/desktop/WindowHost.h"

namespace e2e {

// SDL's video stays started for the whole test process (each window host adds and drops its
// own start on top). Quitting it closes the X display, and Mesa unloads its GL driver with some
// of the driver's own allocations still held; LeakSanitizer would then report them as leaks of
// an unknown module after every test.
inline const bool g_videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A captured frame; at() takes scene points (y up) and reads the pixel under them.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    float pixelsPerPoint = 1;

    Rgb at(float x, float y) const {
        int px = static_cast<int>(x * pixelsPerPoint), py = height - 1 - static_cast<int>(y * pixelsPerPoint);
        if (px < 0 || py < 0 || px >= width || py >= height) return {-1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
};

// Channels within `tolerance` of the expected colour.
inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 24) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// A texture of one colour (straight alpha).
inline engine::Texture2D* solidTexture(int w, int h, engine::Color4B c) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    }
    return engine::Texture2D::createWithPixels(w, h, std::move(rgba));
}

// Events pushed into SDL's queue as the system would send them (window coordinates, y down).
inline void pushMouse(Uint32 type, engine::Vec2 window) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(window.x), e.motion.y = static_cast<Sint32>(window.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(window.x), e.button.y = static_cast<Sint32>(window.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 405, kHeight = 720;

    void SetUp() override {
        engine::Director::getInstance()->reset();
        std::string error;
        ASSERT_TRUE(host.open(kWidth, kHeight, error)) << error;
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        host.close();
    }

    // Runs `steps` fixed steps back to back, drawing after each.
    void runSteps(long long steps) {
        desktop::Options options;
        options.fast = true;
        options.frames = steps;
        desktop::LoopStats stats;
        host.run(options, stats);
    }

    // A mouse click on a scene point, then two steps.
    void click(engine::Vec2 scene) {
        pushMouse(SDL_MOUSEBUTTONDOWN, host.sceneToWindow(scene));
        pushMouse(SDL_MOUSEBUTTONUP, host.sceneToWindow(scene));
        runSteps(2);
    }

    Frame capture() {
        Frame f;
        EXPECT_TRUE(host.capture(f.width, f.height, f.rgba));
        f.pixelsPerPoint = static_cast<float>(f.width) / kWidth;
        return f;
    }

    desktop::WindowHost host;
};

} // namespace e2e

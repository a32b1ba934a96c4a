// The sprite benchmark's scene, shared by the engine and the SDL_Renderer baseline: N sprites
// from one sheet of four 32x32 cells that fall, bounce off the floor and walls and spin
// (the classic "bunnymark"), in a 405x720 window.
#pragma once
#include <SDL2/SDL.h>
#include <cstdint>
#include <random>
#include <vector>

namespace spritebench {

constexpr int kWindowWidth = 405, kWindowHeight = 720;
constexpr int kCell = 32, kCells = 4;

struct Bunny {
    float x = 0, y = 0;   // centre, points from the bottom-left
    float vx = 0, vy = 0; // points per step
    float angle = 0;      // degrees clockwise
    float spin = 0;       // degrees per step
    int cell = 0;
};

inline std::vector<Bunny> makeBunnies(int n) {
    std::minstd_rand random(12345);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Bunny> bunnies(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Bunny& b = bunnies[static_cast<size_t>(i)];
        b.x = unit(random) * kWindowWidth;
        b.y = kWindowHeight * (0.5f + 0.5f * unit(random));
        b.vx = (unit(random) - 0.5f) * 8;
        b.vy = (unit(random) - 0.5f) * 8;
        b.spin = (unit(random) - 0.5f) * 10;
        b.cell = i % kCells;
    }
    return bunnies;
}

// One fixed step of motion.
inline void moveBunnies(std::vector<Bunny>& bunnies) {
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        b.vy -= 0.5f; // gravity
        b.angle += b.spin;
        if (b.x < 0 || b.x > kWindowWidth) {
            b.vx = -b.vx;
            b.x = b.x < 0 ? 0 : static_cast<float>(kWindowWidth);
        }
        if (b.y < 0) {
            b.vy = -b.vy * 0.85f + 3; // bounce with a kick so the crowd keeps moving
            b.y = 0;
        }
    }
}

// The sheet: four soft-edged blobs of different colours, RGBA with straight alpha.
inline std::vector<uint8_t> sheetPixels() {
    const uint8_t colours[kCells][3] = {{255, 170, 40}, {80, 200, 255}, {255, 90, 160}, {140, 255, 120}};
    const int w = kCell * kCells, h = kCell;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cell = x / kCell;
            const float dx = (static_cast<float>(x % kCell) + 0.5f - kCell / 2.0f) / (kCell / 2.0f);
            const float dy = (static_cast<float>(y) + 0.5f - kCell / 2.0f) / (kCell / 2.0f);
            const float d2 = dx * dx + dy * dy;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = colours[cell][0], p[1] = colours[cell][1], p[2] = colours[cell][2];
            p[3] = d2 >= 1 ? 0 : d2 > 0.7f ? static_cast<uint8_t>((1 - d2) / 0.3f * 255) : 255;
        }
    }
    return rgba;
}

// The same scene drawn by SDL2's SDL_Renderer in a window of its own.
class SdlRendererBaseline {
public:
    explicit SdlRendererBaseline(int sprites);
    ~SdlRendererBaseline();
    SdlRendererBaseline(const SdlRendererBaseline&) = delete;
    SdlRendererBaseline& operator=(const SdlRendererBaseline&) = delete;
    bool isOpen() const { return m_renderer != nullptr; }
    // One frame: events, one step of motion, clear, every sprite, present.
    void frame();

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_sheet = nullptr;
    std::vector<Bunny> m_bunnies;
};

} // namespace spritebench

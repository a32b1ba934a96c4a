// The baseline of the sprite benchmark: the same bouncing sprites drawn by SDL2's own
// SDL_Renderer (its GLES 2.0 driver, with SDL's built-in batching), one SDL_RenderCopyExF per
// sprite, no vsync.
#include <SDL2/SDL.h>

#include "bench/SpriteBenchScene.h"

namespace spritebench {

SdlRendererBaseline::SdlRendererBaseline(int sprites) : m_bunnies(makeBunnies(sprites)) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    m_window = SDL_CreateWindow("SDL_Renderer baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, 0);
    if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer) return;
    std::vector<uint8_t> pixels = sheetPixels();
    m_sheet = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kCell * kCells, kCell);
    SDL_UpdateTexture(m_sheet, nullptr, pixels.data(), kCell * kCells * 4);
    SDL_SetTextureBlendMode(m_sheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_sheet, SDL_ScaleModeLinear);
}

SdlRendererBaseline::~SdlRendererBaseline() {
    if (m_sheet) SDL_DestroyTexture(m_sheet);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void SdlRendererBaseline::frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    moveBunnies(m_bunnies);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    for (const Bunny& b : m_bunnies) {
        const SDL_Rect src{b.cell * kCell, 0, kCell, kCell};
        // SDL counts y down from the top.
        const SDL_FRect dst{b.x - kCell / 2.0f, kWindowHeight - b.y - kCell / 2.0f, kCell, kCell};
        SDL_RenderCopyExF(m_renderer, m_sheet, &src, &dst, b.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(m_renderer);
}

} // namespace spritebench

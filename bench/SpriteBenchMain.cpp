// Sprite throughput of the GLES 2.0 renderer in the window host, against SDL2's own
// SDL_Renderer drawing the same scene, and the draw calls of a battle-like scene.
//   BM_EngineSprites/N       N bouncing, spinning sprites from one sheet: a fixed step, a draw
//                            and a buffer swap per iteration
//   BM_SdlRendererSprites/N  the same scene through SDL_Renderer (SDL_RenderCopyExF per sprite)
//   BM_BattleScene           four textures interleaved by z-order as a battle uses them; its
//                            draw calls against the texture/blend runs the drawing order forces
//   BM_BattleFrameFill       the game's own level-12 battle (plane 6, its waves running) drawn
//                            every step: ms per frame and what a frame costs the rasterizer (screens
//                            filled, of them blended; the clear left out or not)
// After the runs it prints a table with both renderers and their ratio. Needs a display; run it
// under xvfb-run (the run_sprite_bench target does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "BattleBenchSupport.h"
#include "battle/BossBattleScene.h"
#include "bench/SpriteBenchScene.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/WindowHost.h"

namespace {
using namespace engine;
using spritebench::kCell;

std::map<int, double> g_engineMs, g_sdlMs; // ms per frame by sprite count
int g_battleCalls = 0, g_battleRuns = 0;
double g_battleMs = 0, g_battleFrameMs = 0;
Renderer::FrameStats g_battleFill;

Texture2D* sheetTexture() {
    return Texture2D::createWithPixels(kCell * spritebench::kCells, kCell, spritebench::sheetPixels());
}

// The bunnies as sprites of one batch node, moved each fixed step.
class BunnyLayer : public Layer {
public:
    explicit BunnyLayer(int n) : m_bunnies(spritebench::makeBunnies(n)) {}
    bool init() override {
        Layer::init();
        Texture2D* sheet = sheetTexture();
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
        for (const spritebench::Bunny& b : m_bunnies) {
            Sprite* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>(b.cell * kCell), 0, kCell, kCell));
            batch->addChild(s);
            m_sprites.push_back(s);
        }
        addChild(batch);
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        spritebench::moveBunnies(m_bunnies);
        for (size_t i = 0; i < m_bunnies.size(); ++i) {
            m_sprites[i]->setPosition(m_bunnies[i].x, m_bunnies[i].y);
            m_sprites[i]->setRotation(m_bunnies[i].angle);
        }
    }

private:
    std::vector<spritebench::Bunny> m_bunnies;
    std::vector<Sprite*> m_sprites; // children of the batch node
};

// Runs the benchmark loop over the window host showing `scene`; returns ms per frame.
double runEngineFrames(benchmark::State& state, desktop::WindowHost& host) {
    Director* director = Director::getInstance();
    for (int i = 0; i < 10; ++i) { // warm-up: uploads, first glyphs
        director->step();
        host.drawFrame();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.pollEvents();
        director->step();
        host.drawFrame();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = host.renderer()->drawCallsLastFrame();
    state.counters["interior_screens"] = host.renderer()->lastInteriorStats().screens;
    state.counters["filled"] = host.renderer()->lastFrameStats().screensFilled;
    return ms / static_cast<double>(state.iterations());
}

bool openHost(benchmark::State& state, desktop::WindowHost& host) {
    Director::getInstance()->reset();
    std::string error;
    if (host.open(spritebench::kWindowWidth, spritebench::kWindowHeight, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_EngineSprites(benchmark::State& state) {
    desktop::WindowHost host;
    if (!openHost(state, host)) return;
    Scene* scene = Scene::create();
    scene->addChild(createNode<BunnyLayer>(static_cast<int>(state.range(0))));
    Director::getInstance()->runWithScene(scene);
    g_engineMs[static_cast<int>(state.range(0))] = runEngineFrames(state, host);
    Director::getInstance()->reset();
}

void BM_SdlRendererSprites(benchmark::State& state) {
    spritebench::SdlRendererBaseline baseline(static_cast<int>(state.range(0)));
    if (!baseline.isOpen()) {
        state.SkipWithError("SDL_Renderer cannot open its window");
        return;
    }
    for (int i = 0; i < 10; ++i) baseline.frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) baseline.frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    g_sdlMs[static_cast<int>(state.range(0))] = ms / static_cast<double>(state.iterations());
}

// Counts the runs of equal texture and blend function in drawing order: the fewest draw calls
// any renderer that keeps the order can make.
class RunCounter : public Renderer {
public:
    void beginFrame(const Color4F&) override { m_runs = 0, m_open = false; }
    void drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex*, int, const uint16_t*, int) override {
        if (!m_open || texture != m_texture || !(blend == m_blend)) ++m_runs;
        m_open = true, m_texture = texture, m_blend = blend;
    }
    void setColorMask(bool, bool, bool, bool) override { m_open = false; }
    void endFrame() override {}
    int runs() const { return m_runs; }

private:
    int m_runs = 0;
    bool m_open = false;
    Texture2D* m_texture = nullptr;
    BlendFunc m_blend;
};

// A battle's layers: background tiles, enemies with life bars, enemy and player bullets, the
// player with wingmen, additive explosions, diamonds and the HUD, from four textures.
Scene* battleScene() {
    Texture2D* background = Texture2D::createWithPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
    Texture2D* planes = sheetTexture();
    Texture2D* bullets = sheetTexture();
    Texture2D* effects = sheetTexture();
    auto sprite = [](Texture2D* t, int cell, float x, float y) {
        Sprite* s = Sprite::createWithTexture(t, Rect(static_cast<float>(cell * kCell), 0, kCell, kCell));
        s->setPosition(x, y);
        return s;
    };
    std::minstd_rand random(7);
    auto rx = [&] { return static_cast<float>(random() % spritebench::kWindowWidth); };
    auto ry = [&] { return static_cast<float>(random() % spritebench::kWindowHeight); };

    Scene* scene = Scene::create();
    Layer* field = Layer::create();
    scene->addChild(field);
    for (int i = 0; i < 2; ++i) {
        Sprite* tile = Sprite::createWithTexture(background);
        tile->setScale(8);
        tile->setPosition(202, 180.0f + 360 * i);
        field->addChild(tile, -10);
    }
    for (int i = 0; i < 24; ++i) { // enemies, each with its life bar as a child
        Sprite* enemy = sprite(planes, i % 4, rx(), ry());
        Sprite* bar = sprite(effects, 3, 16, 36);
        bar->setScaleY(0.15f);
        enemy->addChild(bar);
        field->addChild(enemy, 0);
    }
    for (int i = 0; i < 300; ++i) field->addChild(sprite(bullets, i % 2, rx(), ry()), 1);     // enemy bullets
    for (int i = 0; i < 120; ++i) field->addChild(sprite(bullets, 2 + i % 2, rx(), ry()), 2); // player bullets
    for (int i = 0; i < 3; ++i) field->addChild(sprite(planes, i, 150.0f + 50 * i, 120), 3);  // player, wingmen
    for (int i = 0; i < 12; ++i) {
        Sprite* boom = sprite(effects, i % 3, rx(), ry());
        boom->setBlendFunc(blend::additive);
        field->addChild(boom, 4);
    }
    for (int i = 0; i < 30; ++i) field->addChild(sprite(effects, 1, rx(), ry()), 5); // diamonds
    for (int i = 0; i < 6; ++i) field->addChild(sprite(effects, 2, 30.0f + 40 * i, 690), 10); // HUD
    return scene;
}

void BM_BattleScene(benchmark::State& state) {
    desktop::WindowHost host;
    if (!openHost(state, host)) return;
    // Drawn whole each frame: what the batching of a battle's frame costs, not a kept picture of
    // a scene that stands still.
    host.renderer()->setStillLayers(false);
    Director* director = Director::getInstance();
    director->runWithScene(battleScene());
    RunCounter counter;
    director->setRenderer(&counter);
    director->drawScene();
    director->setRenderer(host.renderer());
    g_battleMs = runEngineFrames(state, host);
    g_battleCalls = host.renderer()->drawCallsLastFrame();
    g_battleRuns = counter.runs();
    state.counters["forced_runs"] = g_battleRuns;
    director->reset();
}

void BM_BattleFrameFill(benchmark::State& state) {
    desktop::WindowHost host;
    if (!openHost(state, host)) return;
    host.renderer()->setStillLayers(false); // a battle frame drawn whole, as BM_BattleScene's
    benchsupport::prepareBattleView();
    srand48(1);
    bOptionMusic = false;
    g_iPlayerType = 6;
    g_iBossWorldLevel = 12;
    g_bBossBattle = false;
    Director* director = Director::getInstance();
    director->runWithScene(BossBattleScene::scene());
    for (int i = 0; i < 900; ++i) { // into the waves
        director->step();
        host.drawFrame();
    }
    g_battleFrameMs = runEngineFrames(state, host);
    const Renderer::FrameStats stats = host.renderer()->lastFrameStats();
    state.counters["triangles"] = stats.triangles;
    state.counters["screens_filled"] = stats.screensFilled;
    state.counters["screens_blended"] = stats.screensBlended;
    state.counters["clear_skipped"] = stats.clearSkipped;
    g_battleFill = stats;
    director->reset();
}

BENCHMARK(BM_EngineSprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SdlRendererSprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BattleScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_BattleFrameFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void printTable() {
    std::printf("\n%8s  %18s  %18s  %s\n", "sprites", "engine ms (fps)", "SDL_Renderer ms (fps)", "SDL ms / engine ms");
    for (const auto& [n, engineMs] : g_engineMs) {
        auto sdl = g_sdlMs.find(n);
        if (sdl == g_sdlMs.end()) continue;
        std::printf("%8d  %8.2f (%6.1f)  %8.2f (%6.1f)     %6.2f\n", n, engineMs, 1000 / engineMs, sdl->second,
                    1000 / sdl->second, sdl->second / engineMs);
    }
    if (g_battleRuns) {
        std::printf("\nbattle-like scene: %d draw calls, %d texture/blend runs forced by z-order (%s), %.2f ms per frame\n",
                    g_battleCalls, g_battleRuns, g_battleCalls <= g_battleRuns ? "within" : "OVER", g_battleMs);
    }
    if (g_battleFrameMs > 0) {
        std::printf("level-12 battle frame: %.2f ms, %d draw calls, %.2f screens filled, %.2f of them blended, "
                    "clear %s\n",
                    g_battleFrameMs, g_battleFill.drawCalls, g_battleFill.screensFilled, g_battleFill.screensBlended,
                    g_battleFill.clearSkipped ? "left out" : "drawn");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "SpriteBench opens windows: run it with a display, e.g. under xvfb-run -a\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}

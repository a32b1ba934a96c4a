// Cost of one fixed Director step on the headless host (null renderer, nothing drawn): many
// sprites each running a move and a fade, many interval timers, and a screen of particle systems.
// The time reported is per Director::step().
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
using namespace engine;

Director& director() { return *Director::getInstance(); }

Scene* freshScene() {
    director().reset();
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    return scene;
}

// Sprites that each run a long move, and a long fade when `withFade`; s_per_action is the step's
// time over its actions (it should stay flat as the count grows).
void stepMovingSprites(benchmark::State& state, bool withFade) {
    const int count = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i % 520), static_cast<float>(i % 800));
        scene->addChild(sprite);
        sprite->runAction(MoveBy::create(1000, Vec2(100, -100)));
        if (withFade) sprite->runAction(FadeTo::create(1000, 0));
    }
    director().step();
    for (auto _ : state) director().step();
    const double actions = static_cast<double>(count) * (withFade ? 2 : 1);
    state.counters["s_per_action"] = benchmark::Counter(static_cast<double>(state.iterations()) * actions,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director().reset();
}

// A move and a fade on every sprite.
void BM_StepSpritesMoveAndFade(benchmark::State& state) { stepMovingSprites(state, true); }
BENCHMARK(BM_StepSpritesMoveAndFade)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// The move alone (a fade changes its byte only every few seconds, so it mostly skips its steps:
// this is the cost of an action that does something every step).
void BM_StepSpritesMove(benchmark::State& state) { stepMovingSprites(state, false); }
BENCHMARK(BM_StepSpritesMove)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// The battle's churn on top of a busy scene: 50 bullets a step are created with a move and
// removed with clean-up by a timer, among 10 000 moving sprites.
void BM_StepWithBulletChurn(benchmark::State& state) {
    Scene* scene = freshScene();
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    for (int i = 0; i < 10000; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        scene->addChild(sprite);
        sprite->runAction(MoveBy::create(1000, Vec2(100, -100)));
    }
    director().step();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            Sprite* bullet = Sprite::createWithTexture(texture.get());
            scene->addChild(bullet);
            bullet->runAction(MoveBy::create(1, Vec2(0, 800)));
            bullet->scheduleOnce("hit", [bullet](float) { bullet->removeFromParent(); }, 1.0f / 60);
        }
        director().step();
    }
    director().reset();
}
BENCHMARK(BM_StepWithBulletChurn)->Unit(benchmark::kMicrosecond);

// Replacing a scene of 10 000 sprites, each with an action and a timer: the switch step.
void BM_ReplaceBusyScene(benchmark::State& state) {
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        for (int i = 0; i < 10000; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            scene->addChild(sprite);
            sprite->runAction(MoveBy::create(1000, Vec2(100, -100)));
            sprite->schedule("timer", [](float) {}, 0.1f);
        }
        director().step();
        director().replaceScene(Scene::create());
        state.ResumeTiming();
        director().step();
        director().step(); // frees what the switch step let go
    }
    director().reset();
}
BENCHMARK(BM_ReplaceBusyScene)->Unit(benchmark::kMillisecond);

// Interval timers on many nodes, a tenth of a second each (so a sixth of them fire per step,
// spread out by their start).
void BM_StepIntervalTimers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    long fired = 0;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule("timer", [&fired](float) { ++fired; }, 0.1f, kRepeatForever, static_cast<float>(i % 6 + 1) / 60);
    }
    director().step();
    for (auto _ : state) director().step();
    benchmark::DoNotOptimize(fired);
    director().reset();
}
BENCHMARK(BM_StepIntervalTimers)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Endless emitters like the missile trails, simulated and drawn into the null renderer.
void BM_StepAndDrawParticles(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    ParticleSystem::Definition d;
    d.maxParticles = 60;
    d.life = 0.35f;
    d.lifeVariance = 0.1f;
    d.emissionRate = 60 / 0.35f;
    d.angle = 270;
    d.angleVariance = 15;
    d.speed = 40;
    d.speedVariance = 15;
    d.startSize = 18;
    d.finishSize = 4;
    for (int i = 0; i < count; ++i) {
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        system->setPosition(static_cast<float>(20 * i % 520), 400);
        scene->addChild(system);
    }
    for (int i = 0; i < 60; ++i) director().step(); // fill up
    for (auto _ : state) {
        director().step();
        director().drawScene();
    }
    director().reset();
}
BENCHMARK(BM_StepAndDrawParticles)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

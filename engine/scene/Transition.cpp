/*
 * Runs two scenes side by side for a set number of steps, then makes the incoming one the running
 * scene. init() picks up the outgoing scene, onEnter() enters the incoming one and blocks touches,
 * and update() counts steps until finish() asks the Director for the replacement. onExit() then
 * completes what onEnter() left open for both scenes. The subclasses only decide how progress() is
 * drawn.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

void TransitionScene::texturesUsed(std::vector<Texture2D*>& out) const {
    if (m_inScene) m_inScene->collectTextures(out);
}


// The scene must not be nullptr, which the create() functions check first. A negative duration
// becomes 0.
TransitionScene::TransitionScene(float duration, Scene* inScene) : m_duration(std::max(duration, 0.0f)), m_inScene(inScene) {
    m_inScene->retain();
}

TransitionScene::~TransitionScene() {
    m_inScene->release();
    if (m_outScene) m_outScene->release();
}

bool TransitionScene::init() {
    Scene::init();
    // Has to happen while the outgoing scene is still the running one. If that is also the
    // incoming scene, it is dropped here so that it is not both entered and exited.
    m_outScene = Director::getInstance()->getRunningScene();
    if (m_outScene == m_inScene) m_outScene = nullptr;
    if (m_outScene) m_outScene->retain();
    return true;
}

// Counts update() calls, not elapsed time: with a duration of 2, kStepsPerSecond calls give 0.5. A
// duration of 0 returns 1 before the division, so the first update() finishes.
float TransitionScene::progress() const {
    if (m_duration <= 0) return 1;
    return std::min(1.0f, static_cast<float>(m_elapsedSteps) / static_cast<float>(m_duration * kStepsPerSecond));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(false); // no input mid-transition
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float) {
    ++m_elapsedSteps;
    if (!m_finished && progress() >= 1) finish();
}

void TransitionScene::finish() {
    m_finished = true;
    unscheduleUpdate();
    Director::getInstance()->replaceScene(m_inScene);
}

// Touches are switched on again here, and only now does the outgoing scene exit, since it was
// still being drawn until the end.
void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(true);
    if (m_outScene) m_outScene->onExit();
    m_inScene->onEnterTransitionDidFinish();
}

// Only the outgoing scene is cleaned up, as the incoming one goes on running.
void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_outScene) m_outScene->cleanup();
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return scene ? createNode<TransitionFade>(duration, scene, color) : nullptr;
}

// The scenes change at p = 0.5, where the cover is opaque and hides the switch. At p = 0.25 the
// cover is 0.5 and alpha rounds to 128.
void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    float p = progress();
    Scene* shown = p < 0.5f ? m_outScene : m_inScene;
    if (shown) shown->visit(renderer, parentWorld, parentOpacity);
    float cover = p < 0.5f ? p * 2 : (1 - p) * 2; // 0 -> 1 -> 0
    auto alpha = static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
    Size win = Director::getInstance()->getWinSize();
    auto r = static_cast<uint8_t>(m_fadeColor.r * alpha / 255), g = static_cast<uint8_t>(m_fadeColor.g * alpha / 255),
         b = static_cast<uint8_t>(m_fadeColor.b * alpha / 255);
    const Vec2 c[4] = {parentWorld.apply({0, 0}), parentWorld.apply({win.width, 0}), parentWorld.apply({0, win.height}),
                       parentWorld.apply({win.width, win.height})};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{c[i].x, c[i].y, r, g, b, alpha, 0, 0};
    renderer.drawQuad(nullptr, blend::premultiplied, quad);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return scene ? createNode<TransitionCrossFade>(duration, scene) : nullptr;
}

// The outgoing scene keeps its full opacity while the other covers it: at p = 0.25 and parent
// opacity 255 the incoming scene gets 64.
void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    float p = progress();
    if (m_outScene) m_outScene->visit(renderer, parentWorld, parentOpacity);
    // The incoming scene on top with growing opacity (its nodes cascade it down).
    m_inScene->visit(renderer, parentWorld, static_cast<uint8_t>(std::lround(p * parentOpacity)));
}

} // namespace engine

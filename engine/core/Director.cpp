/*
 * Holds at most one running and one pending scene, and turns host calls into fixed steps and drawn
 * frames. Scene requests made while a scene runs only fill m_nextScene; setNextScene() makes the
 * pending scene the running one, normally near the start of stepOnce(). Stepping and drawing are
 * separate paths, so a frame shows whatever state the last step left. The services are owned here
 * and replaced wholesale by reset().
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Controls.h"
#include "engine/core/HostInput.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
Director* Director::create() {
    // s_instance is set only once the constructor has returned, so nothing built there may call
    // getInstance(): it would still see null and create another Director.
    s_instance = new Director();
    return s_instance;
}

Director::Director()
    : m_nullRenderer(std::make_unique<NullRenderer>()), m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()), m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()) {}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    // Retained before the old pending scene is released, so passing the scene that is already
    // pending cannot free it: its count goes up by one, then back down.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    setNextScene();
}

void Director::switchToPendingScene() {
    if (m_nextScene) setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

// Moves the reference held by m_nextScene into m_runningScene, hence no retain here. m_nextScene
// must not be null, as the new scene is used unchecked.
void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before any scene callback runs, so a replaceScene() made from onEnter() or onExit()
    // stays pending for a later switch.
    m_nextScene = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(m_runningScene);
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition ending in its own in-scene: that scene is already running.
    bool alreadyEntered = runningTransition && runningTransition->getInScene() == next;
    if (m_runningScene) {
        // A transition keeps the outgoing scene running (it retained it when it was created).
        if (!nextIsTransition) {
            m_runningScene->onExitTransitionDidStart();
            m_runningScene->onExit();
            m_runningScene->cleanup();
        }
        // When a transition gives way to its own in-scene, that scene survives this release
        // through the reference replaceScene() took.
        m_runningScene->release();
    }
    m_runningScene = next;
    if (!alreadyEntered) {
        m_runningScene->onEnter();
        m_runningScene->onEnterTransitionDidFinish();
    }
    // What the new scene shows is decoded and uploaded now, before its first frame; what only
    // the old one showed is let go once it is no longer drawn (a transition still draws it).
    std::vector<Texture2D*> textures;
    m_runningScene->collectTextures(textures);
    if (m_hostOverlay) m_hostOverlay->collectTextures(textures); // drawn over every scene
    if (!dynamic_cast<TransitionScene*>(m_runningScene)) getRenderer().releaseTexturesExcept(textures);
    getRenderer().uploadTextures(textures);
}

int Director::addStepHook(std::function<void()> hook, HookPhase phase) {
    // Ids keep counting up, even across reset(), so an old id cannot remove a hook added later.
    m_stepHooks.push_back({m_nextStepHookId, phase, std::move(hook)});
    return m_nextStepHookId++;
}

void Director::removeStepHook(int id) {
    std::erase_if(m_stepHooks, [id](const StepHook& h) { return h.id == id; });
}

void Director::step() {
    // The count is read again before each step: if the second of 4 steps sets it to 1, i becomes 2
    // and the loop stops after two steps.
    for (int i = 0; i < m_stepsPerTick; ++i) {
        stepOnce();
        if (m_ended) break;
    }
}

void Director::stepOnce() {
    const std::vector<StepHook> hooks = m_stepHooks; // a hook may change the list
    runStepHooks(hooks, HookPhase::Before);
    // A scene requested by a Before hook is entered in this same step; one requested by an action
    // or timer below waits for the next.
    if (m_nextScene) {
        setNextScene();
        runStepHooks(hooks, HookPhase::SceneSwitched);
    }
    stepControls();
    if (!m_paused) {
        m_actionManager->tick(kStepSeconds);
        m_scheduler->tick();
    }
    // Drained after the actions and timers, so what they autorelease lives until their work in
    // this step is over.
    AutoreleasePool::instance().drain();
    ++m_totalSteps;
    runStepHooks(hooks, HookPhase::After);
}

void Director::runStepHooks(const std::vector<StepHook>& hooks, HookPhase phase) {
    for (const StepHook& h : hooks) {
        if (h.phase != phase) continue;
        // The live list is searched before each call because the snapshot still holds hooks
        // removed meanwhile. The snapshot also keeps a hook's function alive while it removes
        // itself.
        const bool removed = std::none_of(m_stepHooks.begin(), m_stepHooks.end(),
                                          [&](const StepHook& live) { return live.id == h.id; });
        if (!removed) h.hook();
    }
}

void Director::setViewSize(Size points, Size pixels) {
    if (!noteHostInput({.kind = HostInput::Kind::ViewSize, .points = points, .pixels = pixels})) return;
    // Compared before the fields are overwritten. A change of pixels alone counts too, as when a
    // window of the same points moves to a HiDPI screen.
    const bool changed = !(points == m_winSize) || !(pixels == m_winSizeInPixels);
    m_winSize = points;
    m_winSizeInPixels = pixels;
    // Taken from the widths only: 1040 pixels over 520 points gives 2. A zero width on either side
    // gives 1 and avoids dividing by zero.
    m_contentScaleFactor = points.width > 0 && pixels.width > 0 ? pixels.width / points.width : 1;
    if (changed) NotificationCenter::getInstance().postNotification(kViewSizeChangedEvent);
}

// Not retained or owned: the caller keeps the renderer alive until another, or nullptr, is set.
void Director::setRenderer(Renderer* renderer) { m_renderer = renderer; }

void Director::setHostOverlay(Node* overlay) {
    if (overlay) overlay->retain();
    if (m_hostOverlay) m_hostOverlay->release();
    m_hostOverlay = overlay;
}

Renderer& Director::getRenderer() { return m_renderer ? *m_renderer : *m_nullRenderer; }

void Director::drawScene() {
    Renderer& renderer = getRenderer();
    renderer.beginFrame(m_clearColor);
    if (m_runningScene) m_runningScene->visit(renderer, AffineTransform(), 255);
    drawFocus(renderer);
    if (m_hostOverlay) m_hostOverlay->visit(renderer, AffineTransform(), 255);
    renderer.endFrame();
}

// View size, renderer, clear colour and animation interval are kept. The pending scene is released
// without exit callbacks; the running one gets the full exit sequence.
void Director::reset() {
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
        m_runningScene->release();
        m_runningScene = nullptr;
    }
    // Objects waiting in the pool are released while the old services still exist; the second
    // drain below takes what replacing the services left there.
    AutoreleasePool::instance().drain();
    m_actionManager = std::make_unique<ActionManager>();
    m_scheduler = std::make_unique<Scheduler>();
    m_touchDispatcher = std::make_unique<TouchDispatcher>();
    m_keypadDispatcher = std::make_unique<KeypadDispatcher>();
    AutoreleasePool::instance().drain();
    m_paused = false;
    m_ended = false;
    m_animating = true;
    m_totalSteps = 0;
    m_stepsPerTick = 1;
    setHostOverlay(nullptr);
    m_stepHooks.clear();
    resetControls();
}

} // namespace engine

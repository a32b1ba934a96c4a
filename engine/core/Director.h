// The Director: the one running scene, the fixed 1/60 s step, and the services every node uses
// (scheduler, action manager, touch and key dispatch).
//
// step() runs one fixed step (or the steps of a tick, see setStepsPerTick) in this order: the before-step hooks; switch to a pending scene
// (then the scene-switched hooks);
// the keyboard and gamepad controls (Controls.h: the steering finger, repeated directions);
// if not paused, the actions, then the per-step updates, then the interval timers; the
// autorelease pool is drained; the step count goes up; the after-step hooks. Hosts call step()
// as often as fixed steps are due and drawScene() once per frame.
// A new scene's textures are uploaded when it becomes the running one, before its first frame,
// and the GPU copies of images only the old scene used are freed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Types.h"
#include "engine/core/Keypad.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;
class Renderer;
class Scene;

inline constexpr const char* kViewSizeChangedEvent = "director_view_size_changed";

class Director {
public:
    // Made on the first call and never freed: nodes that outlive main() may still ask for it
    // from their destructors. Inline: every node reaches its services through it.
    static Director* getInstance() { return s_instance ? s_instance : create(); }
    // nullptr before the first getInstance() (used by destructors that may run at exit).
    static Director* existingInstance() { return s_instance; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ---
    void runWithScene(Scene* scene);
    // Plain replacement, or a transition scene (TransitionFade / TransitionCrossFade) that
    // wraps the new scene. The switch happens at the start of the next step.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene replaceScene() asked for takes over at once, as the first runWithScene() does,
    // instead of at the start of the next step (a playback starts its world as a new process
    // does, and leaves it before the player's world comes back). Nothing when none is pending.
    void switchToPendingScene();
    // A scene replacement waits for the start of the next step.
    bool hasPendingScene() const { return m_nextScene != nullptr; }
    // Ends the application: the host leaves its loop after the current frame.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // --- time ---
    void step();
    // Steps run so far; an input that arrives now is taken by step number getTotalSteps().
    uint64_t getTotalSteps() const { return m_totalSteps; }
    // A playback runs on the step count of its recording and gives the game's back afterwards.
    void setTotalSteps(uint64_t steps) { m_totalSteps = steps; }
    // How many fixed steps one step() call runs: 1 normally; a recording watched at 2x or 4x
    // runs 2 or 4 (each exactly as a single one, so the world is the same, only sooner); 0
    // holds the world still (a paused playback: no hook, no timer, nothing runs). A change made
    // during a tick takes effect at once: no further step of that tick runs beyond the new count.
    void setStepsPerTick(int steps) { m_stepsPerTick = steps < 0 ? 0 : steps; }
    int getStepsPerTick() const { return m_stepsPerTick; }
    // The host's own per-step work (a bot, a replay, a watchdog), run in every step whether
    // or not the Director is paused, in the order added: Before hooks first in the step (before
    // a pending scene switch, so they act where a host's input would), After hooks last (the
    // step count already raised). A hook may add or remove hooks: a removed one runs no more,
    // an added one runs from the next step.
    // SceneSwitched hooks run in the step right after a pending scene became the running one
    // (the old one has left), before the controls, actions and timers of that step.
    enum class HookPhase { Before, After, SceneSwitched };
    int addStepHook(std::function<void()> hook, HookPhase phase = HookPhase::Before);
    void removeStepHook(int id);
    // Stops timers and actions (touches still arrive).
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // The frame loop: stopped while the app is in the background.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // The drawing interval requested by the game; the simulation step is always 1/60 s.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // --- view ---
    // Set by the host: the view in points and in pixels (HiDPI: pixels > points). A host input
    // (engine/core/HostInput.h). A size that differs from the one before is then posted as
    // kViewSizeChangedEvent (engine/core/NotificationCenter.h), for the game to lay itself out.
    void setViewSize(Size points, Size pixels);
    Size getWinSize() const { return m_winSize; }
    Size getVisibleSize() const { return m_winSize; }
    Size getWinSizeInPixels() const { return m_winSizeInPixels; }
    // Pixels per point of the view (2 on a HiDPI window). Images are drawn at one texel per
    // pixel of this factor, so an image of 100 pixels is 50 points wide at factor 2; the game's
    // retina factor scales it back up.
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    bool hasOpenGLView() const { return m_hasGLView; }
    void setOpenGLView(bool present) { m_hasGLView = present; }

    // --- drawing ---
    // The renderer used by drawScene(); a null renderer when none is set.
    void setRenderer(Renderer* renderer);
    Renderer& getRenderer();
    void drawScene();
    // A node drawn over the running scene and its focus that belongs to no scene: the controls
    // of a playback, which the recorded world must not contain. Retained; nullptr: none.
    void setHostOverlay(Node* overlay);
    Node* getHostOverlay() const { return m_hostOverlay; }
    Color4F getClearColor() const { return m_clearColor; }
    void setClearColor(Color4F c) { m_clearColor = c; }

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *m_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return *m_keypadDispatcher; }

    // Ends the running scene and clears every service (tests call this between cases).
    void reset();

private:
    static Director* create();
    static inline Director* s_instance = nullptr;

    struct StepHook {
        int id;
        HookPhase phase;
        std::function<void()> hook;
    };

    Director();
    void setNextScene();
    void stepOnce();
    void runStepHooks(const std::vector<StepHook>& hooks, HookPhase phase);

    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    uint64_t m_totalSteps = 0;
    int m_stepsPerTick = 1;
    Node* m_hostOverlay = nullptr; // retained
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
    bool m_displayStats = false;
    bool m_hasGLView = false;
    double m_animationInterval = 1.0 / 60;
    Size m_winSize{520, 800};
    Size m_winSizeInPixels{520, 800};
    float m_contentScaleFactor = 1;
    Color4F m_clearColor{0, 0, 0, 1};
    Renderer* m_renderer = nullptr;
    std::unique_ptr<Renderer> m_nullRenderer;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    std::vector<StepHook> m_stepHooks;
    int m_nextStepHookId = 1;
};

} // namespace engine

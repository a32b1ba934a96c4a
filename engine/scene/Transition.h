// Scene transitions. A transition is a scene that holds the outgoing scene (still running) and
// the incoming one (entered when the transition starts); after its duration it hands over to
// the incoming scene.
#pragma once
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    void texturesUsed(std::vector<Texture2D*>& out) const override; // the incoming scene's
    float getDuration() const { return m_duration; }
    // 0 when the transition starts, 1 when it is over.
    float progress() const;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    TransitionScene(float duration, Scene* inScene);
    void finish();
    float m_duration;
    Scene* m_inScene;            // retained
    Scene* m_outScene = nullptr; // retained
    int m_elapsedSteps = 0;
    bool m_finished = false;
};

// Fades the outgoing scene to a colour, then the incoming one in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = colors::black);
    TransitionFade(float duration, Scene* scene, Color3B color) : TransitionScene(duration, scene), m_fadeColor(color) {}
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

private:
    Color3B m_fadeColor;
};

// Blends the outgoing scene into the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    TransitionCrossFade(float duration, Scene* scene) : TransitionScene(duration, scene) {}
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;
};

} // namespace engine

// The loading screen: a percentage label and a bar that fill in ten steps over five seconds.
// One second in, the persisted state, the sprite sheets and the animation registry are loaded
// in one go; a second after the bar is full the next screen opens.
#pragma once
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"

class LoadingLayer : public engine::Layer {
public:
    // A scene (named "loading") holding a new loading layer.
    static engine::Scene* scene();
    static LoadingLayer* create();
    bool init() override;

    // One-shot, 1 s after creation: the whole load (app::loadEverything).
    void onLoading(float dt);
    // Every 0.5 s: ten more percent; at 100 the next screen follows after 1 s.
    void onTimerLoading(float dt);
    void gotoNextScene();

    int getProgress() const { return m_iProgress; }
    engine::Label* getPercentLabel() const { return m_pPercentLabel; }
    engine::ProgressTimer* getProgressBar() const { return m_pProgressBar; }

private:
    engine::Label* m_pPercentLabel = nullptr;        // child, z 6
    int m_iProgress = 0;                             // percent, 0..100 in steps of 10
    engine::ProgressTimer* m_pProgressBar = nullptr; // child, z 2
};

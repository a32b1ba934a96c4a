// The first screen: the logo for two seconds, then a half-second fade into the loading screen.
#pragma once
#include "engine/scene/Scene.h"

class SplashScene : public engine::Layer {
public:
    // A scene (named "splash") holding a new splash layer.
    static engine::Scene* scene();
    static SplashScene* create();
    bool init() override;
    // Starts decoding the splash's image on a thread of its own (before the window opens: its
    // first frame then waits less).
    static void prefetchImages();

    // One-shot, 2 s after creation: fades (0.5 s) to the loading screen.
    void onTimerGoLoading(float dt);
};

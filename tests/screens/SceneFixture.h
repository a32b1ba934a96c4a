// The shared screen fixture (tests/screens/ScreenFixture.h) with what the ranking, story, merge
// and dialog tests add: running a scene built by hand, waiting in seconds, and finding a node of
// a type under another.
#pragma once
#include "app/CommonUtiles.h"
#include "tests/screens/ScreenFixture.h"

class SceneTest : public screentest::ScreenTest {
protected:
    // Runs `scene` and makes one step so that it is entered.
    engine::Scene* run(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
        return scene;
    }
    static void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    // The first node of type T under `root`, depth first.
    template <class T> static T* find(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
            if (T* hit = find<T>(child)) return hit;
        }
        return nullptr;
    }
};

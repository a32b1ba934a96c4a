// A stand-in for a screen of another layer while a test runs: an empty scene of that name in the
// screen registry, taken out again when the stand-in goes.
#pragma once
#include <string>

#include "app/Screens.h"
#include "engine/scene/Scene.h"

namespace testsupport {

class StandInScreen {
public:
    explicit StandInScreen(std::string name) : m_name(std::move(name)) {
        app::registerScreen(m_name, [name = m_name] {
            engine::Scene* scene = engine::Scene::create();
            scene->setName(name);
            return scene;
        });
    }
    ~StandInScreen() { app::unregisterScreen(m_name); }
    StandInScreen(const StandInScreen&) = delete;
    StandInScreen& operator=(const StandInScreen&) = delete;

private:
    std::string m_name;
};

} // namespace testsupport

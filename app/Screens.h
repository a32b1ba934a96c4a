// Screens by name, for `--scene NAME` and for the loading screen's next step. Screens of the
// game library are listed in Screens.cpp; a host may add its own (the desktop adds its engine
// demo).
#pragma once
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace app {

using ScreenFactory = std::function<engine::Scene*()>;

void registerScreen(const std::string& name, ScreenFactory factory);
bool hasScreen(const std::string& name);
// A new scene of the named screen, or nullptr when there is no such screen.
engine::Scene* createScreen(const std::string& name);

} // namespace app

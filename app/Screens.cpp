#include "app/Screens.h"

#include <map>

#include "battle/BossBattleScene.h"

namespace app {
namespace {

// The game library's own screens, by their --scene names.
std::map<std::string, ScreenFactory>& screens() {
    static std::map<std::string, ScreenFactory> table = {
        {"battle", &BossBattleScene::scene},
    };
    return table;
}

} // namespace

void registerScreen(const std::string& name, ScreenFactory factory) {
    screens()[name] = std::move(factory);
}

bool hasScreen(const std::string& name) {
    return screens().count(name) != 0;
}

engine::Scene* createScreen(const std::string& name) {
    auto it = screens().find(name);
    return it == screens().end() ? nullptr : it->second();
}

} // namespace app

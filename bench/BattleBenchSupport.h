// Shared set-up of the battle benchmarks: the desktop's default 405 x 720 view with its screen
// metrics, and the generated sprite sheets and animations (loaded once per process from
// ../assets beside the benchmark binary).
#pragma once
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AnimationRegistry.h"
#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"

namespace benchsupport {

inline std::string assetsDir() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    std::string path = n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : "./x";
    return path.substr(0, path.find_last_of('/')) + "/../assets";
}

// Resets the Director to a 405 x 720 view, makes sure the sheets and animations are in, and
// marks the first-time hints as seen (a hint freezes the battle until it is tapped).
inline void prepareBattleView() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    const engine::Size view(405, 720);
    director->setViewSize(view, view);
    app::setScreenMetrics(view, view);
    static bool loaded = false;
    if (!loaded) {
        engine::FileUtils::getInstance().setSearchPaths({assetsDir()});
        app::loadSpriteSheets();
        app::registerAnimations();
        loaded = true;
    }
    g_bTutorial0 = g_bTutorial1 = g_bTutorial2 = 1;
}

} // namespace benchsupport

/*
 * Turns a recorded command line into a start screen and opens it. startScreenOf only parses;
 * openStartScreen loads the game, sets the battle globals and then switches screens, running one
 * Director step in between when an overlay needs the menu beneath it.
 */
#include "bot/StartScreen.h"

#include <charconv>

#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/OverlayHost.h"
#include "app/Practice.h"
#include "app/Screens.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace bot {
namespace {

// The overlay host among the running scene's layers, or nullptr.
app::OverlayHost* runningOverlayHost() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* host = dynamic_cast<app::OverlayHost*>(child)) return host;
    return nullptr;
}

} // namespace

StartScreen startScreenOf(const std::vector<std::string>& flags) {
    StartScreen start;
    for (size_t i = 0; i < flags.size(); ++i) {
        const std::string& flag = flags[i];
        if (flag == "--boss-rush") start.bossRush = true;
        if (flag == "--practice") start.practice = true;
        // The last flag has no value after it; the two switches above need none.
        if (i + 1 >= flags.size()) continue;
        const std::string& value = flags[i + 1];
        int number = 0;
        // The whole value must be digits: "7x" stops at the x and is refused. An empty or
        // overflowing value leaves number at 0, which the range checks below reject.
        const bool isNumber = std::from_chars(value.data(), value.data() + value.size(), number).ptr ==
                              value.data() + value.size();
        if (flag == "--scene") start.scene = value;
        else if (flag == "--level" && isNumber && number >= 1 && number <= 12) start.level = number;
        else if (flag == "--plane" && isNumber && number >= 1 && number <= 6) start.plane = number;
    }
    return start;
}

bool openStartScreen(const StartScreen& start) {
    if (start.scene.empty() || start.scene == "splash") return true;
    app::loadEverything();
    if (start.scene == "battle") {
        // Set before the screen opens, so that the battle starts with them.
        g_iBossWorldLevel = start.level;
        g_iPlayerType = start.plane;
        g_bBossBattle = start.bossRush;
        // Returns before any screen change when the practice is refused.
        if (start.practice && !app::beginPractice(start.level, app::kLevelPractice)) return false;
    }
    if (app::isOverlayName(start.scene)) {
        // An overlay opens over the main menu, as the menu's own button would open it; the
        // character dialog says one of the game's own messages and hands the menu back.
        app::goToScreen("menu");
        // Lets the menu become the running scene, where runningOverlayHost looks for the host.
        engine::Director::getInstance()->step();
        const char* message = start.scene == "character" ? "Welcome,\nFighter 2 is unlocked ." : "";
        if (app::OverlayHost* host = runningOverlayHost()) host->showOverlay(start.scene, message);
    } else {
        app::goToScreen(start.scene);
    }
    return true;
}

} // namespace bot

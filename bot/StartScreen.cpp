#include "bot/StartScreen.h"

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

bool openStartScreen(const StartScreen& start) {
    if (start.scene.empty() || start.scene == "splash") return true;
    app::loadEverything();
    if (start.scene == "battle") {
        g_iBossWorldLevel = start.level;
        g_iPlayerType = start.plane;
        g_bBossBattle = start.bossRush;
        if (start.practice && !app::beginPractice(start.level, app::kLevelPractice)) return false;
    }
    if (app::isOverlayName(start.scene)) {
        // An overlay opens over the main menu, as the menu's own button would open it; the
        // character dialog says one of the game's own messages and hands the menu back.
        app::goToScreen("menu");
        engine::Director::getInstance()->step();
        const char* message = start.scene == "character" ? "Welcome,\nFighter 2 is unlocked ." : "";
        if (app::OverlayHost* host = runningOverlayHost()) host->showOverlay(start.scene, message);
    } else {
        app::goToScreen(start.scene);
    }
    return true;
}

} // namespace bot

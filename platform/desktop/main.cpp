// The desktop binary `kestrova`: parses the command line, prepares the engine's services (asset
// folder, data folder, random seed, date), runs the game in a window or headless, and writes
// the --report file at exit.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp> // the --report file
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/RunStats.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "battle/Autoplay.h"
#include "battle/BattleScreens.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/DemoScene.h"
#include "platform/desktop/Host.h"
#include "screens/MenuScreens.h"

namespace {

std::string executableDir() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kestrova";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kestrova";
    return "./kestrova-data";
}

std::string runningSceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
    return scene ? scene->getName() : "";
}

// The overlay host among the running scene's layers, or nullptr.
app::OverlayHost* runningOverlayHost() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* host = dynamic_cast<app::OverlayHost*>(child)) return host;
    return nullptr;
}

bool writeReport(const std::string& path, const desktop::LoopStats& loop) {
    const RunStats& s = runStats();
    nlohmann::ordered_json report = {
        {"steps", loop.steps},
        {"scene", runningSceneName()},
        {"level", s.level},
        {"plane", s.plane},
        {"score", s.score},
        {"diamonds", s.diamonds},
        {"lives", s.lives},
        {"kills", s.kills},
        {"enemies_spawned", s.enemiesSpawned},
        {"player_bullets_fired", s.playerBulletsFired},
        {"player_bullets_peak", s.playerBulletsPeak},
        {"enemy_bullets_fired", s.enemyBulletsFired},
        {"enemy_bullets_peak", s.enemyBulletsPeak},
        {"wave_index", s.waveIndex},
        {"boss_stage", s.bossStage},
        {"result", s.result},
        {"stars", s.stars},
        {"continues", s.continues},
        {"step_us_mean", loop.steps ? loop.stepMicrosTotal / static_cast<double>(loop.steps) : 0.0},
        {"step_us_max", loop.stepMicrosMax},
    };
    std::ofstream out(path);
    out << report.dump(2) << "\n";
    return static_cast<bool>(out);
}

// A run started in a battle plays that one battle: it ends once the outcome is final.
void endRunWhenTheBattleIsDecided() {
    struct Watcher : engine::Ref {};
    static Watcher watcher;
    engine::Director::getInstance()->getScheduler().scheduleUpdate(&watcher, 100, [](float) {
        if (runStats().decided) engine::Director::getInstance()->end();
    });
}

} // namespace

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "kestrova: %s\n%s", error.c_str(), desktop::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", desktop::usage().c_str());
        return 0;
    }
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "kestrova: no display found (DISPLAY is not set); run with --headless, "
                             "or under xvfb-run for a virtual one\n");
        return 1;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({options.assets.empty() ? executableDir() + "/assets" : options.assets});
    files.setWritablePath(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));
    if (options.seed) app::fixRandomSeed(*options.seed);
    engine::setToday(options.date);
    if (!engine::SettingsStore::shared().open(files.getWritablePath()) && !options.dataDir.empty()) {
        // The folder the user named can be neither read nor written: nothing would be kept.
        std::fprintf(stderr, "kestrova: --data-dir: '%s' cannot be used as a data folder\n", options.dataDir.c_str());
        return 2;
    }

    battle::registerScreens();
    screens::registerScreens();
    app::registerScreen("demo", desktop::createDemoScene);

    engine::Director* director = engine::Director::getInstance();
    // Headless runs lay the game out as a window of that size would (the window host sets it again).
    const engine::Size scene = desktop::portraitSceneSize(options.width, options.height);
    director->setViewSize(scene, scene);
    GameApplication application;
    // Runs once the view exists: the window host calls it after opening the window, so the
    // application sees the real pixel size and preloads its sounds into the real mixer.
    auto start = [&] {
        application.run();
        if (!options.scene.empty() && options.scene != "splash") {
            // Straight into a screen, after the same loading the loading screen does.
            app::loadEverything();
            if (options.scene == "battle") {
                g_iBossWorldLevel = options.level;
                g_iPlayerType = options.plane;
                g_bBossBattle = options.bossRush;
                endRunWhenTheBattleIsDecided();
            }
            if (app::isOverlayName(options.scene)) {
                // An overlay opens over the main menu, as the menu's own button would open it; the
                // character dialog says one of the game's own messages and hands the menu back.
                app::goToScreen("menu");
                director->step();
                const char* message = options.scene == "character" ? "Welcome,\nFighter 2 is unlocked ." : "";
                if (app::OverlayHost* host = runningOverlayHost()) host->showOverlay(options.scene, message);
            } else {
                app::goToScreen(options.scene);
            }
        }
        if (options.autoplay) battle::enableAutoplay(); // flies every battle from now on
    };

    desktop::LoopStats loop;
    int code = 0;
    if (options.headless) {
        start();
        code = desktop::runHeadless(options, loop);
    } else {
        code = desktop::runWindowed(options, loop, start);
    }
    if (!options.report.empty() && !writeReport(options.report, loop)) {
        std::fprintf(stderr, "kestrova: cannot write the report to %s\n", options.report.c_str());
        if (code == 0) code = 1;
    }
    director->reset();
    return code;
}

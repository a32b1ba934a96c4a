// The desktop binary `kestrova`: parses the command line, prepares the engine's services (asset
// folder, data folder, random seed, date), runs the game in a window or headless — with the
// bot, recording the run, or replaying a recording — and writes the --report file at exit.
#include <csignal> // a replay stopped by a signal removes its temporary folder
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp> // the --report file
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/RunStats.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "app/SplashScene.h"
#include "battle/BattleScreens.h"
#include "bot/BattleRecorder.h"
#include "bot/Bot.h"
#include "bot/Pilot.h"
#include "bot/Playback.h"
#include "bot/ReplaysScene.h"
#include "bot/Replay.h"
#include "bot/RunTally.h"
#include "bot/Session.h"
#include "bot/StartScreen.h"
#include "bot/StateHash.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/DemoScene.h"
#include "platform/desktop/Fullscreen.h"
#include "platform/desktop/Host.h"
#include "screens/MenuScreens.h"

namespace {

constexpr int kCampaignAttempts = 200; // battles a campaign may spend

std::string executableDir() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Where the assets are when --assets does not say: beside the binary in a build tree
// (build/kestrova and build/assets), else where `cmake --install` and the Debian package put
// them, KESTROVA_INSTALLED_ASSETS relative to the binary (bin/kestrova and share/kestrova).
std::string defaultAssetDir() {
    const std::string exeDir = executableDir();
    std::error_code ignored;
    if (std::filesystem::is_directory(exeDir + "/assets", ignored)) return exeDir + "/assets";
    return std::filesystem::path(exeDir + "/" KESTROVA_INSTALLED_ASSETS).lexically_normal().string();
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

// The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP), or 0.
volatile std::sig_atomic_t g_stopSignal = 0;

// While a temporary folder exists, those signals end the run at the next step instead of
// killing the process, so that the folder is removed; main() then dies of the same signal.
void stopOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int caught) { g_stopSignal = caught; });
    engine::Director::getInstance()->addStepHook([] {
        if (g_stopSignal) engine::Director::getInstance()->end();
    });
}

// A data folder of its own for a replay without --data-dir, removed at exit.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder() { remove(); }
    void remove() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    bool make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        m_path = pattern;
        return true;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Today as YYYY-MM-DD (the fixed date, else the clock's).
std::string todayText() {
    const std::tm t = engine::today();
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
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
        {"practice", s.practice},
        {"step_us_mean", loop.steps ? loop.stepMicrosTotal / static_cast<double>(loop.steps) : 0.0},
        {"step_us_max", loop.stepMicrosMax},
        {"state_hash", bot::hashText(bot::stateHash())},
    };
    if (loop.framesDrawn > 0) { // a window: what its frames filled after the first second
        report["frames_drawn"] = loop.framesDrawn;
        report["screens_filled_mean"] = loop.framesFilled ? loop.screensFilledTotal / static_cast<double>(loop.framesFilled) : 0.0;
        report["screens_filled_max"] = loop.screensFilledMax;
    }
    if (const bot::Bot* player = bot::runningBot()) bot::addBotReport(*player, report);
    else if (const bot::RunTally* tally = bot::runningTally()) tally->addReport(report); // a replay of a bot's run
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseCommandLine(args, options, error)) {
        std::fprintf(stderr, "kestrova: %s\n%s", error.c_str(), desktop::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", desktop::usage().c_str());
        return 0;
    }

    // A replay takes what shaped the run from the recording, and runs without the bot: in the
    // window with the playback's controls, or headless (--headless, --verify) as fast as it can.
    std::unique_ptr<bot::Replayer> replayer;
    bool replayOfBot = false; // the recording is of a bot's run: the replay's report has the bot's members
    engine::Size viewPixels(static_cast<float>(options.width), static_cast<float>(options.height));
    if (!options.replay.empty()) {
        bot::Recording recording;
        desktop::Options recorded;
        if (!bot::readRecordingFile(options.replay, recording, error)) {
            std::fprintf(stderr, "kestrova: %s\n", error.c_str());
            return 2;
        }
        bot::BattleStart battleStart;
        if (!recording.battle.empty() && !bot::BattleStart::parse(recording.battle, battleStart)) {
            std::fprintf(stderr, "kestrova: %s: the recording is damaged (the battle it starts with is not understood)\n",
                         options.replay.c_str());
            return 2;
        }
        if (!desktop::parseRecordedCommandLine(recording.flags, recorded, error)) {
            std::fprintf(stderr, "kestrova: %s: the recorded command line is not understood: %s\n",
                         options.replay.c_str(), error.c_str());
            return 2;
        }
        if (options.headless || options.verify) options.headless = options.fast = true;
        // A battle's own recording starts mid-run, from its start line; a whole run's from its flags.
        const bool midRun = recording.startStep > 0 || !recording.battle.empty();
        options.scene = midRun ? "" : recorded.scene;
        options.level = recorded.level;
        options.plane = recorded.plane;
        options.bossRush = recorded.bossRush;
        options.practice = recorded.practice;
        replayOfBot = recorded.autoplay;
        options.seed = recording.seed;
        options.date = recording.date;
        options.width = static_cast<int>(recording.viewPoints.width);
        options.height = static_cast<int>(recording.viewPoints.height);
        viewPixels = recording.viewPixels;
        replayer = std::make_unique<bot::Replayer>(std::move(recording), options.verify);
    }
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "kestrova: no display found (DISPLAY is not set); run with --headless, "
                             "or under xvfb-run for a virtual one\n");
        return 1;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string assetDir = options.assets.empty() ? defaultAssetDir() : options.assets;
    files.setSearchPaths({assetDir});
    TemporaryFolder replayData;
    std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (replayer) {
        if (options.dataDir.empty()) stopOnSignals(); // before the folder exists
        if (options.dataDir.empty() && !replayData.make()) {
            std::fprintf(stderr, "kestrova: cannot make a temporary data folder for the replay\n");
            return 1;
        }
        if (options.dataDir.empty()) dataDir = replayData.path();
        if (!bot::prepareReplayFolder(dataDir, replayer->recording(), error)) {
            std::fprintf(stderr, "kestrova: --replay: %s\n", error.c_str());
            return 2;
        }
        const uint64_t assets = bot::hashAssetFolder(assetDir);
        if (assets != replayer->recording().assetHash) {
            std::fprintf(stderr, "kestrova: %s was recorded with other assets (hash %s; %s has %s)\n",
                         options.replay.c_str(), bot::hashText(replayer->recording().assetHash).c_str(),
                         assetDir.c_str(), bot::hashText(assets).c_str());
            return 2;
        }
    }
    if (options.campaign && !bot::isFreshDataFolder(dataDir, error)) {
        std::fprintf(stderr, "kestrova: --campaign plays a fresh profile: %s\n", error.c_str());
        return 2;
    }
    files.setWritablePath(dataDir);
    // A recorded run fixes its seed and date, so that its replay can set the same ones.
    const long seed = options.seed ? *options.seed : static_cast<long>(std::time(nullptr));
    srand48(seed);
    if (options.seed || !options.record.empty()) app::fixRandomSeed(seed);
    if (!engine::setToday(options.date)) {
        std::fprintf(stderr, "kestrova: '%s' is not a date the game can take as today\n", options.date.c_str());
        return 2;
    }
    if (!options.record.empty() && options.date.empty()) engine::setToday(options.date = todayText());
    if (!engine::SettingsStore::shared().open(files.getWritablePath()) && !options.dataDir.empty()) {
        // The folder the user named can be neither read nor written: nothing would be kept.
        std::fprintf(stderr, "kestrova: --data-dir: '%s' cannot be used as a data folder\n", options.dataDir.c_str());
        return 2;
    }

    battle::registerScreens();
    screens::registerScreens();
    bot::registerScreens();
    app::registerScreen("demo", desktop::createDemoScene);
    desktop::registerFullscreenCommands();
    if (replayer && !replayer->unknownCommand().empty()) {
        std::fprintf(stderr, "kestrova: %s holds a command this build does not know: %s\n", options.replay.c_str(),
                     replayer->unknownCommand().c_str());
        return 2;
    }

    engine::Director* director = engine::Director::getInstance();
    // Headless runs lay the game out as a window of that size would (the window host sets it again);
    // a replay has the recorded view, pixels and all.
    const engine::Size scene = desktop::portraitSceneSize(options.width, options.height);
    director->setViewSize(scene, replayer ? viewPixels : scene);
    std::optional<GameApplication> application; // made by start()
    std::unique_ptr<bot::Playback> playback;     // a replay watched in the window
    bot::Recorder recorder;
    bool startFailed = false;
    bool practiceRefused = false; // --practice of a level never won: exit 2
    // Runs once the view exists: the window host calls it after opening the window and
    // installing its mixer, so the application sees the real pixel size and preloads its
    // sounds into the real mixer.
    // Every battle records itself in a window; headless only when asked; never in a replay.
    if (!replayer && (!options.headless || options.recordBattles)) bot::startRecordingBattles(dataDir, assetDir);
    auto start = [&] {
        if (!options.record.empty() &&
            !recorder.start(options.record, bot::recordingHeader(seed, options.date, args, assetDir), error)) {
            std::fprintf(stderr, "kestrova: %s\n", error.c_str());
            startFailed = true;
            director->end();
            return;
        }
        if (replayer && options.headless) replayer->start();
        if (replayOfBot) bot::startTally();
        if (replayer && !options.headless) {
            // The window shows the recorded view (the gate keeps the window's own size out).
            director->setViewSize(replayer->recording().viewPoints, viewPixels);
            playback = std::make_unique<bot::Playback>(*replayer, [director] { director->end(); });
            playback->start(options.speed);
        }
        application.emplace();
        application->run();
        if (!bot::openStartScreen({options.scene, options.level, options.plane, options.bossRush, options.practice})) {
            std::fprintf(stderr, "kestrova: --practice: level %d has not been won on this profile (%s)\n", options.level,
                         files.getWritablePath().c_str());
            practiceRefused = true;
            director->end();
            return;
        }
        if (replayer && replayer->startsMidRun()) {
            app::loadEverything();
            if (!replayer->enterBattle()) {
                std::fprintf(stderr, "kestrova: %s: the battle it starts with cannot be set up\n", options.replay.c_str());
                startFailed = true;
                director->end();
                return;
            }
        }
        if (options.scene == "battle") endRunWhenTheBattleIsDecided();
        if (options.autoplay) {
            bot::registerPilots();
            bot::Bot& bot = bot::startBot(static_cast<uint32_t>(seed));
            bot.setCampaign(options.campaign ? kCampaignAttempts : 0);
            bot.setFlyingByControls(options.autoplayKeys);
        }
    };

    desktop::LoopStats loop;
    int code = 0;
    if (options.headless) {
        start();
        code = desktop::runHeadless(options, loop);
    } else {
        if (options.scene.empty() || options.scene == "splash") SplashScene::prefetchImages(); // while the window opens
        code = desktop::runWindowed(options, loop, start);
    }
    bot::stopRecordingBattles(); // a battle still going is kept as unfinished
    if (startFailed) code = 1;
    if (practiceRefused) code = 2;
    if (replayer && !startFailed && !replayer->finish()) {
        std::fprintf(stderr, "kestrova: the replay differs from %s after step %llu\n", options.replay.c_str(),
                     static_cast<unsigned long long>(replayer->mismatchStep()));
        code = 3;
    }
    if (!options.record.empty() && !startFailed && !recorder.finish()) {
        std::fprintf(stderr, "kestrova: cannot finish the recording %s\n", options.record.c_str());
        if (code == 0) code = 1;
    }
    if (!options.report.empty() && !practiceRefused && !writeReport(options.report, loop)) {
        std::fprintf(stderr, "kestrova: cannot write the report to %s\n", options.report.c_str());
        if (code == 0) code = 1;
    }
    bot::stopBot();
    playback.reset();
    bot::stopTally();
    director->reset();
    engine::SettingsStore::shared().waitForWrites(); // before a temporary data folder goes
    if (g_stopSignal) {
        replayData.remove();
        std::signal(g_stopSignal, SIG_DFL);
        std::raise(g_stopSignal);
    }
    return code;
}

#include "bot/InGamePlayback.h"

#include <cstdlib> // seed48: the random source's state
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GlobalsSnapshot.h"
#include "app/Loading.h"
#include "app/RunStats.h"
#include "app/Screens.h"
#include "bot/BattleRecorder.h"
#include "bot/Playback.h"
#include "bot/Replay.h"
#include "bot/Session.h"
#include "bot/StartScreen.h"
#include "bot/StateHash.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Controls.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using engine::Director;

namespace bot {
namespace {

struct RandomState {
    unsigned short words[3];
};

// lrand48's state, read by swapping it out and back (seed48 returns the state it replaces).
RandomState readRandomState() {
    unsigned short probe[3] = {0, 0, 0};
    RandomState s{};
    std::memcpy(s.words, seed48(probe), sizeof s.words);
    seed48(s.words);
    return s;
}

// What the player's game was when the playback started.
struct PlayerWorld {
    app::GlobalsSnapshot globals;
    std::string writablePath;
    RandomState random{};
    std::optional<long> fixedSeed;
    std::string today;
    uint64_t steps = 0;
    engine::Size viewPoints, viewPixels;
    RunStats stats;
};

// A scratch data folder, removed when the playback ends.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool make() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "kestrova-playback-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data())) return false;
        m_path = pattern;
        return true;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct Watching {
    BattleRecordingSuspended suspended; // the recording's battles are not the player's
    PlayerWorld player;
    std::string returnTo;
    ScratchFolder scratch;
    std::unique_ptr<engine::SettingsStore> store; // the playback's, standing in for the player's
    std::unique_ptr<Replayer> replayer;
    std::unique_ptr<Playback> playback;
};

std::unique_ptr<Watching>& watching() {
    static std::unique_ptr<Watching> current;
    return current;
}

PlayerWorld setPlayerAside() {
    Director* director = Director::getInstance();
    PlayerWorld w;
    w.globals = app::saveGlobals();
    w.writablePath = engine::FileUtils::getInstance().getWritablePath();
    w.random = readRandomState();
    w.fixedSeed = app::fixedRandomSeed();
    w.today = engine::fixedToday();
    w.steps = director->getTotalSteps();
    w.viewPoints = director->getWinSize();
    w.viewPixels = director->getWinSizeInPixels();
    w.stats = runStats();
    return w;
}

} // namespace

bool watchRecording(const std::string& path, const std::string& returnTo, std::string& error) {
    if (watching()) {
        error = "a recording is being watched already";
        return false;
    }
    Recording recording;
    if (!readRecordingFile(path, recording, error)) {
        if (error.rfind(path + ": ", 0) == 0) error.erase(0, path.size() + 2); // the player knows which
        return false;
    }
    const std::vector<std::string>& searchPaths = engine::FileUtils::getInstance().getSearchPaths();
    const std::string assets = searchPaths.empty() ? "" : searchPaths.front();
    if (hashAssetFolder(assets) != recording.assetHash) {
        error = "this recording was made with other game files and cannot be played here";
        return false;
    }
    auto w = std::make_unique<Watching>();
    w->returnTo = returnTo;
    w->replayer = std::make_unique<Replayer>(recording, true);
    if (!w->replayer->unknownCommand().empty()) {
        error = "this recording holds a command this game does not know: " + w->replayer->unknownCommand();
        return false;
    }
    if (!w->scratch.make() || !prepareReplayFolder(w->scratch.path() + "/data", recording, error)) {
        if (error.empty()) error = "there is no room for the playback's files";
        return false;
    }
    const std::string dataDir = w->scratch.path() + "/data";
    w->player = setPlayerAside();

    // The recording's world, as a new process with its command line would start it.
    Director* director = Director::getInstance();
    w->store = std::make_unique<engine::SettingsStore>();
    w->store->open(dataDir);
    engine::SettingsStore::setStandIn(w->store.get());
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    app::restoreGlobals(app::processStartGlobals());
    runStats() = RunStats();
    srand48(recording.seed);
    app::fixRandomSeed(recording.seed);
    engine::setToday(recording.date);
    engine::resetControls();
    director->setTotalSteps(0);
    director->setViewSize(recording.viewPoints, recording.viewPixels);
    w->playback = std::make_unique<Playback>(*w->replayer, [] { leaveRecording(); });
    Watching& started = *w;
    watching() = std::move(w);
    started.playback->start(1);
    if (engine::Application* application = engine::Application::getInstance()) application->run();
    director->switchToPendingScene(); // the splash runs before the first step, as at a start
    if (!started.replayer->startsMidRun()) {
        openStartScreen(startScreenOf(recording.flags));
        return true;
    }
    // A battle's own recording starts in the middle of a run, from what its battle started from.
    app::loadEverything();
    if (!started.replayer->enterBattle()) {
        leaveRecording();
        error = "the battle this recording starts with cannot be set up";
        return false;
    }
    return true;
}

Playback* watchedPlayback() { return watching() ? watching()->playback.get() : nullptr; }

void leaveRecording() {
    std::unique_ptr<Watching> w = std::move(watching());
    if (!w) return;
    Director* director = Director::getInstance();
    const engine::Size livePoints = w->playback->liveViewPoints(), livePixels = w->playback->liveViewPixels();
    w->playback->stop();
    // The recording's scenes leave while its world is still in place (what they write on the
    // way out goes to the playback's store).
    director->replaceScene(engine::Scene::create());
    director->switchToPendingScene();
    w->store->waitForWrites();
    engine::SettingsStore::setStandIn(nullptr);
    // The recording's sounds stop; the screen the player goes back to starts its own music.
    engine::Audio::get().stopAllEffects();
    engine::Audio::get().stopBackgroundMusic();

    const PlayerWorld& p = w->player;
    app::restoreGlobals(p.globals);
    engine::FileUtils::getInstance().setWritablePath(p.writablePath);
    unsigned short random[3];
    std::memcpy(random, p.random.words, sizeof random);
    seed48(random);
    app::setFixedRandomSeed(p.fixedSeed);
    engine::setToday(p.today);
    runStats() = p.stats;
    engine::resetControls();
    director->setTotalSteps(p.steps);
    // The window's size, if it changed while the playback held the view at the recording's.
    if (livePoints.width > 0 && livePoints.height > 0) director->setViewSize(livePoints, livePixels);
    else director->setViewSize(p.viewPoints, p.viewPixels);
    app::goToScreen(w->returnTo);
    director->switchToPendingScene();
}

} // namespace bot

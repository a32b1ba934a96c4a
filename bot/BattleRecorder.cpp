/*
 * Records battles through three callbacks that meet in shared members. Making a battle's screen
 * takes a snapshot; the scene switch that brings the battle on turns that snapshot into an open
 * file; and after each step a digest is appended and the ending is looked for. A non-null m_writer
 * is what says a recording is running, and the callbacks branch on it. The file is written under a
 * temporary name and gets its result in the name only when it is complete; failures end in giveUp,
 * which removes the partial file.
 */
#include "bot/BattleRecorder.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp> // the summary line

#include "app/GameGlobals.h"
#include "app/RunStats.h"
#include "app/Screens.h"
#include "battle/BossBattleScene.h"
#include "bot/Pilots.h"
#include "bot/ReplayFolder.h"
#include "bot/Session.h"
#include "bot/StateHash.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/HostInput.h"
#include "engine/scene/Scene.h"

using engine::Director;

namespace bot {
namespace {

namespace fs = std::filesystem;

// A count rather than a flag, so that suspensions can overlap: with two alive, the end of one
// leaves 1 and recording stays off.
int& suspensions() {
    static int count = 0;
    return count;
}

std::unique_ptr<BattleRecorder>& running() {
    static std::unique_ptr<BattleRecorder> recorder;
    return recorder;
}

// The buffer holds 31 characters and the terminator; the longest format used here gives 19. A
// format that could exceed it would leave the text undefined.
std::string dateText(const std::tm& t, const char* format) {
    char text[32];
    std::strftime(text, sizeof text, format, &t);
    return text;
}

// The command line that starts the same battle (what a reader of the file sees first).
std::vector<std::string> battleFlags(const BattleStart& start) {
    std::vector<std::string> flags = {"--scene", "battle", "--level", std::to_string(start.level()), "--plane",
                                      std::to_string(start.plane())};
    // mode() answers "practice" before it looks at the boss rush flag, so the two flags below are
    // never added together. Level 3 with plane 1 in a boss rush gives --scene battle --level 3
    // --plane 1 --boss-rush.
    if (start.mode() == "bossrush") flags.push_back("--boss-rush");
    if (start.practice()) flags.push_back("--practice");
    return flags;
}

} // namespace

BattleRecorder::BattleRecorder(std::string dataDir, std::string assetDir)
    : m_strDataDir(std::move(dataDir)), m_strAssetDir(std::move(assetDir)) {
    // The callbacks capture this, so the destructor has to take back all three registrations.
    app::setScreenCreationObserver([this](const std::string& screen) { onCreated(screen); });
    Director* director = Director::getInstance();
    m_iSwitchHook = director->addStepHook([this] { onSceneSwitched(); }, Director::HookPhase::SceneSwitched);
    m_iAfterHook = director->addStepHook([this] { afterStep(); }, Director::HookPhase::After);
}

BattleRecorder::~BattleRecorder() {
    // Has to come first: finish still needs the director's step count and the writer.
    if (m_writer) finish("unfinished");
    app::setScreenCreationObserver(nullptr);
    if (Director* director = Director::existingInstance()) {
        director->removeStepHook(m_iSwitchHook);
        director->removeStepHook(m_iAfterHook);
    }
}

void BattleRecorder::onCreated(const std::string& screen) {
    if (screen != "battle") return;
    // Cleared before the suspension check, so that a battle made while suspended cannot start a
    // recording from an older snapshot.
    m_bCreated = false;
    if (BattleRecordingSuspended::active()) return;
    m_created = GameMoment::now();
    m_bCreated = true;
}

void BattleRecorder::onSceneSwitched() {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (m_writer) {
        if (scene != m_pScene) m_bLeft = true; // finished after this step, which shows where it went
        return;
    }
    if (!m_bCreated || !scene || scene->getName() != "battle") return;
    // The snapshot is used up here, so one made battle starts at most one recording.
    m_bCreated = false;
    startRecording(scene);
}

void BattleRecorder::startRecording(engine::Scene* scene) {
    m_start.created = m_created;
    // Taken before any file work, so the moment holds the state exactly as the switch left it.
    m_start.entered = GameMoment::now();
    const std::string folder = replayFolder(m_strDataDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        // m_strPath is still empty at this point, so giveUp has no file to delete.
        giveUp("the folder cannot be made: " + ec.message());
        return;
    }
    pruneReplays(folder, 1);

    // Named by the wall clock's local time to the millisecond; a name taken already (two battles
    // in one millisecond) moves on by one.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The remainder keeps the part below a second: a count ending in 4123 gives 123.
    int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::string name = replayFileName(local, millis, m_start.level(), "");
    while (fs::exists(fs::path(folder) / name, ec) && millis < 999)
        name = replayFileName(local, ++millis, m_start.level(), "");
    m_strPath = (fs::path(folder) / name).string();
    // Relies on an empty result giving a name that ends in ".part". "X.part" is kept as "X", which
    // finish later turns into, say, "X_won.rec".
    m_strFinalName = name.substr(0, name.size() - std::string(".part").size());
    m_strStarted = dateText(local, "%Y-%m-%d %H:%M:%S");

    if (!m_bAssetHashed) { // the assets do not change while the game runs
        m_iAssetHash = hashAssetFolder(m_strAssetDir);
        m_bAssetHashed = true;
    }
    // The header's date comes from the engine's clock, while the file name and m_strStarted use
    // the wall clock.
    Recording header = recordingHeader(0, dateText(engine::today(), "%Y-%m-%d"), battleFlags(m_start), "");
    header.assetHash = m_iAssetHash;
    header.startStep = m_start.entered.step;
    header.battle = m_start.json();
    m_writer = std::make_unique<RecordingWriter>();
    std::string error;
    // m_strPath is already set, so giveUp also removes whatever the failed open left behind.
    if (!m_writer->open(m_strPath, header, error)) {
        giveUp(error);
        return;
    }
    m_pScene = scene;
    m_bLeft = false;
    // Each input is stored with the step count at which it arrives, the same count that numbers
    // the digests.
    m_iInputObserver = engine::addHostInputObserver([this](const engine::HostInput& input) {
        if (m_writer) m_writer->input(Director::getInstance()->getTotalSteps(), input);
    });
}

void BattleRecorder::afterStep() {
    if (!m_writer) return;
    Director* director = Director::getInstance();
    // Written before the ending is looked for, so the battle's last step has its digest too, even
    // the step that left the scene.
    m_writer->stepDigest(director->getTotalSteps(), stepDigest());
    if (m_writer->failed()) {
        giveUp("it could not be written");
        return;
    }
    // Checked before the outcome, because the running scene is no longer the recorded battle.
    if (m_bLeft) {
        finish("quit");
        return;
    }
    const BossBattleScene* battle = layerOf<BossBattleScene>(director->getRunningScene());
    if (!battle || !battle->isOutcomeFinal()) return;
    // A practice's end panel comes after a win or a loss alike; the run's figures say which.
    if (battle->m_pPracticePanel) finish(runStats().result == "won" ? "won" : "lost");
    else finish(battle->m_pResultPanel ? "won" : "lost");
}

// Needs an open writer. The input observer goes first, so nothing is appended once the closing
// record is being written.
void BattleRecorder::finish(const std::string& result) {
    engine::removeHostInputObserver(m_iInputObserver);
    m_iInputObserver = 0;
    // Kills are reported as the difference from the snapshot: 200 when the battle was made and 250
    // now gives 50. Steps count from the moment the scene was entered, so 1000 to 4600 gives 3600.
    // The score is the global as it stands.
    const nlohmann::json created = nlohmann::json::parse(m_start.created.globals, nullptr, false);
    const uint64_t steps = Director::getInstance()->getTotalSteps();
    const nlohmann::json summary = {
        {"date", m_strStarted},
        {"level", m_start.level()},
        {"plane", m_start.plane()},
        {"mode", m_start.mode()},
        {"result", result},
        {"score", g_iScore},
        {"kills", g_iKilledEnemyCount - (created.is_object() ? created.value("kills", 0) : 0)},
        {"steps", steps - m_start.entered.step},
    };
    const bool written = m_writer->finish(steps, stateHash(), summary.dump());
    // The writer is destroyed before the rename, so the file is no longer in its hands when the
    // name changes.
    m_writer.reset();
    m_pScene = nullptr;
    const fs::path folder = fs::path(m_strPath).parent_path();
    std::error_code ec;
    if (written) fs::rename(m_strPath, folder / (m_strFinalName + "_" + result + ".rec"), ec);
    // m_strPath still names the .part file here, which lets giveUp delete it after a failed write
    // or rename.
    if (!written || ec) {
        giveUp(written ? "it could not be renamed: " + ec.message() : "it could not be written");
        return;
    }
    m_strPath.clear();
    pruneReplays(folder.string());
}

// Can be called at any stage of a recording: an observer id of 0, a null writer and an empty path
// each mean there is nothing to undo. The writer is released before its file is removed, and an
// error from the removal is ignored.
void BattleRecorder::giveUp(const std::string& why) {
    engine::log("replays: the battle is not recorded in %s (%s)", replayFolder(m_strDataDir).c_str(), why.c_str());
    if (m_iInputObserver) engine::removeHostInputObserver(m_iInputObserver);
    m_iInputObserver = 0;
    m_writer.reset();
    m_pScene = nullptr;
    std::error_code ec;
    if (!m_strPath.empty()) fs::remove(m_strPath, ec);
    m_strPath.clear();
}

void startRecordingBattles(const std::string& dataDir, const std::string& assetDir) {
    // The old recorder must go before the new one is built. Its destructor sets the creation
    // observer to null, which would otherwise wipe out the one the new recorder had just
    // registered.
    running().reset();
    running() = std::make_unique<BattleRecorder>(dataDir, assetDir);
}

void stopRecordingBattles() {
    running().reset();
}

BattleRecordingSuspended::BattleRecordingSuspended() {
    ++suspensions();
}

BattleRecordingSuspended::~BattleRecordingSuspended() {
    --suspensions();
}

// Asked only when a battle's screen is made, so a recording already running goes on.
bool BattleRecordingSuspended::active() {
    return suspensions() > 0;
}

} // namespace bot

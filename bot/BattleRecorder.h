// Every battle records itself: while a BattleRecorder lives, each battle played (normal, boss
// rush, practice) is recorded into the replays folder of the data folder (bot/ReplayFolder.h),
// from the step its scene becomes the running one until its outcome is final (the result
// panel is up, or the game has ended), until the battle is left (through the pause panel: the
// result "quit"), or until the recorder goes (the game closed: "unfinished"). The recording
// starts mid-run, so it carries what the battle started from (bot/BattleStart.h); it replays
// with `--replay FILE --verify` like any other.
//
// The window host and Android always record; the headless host when asked (--record-battles).
// A recording that cannot be written loses nothing else: one log line, and the game plays on.
#pragma once
#include <memory>
#include <string>

#include "bot/BattleStart.h"
#include "bot/Replay.h"

namespace engine {
class Scene;
}

namespace bot {

class BattleRecorder {
public:
    // Records into replayFolder(dataDir); `assetDir` is hashed into each recording's header.
    BattleRecorder(std::string dataDir, std::string assetDir);
    // Finishes a battle still being recorded as "unfinished".
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    // The recording being written ("" when no battle is being recorded).
    const std::string& currentPath() const { return m_strPath; }

private:
    void onCreated(const std::string& screen);
    void onSceneSwitched();
    void afterStep();
    void startRecording(engine::Scene* scene);
    void finish(const std::string& result);
    void giveUp(const std::string& why);

    std::string m_strDataDir, m_strAssetDir;
    std::string m_strAssetHashOf; // asset folder hashed once, the hash kept
    uint64_t m_iAssetHash = 0;
    bool m_bAssetHashed = false;
    GameMoment m_created;          // taken when a battle's scene was last made
    bool m_bCreated = false;
    const engine::Scene* m_pScene = nullptr; // the battle being recorded; identity only
    bool m_bLeft = false;                    // its scene is no longer the running one
    std::unique_ptr<RecordingWriter> m_writer;
    std::string m_strPath;                   // the .part file being written
    std::string m_strStarted;                // the start's local time, "YYYY-MM-DD HH:MM:SS"
    std::string m_strFinalName;              // the name the file takes, without its result
    BattleStart m_start;
    int m_iInputObserver = 0;
    int m_iSwitchHook = 0, m_iAfterHook = 0;
};

// The recorder of this process (the hosts start it; nullptr when none).
void startRecordingBattles(const std::string& dataDir, const std::string& assetDir);
void stopRecordingBattles();

// While one of these lives, no battle starts a recording: a recording watched inside the game
// plays battles of its own world, which are not the player's.
class BattleRecordingSuspended {
public:
    BattleRecordingSuspended();
    ~BattleRecordingSuspended();
    BattleRecordingSuspended(const BattleRecordingSuspended&) = delete;
    BattleRecordingSuspended& operator=(const BattleRecordingSuspended&) = delete;
    static bool active();
};

} // namespace bot

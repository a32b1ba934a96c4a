// Recording a run as it plays, and playing a recording back. Both work on the Director's step
// hooks and the engine's one input point (engine/core/HostInput.h), so a recording holds
// exactly what reached the engine from any host or bot, and a replay feeds it back at the
// same place in the same step.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "bot/Recording.h"
#include "bot/StateHash.h"

namespace bot {

class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the header and records from now on: every host input, and the digest of every
    // step (with a hash line after every kHashInterval steps).
    bool start(const std::string& path, const Recording& header, std::string& error);
    // Stops recording and writes the summary line (when `summary` is not empty) and the end line
    // with the steps run and the final state hash.
    bool finish(const std::string& summary = "");

private:
    void stop();
    RecordingWriter m_writer;
    int m_iHook = 0;
};

class Replayer {
public:
    // With `verify`, the state hashes are compared as the run goes.
    Replayer(Recording recording, bool verify);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // A command this build does not know, or "" when the recording holds none.
    std::string unknownCommand() const;
    // Feeds the inputs of each step before it runs and ends the Director where the recording
    // ended; verifying, compares the hashes after each step and ends the Director at the first
    // mismatch (logged, naming the step).
    void start();
    // What runs once the recording's last step has run, or verifying at the first mismatch,
    // instead of ending the Director (a playback in a window holds its frame). Set before start().
    void setOnEnd(std::function<void()> onEnd) { m_onEnd = std::move(onEnd); }
    // Takes the hooks out again: the recording feeds no more (a playback left before its end).
    void stop();
    // After the run: compares the final state hash when the run reached the recording's end.
    // False at any mismatch, and when verifying a run that the game ended before the
    // recording's end (a run stopped by the host, --frames, is checked as far as it went).
    bool finish();
    // Whether the recording begins in the middle of a run (a battle's own recording): the host
    // loads the stored state as the loading screen does, then calls enterBattle() instead of
    // opening a first screen.
    bool startsMidRun() const;
    // Puts back what the battle started from (bot/BattleStart.h) as it was when its scene was
    // made, makes the scene and has it replace the running one at the next step, at the step
    // count the recording starts from; what the battle's first step ran with is put back when
    // it becomes the running scene. False when the recording's start cannot be read or no
    // battle is registered.
    bool enterBattle();
    bool mismatched() const { return m_bMismatch; }
    uint64_t mismatchStep() const { return m_iMismatchStep; }
    const Recording& recording() const { return m_recording; }

private:
    void feedInputs();
    void checkHash();
    void checkDigest(uint64_t step);
    void mismatch(uint64_t step, uint64_t recorded, uint64_t replayed);

    Recording m_recording;
    bool m_bVerify = false;
    std::function<void()> m_onEnd;
    bool m_bEnded = false;
    size_t m_iNextInput = 0;
    size_t m_iNextHash = 0;
    uint64_t m_iRunning = kRunningHashStart; // version 3: the running hash of the digests so far
    bool m_bMismatch = false;
    uint64_t m_iMismatchStep = 0;
    int m_iBeforeHook = 0, m_iAfterHook = 0, m_iSwitchHook = 0;
};

// Feeds one input into the engine at its host-side entry point.
void feedInput(const engine::HostInput& input);

} // namespace bot

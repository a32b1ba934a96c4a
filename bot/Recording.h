// Recordings of runs, and the file format they are kept in: a small line-based text format,
// one item per line, fields separated by single spaces, written as the run goes.
//
//   kestrova-recording 3        the first line: what the file is, and the format's version
//                               (versions 1 and 2 are read too, see below)
//   seed N                      the seed of the game's random source
//   date YYYY-MM-DD             what the run took as today
//   flags JSON                  the run's command line: a JSON array of its arguments
//   view W H PW PH              the view at the start: W x H points, PW x PH pixels (so the
//                               content scale factor is PW / W; the game's scale factors follow)
//   assets HASH                 a hash of every file in the asset folder (names and bytes)
//   state JSON                  the stored state the run started from: settings.json on one line
//   start STEP [JSON]           the steps the run had taken when the recording began: 0 for a
//                               whole run; for a battle, which records itself as it starts
//                               (bot/BattleRecorder.h), the steps before its first one and a JSON
//                               object with what the battle started from beyond the stored state
//                               (bot/BattleStart.h: the lives, score, kills and stocks in memory,
//                               the random source's state, the flags that start the battle)
//   STEP KIND ...               an input that reached the engine before step STEP + 1 (0 = before
//                               the first step), in the order they came; STEP never decreases:
//       STEP touch PHASE ID X Y [ID X Y ...]   PHASE began, moved, ended or cancelled;
//                                              X Y in scene points, y up
//       STEP back | STEP menu                  the back and menu keys
//       STEP text JSON                         typed text, a JSON string
//       STEP delete                            the keyboard's delete key
//       STEP background | STEP foreground      the app lost or regained the focus
//       STEP view W H PW PH                    the host changed the view size
//       STEP command NAME                      a named host command (a desktop key)
//       STEP press NAME | STEP release NAME    a control of a keyboard or gamepad went down or
//                                              up (engine/core/Controls.h: up, down, left,
//                                              right, accept, start)
//       STEP stick X Y                         the gamepad's stick moved: each axis -1 to 1,
//                                              y up, after the dead zone
//   hash STEP RUNNING DIGESTS   after every kHashInterval steps from the start, and after the
//                               last step when that is between two: RUNNING is the running hash
//                               of the digest of every step so far (bot/StateHash.h: stepDigest,
//                               runningHash), so it covers every step since the last hash line;
//                               DIGESTS the low 32 bits of each of those steps' digests, 8
//                               hexadecimal digits each, one after the other, by which a replay
//                               names the first step whose state differs
//   summary JSON                a battle's outcome, for lists of recordings (bot/ReplayFolder.h):
//                               date, level, plane, mode, result, score, kills, steps
//   end STEPS HASH CHECK        the last line: the steps the run took, the state hash at its
//                               end, and a hash of every byte of the file before this line
//
// Versions 1 and 2 have no start line (they start at step 0) and no summary, and their hash
// lines are "hash STEP HASH": the state hash (bot/StateHash.h) after every 600th step only.
// Version 1 has none of the controls (press, release, stick) either.
//
// Hashes are 16 hexadecimal digits; coordinates are written in the shortest form that reads
// back as the same float (versions 1 and 2: with 9 significant digits, which does too). A file that does not start with the first line is foreign; one
// without its end line is truncated; one whose check does not match is damaged.
//
// What a replay trusts is bounded by what the file holds: only a regular file of at most
// kMaxRecordingSize bytes is read; the JSON fields nest at most kMaxJsonDepth deep; the hash
// lines are at every kHashInterval steps with none missing, and the end line's steps lie within
// one interval of the last of them (so a file claims no more steps than its hash lines cover;
// from version 3 on the last hash line is at the end, with a digest for every step), and at
// most kMaxRecordingSteps; the date is a real calendar date.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HostInput.h"

namespace bot {

// State hashes are stored after every this many steps.
constexpr uint64_t kHashInterval = 600;
// The format written, and the oldest one read.
constexpr int kRecordingVersion = 3;
constexpr int kOldestRecordingVersion = 1;
// Far above the longest recording a campaign makes (twelve levels take about 6.4 MB).
constexpr size_t kMaxRecordingSize = 64u << 20;
// About nineteen days of play at 60 steps a second: no run is longer.
constexpr uint64_t kMaxRecordingSteps = 100'000'000;
// The stored state is a settings file: one object whose members the settings store keeps
// nested up to 64 deep (engine/storage/SettingsStore.h); the flags line is a flat array.
constexpr int kMaxJsonDepth = 64 + 1;

struct RecordedInput {
    uint64_t step = 0;
    engine::HostInput input;
};

struct Recording {
    int version = kRecordingVersion; // of the file read; the one writeRecordingFile writes
    long seed = 0;
    std::string date;
    std::vector<std::string> flags;
    engine::Size viewPoints, viewPixels;
    uint64_t assetHash = 0;
    std::string state; // settings.json text
    uint64_t startStep = 0; // steps taken before the recording began (version 3)
    std::string battle;     // a battle's start (bot/BattleStart.h), a JSON object; "" for a whole run
    std::vector<RecordedInput> inputs;
    // (step, hash), by step: versions 1 and 2 the state hash, version 3 the running hash.
    std::vector<std::pair<uint64_t, uint64_t>> hashes;
    // Version 3: the low 32 bits of the digest of every step from startStep + 1 to endStep.
    std::vector<uint32_t> stepDigests;
    std::string summary; // a JSON object, or ""
    uint64_t endStep = 0;
    uint64_t endHash = 0;
};

// Reads a whole recording. False, with a message for the user naming the line, when the text is
// not a complete and undamaged recording of this format.
bool readRecording(std::istream& in, Recording& out, std::string& error);
bool readRecordingText(const std::string& text, Recording& out, std::string& error);
// The same for a file: only a regular file of at most kMaxRecordingSize bytes is read.
bool readRecordingFile(const std::string& path, Recording& out, std::string& error);

// Writes a whole recording at once, in the order a run writes it (each hash before the inputs of
// its step).
bool writeRecordingFile(const std::string& path, const Recording& recording, std::string& error);

// Writes a recording line by line as the run goes (each line is on disk before the next step
// runs, so a run that dies leaves a truncated file, never a wrong one).
class RecordingWriter {
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates the file and writes the header from `header` in the format of its version (its
    // inputs, hashes and summary are ignored).
    bool open(const std::string& path, const Recording& header, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void input(uint64_t step, const engine::HostInput& input);
    // Version 3: the digest of step `step` (bot/StateHash.h), every step in order from the
    // header's startStep + 1; writes a hash line after every kHashInterval of them.
    void stepDigest(uint64_t step, uint64_t digest);
    // A hash line as it stands: versions 1 and 2 (`digests` unused), or version 3's with the
    // digests of the steps since the last hash line.
    void hashLine(uint64_t step, uint64_t hash, const uint32_t* digests = nullptr, size_t count = 0);
    // Writes a last hash line for the digests since the last one (version 3), the summary line
    // when `summary` is not empty, the end line, and closes the file; false when anything could
    // not be written.
    bool finish(uint64_t steps, uint64_t stateHash, const std::string& summary = "");
    // Whether every write so far went through.
    bool failed() const { return m_bFailed; }

private:
    void line(const std::string& text);
    std::FILE* m_file = nullptr;
    void* m_check = nullptr; // the running hash of the bytes written (an XXH3 state)
    bool m_bFailed = false;
    int m_iVersion = kRecordingVersion;
    uint64_t m_iStart = 0;            // the header's startStep
    uint64_t m_iRunning = 0;          // the running hash of the digests so far
    uint64_t m_iDigestStep = 0;       // the step of the last digest
    std::vector<uint32_t> m_digests;  // the digests since the last hash line
};

// A hash of every regular file under `dir`: relative names in sorted order, sizes and bytes.
// 0 when the folder cannot be read.
uint64_t hashAssetFolder(const std::string& dir);

} // namespace bot

// Recordings of runs, and the file format they are kept in: a small line-based text format,
// one item per line, fields separated by single spaces, written as the run goes.
//
//   kestrova-recording 2        the first line: what the file is, and the format's version
//                               (version 1, without the controls below, is read too)
//   seed N                      the seed of the game's random source
//   date YYYY-MM-DD             what the run took as today
//   flags JSON                  the run's command line: a JSON array of its arguments
//   view W H PW PH              the view at the start: W x H points, PW x PH pixels (so the
//                               content scale factor is PW / W; the game's scale factors follow)
//   assets HASH                 a hash of every file in the asset folder (names and bytes)
//   state JSON                  the stored state the run started from: settings.json on one line
//   STEP KIND ...               an input that reached the engine before step STEP (0 = before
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
//   hash STEP HASH              the state hash (bot/StateHash.h) after STEP steps; every 600
//   end STEPS HASH CHECK        the last line: the steps the run took, the state hash at its
//                               end, and a hash of every byte of the file before this line
//
// Hashes are 16 hexadecimal digits; coordinates are written with 9 significant digits, which
// gives back the same float. A file that does not start with the first line is foreign; one
// without its end line is truncated; one whose check does not match is damaged.
//
// What a replay trusts is bounded by what the file holds: only a regular file of at most
// kMaxRecordingSize bytes is read; the JSON fields nest at most kMaxJsonDepth deep; the hash
// lines are at every kHashInterval steps with none missing, and the end line's steps lie within
// one interval of the last of them (so a file claims no more steps than its hash lines cover),
// and at most kMaxRecordingSteps;
// the date is a real calendar date.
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
    long seed = 0;
    std::string date;
    std::vector<std::string> flags;
    engine::Size viewPoints, viewPixels;
    uint64_t assetHash = 0;
    std::string state; // settings.json text
    std::vector<RecordedInput> inputs;
    std::vector<std::pair<uint64_t, uint64_t>> hashes; // (step, state hash), by step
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

    // Creates the file and writes the header from `header` (its inputs and hashes are ignored).
    bool open(const std::string& path, const Recording& header, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void input(uint64_t step, const engine::HostInput& input);
    void hash(uint64_t step, uint64_t stateHash);
    // Writes the end line and closes the file; false when anything could not be written.
    bool finish(uint64_t steps, uint64_t stateHash);

private:
    void line(const std::string& text);
    std::FILE* m_file = nullptr;
    void* m_check = nullptr; // the running hash of the bytes written (an XXH3 state)
    bool m_bFailed = false;
};

// A hash of every regular file under `dir`: relative names in sorted order, sizes and bytes.
// 0 when the folder cannot be read.
uint64_t hashAssetFolder(const std::string& dir);

} // namespace bot

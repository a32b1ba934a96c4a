/*
 * Names, finds, lists and prunes the battle recordings in one folder. The file name carries the
 * weight: its pattern decides which files count at all, and its leading timestamp gives their age
 * without asking the file system. Listing and pruning share one directory scan, sorted oldest
 * first; listing walks it backwards and reads a summary from the end of each file, while pruning
 * removes from the front. No state is kept between calls, so each one sees the folder as it is
 * then.
 */
#include "bot/ReplayFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp> // the summary line
#include <regex>

#include "bot/Recording.h"

namespace bot {
namespace {

namespace fs = std::filesystem;

// YYYY-MM-DD_HH-MM-SS-mmm_levelNN, then _RESULT.rec when finished or .part while recording.
const std::regex& namePattern() {
    // Compiled once, on first use. The group captures the ending, which isReplayFileName()
    // inspects. A result with anything but lower-case letters does not match, so such a file would
    // be neither listed nor pruned.
    static const std::regex pattern(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-\d{3}_level\d\d(_[a-z]+\.rec|\.part))");
    return pattern;
}

// The last `bytes` bytes of a file at most (the summary and end lines are short).
std::string tail(const std::string& path, std::streamoff bytes) {
    // Opening at the end makes tellg() return the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "";
    const std::streamoff size = in.tellg();
    // A 10000-byte file read with a limit of 8192 starts at 1808; a shorter file is read whole.
    const std::streamoff from = std::max<std::streamoff>(0, size - bytes);
    in.seekg(from);
    std::string text(static_cast<size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return in ? text : "";
}

struct Found {
    std::string name;
    fs::path path;
    uintmax_t bytes;
};

// The recordings in the folder (finished or not, with `orPart`), oldest first.
std::vector<Found> recordingsIn(const std::string& folder, bool orPart) {
    std::vector<Found> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error midway ends the scan with
    // what was found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from `ec`, which the loop tests, so that one unreadable file does not end the
        // scan.
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || !isReplayFileName(name, orPart)) continue;
        const uintmax_t bytes = it->file_size(fileError);
        // A file of unknown size counts as 0 bytes but still as one recording.
        found.push_back({name, it->path(), fileError ? 0 : bytes});
    }
    // The name starts with the time, fixed width: its order is the order of age.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    return found;
}

} // namespace

std::string replayFolder(const std::string& dataDir) {
    return (fs::path(dataDir) / kReplayFolderName).string();
}

std::string replayFileName(const std::tm& started, int millis, int level, const std::string& result) {
    // The clamps keep each field at its fixed width, which both the name pattern and sorting by
    // name depend on: level 7 becomes 07, and 1200 milliseconds become 999.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d-%03d_level%02d", started.tm_year + 1900,
                  started.tm_mon + 1, started.tm_mday, started.tm_hour, started.tm_min, started.tm_sec,
                  std::clamp(millis, 0, 999), std::clamp(level, 0, 99));
    return std::string(text) + (result.empty() ? ".part" : "_" + result + ".rec");
}

bool isReplayFileName(const std::string& name, bool orPart) {
    std::smatch match;
    if (!std::regex_match(name, match, namePattern())) return false;
    return orPart || match[1].str() != ".part";
}

// `out` is assigned only on success, so a caller's entry survives a failed read.
bool readReplaySummary(const std::string& path, ReplayEntry& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxRecordingSize || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::string first;
    std::getline(in, first);
    int version = 0;
    if (std::sscanf(first.c_str(), "kestrova-recording %d", &version) != 1 || version < 3) return false;
    // The summary line is the one before the end line.
    const std::string text = tail(path, 8192);
    // A last line without its newline was cut off while being written. The length test also keeps
    // size() - 2 from wrapping below.
    if (text.size() < 2 || text.back() != '\n') return false;
    // Searching from size() - 2 steps over the final newline and finds the one before the end
    // line.
    const size_t endLine = text.rfind('\n', text.size() - 2);
    if (endLine == std::string::npos || text.compare(endLine + 1, 4, "end ") != 0) return false;
    const size_t summaryLine = text.rfind('\n', endLine - 1);
    // If no newline was found, npos + 1 wraps to 0 and substr() stays in range; the next test then
    // rejects the file. That also covers a summary too long for the 8192 bytes read.
    const std::string line = text.substr(summaryLine + 1, endLine - summaryLine - 1);
    if (summaryLine == std::string::npos || line.rfind("summary ", 0) != 0) return false;
    // With exceptions off, bad JSON yields a discarded value, which is not an object.
    const nlohmann::json summary = nlohmann::json::parse(line.substr(8), nullptr, false);
    if (!summary.is_object()) return false;
    ReplayEntry entry;
    entry.path = path;
    // Members absent from the summary take the defaults given here.
    entry.date = summary.value("date", "");
    entry.level = summary.value("level", 0);
    entry.plane = summary.value("plane", 0);
    entry.mode = summary.value("mode", "");
    entry.result = summary.value("result", "");
    entry.won = entry.result == "won";
    entry.score = summary.value("score", 0LL);
    entry.kills = summary.value("kills", 0LL);
    entry.steps = summary.value("steps", uint64_t{0});
    out = entry;
    return true;
}

std::vector<ReplayEntry> listReplays(const std::string& folder) {
    std::vector<ReplayEntry> list;
    const std::vector<Found> found = recordingsIn(folder, false);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        ReplayEntry entry;
        if (readReplaySummary(it->path.string(), entry)) list.push_back(std::move(entry));
    }
    return list;
}

size_t pruneReplays(const std::string& folder, size_t reserve) {
    std::vector<Found> found = recordingsIn(folder, true);
    // Capping `reserve` keeps the unsigned subtraction from wrapping: 1 leaves room for 19 files,
    // 25 for none. It affects the count only, not the byte limit.
    const size_t keep = kReplaysKept - std::min(reserve, kReplaysKept);
    uintmax_t total = 0;
    for (const Found& f : found)
        total += f.bytes;
    size_t removed = 0;
    for (const Found& f : found) {
        // Both limits must hold before the loop stops. With 22 small files and a reserve of 1,
        // three go; if the 19 left still exceed the byte limit, removal continues.
        if (found.size() - removed <= keep && total <= kReplayFolderBytes) break;
        std::error_code ec;
        if (!fs::remove(f.path, ec) || ec) continue; // one that cannot go is skipped: the next one goes
        total -= f.bytes;
        ++removed;
    }
    return removed;
}

} // namespace bot

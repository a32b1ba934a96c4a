/*
 * Turns a recording into lines of text and back. The text holds a header in fixed order, then
 * inputs and hash lines sorted by step, an optional summary, and an end line carrying a check over
 * the bytes before it. Reading takes in the whole text, settles the version, the end line and the
 * check, and only then parses the header and the steps, with parseInput undoing what inputText
 * wrote. Writing goes through RecordingWriter: open first, then inputs and step digests in step
 * order, then finish. Its lines up to the end line pass through line(), which feeds the file and
 * the running check the same bytes.
 */
#include "bot/Recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h> // open() with O_NONBLOCK: a FIFO must not wait for a writer
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp> // the JSON fields: flags, typed text, the stored state
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include "bot/StateHash.h"
#include "engine/base/Clock.h"
#include "engine/core/Controls.h"
#include "engine/storage/SettingsStore.h" // how deep a stored state may nest

namespace bot {
namespace {

using Kind = engine::HostInput::Kind;

constexpr const char* kMagic = "kestrova-recording";
// Version 2 added the controls of a keyboard or gamepad (press, release, stick); a file of
// version 1 holds none of them and reads as before. Version 3 added the start line, the digest
// of every step on the hash lines and the summary line.
constexpr int kVersion = kRecordingVersion;
constexpr int kOldestVersion = kOldestRecordingVersion;
static_assert(kMaxJsonDepth == engine::SettingsStore::kMaxNesting + 1, "the root object and its members' depth");

// The words of the input kinds, in the file.
constexpr struct {
    Kind kind;
    const char* word;
} kKindWords[] = {
    {Kind::KeyBack, "back"},          {Kind::KeyMenu, "menu"},       {Kind::Text, "text"},
    {Kind::DeleteBackward, "delete"}, {Kind::Background, "background"}, {Kind::Foreground, "foreground"},
    {Kind::ViewSize, "view"},         {Kind::Command, "command"},    {Kind::ControlPressed, "press"},
    {Kind::ControlReleased, "release"}, {Kind::Stick, "stick"},
};
// Touches have a table of their own because their lines carry two words and then three numbers a
// finger: "12 touch began 0 10 20" is step 12 with touch id 0 at (10, 20).
constexpr struct {
    Kind kind;
    const char* word;
} kTouchPhases[] = {
    {Kind::TouchesBegan, "began"},
    {Kind::TouchesMoved, "moved"},
    {Kind::TouchesEnded, "ended"},
    {Kind::TouchesCancelled, "cancelled"},
};

// The shortest text that reads back as the same float.
std::string number(float v) {
    // The shortest form of a float, with sign and exponent, stays well under 32 characters.
    // to_chars ignores the locale, so no decimal comma gets into the file.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

// Points before pixels and width before height, the order in which view() reads them back.
std::string viewText(engine::Size points, engine::Size pixels) {
    return number(points.width) + " " + number(points.height) + " " + number(pixels.width) + " " +
           number(pixels.height);
}

// Gives an input line without its step number. The touch phases are searched first, then the other
// kinds; a stick at (0.5, -1) becomes "stick 0.5 -1".
std::string inputText(const engine::HostInput& input) {
    for (const auto& p : kTouchPhases) {
        if (p.kind != input.kind) continue;
        std::string text = std::string("touch ") + p.word;
        for (const auto& t : input.touches)
            text += " " + std::to_string(t.id) + " " + number(t.location.x) + " " + number(t.location.y);
        return text;
    }
    for (const auto& k : kKindWords) {
        if (k.kind != input.kind) continue;
        std::string text = k.word;
        // JSON quoting escapes line breaks, so typed text cannot split the line. The replace
        // handler puts a substitute character for invalid UTF-8, where the default would throw.
        if (input.kind == Kind::Text) text += " " + nlohmann::json(input.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The command goes out unquoted, so it has to be a single word: parseInput accepts exactly
        // three words on such a line.
        if (input.kind == Kind::Command) text += " " + input.text;
        if (input.kind == Kind::ViewSize) text += " " + viewText(input.points, input.pixels);
        if (input.kind == Kind::ControlPressed || input.kind == Kind::ControlReleased) text += " " + input.text;
        if (input.kind == Kind::Stick) text += " " + number(input.stick.x) + " " + number(input.stick.y);
        return text;
    }
    return "?";
}

// --- reading ---

std::vector<std::string> words(const std::string& line) {
    // A run of whitespace counts as one separator here, so inner spacing is lost. Values where it
    // matters, such as JSON strings, are taken from the line with rest().
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The whole text has to be the number: "12x" stops before the end and fails, as do an empty text,
// a leading plus or space, a value too large for T, and a minus sign when T is unsigned.
template <class T> bool integer(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool real(const std::string& text, float& out) {
    // strtof would leave `end` at the start of an empty text, which is also its end, so without
    // this test "" would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan" and turns an overflow into infinity; isfinite refuses all
    // of these.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool view(const std::vector<std::string>& w, size_t first, engine::Size& points, engine::Size& pixels) {
    if (w.size() != first + 4) return false;
    float v[4];
    for (size_t i = 0; i < 4; ++i)
        if (!real(w[first + i], v[i]) || v[i] <= 0) return false;
    points = engine::Size(v[0], v[1]);
    pixels = engine::Size(v[2], v[3]);
    return true;
}

// The text after the first `n` words of a line (one space after each).
std::string rest(const std::string& line, int n) {
    // For `12 text "a  b"` and n = 2, `at` moves to 3 and then to 8, where the quote starts, and
    // both inner spaces survive. A line with fewer than n spaces gives "".
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) {
        at = line.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? "" : line.substr(at);
}

// `w` must be the words of `line`; w[0] is the step, which the caller reads. `input` should be
// fresh, since touches are appended to it, and may be half filled when the result is false.
bool parseInput(const std::string& line, const std::vector<std::string>& w, engine::HostInput& input) {
    if (w.size() < 2) return false;
    if (w[1] == "touch") {
        // Step, "touch" and phase make three words and each finger adds three more, so 6, 9 or 12
        // words are valid and a touch without a finger is not.
        if (w.size() < 6 || (w.size() - 3) % 3 != 0) return false;
        const auto* phase = std::find_if(std::begin(kTouchPhases), std::end(kTouchPhases),
                                         [&](const auto& p) { return w[2] == p.word; });
        if (phase == std::end(kTouchPhases)) return false;
        input.kind = phase->kind;
        for (size_t i = 3; i < w.size(); i += 3) {
            engine::TouchDispatcher::Point p{};
            if (!integer(w[i], p.id) || !real(w[i + 1], p.location.x) || !real(w[i + 2], p.location.y)) return false;
            input.touches.push_back(p);
        }
        return true;
    }
    const auto* kind = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                    [&](const auto& k) { return w[1] == k.word; });
    if (kind == std::end(kKindWords)) return false;
    input.kind = kind->kind;
    switch (input.kind) {
    case Kind::Text: {
        // With exceptions turned off, malformed JSON comes back as a discarded value, which is not
        // a string, so the one check below refuses both bad JSON and other types.
        const nlohmann::json text = nlohmann::json::parse(rest(line, 2), nullptr, false);
        if (!text.is_string()) return false;
        input.text = text.get<std::string>();
        return true;
    }
    case Kind::Command:
        if (w.size() != 3) return false;
        input.text = w[2];
        return true;
    case Kind::ViewSize: return view(w, 2, input.points, input.pixels);
    case Kind::ControlPressed:
    case Kind::ControlReleased: {
        // The control found is not kept: the lookup only proves that the name is known, and the
        // input carries the name itself.
        engine::Control control;
        if (w.size() != 3 || !engine::controlByName(w[2], control)) return false;
        input.text = w[2];
        return true;
    }
    case Kind::Stick:
        // Each axis has to lie within -1 to 1, ends included.
        return w.size() == 4 && real(w[2], input.stick.x) && real(w[3], input.stick.y) &&
               std::fabs(input.stick.x) <= 1 && std::fabs(input.stick.y) <= 1;
    // The remaining kinds carry no data, so anything after the word makes the line invalid.
    default: return w.size() == 2;
    }
}

// Whether JSON text nests arrays and objects at most `limit` deep (strings are skipped), checked
// before parsing: the parser and the printer recurse once a level.
bool shallowJson(const std::string& text, int limit) {
    // The outermost bracket counts as level 1: with a limit of 2, {"a":[1]} passes and {"a":[[1]]}
    // fails at its second square bracket. Whether brackets match is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Reads a whole regular file of at most kMaxRecordingSize bytes; anything else (a FIFO, a
// device, a folder, a larger file) is refused without reading it, with a message for the user.
bool readRegularFile(const std::string& path, std::string& contents, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    // The checks ask the open descriptor, not the path, so they describe the very file read below
    // even if the path is replaced in the meantime.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) error = "cannot read " + path + " (" + std::strerror(errno) + ")";
    else if (S_ISDIR(info.st_mode)) error = path + " is a folder, not a recording";
    else if (!S_ISREG(info.st_mode)) error = path + " is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > kMaxRecordingSize)
        error = path + " is larger than " + std::to_string(kMaxRecordingSize >> 20) + " MB: not a recording";
    // The refusals above show only in `error`, so it must be empty when passed in: text left from
    // an earlier call would count as a refusal.
    ok = ok && error.empty();
    contents.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt read() before any byte arrives; that is no failure, so the read
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) error = "cannot read " + path + " (" + std::strerror(errno) + ")";
            ok = n == 0;
            break;
        }
        if (contents.size() + static_cast<size_t>(n) > kMaxRecordingSize) {
            error = path + " is larger than " + std::to_string(kMaxRecordingSize >> 20) + " MB: not a recording";
            ok = false; // it grew while it was read
            break;
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

// The one-shot XXH3 gives the same value as the writer's streaming state fed the same bytes in
// pieces, which is why the reader can verify the whole text in one call.
uint64_t hashBytes(const std::string& bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

// A version-3 hash line's digests: 8 hexadecimal digits a step.
constexpr size_t kDigestDigits = 8;
constexpr char kHexDigits[] = "0123456789abcdef";

// The highest digit comes first and zeros are kept, so 0x1a2b is written as "00001a2b". With a
// count of 0 nothing is appended and `digests` may be null.
void appendDigests(std::string& text, const uint32_t* digests, size_t count) {
    const size_t at = text.size();
    text.resize(at + count * kDigestDigits);
    char* out = text.data() + at;
    for (size_t i = 0; i < count; ++i)
        for (int d = 7; d >= 0; --d)
            *out++ = kHexDigits[(digests[i] >> (4 * d)) & 0xf];
}

// Appends to `out`, so the digests of successive hash lines gather in one list. Only the
// lower-case digits that appendDigests writes are accepted, and an empty text adds nothing.
bool parseDigests(const std::string& text, std::vector<uint32_t>& out) {
    if (text.size() % kDigestDigits != 0) return false;
    for (size_t i = 0; i < text.size(); i += kDigestDigits) {
        uint32_t value = 0;
        for (size_t d = 0; d < kDigestDigits; ++d) {
            const char c = text[i + d];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return false;
            value = value << 4 | static_cast<uint32_t>(digit);
        }
        out.push_back(value);
    }
    return true;
}

// A JSON object on a line, at most kMaxJsonDepth deep; "" for anything else.
std::string jsonObject(const std::string& text) {
    if (!shallowJson(text, kMaxJsonDepth)) return "";
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // dump() without an indent prints a single line, as the format needs. An object prints at
    // least "{}", so "" can stand for a refusal.
    return value.is_object() ? value.dump() : "";
}

} // namespace

// The stream is read to its end first, because the check that vouches for the contents stands on
// the last line.
bool readRecording(std::istream& in, Recording& out, std::string& error) {
    std::stringstream buffer;
    buffer << in.rdbuf();
    return readRecordingText(buffer.str(), out, error);
}

// `out` is reset at the start and filled along the way, so it is a usable recording only when the
// result is true.
bool readRecordingText(const std::string& text, Recording& out, std::string& error) {
    out = Recording();

    // The first line says what the file is.
    const size_t firstEnd = text.find('\n');
    // Without a line break substr takes the whole text, so an empty or one-line file still reaches
    // a fitting message.
    const std::string first = text.substr(0, firstEnd);
    const std::vector<std::string> magic = words(first);
    if (magic.size() != 2 || magic[0] != kMagic) {
        error = "not a Kestrova recording (it does not start with \"" + std::string(kMagic) + " " +
                std::to_string(kVersion) + "\")";
        return false;
    }
    int version = 0;
    if (!integer(magic[1], version) || version < kOldestVersion || version > kVersion) {
        error = "recording format version " + magic[1] + " is not supported (this build reads versions " +
                std::to_string(kOldestVersion) + " to " + std::to_string(kVersion) + ")";
        return false;
    }
    out.version = version;

    // The last line closes the file and checks every byte before it.
    if (text.empty() || text.back() != '\n') {
        error = "the recording is truncated (its last line is incomplete)";
        return false;
    }
    // The search starts before the final line break. In "a\nb\n" it finds the break at 1 and the
    // last line starts at 2; when there is only one line, npos + 1 wraps to 0 and that line is
    // taken.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::vector<std::string> last = words(text.substr(lastStart, text.size() - 1 - lastStart));
    if (last.empty() || last[0] != "end") {
        error = "the recording is truncated (it has no end line)";
        return false;
    }
    uint64_t check = 0;
    if (last.size() != 4 || !integer(last[1], out.endStep) || !parseHash(last[2], out.endHash) ||
        !parseHash(last[3], check)) {
        error = "the recording is damaged (its end line is malformed)";
        return false;
    }
    if (check != hashBytes(text.substr(0, lastStart))) {
        error = "the recording is damaged (its contents do not match the check on its end line)";
        return false;
    }

    // The header, in its order, then inputs and hashes.
    const char* const header[] = {"seed", "date", "flags", "view", "assets", "state", "start"};
    // The start line is last in the list, so versions 1 and 2 simply stop one item earlier.
    const size_t headerLines = version >= 3 ? 7 : 6;
    std::istringstream lines(text.substr(0, lastStart));
    std::string line;
    std::getline(lines, line); // the first line, read above
    int number = 1;
    // Returns false every time, so a caller can report the line and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = "the recording is damaged (line " + std::to_string(number) + ": " + what + ")";
        return false;
    };
    const std::string tooDeep = " (nested more than " + std::to_string(kMaxJsonDepth) + " deep)";
    for (size_t i = 0; i < headerLines; ++i) {
        const char* item = header[i];
        ++number;
        if (!std::getline(lines, line)) return fail(std::string("the ") + item + " line is missing");
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0] != item) return fail(std::string("expected the ") + item + " line");
        bool ok = false;
        const std::string value = rest(line, 1);
        // Flags and state are pure JSON after their first word, so their depth is checked here.
        // The start line has a step number before its JSON and does its own check below.
        if ((w[0] == "flags" || w[0] == "state") && !shallowJson(value, kMaxJsonDepth))
            return fail(std::string("a malformed ") + item + " line" + tooDeep);
        if (w[0] == "seed") {
            ok = w.size() == 2 && integer(w[1], out.seed);
        } else if (w[0] == "date") {
            ok = w.size() == 2 && engine::isCalendarDate(w[1]);
            out.date = ok ? w[1] : "";
        } else if (w[0] == "flags") {
            const nlohmann::json flags = nlohmann::json::parse(value, nullptr, false);
            ok = flags.is_array() && std::all_of(flags.begin(), flags.end(), [](const auto& f) { return f.is_string(); });
            if (ok)
                for (const auto& f : flags)
                    out.flags.push_back(f.get<std::string>());
        } else if (w[0] == "view") {
            ok = view(w, 1, out.viewPoints, out.viewPixels);
        } else if (w[0] == "assets") {
            ok = w.size() == 2 && parseHash(w[1], out.assetHash);
        } else if (w[0] == "start") {
            // "start 40" alone leaves `battle` empty, but anything after the number has to be a
            // JSON object.
            ok = w.size() >= 2 && integer(w[1], out.startStep) && out.startStep <= kMaxRecordingSteps;
            if (ok && w.size() > 2) {
                const std::string battle = rest(line, 2);
                if (!shallowJson(battle, kMaxJsonDepth)) return fail(std::string("a malformed start line") + tooDeep);
                out.battle = jsonObject(battle);
                ok = !out.battle.empty();
            }
        } else {
            const nlohmann::json state = nlohmann::json::parse(value, nullptr, false);
            ok = state.is_object();
            // The state is kept indented and with a final line break, not as it stood in the file;
            // RecordingWriter::open parses it again and puts it back on one line.
            if (ok) out.state = state.dump(2) + "\n";
        }
        if (!ok) return fail(std::string("a malformed ") + item + " line");
    }
    // Starting from the first step refuses an input that lies before the recording begins.
    uint64_t lastStep = out.startStep;
    bool summarised = false;
    while (std::getline(lines, line)) {
        ++number;
        const std::vector<std::string> w = words(line);
        if (summarised) return fail("a line after the summary line");
        // In older versions this word gets no special treatment and falls through to the input
        // parser, which refuses it because it is not a step number.
        if (version >= 3 && !w.empty() && w[0] == "summary") {
            out.summary = jsonObject(rest(line, 1));
            if (out.summary.empty()) return fail("a malformed summary line");
            summarised = true;
            continue;
        }
        // A hash line with the wrong number of words for its version also falls through and is
        // refused as an input.
        if (!w.empty() && w[0] == "hash" && w.size() == (version >= 3 ? 4u : 3u)) {
            std::pair<uint64_t, uint64_t> h;
            if (!integer(w[1], h.first) || !parseHash(w[2], h.second)) return fail("a malformed hash line");
            if (!out.hashes.empty() && h.first <= out.hashes.back().first) return fail("hash steps out of order");
            // The step that the previous hash line reached, or the start; this line has to account
            // for the steps after it.
            const uint64_t after = out.hashes.empty() ? out.startStep : out.hashes.back().first;
            if (version >= 3 && !out.hashes.empty() && (after - out.startStep) % kHashInterval != 0)
                return fail("a hash line after the last one"); // only the last may fall between intervals
            // Say the interval is 100 and the start 40: lines are due at 140 and 240. Version 3
            // also takes a line at 200 after 140, for a run that stopped there, but then nothing
            // may follow, since (200 - 40) % 100 is 60. Older versions accept only the due steps.
            const uint64_t due = out.startStep + (out.hashes.size() + 1) * kHashInterval;
            if (h.first != due && (version < 3 || h.first > due || h.first <= after))
                return fail("a hash is missing before step " + std::to_string(h.first));
            if (version >= 3) {
                const size_t before = out.stepDigests.size();
                // With hash lines at 140 and 240, the second must bring exactly 100 digests, or
                // 800 digits. This keeps stepDigests aligned: the digest of step s is at index s -
                // startStep - 1.
                if (!parseDigests(w[3], out.stepDigests) || out.stepDigests.size() - before != h.first - after)
                    return fail("a hash line without a digest for each of its steps");
            }
            out.hashes.push_back(h);
            continue;
        }
        RecordedInput input;
        if (w.empty() || !integer(w[0], input.step) || !parseInput(line, w, input.input))
            return fail("not an input, hash or end line");
        // Equal steps are allowed, as one step can take several inputs; their order in the file is
        // kept.
        if (input.step < lastStep) return fail("steps out of order");
        lastStep = input.step;
        out.inputs.push_back(std::move(input));
    }
    // Moves the count on to the end line, which the messages below are about.
    ++number;
    if (lastStep > out.endStep || (!out.hashes.empty() && out.hashes.back().first > out.endStep))
        return fail("the end line names fewer steps than the lines before it");
    if (version >= 3) {
        // Every step has its digest: the last hash line is at the end.
        const uint64_t covered = out.hashes.empty() ? out.startStep : out.hashes.back().first;
        // A recording of no steps has no hash line, and its end must then equal its start.
        if (out.endStep != covered || out.endStep > kMaxRecordingSteps)
            return fail("the end line names other steps than its hash lines cover (" + std::to_string(out.endStep) +
                        ", the last hash at " + std::to_string(covered) + ")");
        return true;
    }
    // A run stores a hash after every interval, so its end lies within one interval of the last.
    const uint64_t covered = out.hashes.size() * kHashInterval;
    // With an interval of 100 and hashes at 100 and 200, an end from 200 to 300 is accepted; the
    // lower bound comes from the test against the last hash above.
    if (out.endStep > covered + kHashInterval || out.endStep > kMaxRecordingSteps)
        return fail("the end line names more steps than its hash lines cover (" + std::to_string(out.endStep) +
                    ", the last hash at " + std::to_string(covered) + ")");
    return true;
}

bool readRecordingFile(const std::string& path, Recording& out, std::string& error) {
    std::string text;
    if (!readRegularFile(path, text, error)) return false;
    if (!readRecordingText(text, out, error)) {
        // The parser knows no file name, so the path is added here; the messages of
        // readRegularFile already name it.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Merges two sorted lists: before a hash line at step 140 go the inputs of steps up to 139, while
// those of step 140 follow it. The stored hashes are written directly through hashLine, so the
// writer's own running hash and digest buffer stay unused.
bool writeRecordingFile(const std::string& path, const Recording& recording, std::string& error) {
    RecordingWriter writer;
    if (!writer.open(path, recording, error)) return false;
    size_t input = 0;
    uint64_t after = recording.startStep; // the step of the hash line before
    for (const auto& [step, hash] : recording.hashes) {
        for (; input < recording.inputs.size() && recording.inputs[input].step < step; ++input)
            writer.input(recording.inputs[input].step, recording.inputs[input].input);
        // `from` is the index of the first digest after the previous hash line: with a start of 40
        // and lines at 140 and 240, the second has from = 100 and count = 100. The length is
        // tested before the pointer is formed, so it never runs past the list.
        const size_t from = after - recording.startStep, count = step - after;
        const bool digests = recording.version >= 3 && from + count <= recording.stepDigests.size();
        writer.hashLine(step, hash, digests ? recording.stepDigests.data() + from : nullptr, digests ? count : 0);
        after = step;
    }
    for (; input < recording.inputs.size(); ++input)
        writer.input(recording.inputs[input].step, recording.inputs[input].input);
    if (!writer.finish(recording.endStep, recording.endHash, recording.summary)) {
        error = "cannot write the recording to " + path;
        return false;
    }
    return true;
}

// A writer destroyed before finish() adds no end line, so the reader calls that file truncated.
// The check state is released only here, also after a finished recording.
RecordingWriter::~RecordingWriter() {
    if (m_file) std::fclose(m_file);
    if (m_check) XXH3_freeState(static_cast<XXH3_state_t*>(m_check));
}

// Takes only the header fields from `header`, not its inputs or hashes. It needs a fresh writer,
// because m_file and m_check are overwritten without releasing earlier ones.
bool RecordingWriter::open(const std::string& path, const Recording& header, std::string& error) {
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        error = "cannot write the recording to " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    m_check = XXH3_createState();
    // Must come before the first line(), which adds to this state.
    XXH3_64bits_reset(static_cast<XXH3_state_t*>(m_check));
    m_iVersion = std::clamp(header.version, kOldestVersion, kVersion);
    // Versions before 3 have no start line to hold another first step, so their intervals count
    // from 0.
    m_iStart = m_iVersion >= 3 ? header.startStep : 0;
    m_iRunning = kRunningHashStart;
    m_iDigestStep = m_iStart;
    m_digests.reserve(kHashInterval);
    const nlohmann::json state = nlohmann::json::parse(header.state, nullptr, false);
    line(std::string(kMagic) + " " + std::to_string(m_iVersion));
    line("seed " + std::to_string(header.seed));
    line("date " + header.date);
    line("flags " + nlohmann::json(header.flags).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    line("view " + viewText(header.viewPoints, header.viewPixels));
    line("assets " + hashText(header.assetHash));
    // A state that does not parse or is not an object is written as {}, since the reader demands
    // an object here.
    line("state " + (state.is_object() ? state : nlohmann::json::object()).dump());
    if (m_iVersion >= 3) {
        const std::string battle = jsonObject(header.battle);
        line("start " + std::to_string(m_iStart) + (battle.empty() ? "" : " " + battle));
    }
    std::fflush(m_file);
    // line() reports nothing itself; a short write in any header line shows up only in m_bFailed.
    if (m_bFailed) error = "cannot write the recording to " + path;
    return !m_bFailed;
}

// Steps must not decrease from one call to the next, or the reader refuses the file.
void RecordingWriter::input(uint64_t step, const engine::HostInput& input) {
    line(std::to_string(step) + " " + inputText(input));
}

// Call it once for every step, in order, from the one after the start: the reader expects a digest
// for each. With a start of 40 and an interval of 100, the call for step 140 writes the line
// holding the digests of steps 41 to 140.
void RecordingWriter::stepDigest(uint64_t step, uint64_t digest) {
    m_iRunning = runningHash(m_iRunning, digest);
    m_iDigestStep = step;
    // The running hash takes in all 64 bits, while the file keeps the low 32 of each step, the 8
    // digits of a hash line.
    m_digests.push_back(static_cast<uint32_t>(digest));
    if ((step - m_iStart) % kHashInterval != 0) return;
    hashLine(step, m_iRunning, m_digests.data(), m_digests.size());
    m_digests.clear();
}

void RecordingWriter::hashLine(uint64_t step, uint64_t hash, const uint32_t* digests, size_t count) {
    std::string text = "hash " + std::to_string(step) + " " + hashText(hash);
    if (m_iVersion >= 3) {
        text += ' ';
        appendDigests(text, digests, count);
    }
    line(text);
    // Flushing hands the lines so far to the system, so they outlast a crash of the program. A
    // full disk may also show only here, once buffered bytes are really written.
    if (m_file && std::fflush(m_file) != 0) m_bFailed = true;
}

// Returns false when no file is open, which includes a second call. In version 3 `steps` has to be
// the step of the last hash line, or the reader refuses the recording.
bool RecordingWriter::finish(uint64_t steps, uint64_t stateHash, const std::string& summary) {
    if (!m_file) return false;
    // Steps left over from an unfinished interval get a shorter hash line: a run from 40 that
    // stops at 200 with an interval of 100 writes 60 digests here.
    if (m_iVersion >= 3 && !m_digests.empty()) {
        hashLine(m_iDigestStep, m_iRunning, m_digests.data(), m_digests.size());
        m_digests.clear();
    }
    const std::string summaryObject = m_iVersion >= 3 ? jsonObject(summary) : "";
    if (!summaryObject.empty()) line("summary " + summaryObject);
    // Taken after the summary, so that the check covers it. The end line bypasses line() because
    // it cannot be part of the check it carries.
    const uint64_t check = XXH3_64bits_digest(static_cast<XXH3_state_t*>(m_check));
    const std::string end = "end " + std::to_string(steps) + " " + hashText(stateHash) + " " + hashText(check) + "\n";
    if (std::fputs(end.c_str(), m_file) < 0) m_bFailed = true;
    // Closing writes out what is still buffered, so its result counts as well. The pointer is
    // cleared even on failure, since the stream is gone and the destructor must not close it
    // again.
    if (std::fclose(m_file) != 0) m_bFailed = true;
    m_file = nullptr;
    return !m_bFailed;
}

// `text` must hold no line break of its own. The break added here is hashed too, matching the
// reader, whose check runs up to the start of the end line. Without an open file the call does
// nothing.
void RecordingWriter::line(const std::string& text) {
    if (!m_file) return;
    const std::string out = text + "\n";
    XXH3_64bits_update(static_cast<XXH3_state_t*>(m_check), out.data(), out.size());
    if (std::fwrite(out.data(), 1, out.size(), m_file) != out.size()) m_bFailed = true;
}

// Hashes the relative path, size and contents of every regular file below `dir`, so a renamed or
// moved file changes the result as an edited one does. If walking the folder fails, the result is
// 0.
uint64_t hashAssetFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec));
    if (ec) return 0;
    // The order in which a folder is walked is unspecified; sorting makes the hash depend only on
    // the files.
    std::sort(files.begin(), files.end());
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    std::vector<char> bytes;
    for (const fs::path& file : files) {
        const std::string name = file.generic_string();
        // The name's closing zero byte and the size below mark where each part ends. Otherwise a
        // file "a" holding "bc" would feed the same bytes as a file "ab" holding "c".
        XXH3_64bits_update(state, name.c_str(), name.size() + 1);
        std::ifstream in(fs::path(dir) / file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const uint64_t size = bytes.size();
        XXH3_64bits_update(state, &size, sizeof size);
        XXH3_64bits_update(state, bytes.data(), bytes.size());
    }
    const uint64_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return hash;
}

} // namespace bot

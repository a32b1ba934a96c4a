// The recording format: what is written is read back exactly, and a file that is not a whole,
// undamaged recording is refused with a message that says what is wrong with it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h> // mkfifo
#include <thread>

#include <gtest/gtest.h>
#include <xxhash.h>

#include "bot/Recording.h"
#include "bot/StateHash.h"
#include "tests/TestSupport.h"

namespace {

using Kind = engine::HostInput::Kind;

// Fills in the step, kind, touches and text; sizes and stick keep their defaults, so the caller
// sets those itself for the ViewSize and Stick inputs.
bot::RecordedInput input(uint64_t step, Kind kind, std::vector<engine::TouchDispatcher::Point> touches = {},
                         std::string text = "") {
    bot::RecordedInput r;
    r.step = step;
    r.input.kind = kind;
    r.input.touches = std::move(touches);
    r.input.text = std::move(text);
    return r;
}

// A recording with every kind of input and awkward numbers.
bot::Recording sample() {
    bot::Recording r;
    // A negative seed, so that the sign has to survive the trip through text.
    r.seed = -42;
    r.date = "2026-02-28";
    // The last flag holds a space and double quotes, which would break the flags line if it were
    // split at spaces or written without escaping.
    r.flags = {"--scene", "battle", "--data-dir", "/tmp/a folder/with \"quotes\""};
    r.viewPoints = engine::Size(405, 720);
    r.viewPixels = engine::Size(810, 1440);
    r.assetHash = 0x0123456789abcdefULL;
    // The state has line breaks of its own but takes a single line in the file. The round trip
    // expects this same text back, layout included. The break inside the name is an escaped one,
    // part of the value.
    r.state = "{\n  \"Diamonds\": 12,\n  \"PlayerName\": \"Ana\\nB\"\n}\n";
    // Steps may repeat but must not go back: two inputs at step 3 or 600 are kept in the order
    // given here. Floats such as 0.1f, 1e-7f and 1.0f / 3 have no short exact decimal, so a writer
    // that rounds too far shows up when they are compared.
    r.inputs = {
        input(0, Kind::TouchesBegan, {{7, engine::Vec2(0.1f, 1e-7f)}}),
        input(3, Kind::TouchesMoved, {{7, engine::Vec2(-3.25f, 123456.789f)}, {8, engine::Vec2(1.0f / 3, 2)}}),
        input(3, Kind::TouchesEnded, {{7, engine::Vec2(5, 6)}}),
        input(4, Kind::TouchesCancelled, {{8, engine::Vec2(7, 8)}}),
        input(600, Kind::KeyBack),
        input(600, Kind::KeyMenu),
        input(601, Kind::Text, {}, "Zoë \"the\" ace\n"),
        input(601, Kind::DeleteBackward),
        input(700, Kind::Background),
        input(700, Kind::Foreground),
        input(900, Kind::Command, {}, "shield"),
    };
    // A view change carries two sizes, which the helper does not take, so it is completed by hand;
    // 607.5 checks that a size need not be whole.
    bot::RecordedInput view = input(901, Kind::ViewSize);
    view.input.points = engine::Size(405, 720);
    view.input.pixels = engine::Size(607.5f, 1080);
    r.inputs.push_back(view);
    r.inputs.push_back(input(902, Kind::ControlPressed, {}, "left"));
    r.inputs.push_back(input(905, Kind::ControlReleased, {}, "left"));
    r.inputs.push_back(input(905, Kind::ControlPressed, {}, "start"));
    bot::RecordedInput stick = input(906, Kind::Stick);
    // The x of -1 is full travel and still valid, while the refusal cases below use 1.5 as a value
    // out of range.
    stick.input.stick = engine::Vec2(-1, 1.0f / 3);
    r.inputs.push_back(stick);
    // Two whole intervals of 600 steps and a last one of 50, closed by a hash at the end step,
    // 1250.
    r.hashes = {{600, 0xfedcba9876543210ULL}, {1200, 1}, {1250, 2}};
    // One digest for each of the 1250 steps. The product wraps around in 32 bits, and as the
    // multiplier is odd no two steps get the same value, so a lost or swapped digest is noticed.
    // The first one is 0.
    for (uint32_t i = 0; i < 1250; ++i)
        r.stepDigests.push_back(i * 2654435761u);
    r.summary = R"({"level":3,"result":"won","score":1234})";
    r.endStep = 1250;
    // Differs on purpose from the hash listed for the same step, 2, so that mixing up the two
    // fields fails the round trip.
    r.endHash = 0xdeadbeefULL;
    return r;
}

// The same in version 2: state hashes every 600 steps only, no start line, no summary.
bot::Recording sampleVersion2() {
    bot::Recording r = sample();
    r.version = 2;
    // Drops the hash at 1250, which is not a multiple of 600. The last hash left is at 1200, and
    // the end lies 50 steps past it.
    r.hashes.pop_back();
    r.stepDigests.clear();
    r.summary.clear();
    return r;
}

std::string written(const bot::Recording& r) {
    // A folder of its own: the tests of this file run at the same time.
    const testsupport::TempFolder folder("recording-test");
    const std::string path = folder / "recording.txt";
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed write the test goes on with whatever text can be read.
    EXPECT_TRUE(bot::writeRecordingFile(path, r, error)) << error;
    // Binary mode, since the check in the end line covers exact bytes and a translated line break
    // would no longer match it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool read(const std::string& text, bot::Recording& out, std::string& error) {
    std::istringstream in(text);
    return bot::readRecording(in, out, error);
}

// The body of a recording with a new end line whose check matches it (to test what the
// check alone does not catch).
std::string sealed(const std::string& body, uint64_t steps = 1250) {
    // The check covers every byte before the end line, so the body must already finish with its
    // line break. The end hash is just 1: the reader takes it as it stands, which lets a test
    // change the body without working out a state hash.
    return body + "end " + std::to_string(steps) + " " + bot::hashText(1) + " " +
           bot::hashText(XXH3_64bits(body.data(), body.size())) + "\n";
}

std::string bodyOf(const std::string& text) {
    // Searches from the back, so the same letters earlier in the file do no harm. The result keeps
    // its final line break, ready for more lines or for sealed(). Without an end line the whole
    // text comes back.
    return text.substr(0, text.rfind("end "));
}

TEST(RecordingFormat, ReadsBackExactlyWhatWasWritten) {
    const bot::Recording r = sample();
    bot::Recording back;
    std::string error;
    ASSERT_TRUE(read(written(r), back, error)) << error;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.date, r.date);
    EXPECT_EQ(back.flags, r.flags);
    EXPECT_EQ(back.viewPixels.width, 810);
    EXPECT_EQ(back.viewPixels.height, 1440);
    EXPECT_EQ(back.assetHash, r.assetHash);
    EXPECT_EQ(back.state, r.state);
    EXPECT_EQ(back.hashes, r.hashes);
    EXPECT_EQ(back.stepDigests, r.stepDigests);
    EXPECT_EQ(back.summary, r.summary);
    // The sample sets no start step, so it must read back as a run recorded from its beginning.
    EXPECT_EQ(back.startStep, 0u);
    EXPECT_EQ(back.endStep, r.endStep);
    EXPECT_EQ(back.endHash, r.endHash);
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(back.inputs.size(), r.inputs.size());
    for (size_t i = 0; i < r.inputs.size(); ++i) {
        const engine::HostInput &a = r.inputs[i].input, &b = back.inputs[i].input;
        EXPECT_EQ(back.inputs[i].step, r.inputs[i].step) << i;
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.text, a.text) << i;
        ASSERT_EQ(b.touches.size(), a.touches.size()) << i;
        for (size_t t = 0; t < a.touches.size(); ++t) {
            EXPECT_EQ(b.touches[t].id, a.touches[t].id);
            EXPECT_EQ(b.touches[t].location.x, a.touches[t].location.x) << i; // bit for bit
            EXPECT_EQ(b.touches[t].location.y, a.touches[t].location.y) << i;
        }
        EXPECT_EQ(b.points.width, a.points.width) << i;
        EXPECT_EQ(b.pixels.width, a.pixels.width) << i;
        EXPECT_EQ(b.stick.x, a.stick.x) << i;
        EXPECT_EQ(b.stick.y, a.stick.y) << i;
    }
}

// A battle's own recording starts where the run was, with what the battle started from.
TEST(RecordingFormat, ABattleRecordingStartsMidRun) {
    bot::Recording r = sample();
    r.startStep = 7000;
    r.battle = R"({"level":4,"random":[1,2,3]})";
    // Steps in the file are counted from the start of the run, not of the battle, so inputs,
    // hashes and end all move by the same 7000. The first hash lands on 7600, 600 steps after the
    // start: intervals are measured from the start step.
    for (auto& input : r.inputs)
        input.step += 7000;
    for (auto& hash : r.hashes)
        hash.first += 7000;
    r.endStep += 7000;
    const std::string text = written(r);
    EXPECT_NE(text.find("\nstart 7000 {\"level\":4,\"random\":[1,2,3]}\n"), std::string::npos);
    bot::Recording back;
    std::string error;
    ASSERT_TRUE(read(text, back, error)) << error;
    EXPECT_EQ(back.startStep, 7000u);
    EXPECT_EQ(back.battle, r.battle);
    EXPECT_EQ(back.hashes, r.hashes);
    // The number of digests follows the steps covered, 8250 - 7000 = 1250, not the end step.
    EXPECT_EQ(back.stepDigests.size(), 1250u);
    EXPECT_EQ(back.inputs.front().step, 7000u);
}

TEST(RecordingFormat, ReadsVersionsOneAndTwo) {
    const bot::Recording v2 = sampleVersion2();
    bot::Recording back;
    std::string error;
    const std::string text = written(v2);
    // A search from the back limited to position 0 succeeds just when the text begins with this
    // line.
    ASSERT_EQ(text.rfind("kestrova-recording 2\n", 0), 0u);
    EXPECT_EQ(text.find("\nstart "), std::string::npos);
    ASSERT_TRUE(read(text, back, error)) << error;
    EXPECT_EQ(back.version, 2);
    EXPECT_EQ(back.hashes, v2.hashes);
    EXPECT_TRUE(back.stepDigests.empty());
    EXPECT_EQ(back.endStep, 1250u);

    bot::Recording r = sampleVersion2();
    // The version 1 text is made without control and stick inputs, so these go before writing.
    std::erase_if(r.inputs, [](const bot::RecordedInput& i) {
        return i.input.kind == Kind::ControlPressed || i.input.kind == Kind::ControlReleased || i.input.kind == Kind::Stick;
    });
    const std::string withoutControls = written(r);
    // The first line is swapped for the version 1 one. The offset found in the full text also fits
    // the body, which is its beginning. The first line is among the checked bytes, so the end line
    // has to be made anew.
    const std::string v1 = sealed("kestrova-recording 1\n" + bodyOf(withoutControls).substr(withoutControls.find('\n') + 1));
    ASSERT_TRUE(read(v1, back, error)) << error;
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.inputs.size(), r.inputs.size());
}

TEST(RecordingFormat, RefusesFilesThatAreNotAWholeUndamagedRecording) {
    // Most cases start from version 2, whose body has no digests or summary to keep in step with
    // an edit. Those about the start, digest and summary lines use version 3.
    const std::string good = written(sampleVersion2());
    const std::string body = bodyOf(good);
    const std::string good3 = written(sample());
    const std::string body3 = bodyOf(good3);
    auto edited = [](std::string text, const std::string& from, const std::string& to) {
        // The text must contain the part to be replaced: a failed search gives a position past the
        // end, and replace() throws. The text is a copy, so the shared body stays as it was.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each message is a part of the expected error, so a case also fails when the file is refused
    // for another reason. The end steps follow from the hashes: version 2 ends its hashes at 1200,
    // so 1250 is accepted and 1801, 601 steps later, is not. Version 3 has digests for exactly
    // 1250 steps, so both 1249 and 1251 are refused.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "not a Kestrova recording"},
        {"foreign", "P6\n405 720\n255\n", "not a Kestrova recording"},
        {"newer format", "kestrova-recording 4\n" + good.substr(good.find('\n') + 1), "version 4 is not supported"},
        {"a version-2 file that says 3", sealed("kestrova-recording 3\n" + body.substr(body.find('\n') + 1)),
         "expected the start line"},
        {"a start without steps", sealed(edited(body3, "start 0", "start x")), "line 8: a malformed start line"},
        {"a battle start that is no object", sealed(edited(body3, "start 0", "start 0 [1]")), "line 8: a malformed start line"},
        {"a step without its digest", sealed(edited(body3, "hash 1250 0000000000000002 ", "hash 1250 0000000000000002 0")),
         "without a digest for each of its steps"},
        {"a digest that is not hexadecimal",
         sealed(edited(body3, "hash 1250 0000000000000002 ", "hash 1250 0000000000000002 zzzzzzzz")),
         "without a digest for each of its steps"},
        {"an end past the last digest", sealed(body3, 1251), "other steps than its hash lines cover"},
        {"an end before the last digest", sealed(body3, 1249), "fewer steps"},
        {"a line after the summary", sealed(body3 + "1250 back\n"), "a line after the summary line"},
        {"a malformed summary", sealed(edited(body3, "summary {", "summary [")), "a malformed summary line"},
        {"an older format than any", "kestrova-recording 0\n" + good.substr(good.find('\n') + 1), "version 0 is not supported"},
        {"cut in a line", good.substr(0, good.size() / 2), "truncated"},
        {"no end line", body, "truncated (it has no end line)"},
        {"a changed byte", [&] {
             // Flips one bit and leaves the old end line in place, so the check no longer fits the
             // bytes.
             std::string t = good;
             t[t.find("touch moved") + 15] ^= 1;
             return t;
         }(),
         "do not match the check"},
        {"a malformed end line", body + "end 1250 zz\n", "end line is malformed"},
        {"an unknown input", sealed(body + "1250 jump 3\n"), "not an input, hash or end line"},
        {"a touch without a position", sealed(body + "1250 touch began 7 10\n"), "not an input"},
        {"steps going back", sealed(body + "5 back\n"), "steps out of order"},
        {"a control of no name", sealed(body + "1250 press jump\n"), "not an input"},
        {"a release without a control", sealed(body + "1250 release\n"), "not an input"},
        {"a stick past its travel", sealed(body + "1250 stick 1.5 0\n"), "not an input"},
        {"a stick of one axis", sealed(body + "1250 stick 0.5\n"), "not an input"},
        {"a header line missing", sealed("kestrova-recording 1\nseed 1\ndate 2026-01-01\n"), "the flags line is missing"},
        {"a bad seed", sealed([&] {
             // Sealed again after the edit, so the refusal has to come from the seed line and not
             // from the check.
             std::string t = body;
             t.replace(t.find("seed -42"), 8, "seed x");
             return t;
         }()),
         "line 2: a malformed seed line"},
        {"an end before the last input", sealed(body, 100), "fewer steps"},
        // The end line says how long a replay runs: it must lie within one hash interval of the
        // last hash, and every interval before it must have its hash.
        {"an end far past the last hash", sealed(body, 18446744073709551615ULL), "more steps than"},
        {"an end one interval past the last hash", sealed(body, 1801), "more steps than"},
        {"a hash interval skipped", sealed([&] {
             // The hashes become 600 and 1800. The end is set to 1850, within an interval of the
             // last hash, so the gap is all that is wrong.
             std::string t = body;
             t.replace(t.find("hash 1200"), 9, "hash 1800");
             return t;
         }(), 1850),
         "a hash is missing before step 1800"},
        {"an impossible date", sealed([&] {
             // Well formed, but February 2026 has 28 days: checking the digits alone would let it
             // pass.
             std::string t = body;
             t.replace(t.find("date 2026-02-28"), 15, "date 2026-02-30");
             return t;
         }()),
         "line 3: a malformed date line"},
        {"a date that is no date", sealed([&] {
             std::string t = body;
             t.replace(t.find("date 2026-02-28"), 15, "date 20x6-02-28");
             return t;
         }()),
         "line 3: a malformed date line"},
        {"a state nested deeper than a settings file is", sealed([&] {
             std::string t = body;
             const size_t at = t.find("state ") + 6;
             t.replace(at, t.find('\n', at) - at,
                       "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
             return t;
         }()),
         "line 7: a malformed state line (nested more than"},
        {"flags nested", sealed([&] {
             std::string t = body;
             const size_t at = t.find("flags ") + 6;
             t.replace(at, t.find('\n', at) - at, std::string(100000, '[') + std::string(100000, ']'));
             return t;
         }()),
         "line 4: a malformed flags line (nested more than"},
    };
    for (const auto& c : cases) {
        bot::Recording out;
        std::string error;
        // Not fatal, so one run reports all the cases that fail, each by its name.
        EXPECT_FALSE(read(c.text, out, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// A member nested as deep as the settings store keeps (64 levels inside the object) is part of
// the stored state like any other.
TEST(RecordingFormat, AStateAsDeepAsTheSettingsStoreKeepsIsRead) {
    bot::Recording r = sample();
    // The object itself and 64 arrays inside it, the deepest state that has to be accepted.
    r.state = "{\"deep\": " + std::string(64, '[') + std::string(64, ']') + "}";
    bot::Recording back;
    std::string error;
    ASSERT_TRUE(read(written(r), back, error)) << error;
    EXPECT_NE(back.state.find("deep"), std::string::npos);
}

TEST(RecordingFormat, FileErrorsNameTheFile) {
    bot::Recording out;
    std::string error;
    // The path has to be added by the function that opens the file, as the stream reader is given
    // no name to report.
    EXPECT_FALSE(bot::readRecordingFile("/nonexistent/recording.txt", out, error));
    EXPECT_NE(error.find("/nonexistent/recording.txt"), std::string::npos);
}

// Only a regular file of a recording's size is read: a FIFO with no writer, an endless device
// and a file larger than any recording are refused at once, without reading them.
TEST(RecordingFormat, OnlyRegularFilesOfARecordingsSizeAreRead) {
    const testsupport::TempFolder folder("recording-test");
    const std::string fifo = folder / "fifo", big = folder / "big.txt";
    // Opening a FIFO for reading normally waits until somebody opens it for writing, which nobody
    // does here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // The inner scope closes the stream, so the line is in the file before it is resized.
        std::ofstream out(big, std::ios::binary);
        out << "kestrova-recording 1\n";
    }
    // One byte over the limit, behind a proper first line, so the size is what must be reported.
    std::filesystem::resize_file(big, bot::kMaxRecordingSize + 1); // sparse: nothing is written
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/urandom", "not a regular file"},
        {folder.path(), "is a folder"},
        {big, "larger than"},
    };
    for (const auto& c : cases) {
        // On a thread of its own, so that a read that blocks fails the test instead of hanging it.
        auto result = std::make_shared<std::promise<std::string>>();
        // The thread may outlive the test if the read blocks, so it shares ownership of the
        // promise and has its own copy of the path instead of referring to locals.
        std::thread([result, path = c.path] {
            bot::Recording out;
            std::string error;
            const bool read = bot::readRecordingFile(path, out, error);
            // An unexpected success is passed on as "read", which contains none of the expected
            // messages and so fails the comparison below.
            result->set_value(read ? "read" : error);
        }).detach();
        // The thread may have finished by now: the result waits in the shared state until it is
        // fetched.
        std::future<std::string> error = result->get_future();
        // Fatal, because get() would wait without limit. Leaving the test does not wait for the
        // thread, as a future made from a promise does not block when destroyed.
        ASSERT_EQ(error.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.path << " blocked";
        // Kept in a variable, since get() may be called once and both checks need the text.
        const std::string message = error.get();
        EXPECT_NE(message.find(c.message), std::string::npos) << c.path << ": " << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
    }
}

} // namespace

// The folder of recorded battles: names, the list (newest first, from each file's summary line)
// and the cap (the newest 20, at most 10 MB, the oldest removed first).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/ReplayFolder.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::tm at(int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A finished recording's last lines as the battle recorder writes them (the list reads no more).
std::string finished(const std::string& summary) {
    return "kestrova-recording 3\nseed 1\nsummary " + summary + "\nend 600 0000000000000001 0000000000000002\n";
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayFolder, NamesSayWhenTheLevelAndTheResult) {
    EXPECT_EQ(bot::replayFileName(at(3, 14, 5, 22), 7, 7, "won"), "2027-01-03_14-05-22-007_level07_won.rec");
    EXPECT_EQ(bot::replayFileName(at(31, 9, 0, 0), 999, 12, ""), "2027-01-31_09-00-00-999_level12.part");
    EXPECT_EQ(bot::replayFolder("/data"), "/data/replays");
    for (const char* name : {"2027-01-03_14-05-22-007_level07_won.rec", "2027-01-03_14-05-22-007_level07.part"})
        EXPECT_TRUE(bot::isReplayFileName(name)) << name;
    EXPECT_FALSE(bot::isReplayFileName("2027-01-03_14-05-22-007_level07.part", false));
    for (const char* name : {"settings.json", "2027-01-03_14-05-22_level07_won.rec", "2027-01-03_14-05-22-007_level07_won.txt",
                             "x2027-01-03_14-05-22-007_level07_won.rec", "2027-01-03_14-05-22-007_level7_won.rec"})
        EXPECT_FALSE(bot::isReplayFileName(name)) << name;
}

TEST(ReplayFolder, ListsFinishedRecordingsNewestFirstFromTheirSummaries) {
    const testsupport::TempFolder folder("replay-folder-test");
    folder.write("2027-01-03_10-00-00-000_level02_lost.rec",
                 finished(R"({"date":"2027-01-03 10:00:00","level":2,"plane":3,"mode":"normal","result":"lost","score":1500,"kills":40,"steps":3000})"));
    folder.write("2027-01-03_11-00-00-000_level05_won.rec",
                 finished(R"({"date":"2027-01-03 11:00:00","level":5,"plane":1,"mode":"bossrush","result":"won","score":98765432101,"kills":7,"steps":9000})"));
    folder.write("2027-01-03_12-00-00-000_level06.part", "kestrova-recording 3\nseed 1\n"); // being recorded
    folder.write("2027-01-03_09-00-00-000_level01_won.rec", "kestrova-recording 3\nseed 1\n"); // truncated
    folder.write("2027-01-03_08-00-00-000_level01_won.rec", "kestrova-recording 2\nseed 1\nend 1 a b\n");
    folder.write("notes.rec", finished("{}"));

    const std::vector<bot::ReplayEntry> list = bot::listReplays(folder.path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, folder / "2027-01-03_11-00-00-000_level05_won.rec");
    EXPECT_EQ(list[0].date, "2027-01-03 11:00:00");
    EXPECT_EQ(list[0].level, 5);
    EXPECT_EQ(list[0].plane, 1);
    EXPECT_EQ(list[0].mode, "bossrush");
    EXPECT_TRUE(list[0].won);
    EXPECT_EQ(list[0].score, 98765432101LL);
    EXPECT_EQ(list[0].steps, 9000u);
    EXPECT_EQ(list[1].level, 2);
    EXPECT_EQ(list[1].result, "lost");
    EXPECT_FALSE(list[1].won);
    EXPECT_EQ(list[1].kills, 40);
    EXPECT_TRUE(bot::listReplays(folder / "missing").empty());
}

TEST(ReplayFolder, KeepsTheNewestTwentyRemovingTheOldestFirst) {
    const testsupport::TempFolder folder("replay-folder-test");
    // Written out of order, one of them still being recorded: age is in the name, not the file's time.
    std::vector<std::string> names;
    for (int i : {5, 0, 21, 3, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}) {
        const std::string name = bot::replayFileName(at(1 + i / 10, 10, i % 10, 0), i, 1, i == 22 ? "" : "won");
        folder.write(name, finished("{}"));
        names.push_back(name);
    }
    folder.write("keep-me.txt", "not a recording");
    std::sort(names.begin(), names.end());

    EXPECT_EQ(bot::pruneReplays(folder.path()), 3u);
    std::vector<std::string> expected(names.begin() + 3, names.end());
    expected.push_back("keep-me.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);

    // Room for one more about to start.
    EXPECT_EQ(bot::pruneReplays(folder.path(), 1), 1u);
    EXPECT_FALSE(fs::exists(folder / names[3]));
    EXPECT_TRUE(fs::exists(folder / names[4]));
    EXPECT_EQ(bot::pruneReplays(folder.path(), 1), 0u);
}

TEST(ReplayFolder, StaysWithinTenMegabytesRemovingTheOldestFirst) {
    const testsupport::TempFolder folder("replay-folder-test");
    // Four files of 3 MB: 12 MB, so the oldest goes; the rest are exactly 9 MB, under the cap.
    std::vector<std::string> names;
    for (int i : {2, 0, 3, 1}) {
        names.push_back(bot::replayFileName(at(2, 8, i, 0), 0, 3, i == 3 ? "" : "lost"));
        folder.write(names.back(), "");
        fs::resize_file(folder / names.back(), 3u << 20);
    }
    std::sort(names.begin(), names.end());
    folder.write("big-other-file", "");
    fs::resize_file(folder / "big-other-file", 11u << 20); // not ours: neither counted nor removed
    EXPECT_EQ(bot::pruneReplays(folder.path()), 1u);
    EXPECT_FALSE(fs::exists(folder / names[0]));
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(fs::exists(folder / names[i])) << names[i];
    EXPECT_TRUE(fs::exists(folder / "big-other-file"));

    // A fourth file of 1 MB and a byte: 10 MB and a byte, so the oldest left goes.
    const std::string small = bot::replayFileName(at(2, 9, 0, 0), 0, 3, "won");
    folder.write(small, "");
    fs::resize_file(folder / small, (1u << 20) + 1);
    EXPECT_EQ(bot::pruneReplays(folder.path()), 1u);
    EXPECT_FALSE(fs::exists(folder / names[1]));
    EXPECT_TRUE(fs::exists(folder / names[2]));
    EXPECT_TRUE(fs::exists(folder / small));
    EXPECT_EQ(bot::pruneReplays(folder / "missing"), 0u);
}

} // namespace

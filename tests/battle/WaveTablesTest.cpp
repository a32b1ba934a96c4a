// The constant wave data: level lists, wave groups and the bonus diamond layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "battle/WaveTables.h"

using waves::Spawn;

// A level's list is a run of wave codes closed by a 0. The last code before it has to be 30 plus
// the level number, so level 1 ends with 31. Other bosses may come earlier: level 12's list has 36
// to 41 among its groups.
TEST(WaveTables, EveryLevelEndsWithItsBossAndOnlyNamesKnownGroups) {
    for (int level = 1; level <= waves::kLevelCount; ++level) {
        const auto& row = waves::kLevelWaves[static_cast<size_t>(level - 1)];
        int n = 0;
        while (n < waves::kListLength && row[static_cast<size_t>(n)] != 0)
            ++n;
        ASSERT_LT(n, waves::kListLength) << "level " << level << " has no end marker";
        EXPECT_EQ(row[static_cast<size_t>(n - 1)], 30 + level) << "level " << level;
        for (int i = 0; i < n - 1; ++i) {
            const int code = row[static_cast<size_t>(i)];
            EXPECT_TRUE(waves::isBossCode(code) || !waves::waveGroup(code).empty())
                << "level " << level << " code " << code;
        }
    }
    // This count has no bound of its own: it relies on the assertion above, which leaves the test
    // if a row has no 0.
    int level1 = 0;
    while (waves::kLevelWaves[0][static_cast<size_t>(level1)] != 0)
        ++level1;
    EXPECT_EQ(level1, 18);
    // A boss code has no group, which is why the loop above accepts either a boss code or a group
    // that is not empty.
    EXPECT_TRUE(waves::waveGroup(31).empty());
    EXPECT_TRUE(waves::waveGroup(10).empty()); // not a group: spawns nothing
}

// Group 1 comes out at x = 150, 230, 310 and 390, half a second apart, so the fourth plane appears
// at 1.5 s.
TEST(WaveTables, LevelOneOpensWithFourSmallPlanesTheFourthOfType10) {
    const std::vector<Spawn> g = waves::waveGroup(1);
    ASSERT_EQ(g.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g[i].x, 150 + 80 * i);
        EXPECT_EQ(g[i].y, -37);
        EXPECT_FLOAT_EQ(g[i].delay, 0.5f * static_cast<float>(i));
        EXPECT_EQ(g[i].planeNo, i == 3 ? 10 : 0);
        EXPECT_EQ(g[i].actionNo, 1);
    }
}

// The wave timer moves on once the final member has spawned and gone, so an enemy with a longer
// delay belongs at the end of its group.
TEST(WaveTables, FinalEnemyIsLastListedWithTheLargestDelay) {
    struct Case {
        int code;
        size_t count;
        Spawn final;
    };
    // Where a group is joined from parts, its last enemy carries the action of the last part: 30
    // ends with action 7, 55 with 4 and 58 with 57. The counts add up too, so 55 has 3 + 4 + 4 =
    // 11.
    const Case cases[] = {
        {7, 9, {520, -130, 0, 7, 0.6f}},   {8, 9, {0, -170, 0, 8, 0.6f}},
        {9, 8, {562, 158, 10, 9, 1.5f}},   {53, 5, {-340, -5, 10, 53, 2}},
        {13, 3, {260, -28, 5, 13, 0}},     {25, 2, {555, 100, 8, 26, 0}},
        {30, 11, {520, -130, 0, 7, 0.6f}}, {55, 11, {542, 120, 0, 4, 1.5f}},
        {58, 8, {-290, 200, 0, 57, 1.5f}}, {14, 9, {520, -130, 3, 14, 0.6f}},
    };
    for (const Case& c : cases) {
        const std::vector<Spawn> g = waves::waveGroup(c.code);
        ASSERT_EQ(g.size(), c.count) << "code " << c.code;
        const Spawn& last = g.back();
        EXPECT_EQ(last.x, c.final.x) << "code " << c.code;
        EXPECT_EQ(last.y, c.final.y) << "code " << c.code;
        EXPECT_EQ(last.planeNo, c.final.planeNo) << "code " << c.code;
        EXPECT_EQ(last.actionNo, c.final.actionNo) << "code " << c.code;
        EXPECT_FLOAT_EQ(last.delay, c.final.delay) << "code " << c.code;
        // Ties are allowed: in group 13 the three delays are 0, and both halves of group 9 end at
        // 1.5 s.
        for (const Spawn& s : g)
            EXPECT_LE(s.delay, last.delay) << "code " << c.code;
    }
    // The centre of the middle row of groups 7 and 8 is the type-10 plane.
    EXPECT_EQ(waves::waveGroup(7)[4].planeNo, 10);
    EXPECT_EQ(waves::waveGroup(8)[4].x, 120);
    // Codes 51..54 place like 1, 2, 5, 6 but fly their own action.
    for (auto [plain, variant] : {std::pair{1, 51}, {2, 52}, {5, 53}, {6, 54}}) {
        const auto a = waves::waveGroup(plain), b = waves::waveGroup(variant);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x, b[i].x);
            EXPECT_EQ(a[i].y, b[i].y);
            EXPECT_EQ(b[i].actionNo, variant);
        }
    }
}

TEST(WaveTables, BonusLayoutsHaveTheirCountsQuotedRowsAndRanges) {
    struct Case {
        std::span<const waves::BonusEntry> table;
        size_t size;
        // Kind to number of entries. The counts have to add up to size: 477 + 33 + 20 + 1 = 531
        // and 397 + 33 + 5 + 1 = 436.
        std::map<int, int> kinds;
    };
    const Case cases[] = {
        {waves::bonusDiamonds1(), 531, {{0, 477}, {1, 33}, {2, 20}, {4, 1}}},
        {waves::bonusDiamonds2(), 436, {{0, 397}, {1, 33}, {2, 5}, {3, 1}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.table.size(), c.size);
        std::map<int, int> kinds;
        for (const auto& e : c.table) {
            // A kind seen for the first time starts at 0, so one that is missing from the expected
            // map adds a key and fails the comparison below.
            ++kinds[e.kind];
            EXPECT_GE(e.x, 0);
            EXPECT_LE(e.x, 440);
            EXPECT_GE(e.y, 400);
            EXPECT_LE(e.y, 5500);
        }
        EXPECT_EQ(kinds, c.kinds);
    }
    auto same = [](const waves::BonusEntry& e, int k, int x, int y) {
        return e.kind == k && e.x == x && e.y == y;
    };
    const auto t1 = waves::bonusDiamonds1();
    EXPECT_TRUE(same(t1[0], 4, 151, 5215));
    EXPECT_TRUE(same(t1[1], 0, 172, 5017));
    EXPECT_TRUE(same(t1[2], 0, 200, 5025));
    EXPECT_TRUE(same(t1[3], 0, 220, 5048));
    EXPECT_TRUE(same(t1.back(), 2, 249, 637));
    for (size_t i = 98; i <= 104; ++i) {
        EXPECT_EQ(t1[i].kind, 1);
        EXPECT_GE(t1[i].y, 4129);
        EXPECT_LE(t1[i].y, 4190);
    }
    // The lowest entry sits about 1.97 screen heights above the bottom edge.
    int lowest = 0;
    // y grows downwards in these tables, so the lowest entry is the one with the largest y.
    for (const auto& e : t1)
        lowest = std::max(lowest, e.y);
    // The tolerance of 0.005 is 4 units of y: 7000 - 1.97 * 800 = 5424, so the largest y may lie
    // between 5420 and 5428.
    EXPECT_NEAR((7000.0 - lowest) / 800.0, 1.97, 0.005);

    const auto t2 = waves::bonusDiamonds2();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(same(t2[static_cast<size_t>(i)], 0, 146 + 45 * i, 3037));
    EXPECT_TRUE(same(t2.back(), 2, 183, 3705));
    EXPECT_EQ(std::count_if(t2.begin(), t2.end(), [&](const auto& e) { return same(e, 3, 201, 547); }), 1);
}

// The whole level lists, wave groups and bonus columns, transcribed from the rules (not read
// from the code's tables), so that one wrong number anywhere fails.
TEST(WaveTables, LevelListsGroupsAndBonusColumnsAreTheGamesOwn) {
    // The end marker 0 is left out here and the boss code stays in. Levels 2 and 8 share one list
    // apart from the boss, and so do levels 5 and 11.
    const std::vector<std::vector<int>> levels = {
        {1, 11, 2, 12, 3, 21, 4, 22, 13, 53, 23, 54, 24, 7, 15, 9, 25, 31},
        {13, 56, 24, 3, 57, 23, 4, 30, 8, 14, 9, 25, 7, 15, 9, 32},
        {9, 24, 23, 56, 27, 55, 22, 57, 28, 7, 21, 58, 29, 8, 53, 54, 30, 3, 25, 33},
        {11, 51, 12, 52, 3, 21, 4, 22, 13, 58, 23, 58, 24, 7, 15, 9, 25, 34},
        {13, 5, 24, 6, 23, 3, 22, 4, 21, 8, 14, 9, 25, 7, 15, 30, 35},
        {7, 23, 5, 21, 6, 8, 24, 22, 9, 13, 5, 22, 8, 21, 5, 6, 21, 5, 6, 22, 3, 25, 36},
        {3, 30, 4, 55, 1, 11, 2, 12, 53, 23, 54, 24, 7, 15, 9, 25, 37},
        {13, 56, 24, 3, 57, 23, 4, 30, 8, 14, 9, 25, 7, 15, 9, 38},
        {27, 9, 55, 22, 57, 28, 7, 24, 23, 56, 21, 58, 29, 8, 53, 54, 30, 3, 25, 39},
        {51, 11, 52, 12, 3, 21, 4, 22, 13, 58, 23, 58, 24, 7, 15, 9, 25, 40},
        {13, 5, 24, 6, 23, 3, 22, 4, 21, 8, 14, 9, 25, 7, 15, 30, 41},
        {7, 8, 36, 24, 23, 37, 3, 21, 38, 4, 22, 39, 13, 40, 5, 23, 41, 58, 24, 7, 30, 42},
    };
    for (size_t level = 0; level < levels.size(); ++level) {
        const auto& row = waves::kLevelWaves[level];
        std::vector<int> got;
        for (int code : row) {
            if (code == 0) break;
            got.push_back(code);
        }
        EXPECT_EQ(got, levels[level]) << "level " << level + 1;
    }

    // The groups in the rules' notation: "four at (x0 + dx·i, y0 + dy·i), t = 0.5·i".
    auto four = [](int x0, int dx, int y0, int dy, int last, int action) {
        // The fourth plane gets the type passed as last and the others type 0. For group 2,
        // four(450, -80, -24, 0, 10, 2), x runs 450, 370, 290, 210 and the fourth plane is type
        // 10.
        std::vector<Spawn> g;
        for (int i = 0; i < 4; ++i)
            g.push_back({x0 + dx * i, y0 + dy * i, i == 3 ? last : 0, action, 0.5f * static_cast<float>(i)});
        return g;
    };
    auto rows = [](const int (&points)[9][2], int type, int centre, int action) {
        // The delay depends on the place within the row, not on the row: 0, 0.3 and 0.6 s in each
        // of the three. Entry 4 is the centre and may have its own type.
        std::vector<Spawn> g;
        for (int i = 0; i < 9; ++i)
            g.push_back({points[i][0], points[i][1], i == 4 ? centre : type, action, 0.3f * static_cast<float>(i % 3)});
        return g;
    };
    auto join = [](std::vector<Spawn> a, const std::vector<Spawn>& b) {
        // The vector a was passed by value, so this appends to a copy, and b's enemies come last
        // in the list.
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const int right[9][2] = {{400, -10}, {480, -10}, {560, -10}, {330, -70}, {410, -70},
                             {490, -70}, {360, -130}, {440, -130}, {520, -130}};
    const int left[9][2] = {{120, -10}, {40, -10}, {-40, -10}, {200, -90}, {120, -90},
                            {40, -90}, {160, -170}, {80, -170}, {0, -170}};
    auto trio = [](int action) {
        return std::vector<Spawn>{{100, -30, 4, action, 0}, {420, -30, 4, action, 0}, {260, -28, 5, action, 0}};
    };
    auto five = [&](int x0, int dx, int last, int code) {
        // The four start at y = -5, -15, -25 and -35, and the type 10 plane follows at 2 s. Its x
        // is passed separately because it need not continue the series: for code 6 that runs 545,
        // 625, 705, 785, and the last plane is at 875, not 865.
        return join(four(x0, dx, -5, -10, 0, code), {{last, -5, 10, code, 2}});
    };
    // Joined groups are not plain sums of others. Code 30 has the points and action of group 7 but
    // type 0 in the centre, and code 55 starts its fours at x = -33 and 542 where groups 3 and 4
    // use -43 and 562.
    const std::map<int, std::vector<Spawn>> groups = {
        {1, four(150, 80, -37, 0, 10, 1)},
        {51, four(150, 80, -37, 0, 10, 51)},
        {2, four(450, -80, -24, 0, 10, 2)},
        {52, four(450, -80, -24, 0, 10, 52)},
        {3, four(-43, 0, 120, 0, 10, 3)},
        {4, four(562, 0, 120, 0, 10, 4)},
        {5, five(-20, -80, -340, 5)},
        {53, five(-20, -80, -340, 53)},
        {6, five(545, 80, 875, 6)},
        {54, five(545, 80, 875, 54)},
        {7, rows(right, 0, 10, 7)},
        {8, rows(left, 0, 10, 8)},
        {9, join(four(-43, 0, 120, 0, 10, 9), four(562, 0, 158, 0, 10, 9))},
        {11, {{-27, 5, 3, 11, 0}}},
        {12, {{540, 1, 3, 12, 0}}},
        {13, trio(13)},
        {14, rows(right, 3, 3, 14)},
        {15, rows(left, 3, 3, 15)},
        {21, {{323, -34, 6, 21, 0}}},
        {22, {{109, -38, 6, 22, 0}}},
        {23, {{550, 150, 7, 23, 0}}},
        {24, {{-36, 177, 7, 24, 0}}},
        {25, {{-32, 700, 8, 25, 0}, {555, 100, 8, 26, 0}}},
        {27, {{562, 700, 7, 27, 0}}},
        {28, {{-42, 700, 7, 28, 0}}},
        {29, {{260, -34, 9, 29, 0}}},
        {30, join({{323, -34, 7, 30, 0}, {109, -38, 7, 30, 0}}, rows(right, 0, 0, 7))},
        {55, join(join(trio(55), four(-33, 0, 120, 0, 0, 3)), four(542, 0, 120, 0, 0, 4))},
        {56, four(550, 80, 200, 0, 0, 56)},
        {57, four(-50, -80, 200, 0, 0, 57)},
        {58, join(four(550, 80, 200, 0, 0, 56), four(-50, -80, 200, 0, 0, 57))},
    };
    for (const auto& [code, expected] : groups) {
        const std::vector<Spawn> got = waves::waveGroup(code);
        ASSERT_EQ(got.size(), expected.size()) << "code " << code;
        for (size_t i = 0; i < got.size(); ++i) {
            const Spawn &g = got[i], &e = expected[i];
            // Positions, types and actions must match exactly; delays are floats that may be
            // computed in different ways, so they get a small tolerance.
            EXPECT_TRUE(g.x == e.x && g.y == e.y && g.planeNo == e.planeNo && g.actionNo == e.actionNo &&
                        std::abs(g.delay - e.delay) < 1e-6f)
                << "code " << code << " enemy " << i << ": (" << g.x << ", " << g.y << ") type " << g.planeNo
                << " action " << g.actionNo << " t " << g.delay << ", expected (" << e.x << ", " << e.y
                << ") type " << e.planeNo << " action " << e.actionNo << " t " << e.delay;
        }
    }

    // Planes per column, 25 columns to a pattern. Pattern 63 begins 1, 3, 5, so the planes of its
    // third column start at index 4.
    const std::array<std::array<int, 25>, 3> columns{{
        {1, 2, 3, 3, 3, 3, 1, 2, 2, 3, 3, 2, 3, 3, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
        {1, 2, 3, 1, 2, 3, 2, 3, 2, 3, 2, 3, 3, 3, 3, 1, 2, 1, 2, 2, 1, 2, 2, 1, 2},
        {1, 3, 5, 3, 1, 1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3, 5, 3, 1, 5, 3, 1, 5, 3, 1},
    }};
    for (size_t p = 0; p < 3; ++p) EXPECT_EQ(waves::kBonusColumns[p], columns[p]) << "pattern " << 61 + p;
}

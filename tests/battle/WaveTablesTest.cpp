// The constant wave data: level lists, wave groups and the bonus diamond layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle/WaveTables.h"

using waves::Spawn;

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
    int level1 = 0;
    while (waves::kLevelWaves[0][static_cast<size_t>(level1)] != 0)
        ++level1;
    EXPECT_EQ(level1, 18);
    EXPECT_TRUE(waves::waveGroup(31).empty());
    EXPECT_TRUE(waves::waveGroup(10).empty()); // not a group: spawns nothing
}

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

TEST(WaveTables, FinalEnemyIsLastListedWithTheLargestDelay) {
    struct Case {
        int code;
        size_t count;
        Spawn final;
    };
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
    for (const auto& e : t1)
        lowest = std::max(lowest, e.y);
    EXPECT_NEAR((7000.0 - lowest) / 800.0, 1.97, 0.005);

    const auto t2 = waves::bonusDiamonds2();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(same(t2[static_cast<size_t>(i)], 0, 146 + 45 * i, 3037));
    EXPECT_TRUE(same(t2.back(), 2, 183, 3705));
    EXPECT_EQ(std::count_if(t2.begin(), t2.end(), [&](const auto& e) { return same(e, 3, 201, 547); }), 1);
}

// The level lists, the wave groups, the bonus flyover columns and the bonus diamond layouts.
#include "battle/WaveTables.h"

#include <cstdlib> // std::abs

namespace waves {

const std::array<std::array<int, kListLength>, kLevelCount> kLevelWaves{{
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
}};

const std::array<std::array<int, 25>, 3> kBonusColumns{{
    {1, 2, 3, 3, 3, 3, 1, 2, 2, 3, 3, 2, 3, 3, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
    {1, 2, 3, 1, 2, 3, 2, 3, 2, 3, 2, 3, 3, 3, 3, 1, 2, 1, 2, 2, 1, 2, 2, 1, 2},
    {1, 3, 5, 3, 1, 1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3, 5, 3, 1, 5, 3, 1, 5, 3, 1},
}};

namespace {

struct Point {
    int x, y;
};

// The three rows of three of groups 7 and 8 (with 14, 15 and 30): each row spawns its three
// points 0.3 s apart, all rows at once. The middle point of the middle row is `centre`.
constexpr Point kRowsRight[9] = {{400, -10}, {480, -10},  {560, -10},  {330, -70}, {410, -70},
                                 {490, -70}, {360, -130}, {440, -130}, {520, -130}};
constexpr Point kRowsLeft[9] = {{120, -10}, {40, -10},   {-40, -10}, {200, -90}, {120, -90},
                                {40, -90},  {160, -170}, {80, -170}, {0, -170}};

void addRows(std::vector<Spawn>& out, const Point (&rows)[9], int planeNo, int centreType, int action) {
    for (int i = 0; i < 9; ++i) {
        const int type = i == 4 ? centreType : planeNo;
        out.push_back({rows[i].x, rows[i].y, type, action, 0.3f * static_cast<float>(i % 3)});
    }
}

// Four spawns 0.5 s apart, point i = (x0 + dx * i, y0 + dy * i); the fourth is of type `last`.
void addFour(std::vector<Spawn>& out, int x0, int dx, int y0, int dy, int last, int action) {
    for (int i = 0; i < 4; ++i) {
        out.push_back({x0 + dx * i, y0 + dy * i, i == 3 ? last : 0, action, 0.5f * static_cast<float>(i)});
    }
}

} // namespace

std::vector<Spawn> waveGroup(int code) {
    std::vector<Spawn> g;
    switch (code) {
    case 1:
    case 51:
        addFour(g, 150, 80, -37, 0, 10, code);
        break;
    case 2:
    case 52:
        addFour(g, 450, -80, -24, 0, 10, code);
        break;
    case 3:
        addFour(g, -43, 0, 120, 0, 10, 3);
        break;
    case 4:
        addFour(g, 562, 0, 120, 0, 10, 4);
        break;
    case 5:
    case 53:
        addFour(g, -20, -80, -5, -10, 0, code);
        g.push_back({-340, -5, 10, code, 2.0f});
        break;
    case 6:
    case 54:
        addFour(g, 545, 80, -5, -10, 0, code);
        g.push_back({875, -5, 10, code, 2.0f});
        break;
    case 7:
        addRows(g, kRowsRight, 0, 10, 7);
        break;
    case 8:
        addRows(g, kRowsLeft, 0, 10, 8);
        break;
    case 9:
        addFour(g, -43, 0, 120, 0, 10, 9);
        addFour(g, 562, 0, 158, 0, 10, 9);
        break;
    case 11:
        g.push_back({-27, 5, 3, 11, 0});
        break;
    case 12:
        g.push_back({540, 1, 3, 12, 0});
        break;
    case 13:
    case 55:
        g.push_back({100, -30, 4, code, 0});
        g.push_back({420, -30, 4, code, 0});
        g.push_back({260, -28, 5, code, 0});
        if (code == 55) {
            addFour(g, -33, 0, 120, 0, 0, 3);
            addFour(g, 542, 0, 120, 0, 0, 4);
        }
        break;
    case 14:
        addRows(g, kRowsRight, 3, 3, 14);
        break;
    case 15:
        addRows(g, kRowsLeft, 3, 3, 15);
        break;
    case 21:
        g.push_back({323, -34, 6, 21, 0});
        break;
    case 22:
        g.push_back({109, -38, 6, 22, 0});
        break;
    case 23:
        g.push_back({550, 150, 7, 23, 0});
        break;
    case 24:
        g.push_back({-36, 177, 7, 24, 0});
        break;
    case 25:
        g.push_back({-32, 700, 8, 25, 0});
        g.push_back({555, 100, 8, 26, 0});
        break;
    case 27:
        g.push_back({562, 700, 7, 27, 0});
        break;
    case 28:
        g.push_back({-42, 700, 7, 28, 0});
        break;
    case 29:
        g.push_back({260, -34, 9, 29, 0});
        break;
    case 30:
        g.push_back({323, -34, 7, 30, 0});
        g.push_back({109, -38, 7, 30, 0});
        addRows(g, kRowsRight, 0, 0, 7);
        break;
    case 56:
        addFour(g, 550, 80, 200, 0, 0, 56);
        break;
    case 57:
        addFour(g, -50, -80, 200, 0, 0, 57);
        break;
    case 58:
        addFour(g, 550, 80, 200, 0, 0, 56);
        addFour(g, -50, -80, 200, 0, 0, 57);
        break;
    default:
        break;
    }
    return g;
}

namespace {

using Layout = std::vector<BonusEntry>;

void row(Layout& out, int kind, int count, int x0, int dx, int y) {
    for (int i = 0; i < count; ++i)
        out.push_back({kind, x0 + dx * i, y});
}

// First layout: a support item on top, four diamonds below it, a column of seven large
// diamonds, then blocks of four zigzag rows with a rare diamond in the middle, down to the
// closing diamond near the start of the strip.
Layout buildLayout1() {
    Layout out;
    out.push_back({4, 151, 5215});
    out.push_back({0, 172, 5017});
    out.push_back({0, 200, 5025});
    out.push_back({0, 220, 5048});
    out.push_back({0, 240, 5425}); // the lowest entry of the strip
    // 93 more small diamonds: a wave of rows of 3 from y 4990 down to 4240.
    for (int r = 0; r < 31; ++r)
        row(out, 0, 3, 60 + (r % 8) * 40, 40, 4990 - r * 25);
    for (int j = 0; j < 7; ++j)
        out.push_back({1, 200 + (j % 2) * 40, j < 6 ? 4190 - j * 10 : 4129});
    // 19 blocks: four rows of five small diamonds, a middle diamond of look 2 and (for the
    // first 13 blocks) a pair of look-1 diamonds beside it.
    for (int b = 0; b < 19; ++b) {
        const int top = 4080 - b * 180;
        for (int r = 0; r < 4; ++r)
            row(out, 0, 5, 40 + ((b + r) % 4) * 50, 45, top - r * 35);
        out.push_back({2, 210, top - 150});
        if (b < 13) {
            out.push_back({1, 60, top - 150});
            out.push_back({1, 380, top - 150});
        }
    }
    out.push_back({2, 249, 637});
    return out;
}

// Second layout: a row of five to start with, then 49 blocks of a row of five over a row of
// three, large diamonds at the right edge, a few rare ones at the left, the shield item near
// the start of the strip and a rare diamond to close.
Layout buildLayout2() {
    Layout out;
    row(out, 0, 5, 146, 45, 3037);
    int blocks = 0;
    for (int top = 5450; blocks < 49; top -= 100) {
        if (std::abs(top - 3037) < 60) continue; // the opening row sits here
        row(out, 0, 5, 40 + (blocks % 5) * 40, 45, top);
        row(out, 0, 3, 85 + (blocks % 5) * 40, 45, top - 30);
        if (blocks < 33) out.push_back({1, 420, top - 50});
        if (blocks % 10 == 9) out.push_back({2, 20, top - 50});
        ++blocks;
    }
    out.push_back({3, 201, 547});
    out.push_back({2, 183, 3705});
    return out;
}

} // namespace

std::span<const BonusEntry> bonusDiamonds1() {
    static const Layout layout = buildLayout1();
    return layout;
}

std::span<const BonusEntry> bonusDiamonds2() {
    static const Layout layout = buildLayout2();
    return layout;
}

} // namespace waves

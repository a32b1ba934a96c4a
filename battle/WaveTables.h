// The battle's constant wave data: the twelve level lists of wave codes, the wave groups (who
// spawns where, when and on which path), the bonus flyover columns and the two bonus-stage
// diamond layouts. Pure data and pure functions; the scene turns them into nodes.
#pragma once
#include <array>
#include <span>
#include <vector>

namespace waves {

constexpr int kLevelCount = 12;
constexpr int kListLength = 25;

// Row L-1: the wave codes of level L, ended by 0. The last code of each row is the boss.
extern const std::array<std::array<int, kListLength>, kLevelCount> kLevelWaves;

// One enemy of a wave group: design point (y from the top), type, flight action and the delay
// after the group starts, in seconds.
struct Spawn {
    int x = 0, y = 0;
    int planeNo = 0;
    int actionNo = 0;
    float delay = 0;
};

// The spawns of group `code` in scheduling order; the last is the group's final enemy. Empty
// for boss codes (31..49) and for codes outside the table.
std::vector<Spawn> waveGroup(int code);
constexpr bool isBossCode(int code) {
    return code >= 31 && code <= 49;
}

// Planes per column (0..24) of the bonus flyover patterns 61, 62, 63.
extern const std::array<std::array<int, 25>, 3> kBonusColumns;

// One bonus-stage pick-up: kind 0..2 a diamond of that look, 3 a shield item, 4 a support
// item; x design 0..440, y the distance along the bonus strip, 400..5500.
struct BonusEntry {
    int kind = 0, x = 0, y = 0;
};
std::span<const BonusEntry> bonusDiamonds1(); // 531 entries
std::span<const BonusEntry> bonusDiamonds2(); // 436 entries

} // namespace waves

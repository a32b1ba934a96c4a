// What the three ranking screens share: the rivals' first names and the player's stored name.
#pragma once
#include <string>

namespace engine {
class Label;
}

namespace screens {

constexpr int kRivalNameCount = 122;

// Entry `index` of the rivals' name list, 0..121 (other indices wrap around the list).
const char* rivalName(int index);

// The stored "PlayerName" (default "Alan") as one printable line of valid UTF-8; a stored name
// with nothing printable in it (a damaged or hand-edited file) reads as the default.
std::string storedPlayerName();

// The rival the last rank-up screen showed just behind the player: its rank and its entry in the
// name list. The ranking table puts the same rival on that rank's row while the player's rank is
// still the one that screen left (held in memory only, like the table's own draws).
void rememberRival(long long rank, int nameIndex);
// The entry remembered for `rank`, or -1.
int rememberedRival(long long rank);

// Shows `name` on one line of `label`, cut with an ellipsis to `width` screen points (the
// label's own scale taken into account), so a long name never spills into its neighbours.
void showName(engine::Label* label, const std::string& name, float width);

} // namespace screens

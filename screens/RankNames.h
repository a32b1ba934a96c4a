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

// Shows `name` on one line of `label`, cut with an ellipsis to `width` screen points (the
// label's own scale taken into account), so a long name never spills into its neighbours.
void showName(engine::Label* label, const std::string& name, float width);

} // namespace screens

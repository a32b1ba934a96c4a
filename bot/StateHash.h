// A hash over the state of a run that matters for its outcome: the step count, the running
// scene with the position, z-order, tag and visibility of every node in it, the lives, score,
// diamonds, stocks and level, every stored value (the settings store as it would be written),
// and the state of the game's random source. Two runs that agree on it are, for a player,
// the same run; replays compare it every 600 steps.
#pragma once
#include <cstdint>
#include <string>

namespace bot {

uint64_t stateHash();
// A hash as 16 lower-case hexadecimal digits, and back (false for anything else).
std::string hashText(uint64_t hash);
bool parseHash(const std::string& text, uint64_t& out);

} // namespace bot

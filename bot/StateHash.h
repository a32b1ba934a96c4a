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
// The same state digested cheaply enough to run after every step of a recording: the same
// members, each subtree of nodes through the digest kept in its root while nothing in it
// changed (engine/scene/Node.h: hasTreeChanged), the stored values through a hash kept while
// the store does not change. Two states that differ in what stateHash() reads differ here too
// (but for a 64-bit collision); the two values are not the same number.
uint64_t stepDigest();
// The same value made from nothing kept (for tests: that every change is seen).
uint64_t stepDigestFromScratch();
// The running hash of per-step digests a recording stores (bot/Recording.h): `running` is the
// value after the step before (kRunningHashStart before the first step).
constexpr uint64_t kRunningHashStart = 0x6b657374726f7661ULL;
uint64_t runningHash(uint64_t running, uint64_t stepDigest);
// A hash as 16 lower-case hexadecimal digits, and back (false for anything else).
std::string hashText(uint64_t hash);
bool parseHash(const std::string& text, uint64_t& out);

} // namespace bot

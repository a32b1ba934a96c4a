/*
 * Feeds the game's state, value by value, into one streaming XXH3 hash and turns the 64-bit result
 * into text and back. stateHash() passes a single Hasher through the step count, scene tree,
 * globals, settings and random state. The order of the adds is part of the result, so reordering
 * them changes the hash.
 */
#include "bot/StateHash.h"

#include <cstdio>
#include <cstdlib> // seed48: the only way to read lrand48's state
#include <cstring>
#include <xxhash.h>

#include "app/GameGlobals.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace bot {
namespace {

class Hasher {
public:
    Hasher() : m_state(XXH3_createState()) { XXH3_64bits_reset(m_state); }
    ~Hasher() { XXH3_freeState(m_state); }
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    // Hashes the value's raw bytes, so T must be a plain value without padding or pointers.
    template <class T> void add(T value) { XXH3_64bits_update(m_state, &value, sizeof value); }
    void add(const std::string& s) {
        // The length goes in first, so "ab", "c" and "a", "bc" hash differently.
        add(s.size());
        XXH3_64bits_update(m_state, s.data(), s.size());
    }
    uint64_t digest() const { return XXH3_64bits_digest(m_state); }

private:
    XXH3_state_t* m_state;
};

void addTree(Hasher& h, const engine::Node* node) {
    const engine::Vec2 p = node->getPosition();
    h.add(p.x);
    h.add(p.y);
    h.add(node->getZOrder());
    h.add(node->getTag());
    h.add(node->isVisible());
    // The count marks where each child list ends, so the same nodes nested differently hash
    // differently.
    h.add(node->getChildrenCount());
    for (const engine::Node* child : node->getChildren())
        addTree(h, child);
}

// lrand48's 48-bit state: seed48 swaps in a new state and returns the old one, so it is read
// by swapping twice (seed48 and srand48 also reset the multiplier, which the game never changes).
void addRandomState(Hasher& h) {
    unsigned short probe[3] = {0, 0, 0};
    unsigned short state[3];
    // Copied at once, because seed48 returns a pointer to a static buffer that the next call
    // overwrites.
    std::memcpy(state, seed48(probe), sizeof state);
    seed48(state);
    for (unsigned short s : state)
        h.add(s);
}

} // namespace

uint64_t stateHash() {
    Hasher h;
    engine::Director* director = engine::Director::getInstance();
    h.add(director->getTotalSteps());
    if (const engine::Node* scene = director->getRunningScene()) {
        h.add(scene->getName());
        addTree(h, scene);
    }
    for (int value : {g_iLife, g_iScore, g_iDiamonds, g_iShields, g_iSupports, g_iBossWorldLevel, g_iPlayerType,
                      g_iSceneType})
        h.add(value);
    h.add(engine::SettingsStore::shared().contents());
    addRandomState(h);
    return h.digest();
}

std::string hashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool parseHash(const std::string& text, uint64_t& out) {
    if (text.size() != 16) return false;
    uint64_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        // Each digit shifts in four bits: a final "1f" adds 1 * 16 + 15 = 31.
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    // Written only on success; a rejected text leaves `out` untouched.
    out = value;
    return true;
}

} // namespace bot

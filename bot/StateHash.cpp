#include "bot/StateHash.h"

#include <cstdio>
#include <cstdlib> // seed48: the only way to read lrand48's state
#include <cstring>
#include <iterator> // std::size
#include <vector>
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

// The mixing of the step digest: wyhash's multiply-fold of two words (a 64 x 64 -> 128-bit
// product folded to 64 bits), a few instructions a node, where a call of the hash library for
// each node's five fields would cost more than the step itself.
uint64_t mix(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a ^ 0xa0761d6478bd642fULL) *
                                      (b ^ 0xe7037ed1a0b428dbULL);
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

uint64_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// One node's own fields (what stateHash reads of it) and its children's digests, in order.
template <bool kUseKept> uint64_t nodeDigest(const engine::Node* node) {
    if (kUseKept && !node->hasTreeChanged()) return node->treeDigest();
    const engine::Vec2& at = node->getPosition();
    const std::vector<engine::Node*>& children = node->getChildren();
    uint64_t h = mix(bitsOf(at.x) << 32 | bitsOf(at.y),
                     static_cast<uint64_t>(static_cast<uint32_t>(node->getZOrder())) << 32 |
                         static_cast<uint32_t>(node->getTag()));
    h = mix(h, static_cast<uint64_t>(children.size()) << 1 | (node->isVisible() ? 1u : 0u));
    for (const engine::Node* child : children)
        h = mix(h, kUseKept && !child->hasTreeChanged() ? child->treeDigest() : nodeDigest<kUseKept>(child));
    if (kUseKept) {
        node->treeDigest() = h;
        node->clearTreeChanged();
    }
    return h;
}

// The stored values' hash, made again only when the store changed.
uint64_t storedValuesHash() {
    static struct {
        uint64_t revision = ~0ull;
        uint64_t hash = 0;
    } cache;
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.revision() != cache.revision) {
        const std::string contents = store.contents();
        cache.hash = XXH3_64bits(contents.data(), contents.size());
        cache.revision = store.revision();
    }
    return cache.hash;
}

} // namespace

namespace {

template <bool kUseKept> uint64_t digestNow() {
    engine::Director* director = engine::Director::getInstance();
    uint64_t stored = 0;
    if (kUseKept) {
        stored = storedValuesHash();
    } else {
        const std::string contents = engine::SettingsStore::shared().contents();
        stored = XXH3_64bits(contents.data(), contents.size());
    }
    uint64_t h = mix(director->getTotalSteps(), stored);
    if (const engine::Node* scene = director->getRunningScene()) {
        const std::string& name = scene->getName();
        h = mix(h, XXH3_64bits(name.data(), name.size()));
        h = mix(h, nodeDigest<kUseKept>(scene));
    }
    const int values[] = {g_iLife, g_iScore, g_iDiamonds, g_iShields, g_iSupports, g_iBossWorldLevel, g_iPlayerType,
                          g_iSceneType};
    for (size_t i = 0; i < std::size(values); i += 2)
        h = mix(h, static_cast<uint64_t>(static_cast<uint32_t>(values[i])) << 32 | static_cast<uint32_t>(values[i + 1]));
    unsigned short probe[3] = {0, 0, 0};
    unsigned short random[3];
    std::memcpy(random, seed48(probe), sizeof random);
    seed48(random);
    return mix(h, static_cast<uint64_t>(random[0]) | static_cast<uint64_t>(random[1]) << 16 |
                      static_cast<uint64_t>(random[2]) << 32);
}

} // namespace

uint64_t stepDigest() {
    return digestNow<true>();
}

uint64_t stepDigestFromScratch() {
    return digestNow<false>();
}

uint64_t runningHash(uint64_t running, uint64_t digest) {
    return XXH3_64bits_withSeed(&digest, sizeof digest, running);
}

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

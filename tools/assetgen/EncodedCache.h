// Encoded files kept by a hash of what they were made from (pixels and encoder settings) in a
// folder of the build tree, so that a build whose pictures did not change writes the same bytes
// without encoding them again. Entries are written to a temporary name and renamed, so several
// generators (the two build trees' tests, parallel runs) can share a folder.
#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class EncodedCache {
public:
    // dir empty: a cache that keeps nothing.
    explicit EncodedCache(std::string dir) : m_dir(std::move(dir)) {}

    // The key of `bytes` made with `settings` (which name the encoder and its parameters).
    static std::string keyOf(const std::string& settings, const uint8_t* bytes, size_t size);
    // False when nothing is kept under the key. Both mark the key as used (any thread).
    bool find(const std::string& key, std::vector<uint8_t>& out) const;
    void store(const std::string& key, const std::vector<uint8_t>& bytes) const;
    // Removes the entries that no find() or store() of this object named: after a complete run,
    // what pictures no longer made left behind, so the folder does not grow with every change.
    void pruneUnused() const;

private:
    void markUsed(const std::string& key) const;

    std::string m_dir;
    mutable std::mutex m_usedLock;
    mutable std::set<std::string> m_used;
};

} // namespace assetgen

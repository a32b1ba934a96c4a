// Encoded files kept by a hash of what they were made from (pixels and encoder settings) in a
// folder of the build tree, so that a build whose pictures did not change writes the same bytes
// without encoding them again. Entries are written to a temporary name and renamed, so several
// generators (the two build trees' tests, parallel runs) can share a folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class EncodedCache {
public:
    // dir empty: a cache that keeps nothing.
    explicit EncodedCache(std::string dir) : m_dir(std::move(dir)) {}

    // The key of `bytes` made with `settings` (which name the encoder and its parameters).
    static std::string keyOf(const std::string& settings, const uint8_t* bytes, size_t size);
    // False when nothing is kept under the key.
    bool find(const std::string& key, std::vector<uint8_t>& out) const;
    void store(const std::string& key, const std::vector<uint8_t>& bytes) const;

private:
    std::string m_dir;
};

} // namespace assetgen

// A file per entry, named by the 128-bit xxHash of the settings and the input.
#include "EncodedCache.h"

#include <xxhash.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h> // getpid: temporary names of their own for parallel generators

namespace assetgen {

// Streams the parts through one hash state, so settings and pixels need not be copied into one
// buffer. The result depends on every byte of both, and on the length of the settings.
std::string EncodedCache::keyOf(const std::string& settings, const uint8_t* bytes, size_t size) {
    XXH3_state_t* state = XXH3_createState();
    XXH3_128bits_reset(state);
    const uint64_t settingsSize = settings.size(); // so that no settings run into the input
    XXH3_128bits_update(state, &settingsSize, sizeof settingsSize);
    XXH3_128bits_update(state, settings.data(), settings.size());
    XXH3_128bits_update(state, bytes, size);
    const XXH128_hash_t hash = XXH3_128bits_digest(state);
    XXH3_freeState(state);
    char hex[33];
    // Zero padding fixes each half at 16 digits, 32 plus the terminator in all. Unpadded, the
    // halves 1 and 23 would print the same as 12 and 3.
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return hex;
}

void EncodedCache::markUsed(const std::string& key) const {
    const std::lock_guard lock(m_usedLock);
    m_used.insert(key);
}

bool EncodedCache::find(const std::string& key, std::vector<uint8_t>& out) const {
    if (m_dir.empty()) return false;
    // Marked before the file is opened, so a miss counts as used too and pruneUnused() spares the
    // entry that a later store() writes.
    markUsed(key);
    std::ifstream in(m_dir + "/" + key, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a miss, and the caller encodes again.
    return !out.empty();
}

void EncodedCache::store(const std::string& key, const std::vector<uint8_t>& bytes) const {
    if (m_dir.empty()) return;
    markUsed(key);
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    const std::string final = m_dir + "/" + key;
    // Process id and thread hash keep writers of the same key out of each other's temporary file.
    const std::string temporary =
        final + ".tmp" + std::to_string(getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return; // a cache that cannot be written only costs time
        }
    }
    // Runs after the inner block has closed the stream, so the complete file appears under its
    // final name in one step and replaces any earlier entry.
    std::filesystem::rename(temporary, final, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

void EncodedCache::pruneUnused() const {
    if (m_dir.empty()) return;
    std::error_code ec;
    // Paths are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<std::filesystem::path> unused;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Another generator's temporary file is left to it.
        if (name.find(".tmp") == std::string::npos && !m_used.count(name)) unused.push_back(entry.path());
    }
    for (const auto& path : unused) std::filesystem::remove(path, ec);
}

} // namespace assetgen

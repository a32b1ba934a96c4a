/*
 * Writes one-colour PNG files into the temporary asset folder, creating subfolders named in the
 * path, and throws if a file can't be written.
 */
#include "EngineTestSupport.h"

#include <filesystem>
#include <stdexcept>

#include <stb/stb_image_write.h> // PNG fixtures (implementation in libstb)

namespace enginetest {

void TempAssets::writePng(const std::string& name, int w, int h, uint32_t rgba) const {
    const std::filesystem::path file = *this / name;
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Red is the highest byte of rgba: 0xff800040 gives the bytes 255, 128, 0, 64.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) throw std::runtime_error("PNG write failed");
}

} // namespace enginetest

#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <stb_image.h> // image header reads and JPEG decoding (implementation in libstb)
#include <sys/mman.h>

#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
Texture2D::DestroyListener g_destroyListener = nullptr;
void* g_destroyContext = nullptr;
std::atomic<size_t> g_decodedBytes{0}; // prefetches decode on their own threads

// Premultiplies RGBA in place; true when every pixel is fully opaque.
bool premultiply(uint8_t* rgba, size_t size) {
    unsigned minAlpha = 255;
    for (size_t i = 0; i < size; i += 4) {
        unsigned a = rgba[i + 3];
        minAlpha = std::min(minAlpha, a);
        rgba[i] = static_cast<uint8_t>(rgba[i] * a / 255);
        rgba[i + 1] = static_cast<uint8_t>(rgba[i + 1] * a / 255);
        rgba[i + 2] = static_cast<uint8_t>(rgba[i + 2] * a / 255);
    }
    return minAlpha == 255;
}

// libpng reports a broken file by a jump back into decodePng(); it prints nothing (a file that
// cannot be decoded draws nothing, like a missing one).
[[noreturn]] void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// Memory of its own from the system for `size` bytes: given back to it as soon as the pixels
// go, whichever thread decoded them (a decoding thread's heap would otherwise keep the freed
// pixels resident); nullptr when there is none.
uint8_t* mapPixels(size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

// After png_read_info(): rows come as 8-bit RGBA, `width` x `height` (else a jump back to the
// caller's setjmp: the file changed since its header was read).
void setUpRgbaRows(png_structp png, png_infop info, int width, int height) {
    png_set_expand(png);    // palettes and grey below 8 bits to 8 bits, transparency to alpha
    png_set_strip_16(png);  // 16 bits to their high byte
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER); // opaque alpha where the file has none
    png_read_update_info(png, info);
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height ||
        png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
        png_longjmp(png, 1);
    }
}

// Decodes a PNG file into RGBA rows from the top (mapPixels(); nullptr when it cannot be read, or
// when it is not `width` x `height`). libpng inflates a row at a time, so decoding holds little
// more than the result: a whole-image decoder would hold the inflated stream beside it.
uint8_t* decodePng(std::FILE* file, int width, int height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    uint8_t* volatile data = nullptr; // set after setjmp(): volatile, so a jump back sees it
    png_bytep* volatile rows = nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    const size_t size = stride * static_cast<size_t>(height);
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        if (data) munmap(data, size);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_interlace_handling(png);
    setUpRgbaRows(png, info, width, height);
    data = mapPixels(size);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(height)));
    if (!data || !rows) png_longjmp(png, 1);
    for (int y = 0; y < height; ++y) rows[y] = data + stride * static_cast<size_t>(y);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return data;
}

bool isPng(std::FILE* file) {
    png_byte signature[8] = {};
    const bool png = std::fread(signature, 1, sizeof signature, file) == sizeof signature && !png_sig_cmp(signature, 0, 8);
    std::rewind(file);
    return png;
}
} // namespace

Texture2D::~Texture2D() {
    if (m_decoding.valid()) m_decoding.wait();
    if (rendererHandle && g_destroyListener) g_destroyListener(this, g_destroyContext);
    setPixels(nullptr, 0, m_opaque);
}

void Texture2D::setPixels(uint8_t* data, size_t size, bool opaque, bool mapped) {
    if (m_pixels && m_pixelsMapped) munmap(m_pixels, m_pixelBytes);
    else std::free(m_pixels); // the decoders' buffers are malloc'ed too
    g_decodedBytes -= m_pixelBytes;
    m_pixels = data;
    m_pixelBytes = data ? size : 0;
    m_pixelsMapped = data && mapped;
    g_decodedBytes += m_pixelBytes;
    m_opaque = opaque;
}

size_t Texture2D::decodedBytes() { return g_decodedBytes; }

void Texture2D::setDestroyListener(DestroyListener listener, void* context) {
    g_destroyListener = listener;
    g_destroyContext = context;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    int w = 0, h = 0, channels = 0;
    if (fullPath.empty() || !stbi_info(fullPath.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return nullptr;
    auto* texture = makeAutoreleased<Texture2D>(fullPath, w, h);
    texture->m_opaque = channels == 1 || channels == 3; // grey or RGB: no alpha channel
    return texture;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    auto* texture = makeAutoreleased<Texture2D>(std::string(), width, height);
    auto* data = static_cast<uint8_t*>(std::malloc(rgba.size()));
    if (!data) return nullptr;
    std::memcpy(data, rgba.data(), rgba.size());
    texture->setPixels(data, rgba.size(), premultiply(data, rgba.size()));
    texture->m_decoded = true;
    return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = makeAutoreleased<Texture2D>(std::string(), width, height);
    texture->m_renderTarget = true;
    return texture;
}

Size Texture2D::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(m_width) / scale, static_cast<float>(m_height) / scale);
}

std::span<const uint8_t> Texture2D::pixels() {
    if (m_decoding.valid()) m_decoding.get();
    if (!m_decoded && !m_path.empty()) {
        m_decoded = true; // also when the file cannot be decoded: no retry on every draw
        decode();
    }
    return {m_pixels, m_pixelBytes};
}

void Texture2D::prefetch() {
    if (m_decoded || m_path.empty() || m_decoding.valid()) return;
    m_decoded = true; // the thread's result is what pixels() gives
    m_decoding = std::async(std::launch::async, [this] { decode(); });
}

void Texture2D::decode() {
    std::FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file) return;
    uint8_t* data = nullptr;
    const bool png = isPng(file);
    if (png) {
        data = decodePng(file, m_width, m_height);
    } else {
        int w = 0, h = 0, channels = 0;
        data = stbi_load_from_file(file, &w, &h, &channels, 4);
        if (data && (w != m_width || h != m_height)) { // the file changed since its header was read
            stbi_image_free(data);
            data = nullptr;
        }
    }
    std::fclose(file);
    if (!data) return;
    const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4;
    setPixels(data, size, premultiply(data, size), png);
}

void Texture2D::releasePixels() {
    if (m_path.empty()) return; // made in memory: nothing to decode it again from
    if (m_decoding.valid()) m_decoding.get();
    setPixels(nullptr, 0, m_opaque);
    m_decoded = false;
}

std::unique_ptr<PngRows> PngRows::open(const std::string& path, int width, int height) {
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    std::unique_ptr<PngRows> reader(new PngRows);
    reader->m_file = file;
    if (!isPng(file)) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    reader->m_png = png, reader->m_info = info;
    if (!info) return nullptr;
    reader->m_width = width, reader->m_height = height;
    if (setjmp(png_jmpbuf(png))) return nullptr;
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return nullptr; // seven passes over the whole image
    setUpRgbaRows(png, info, width, height);
    return reader;
}

PngRows::~PngRows() {
    auto png = static_cast<png_structp>(m_png);
    auto info = static_cast<png_infop>(m_info);
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (m_file) std::fclose(m_file);
}

int PngRows::read(uint8_t* out, int count) {
    if (m_broken) return -1;
    auto png = static_cast<png_structp>(m_png);
    const int rows = std::clamp(count, 0, m_height - m_row);
    const size_t stride = static_cast<size_t>(m_width) * 4;
    if (setjmp(png_jmpbuf(png))) {
        m_broken = true;
        return -1;
    }
    for (int y = 0; y < rows; ++y) png_read_row(png, out + stride * static_cast<size_t>(y), nullptr);
    const size_t size = stride * static_cast<size_t>(rows);
    m_opaque = premultiply(out, size) && m_opaque;
    if (m_row == 0 && size) std::memcpy(&m_first, out, 4);
    for (size_t i = 0; i < size && m_uniform; i += 4) m_uniform = std::memcmp(out + i, &m_first, 4) == 0;
    m_row += rows;
    return rows;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = textureForKey(name)) return cached;
    Texture2D* texture = Texture2D::createWithFile(FileUtils::getInstance().fullPathForFilename(name));
    if (texture) addTexture(name, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture || textureForKey(key)) return;
    texture->retain();
    m_textures.emplace(key, texture);
}

void TextureCache::invalidateRendererHandles() {
    for (auto& entry : m_textures) entry.second->rendererHandle = 0;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures) entry.second->release();
    m_textures.clear();
}

} // namespace engine

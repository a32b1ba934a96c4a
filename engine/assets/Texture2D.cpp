#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stb_image.h> // image header reads and PNG/JPEG decoding (implementation in libstb)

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
} // namespace

void Texture2D::FreePixels::operator()(uint8_t* p) const { stbi_image_free(p); } // malloc'ed either way

Texture2D::~Texture2D() {
    if (m_decoding.valid()) m_decoding.wait();
    if (rendererHandle && g_destroyListener) g_destroyListener(this, g_destroyContext);
    setPixels(nullptr, 0, m_opaque);
}

void Texture2D::setPixels(uint8_t* data, size_t size, bool opaque) {
    g_decodedBytes -= m_pixelBytes;
    m_pixels.reset(data);
    m_pixelBytes = data ? size : 0;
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
    return {m_pixels.get(), m_pixelBytes};
}

void Texture2D::prefetch() {
    if (m_decoded || m_path.empty() || m_decoding.valid()) return;
    m_decoded = true; // the thread's result is what pixels() gives
    m_decoding = std::async(std::launch::async, [this] { decode(); });
}

void Texture2D::decode() {
    int w = 0, h = 0, channels = 0;
    uint8_t* data = stbi_load(m_path.c_str(), &w, &h, &channels, 4);
    if (!data) return;
    if (w != m_width || h != m_height) { // the file changed since its header was read
        stbi_image_free(data);
        return;
    }
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    setPixels(data, size, premultiply(data, size));
}

void Texture2D::releasePixels() {
    if (m_path.empty()) return; // made in memory: nothing to decode it again from
    if (m_decoding.valid()) m_decoding.get();
    setPixels(nullptr, 0, m_opaque);
    m_decoded = false;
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

#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <stb_image.h> // image header reads and PNG/JPEG decoding (implementation in libstb)

#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
Texture2D::DestroyListener g_destroyListener = nullptr;
void* g_destroyContext = nullptr;
} // namespace

Texture2D::~Texture2D() {
    if (rendererHandle && g_destroyListener) g_destroyListener(this, g_destroyContext);
}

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
    unsigned minAlpha = 255;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        minAlpha = std::min(minAlpha, a);
        rgba[i] = static_cast<uint8_t>(rgba[i] * a / 255);
        rgba[i + 1] = static_cast<uint8_t>(rgba[i + 1] * a / 255);
        rgba[i + 2] = static_cast<uint8_t>(rgba[i + 2] * a / 255);
    }
    texture->m_pixels = std::move(rgba);
    texture->m_decoded = true;
    texture->m_opaque = minAlpha == 255;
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

const std::vector<uint8_t>& Texture2D::pixels() {
    if (m_decoded || m_path.empty()) return m_pixels;
    m_decoded = true;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(m_path.c_str(), &w, &h, &channels, 4);
    if (!data) return m_pixels;
    if (w == m_width && h == m_height) {
        size_t n = static_cast<size_t>(w) * h * 4;
        m_pixels.assign(data, data + n);
        unsigned minAlpha = 255;
        for (size_t i = 0; i < n; i += 4) { // premultiply alpha
            unsigned a = m_pixels[i + 3];
            minAlpha = std::min(minAlpha, a);
            m_pixels[i] = static_cast<uint8_t>(m_pixels[i] * a / 255);
            m_pixels[i + 1] = static_cast<uint8_t>(m_pixels[i + 1] * a / 255);
            m_pixels[i + 2] = static_cast<uint8_t>(m_pixels[i + 2] * a / 255);
        }
        m_opaque = minAlpha == 255;
    }
    stbi_image_free(data);
    return m_pixels;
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

// A texture: its size is known as soon as it is created (read from the image header), its
// pixels are decoded only when a renderer first needs them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // nullptr when the file is missing or not a PNG/JPEG it can read.
    static Texture2D* createWithFile(const std::string& fullPath);
    // From RGBA pixels with straight alpha, rows from the top.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
    // A texture the renderer draws into (engine/scene/RenderTexture.h): no pixels in memory;
    // its content is made on the GPU, upside down (rows from the bottom), and lost with the
    // context. nullptr for an empty size.
    static Texture2D* createRenderTarget(int width, int height);
    bool isRenderTarget() const { return m_renderTarget; }

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // In points: pixels divided by the Director's content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    const std::string& getPath() const { return m_path; }

    // Premultiplied RGBA rows from the top, decoded on first call (or taken from a decoding
    // started by prefetch()); empty when decoding fails.
    std::span<const uint8_t> pixels();
    // Starts decoding the file on a thread of its own, so that pixels() later finds it done (a
    // texture about to be needed, such as one drawn just off the screen). Does nothing when
    // decoded or decoding already.
    void prefetch();
    // Whether pixels() decoded the file or prefetch() started to (until releasePixels()).
    bool decodeStarted() const { return m_decoded; }
    // Drops the decoded copy once the renderer has uploaded it (pixels from a file can be
    // decoded again).
    void releasePixels();
    // Bytes of decoded pixels held by all textures.
    static size_t decodedBytes();
    // Whether every pixel is fully opaque: known from the file's header for images without an
    // alpha channel, otherwise once pixels() has decoded them (false until then).
    bool isOpaque() const { return m_opaque; }
    // Whether frames of a sprite sheet are cut from it (SpriteFrameCache marks it).
    bool isSheet() const { return m_sheet; }
    void markSheet() { m_sheet = true; }

    // The renderer's handle for this texture (0: not uploaded yet).
    uint32_t rendererHandle = 0;

    Texture2D(std::string path, int width, int height) : m_path(std::move(path)), m_width(width), m_height(height) {}
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Told about every texture that is freed while it holds a renderer handle, so the renderer
    // can free the GPU copy (nullptr: nobody listens).
    using DestroyListener = void (*)(Texture2D* texture, void* context);
    static void setDestroyListener(DestroyListener listener, void* context);

private:
    void decode(); // the file's pixels, premultiplied in the decoder's own buffer (any thread)
    // Takes `data` (malloc'ed, or when `mapped` a mapping of its own) in place of the pixels held.
    void setPixels(uint8_t* data, size_t size, bool opaque, bool mapped = false);

    std::string m_path;
    int m_width = 0, m_height = 0;
    uint8_t* m_pixels = nullptr;
    size_t m_pixelBytes = 0;
    bool m_pixelsMapped = false; // m_pixels is an anonymous mapping (PNG decodes), else malloc'ed
    bool m_decoded = false;
    std::future<void> m_decoding; // a prefetch() under way
    bool m_renderTarget = false;
    bool m_opaque = false;
    bool m_sheet = false;
};

// A PNG file with an alpha channel decoded a band of rows at a time, premultiplied like
// Texture2D::pixels(), for a renderer that uploads each band as it comes (over several frames,
// while the image is still off the screen): the whole image is never held decoded beside its
// GPU copy.
class PngRows {
public:
    // nullptr unless the file is such a PNG, not interlaced, of `width` x `height`.
    static std::unique_ptr<PngRows> open(const std::string& path, int width, int height);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // The next `count` rows (fewer at the end) into `out`, width * 4 bytes a row; how many were
    // read, -1 when the file turns out broken.
    int read(uint8_t* out, int count);
    int rowsRead() const { return m_row; }
    bool done() const { return m_row == m_height; }
    // Over the rows read so far: every pixel fully opaque; every pixel of the first one's colour.
    bool opaque() const { return m_opaque; }
    bool uniform() const { return m_uniform; }

private:
    PngRows() = default;
    std::FILE* m_file = nullptr;
    void* m_png = nullptr;  // png_structp
    void* m_info = nullptr; // png_infop
    int m_width = 0, m_height = 0, m_row = 0;
    bool m_opaque = true, m_uniform = true;
    bool m_broken = false;
    uint32_t m_first = 0; // the first pixel, premultiplied
};

// Textures by file name, loaded once.
class TextureCache {
public:
    static TextureCache& getInstance();
    // The texture of an asset name (looked up through FileUtils); nullptr when it is missing.
    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;
    void addTexture(const std::string& key, Texture2D* texture);
    // Forgets renderer handles (after a lost GL context) so textures upload again.
    void invalidateRendererHandles();
    void removeAllTextures();
    ~TextureCache();

private:
    std::unordered_map<std::string, Texture2D*> m_textures; // retained
};

} // namespace engine

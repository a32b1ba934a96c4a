#include "engine/render/gles2/GLES2Renderer.h"

#include <GLES2/gl2.h>
#include <cstddef> // offsetof
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h> // malloc_trim
#endif

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/render/Rgb565.h"

namespace engine {
namespace {

// Positions in points become clip space through one scale and offset; colours arrive
// premultiplied, textures are premultiplied, so their product is too.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_depth;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, a_depth, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The same for draws whose vertices are all opaque white (most sprites), where the product is
// the texture itself: a software rasterizer spends a sixth less per pixel without it.
const char* const kTextureOnlyFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The depth pre-pass writes depth alone: its colour is masked off.
const char* const kDepthOnlyFragmentShader = R"(
precision mediump float;
void main() {
    gl_FragColor = vec4(0.0);
}
)";

enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2, kDepth = 3 };

// Depth steps between two draws, in units of the depth buffer, so that rounding never makes
// two draws equal: the frames with more draws than the buffer can tell apart go without depth.
constexpr int kDepthUnitsPerDraw = 16;

// The pre-pass and the depth test cost more than they save unless the frame covers the screen
// this many times (measured with llvmpipe: about even at 7, a third faster at 17).
constexpr double kMinScreensForDepth = 8;

// Interiors smaller than this (square points) are not worth a draw of their own.
constexpr float kMinInteriorArea = 64;

// The nearest interiors of a frame, up to this many screens of them, hide nearly all that can be
// hidden; more cost their triangles' setup and depth writes and hide little (measured with
// llvmpipe: two screens beat one, three and all of them, at 5 000 and 20 000 sprites).
constexpr double kMaxInteriorScreens = 2;

// llvmpipe bins a frame's triangles on the calling thread and rasterizes them on its own threads
// only once flushed; a flush every so many triangles lets the rasterizers start on the first part
// of a heavy frame while the rest is binned (measured at 5 000 sprites: a tenth faster at 2 and at
// 15 threads; 2 000 or 8 000 gained less). A game frame has far fewer. Other drivers are not
// flushed: on a tiling GPU a flush in mid-frame stores and reloads the framebuffer.
constexpr uint32_t kTrianglesPerFlush = 4000;

// Decoding leaves large freed blocks in the C library's heap; they go back to the system (glibc
// keeps them otherwise, and the process's resident memory with them).
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether every pixel has the colour of the first: such an image (a flat overlay) is kept as
// one pixel.
bool isUniform(std::span<const uint8_t> rgba) {
    uint32_t first = 0;
    std::memcpy(&first, rgba.data(), 4);
    for (size_t i = 4; i < rgba.size(); i += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, rgba.data() + i, 4);
        if (pixel != first) return false;
    }
    return true;
}

// The white stand-in for "no texture" is opaque; other textures say so once decoded.
bool opaqueTexture(const Texture2D* texture) { return !texture || texture->isOpaque(); }

// 16-bit indices address at most this many vertices per draw call.
constexpr size_t kMaxBatchVertices = 65536;

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("renderer: shader does not compile: %s", message);
    }
    return shader;
}

// Images at least this large that have no alpha (backgrounds) go to the GPU in 16 bits.
constexpr int kRgb565MinPixels = 256 * 256;

GLuint newTexture(int width, int height, const uint8_t* rgba) {
    GLuint handle = GLES2Renderer::newTextureObject();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return handle;
}

// Rows of an image coming in off the screen decoded and uploaded each frame: about this many
// bytes (about 2 ms of decoding; a boss sheet takes some fifteen frames of its fly-in).
constexpr size_t kIncomingBandBytes = 512 * 1024;

GLuint newRgb565Texture(int width, int height, const uint8_t* rgba) {
    GLuint handle = GLES2Renderer::newTextureObject();
    const std::vector<uint16_t> pixels = ditherToRgb565(rgba, width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels.data());
    return handle;
}

} // namespace

uint32_t GLES2Renderer::newTextureObject() {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return handle;
}

GLES2Renderer::GLES2Renderer() {
    m_vertices.reserve(kMaxBatchVertices);
    m_indices.reserve(kMaxBatchVertices * 3 / 2);
    Texture2D::setDestroyListener(&GLES2Renderer::onTextureDestroyed, this);
}

GLES2Renderer::~GLES2Renderer() {
    for (const Batch& batch : m_batches) {
        if (batch.texture) batch.texture->release();
    }
    Texture2D::setDestroyListener(nullptr, nullptr);
    destroyDeviceObjects();
}

GLES2Renderer::Program GLES2Renderer::linkProgram(const char* fragmentSource) {
    Program program;
    program.id = glCreateProgram();
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glBindAttribLocation(program.id, kPosition, "a_position");
    glBindAttribLocation(program.id, kColor, "a_color");
    glBindAttribLocation(program.id, kTexCoord, "a_texCoord");
    glBindAttribLocation(program.id, kDepth, "a_depth");
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) log("renderer: shader program does not link");
    glUseProgram(program.id);
    glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
    program.projectionLocation = glGetUniformLocation(program.id, "u_projection");
    return program;
}

void GLES2Renderer::useProgram(Program& program) {
    if (m_glProgram != &program) {
        glUseProgram(program.id);
        m_glProgram = &program;
    }
    if (program.projection != m_projection) {
        glUniform4fv(program.projectionLocation, 1, m_projection.data());
        program.projection = m_projection;
    }
}

void GLES2Renderer::setProjection(Size points) {
    // x in [0, width] -> [-1, 1], y likewise (y up in both).
    m_projection = {2 / points.width, 2 / points.height, -1, -1};
    if (m_glProgram) useProgram(*m_glProgram);
}

void GLES2Renderer::createDeviceObjects() {
    m_tintedProgram = linkProgram(kFragmentShader);
    m_textureOnlyProgram = linkProgram(kTextureOnlyFragmentShader);
    m_depthOnlyProgram = linkProgram(kDepthOnlyFragmentShader);
    m_glProgram = nullptr;
    // Every program is linked: the compiler's own state (a software driver keeps several MB of
    // built-in functions) can go; the driver makes it again if a later context compiles.
    glReleaseShaderCompiler();
    returnFreedMemory();

    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glGenBuffers(1, &m_depthVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_depthVertexBuffer);
    glEnableVertexAttribArray(kDepth);
    glVertexAttribPointer(kDepth, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    const auto* base = static_cast<const char*>(nullptr);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));

    const uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = newTexture(1, 1, white);
    m_glTexture = m_whiteTexture;

    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits); // of the surface bound now, the host's
    m_depthBits = std::clamp(depthBits, 0, 24);
    GLint red = 0, green = 0, blue = 0, alpha = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    m_stillSurface = red <= 8 && green <= 8 && blue <= 8 && alpha <= 8; // a picture of 8-bit channels holds its pixels
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_flushTriangles = m_trianglesPerFlush >= 0                            ? static_cast<uint32_t>(m_trianglesPerFlush)
                       : renderer && std::strstr(renderer, "llvmpipe") ? kTrianglesPerFlush
                                                                         : 0;
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_glBlendOn = true;
    m_glBlend = BlendFunc{0xFFFF, 0xFFFF};
    m_glColorMask = 0xF;
    m_ready = true;
}

void GLES2Renderer::destroyDeviceObjects() {
    if (!m_ready) return;
    dropIncoming(true);
    for (const auto& [texture, framebuffer] : m_framebuffers) {
        GLuint handle = framebuffer;
        glDeleteFramebuffers(1, &handle);
    }
    m_framebuffers.clear();
    for (const auto& [texture, bytes] : m_uploaded) {
        GLuint handle = texture->rendererHandle;
        glDeleteTextures(1, &handle);
        texture->rendererHandle = 0;
    }
    m_uploaded.clear();
    m_opaqueCells.clear();
    m_clearCells.clear();
    std::unordered_map<Texture2D*, TargetContent>().swap(m_targetContent); // freed textures come back to an empty map
    destroyPicture(true);
    m_textureBytes = 0;
    destroyBackdrop(true);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_depthVertexBuffer);
    glDeleteProgram(m_tintedProgram.id);
    glDeleteProgram(m_textureOnlyProgram.id);
    glDeleteProgram(m_depthOnlyProgram.id);
    m_glProgram = nullptr;
    m_ready = false;
}

void GLES2Renderer::invalidateDeviceObjects() {
    // The context and everything in it is gone: forget the names, free nothing.
    dropIncoming(false);
    for (const auto& [texture, bytes] : m_uploaded) texture->rendererHandle = 0;
    m_uploaded.clear();
    m_opaqueCells.clear();
    m_clearCells.clear();
    std::unordered_map<Texture2D*, TargetContent>().swap(m_targetContent);
    destroyPicture(false);
    m_textureBytes = 0;
    m_framebuffers.clear();
    destroyBackdrop(false);
    m_glProgram = nullptr;
    m_ready = false;
}

void GLES2Renderer::onTextureDestroyed(Texture2D* texture, void* self) {
    auto* renderer = static_cast<GLES2Renderer*>(self);
    auto it = renderer->m_uploaded.find(texture);
    if (it == renderer->m_uploaded.end()) return;
    renderer->m_textureBytes -= it->second;
    renderer->m_uploaded.erase(it);
    renderer->m_opaqueCells.erase(texture);
    renderer->m_clearCells.erase(texture);
    if (auto held = renderer->m_targetContent.find(texture); held != renderer->m_targetContent.end()) {
        // Out of the map before its textures go: freeing one comes back here.
        const TargetContent dropped = std::move(held->second);
        renderer->m_targetContent.erase(held);
    }
    if (auto fb = renderer->m_framebuffers.find(texture); fb != renderer->m_framebuffers.end()) {
        GLuint framebuffer = fb->second;
        glDeleteFramebuffers(1, &framebuffer);
        renderer->m_framebuffers.erase(fb);
    }
    GLuint handle = texture->rendererHandle;
    glDeleteTextures(1, &handle);
    if (renderer->m_glTexture == handle) renderer->m_glTexture = 0;
}

void GLES2Renderer::setViewport(Size scenePoints, int drawableWidth, int drawableHeight, Viewport viewport) {
    m_scenePoints = Size(scenePoints.width > 0 ? scenePoints.width : 1, scenePoints.height > 0 ? scenePoints.height : 1);
    m_drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
    m_drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
    m_viewport = viewport;
    if (m_viewport.width < 1) m_viewport.width = 1;
    if (m_viewport.height < 1) m_viewport.height = 1;
}

uint32_t GLES2Renderer::textureHandle(Texture2D* texture) {
    if (!texture) return m_whiteTexture;
    if (texture->rendererHandle) return texture->rendererHandle;
    // A sheet (a PNG with alpha) goes in by bands even when needed at once: its whole decoded
    // copy never sits beside the GPU's (a 2048-wide sheet would hold twice its 10 MB for a
    // moment). Other images stay whole when still layers want their clear cells from the pixels.
    if (!texture->decodeStarted() && (texture->isSheet() || !m_stillSurface)) startBands(texture);
    for (size_t i = 0; i < m_incoming.size(); ++i) {
        if (m_incoming[i].texture != texture) continue;
        advanceIncoming(i, true); // on the screen before all its bands came in
        if (texture->rendererHandle) return texture->rendererHandle;
        break;
    }
    const std::span<const uint8_t> pixels = texture->pixels();
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    size_t bytes = 4;
    if (texture->isRenderTarget()) {
        texture->rendererHandle = newTexture(width, height, nullptr); // its content is drawn on the GPU
        bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    } else if (pixels.empty()) {
        const uint8_t clear[4] = {0, 0, 0, 0}; // an image that cannot be decoded draws nothing
        texture->rendererHandle = newTexture(1, 1, clear);
    } else if (isUniform(pixels)) {
        texture->rendererHandle = newTexture(1, 1, pixels.data()); // sampled anywhere, it gives that colour
    } else if (texture->isOpaque() && !texture->getPath().empty() && width * height >= kRgb565MinPixels) {
        texture->rendererHandle = newRgb565Texture(width, height, pixels.data());
        bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
    } else {
        texture->rendererHandle = newTexture(width, height, pixels.data());
        bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    m_uploaded.emplace(texture, bytes);
    m_textureBytes += bytes;
    if (m_depthBits > 0 && !texture->isRenderTarget() && !pixels.empty()) {
        // Where it is opaque, summarised while the pixels are at hand.
        const bool opaque = texture->isOpaque() || (isUniform(pixels) && pixels[3] == 255);
        m_opaqueCells[texture] = opaque ? OpaqueCells::everywhere(width, height) : OpaqueCells::of(width, height, pixels);
    }
    if (m_stillSurface && !texture->isRenderTarget() && !texture->isOpaque() && !texture->isSheet() && !pixels.empty()) {
        // Where it is clear, for still layers: a frame or an overlay over a moving sprite
        // leaves it as it is where its texels are clear. (Sheets are left out: their frames are
        // small, and summarising them would lengthen the start.)
        m_clearCells[texture] = ClearCells::of(width, height, pixels);
    }
    texture->releasePixels(); // kept when made in memory: a lost context needs them again
    m_glTexture = texture->rendererHandle;
    return texture->rendererHandle;
}

void GLES2Renderer::prefetch(Texture2D* texture) {
    if (!texture->isRenderTarget() && !startBands(texture)) texture->prefetch();
}

bool GLES2Renderer::startBands(Texture2D* texture) {
    if (texture->isRenderTarget()) return false;
    for (const Incoming& in : m_incoming) {
        if (in.texture == texture) return true;
    }
    std::unique_ptr<PngRows> rows;
    if (!texture->isOpaque() && !texture->decodeStarted())
        rows = PngRows::open(texture->getPath(), texture->getPixelsWide(), texture->getPixelsHigh());
    if (!rows) return false;
    texture->retain();
    std::unique_ptr<OpaqueMask> opaque;
    if (m_depthBits > 0) opaque = std::make_unique<OpaqueMask>(texture->getPixelsWide(), texture->getPixelsHigh());
    m_incoming.push_back(Incoming{texture, 0, std::move(rows), std::move(opaque)});
    return true;
}

bool GLES2Renderer::advanceIncoming(size_t index, bool all) {
    Incoming& in = m_incoming[index];
    Texture2D* texture = in.texture;
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    const size_t stride = static_cast<size_t>(width) * 4;
    const int bandRows = static_cast<int>(std::max<size_t>(1, kIncomingBandBytes / stride));
    if (!in.storage) {
        in.storage = newTexture(width, height, nullptr);
    } else if (m_glTexture != in.storage) {
        glBindTexture(GL_TEXTURE_2D, in.storage);
    }
    m_glTexture = in.storage;
    m_band.resize(stride * static_cast<size_t>(bandRows));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool broken = false;
    do {
        const int first = in.rows->rowsRead();
        const int rows = in.rows->read(m_band.data(), bandRows);
        broken = rows < 0;
        if (rows > 0) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, m_band.data());
            if (in.opaque) in.opaque->addRows(first, rows, m_band.data());
        }
    } while (all && !broken && !in.rows->done());
    if (!broken && !in.rows->done()) return true;

    if (!broken && !in.rows->uniform() && !in.rows->opaque()) {
        texture->rendererHandle = in.storage;
        const size_t bytes = stride * static_cast<size_t>(height);
        m_uploaded.emplace(texture, bytes);
        m_textureBytes += bytes;
        if (in.opaque) m_opaqueCells[texture] = in.opaque->cells();
    } else {
        GLuint storage = in.storage;
        glDeleteTextures(1, &storage);
        m_glTexture = 0;
        texture->prefetch();
    }
    m_incoming.erase(m_incoming.begin() + static_cast<std::ptrdiff_t>(index));
    texture->release();
    if (m_incoming.empty()) std::vector<uint8_t>().swap(m_band);
    return false;
}

void GLES2Renderer::dropIncoming(bool deleteStorage, const std::unordered_set<Texture2D*>* keep) {
    std::vector<Texture2D*> dropped;
    std::erase_if(m_incoming, [&](const Incoming& in) {
        if (keep && keep->count(in.texture)) return false;
        if (deleteStorage && in.storage) {
            GLuint storage = in.storage;
            glDeleteTextures(1, &storage);
            if (m_glTexture == storage) m_glTexture = 0;
        }
        dropped.push_back(in.texture);
        return true;
    });
    for (Texture2D* texture : dropped) texture->release(); // after: a texture freed now is not in the list
    if (m_incoming.empty()) std::vector<uint8_t>().swap(m_band);
}

void GLES2Renderer::uploadTextures(const std::vector<Texture2D*>& textures) {
    if (!m_ready) createDeviceObjects();
    const size_t uploadedBefore = m_uploaded.size();
    // One at a time, so each image's decoded pixels go as soon as it is uploaded. (Decoding on
    // threads was faster, but each thread's heap kept its share of the freed pixels resident.)
    for (Texture2D* texture : textures) {
        if (texture && !texture->isRenderTarget()) textureHandle(texture);
    }
    if (m_uploaded.size() != uploadedBefore) returnFreedMemory();
}

void GLES2Renderer::deleteUploaded(Texture2D* texture, size_t bytes) {
    GLuint handle = texture->rendererHandle;
    glDeleteTextures(1, &handle);
    if (m_glTexture == handle) m_glTexture = 0;
    texture->rendererHandle = 0;
    m_textureBytes -= bytes;
    m_opaqueCells.erase(texture);
    m_clearCells.erase(texture);
}

void GLES2Renderer::releaseTexturesExcept(const std::vector<Texture2D*>& keep) {
    const std::unordered_set<Texture2D*> kept(keep.begin(), keep.end());
    dropIncoming(true, &kept);
    for (auto it = m_uploaded.begin(); it != m_uploaded.end();) {
        Texture2D* texture = it->first;
        // Only images from files: they can be decoded again when drawn.
        if (texture->getPath().empty() || kept.count(texture)) {
            ++it;
            continue;
        }
        deleteUploaded(texture, it->second);
        it = m_uploaded.erase(it);
    }
}

void GLES2Renderer::releaseTextures(const std::vector<Texture2D*>& textures) {
    std::unordered_set<Texture2D*> released;
    for (Texture2D* texture : textures) {
        // Only images from files: they can be decoded again when drawn.
        if (texture && !texture->getPath().empty() && !texture->isRenderTarget()) released.insert(texture);
    }
    if (released.empty()) return;
    std::unordered_set<Texture2D*> kept;
    for (const Incoming& in : m_incoming) {
        if (!released.count(in.texture)) kept.insert(in.texture);
    }
    dropIncoming(true, &kept);
    bool freed = false;
    for (Texture2D* texture : released) {
        auto it = m_uploaded.find(texture);
        if (it != m_uploaded.end()) {
            deleteUploaded(texture, it->second);
            m_uploaded.erase(it);
            freed = true;
        }
        freed = freed || texture->decodeStarted();
        texture->releasePixels(); // a decoding under way is waited for, then dropped
    }
    if (freed) returnFreedMemory();
}

void GLES2Renderer::prepareTextures(const std::vector<Texture2D*>& textures) {
    if (!m_ready) createDeviceObjects();
    for (Texture2D* texture : textures) {
        if (texture && !texture->rendererHandle) prefetch(texture);
    }
}

bool GLES2Renderer::isIncoming(const Texture2D* texture) const {
    return std::any_of(m_incoming.begin(), m_incoming.end(), [texture](const Incoming& in) { return in.texture == texture; });
}

void GLES2Renderer::beginFrame(const Color4F& clear) {
    if (!m_ready) createDeviceObjects();
    m_frameOpen = true;
    m_clearColor = clear;
    m_colorMask = 0xF;
    m_skippedDraws = 0;
    m_openTargets.clear();
    m_frameArea = 0;
    m_screenDraws.clear();
    m_plan.begin(m_earlyDepthWanted && m_depthBits > 0 ? (1 << m_depthBits) / kDepthUnitsPerDraw : 0);
}

void GLES2Renderer::drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount) {
    if (!m_frameOpen || vertexCount <= 0 || indexCount <= 0) return;
    if (static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        static bool said = false;
        if (!said) log("renderer: a mesh of %d vertices is more than one draw call can take; skipped", vertexCount);
        said = true;
        return;
    }
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    bool fullAlpha = true, white = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        fullAlpha = fullAlpha && v.a == 255;
        white = white && (v.r & v.g & v.b) == 255;
    }
    // The space drawn into: the innermost usable render target's, else the screen's.
    const bool onScreen = std::none_of(m_openTargets.begin(), m_openTargets.end(),
                                       [](const OpenTarget& t) { return t.usable; });
    const Size space = onScreen ? m_scenePoints : m_openTargets.back().points;
    const float width = space.width, height = space.height;
    if (x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height || x0 == x1 || y0 == y1) {
        ++m_skippedDraws; // wholly outside, or no area
        // Likely to come on screen soon (a boss flying in): its image decodes meanwhile.
        if (texture && !texture->rendererHandle) prefetch(texture);
        return;
    }
    const bool replaces = blend == BlendFunc{blend::one, blend::zero};
    const bool sourceOver = blend == blend::premultiplied || blend == BlendFunc{blend::srcAlpha, blend::oneMinusSrcAlpha};
    const bool opaqueVertices = replaces || (sourceOver && fullAlpha);

    Batch* batch = m_batches.empty() ? nullptr : &m_batches.back();
    if (!batch || batch->kind != Kind::Draw || texture != batch->texture || !(blend == batch->blend) || m_colorMask != batch->colorMask ||
        batch->vertexCount + static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        Batch next;
        next.firstDraw = m_plan.draws();
        next.texture = texture;
        if (texture) texture->retain(); // a texture freed mid-frame (a re-made glyph page) stays valid
        next.blend = blend;
        next.colorMask = m_colorMask;
        next.firstVertex = static_cast<uint32_t>(m_vertices.size());
        next.firstIndex = static_cast<uint32_t>(m_indices.size());
        m_batches.push_back(next);
        batch = &m_batches.back();
    }
    const auto base = static_cast<uint16_t>(batch->vertexCount);
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    const float depth = m_plan.addDraw(texture, blend, m_colorMask, onScreen, vertices, vertexCount, indices, indexCount);
    m_depths.insert(m_depths.end(), static_cast<size_t>(vertexCount), depth);
    const size_t first = m_indices.size();
    m_indices.resize(first + static_cast<size_t>(indexCount));
    uint16_t* out = m_indices.data() + first;
    for (int i = 0; i < indexCount; ++i) out[i] = static_cast<uint16_t>(indices[i] + base);
    batch->vertexCount += static_cast<uint32_t>(vertexCount);
    batch->indexCount += static_cast<uint32_t>(indexCount);
    batch->opaqueVertices = batch->opaqueVertices && opaqueVertices;
    batch->replaces = batch->replaces && replaces;
    batch->whiteVertices = batch->whiteVertices && white && fullAlpha;

    // Area on screen, for the statistics: the triangles' area, in the share of their bounding box
    // that lies on the screen.
    double area = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    const double box = static_cast<double>(x1 - x0) * (y1 - y0);
    const double inside = static_cast<double>(std::min(x1, width) - std::max(x0, 0.0f)) *
                          (std::min(y1, height) - std::max(y0, 0.0f));
    batch->area += area * inside / box;
    if (onScreen) {
        m_frameArea += area * inside / box;
        m_screenDraws.push_back(ScreenDraw{static_cast<uint32_t>(m_batches.size() - 1),
                                           static_cast<uint32_t>(m_vertices.size()) - static_cast<uint32_t>(vertexCount),
                                           static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(first),
                                           static_cast<uint32_t>(indexCount), x0, y0, x1, y1, area * inside / box});
    }

    // An opaque axis-aligned quad across the whole width hides the clear below it.
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};
    if (onScreen && opaqueVertices && m_colorMask == 0xF && vertexCount == 4 && indexCount == 6 &&
        std::equal(indices, indices + 6, kQuad) && x0 <= 0 && x1 >= width && area >= box * 0.999) {
        m_covers.push_back(Cover{texture, replaces, y0, y1});
    }
}

void GLES2Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    m_colorMask = static_cast<uint8_t>((r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0));
}

void GLES2Renderer::beginRenderTarget(Texture2D* target, Size points, const Color4F& clear) {
    if (!m_frameOpen) return;
    // Something that cannot be drawn into keeps the drawing where it was, so that the matching
    // end still closes this call and not an outer one.
    const bool usable = target && target->isRenderTarget() && points.width > 0 && points.height > 0;
    if (!usable) {
        static bool said = false;
        if (!said) log("renderer: drawing into something that is not a render target; drawn where it was");
        said = true;
    }
    const Size space = usable ? points : m_openTargets.empty() ? m_scenePoints : m_openTargets.back().points;
    m_openTargets.push_back(OpenTarget{usable, space, m_colorMask});
    Batch command;
    command.kind = Kind::BeginTarget;
    command.texture = usable ? target : nullptr;
    if (command.texture) command.texture->retain();
    command.targetPoints = points;
    command.targetClear = clear;
    m_batches.push_back(command);
    if (usable) m_colorMask = 0xF; // all channels are written inside
}

void GLES2Renderer::endRenderTarget() {
    if (m_openTargets.empty()) return;
    m_colorMask = m_openTargets.back().colorMask;
    m_openTargets.pop_back();
    Batch command;
    command.kind = Kind::EndTarget;
    m_batches.push_back(command);
}

bool GLES2Renderer::isLetterboxed() const {
    return m_viewport.x != 0 || m_viewport.y != 0 || m_viewport.width != m_drawableWidth ||
           m_viewport.height != m_drawableHeight;
}

void GLES2Renderer::clearBarsAndSetViewport() {
    if (isLetterboxed()) {
        glViewport(0, 0, m_drawableWidth, m_drawableHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    }
    glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
}

uint32_t GLES2Renderer::framebufferOf(Texture2D* target) {
    if (auto it = m_framebuffers.find(target); it != m_framebuffers.end()) return it->second;
    GLuint texture = textureHandle(target);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        static bool said = false;
        if (!said) log("renderer: a %dx%d render target cannot be drawn into", target->getPixelsWide(),
                       target->getPixelsHigh());
        said = true;
    }
    m_framebuffers[target] = framebuffer;
    return framebuffer;
}

void GLES2Renderer::bindDrawingSurface(const std::vector<Texture2D*>& open) {
    auto inner = std::find_if(open.rbegin(), open.rend(), [](const Texture2D* t) { return t != nullptr; });
    if (inner == open.rend()) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
        if (isLetterboxed()) glEnable(GL_SCISSOR_TEST); // the bars get the backdrop after the frame
        if (m_frameDepth) glEnable(GL_DEPTH_TEST);
        glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
        setProjection(m_scenePoints);
        return;
    }
    Texture2D* target = *inner;
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferOf(target));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST); // a target has no depth of its own
    glViewport(0, 0, target->getPixelsWide(), target->getPixelsHigh());
}

bool GLES2Renderer::clearIsHidden() const {
    // The covers' y ranges, of textures now known to be opaque, must join up across the screen.
    std::vector<std::pair<float, float>> ranges;
    for (const Cover& c : m_covers) {
        if (c.whateverTexture || opaqueTexture(c.texture)) ranges.emplace_back(c.y0, c.y1);
    }
    std::sort(ranges.begin(), ranges.end());
    float reached = 0;
    for (const auto& [y0, y1] : ranges) {
        if (y0 > reached) return false;
        reached = std::max(reached, y1);
    }
    return reached >= m_scenePoints.height;
}

void GLES2Renderer::planInteriors(std::vector<Batch>& interiors) {
    const std::vector<InteriorPlan::Interior>& plan = m_plan.plan(
        [this](Texture2D* texture) -> const OpaqueCells* {
            auto it = m_opaqueCells.find(texture);
            return it == m_opaqueCells.end() ? nullptr : &it->second;
        },
        kMinInteriorArea, kMaxInteriorScreens * m_scenePoints.width * m_scenePoints.height);
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};
    for (const InteriorPlan::Interior& interior : plan) {
        Batch* batch = interiors.empty() ? nullptr : &interiors.back();
        if (!batch || batch->vertexCount + 4 > kMaxBatchVertices) {
            Batch next;
            next.blend = BlendFunc{blend::one, blend::zero};
            next.colorMask = 0; // depth only
            next.firstVertex = static_cast<uint32_t>(m_vertices.size());
            next.firstIndex = static_cast<uint32_t>(m_indices.size());
            interiors.push_back(next);
            batch = &interiors.back();
        }
        const auto base = static_cast<uint16_t>(batch->vertexCount);
        m_vertices.insert(m_vertices.end(), interior.quad, interior.quad + 4);
        m_depths.insert(m_depths.end(), 4, interior.depth);
        for (uint16_t i : kQuad) m_indices.push_back(static_cast<uint16_t>(i + base));
        batch->vertexCount += 4;
        batch->indexCount += 6;
        batch->area += interior.area;
    }
    m_lastInteriorDraw = plan.empty() ? -1 : plan.front().draw;
}

bool GLES2Renderer::batchIsOpaque(const Batch& batch) const {
    return batch.replaces || (batch.opaqueVertices && opaqueTexture(batch.texture));
}

void GLES2Renderer::bindBatch(const Batch& batch, uint32_t& boundVertex) {
    useProgram(batch.colorMask == 0 ? m_depthOnlyProgram : batch.whiteVertices ? m_textureOnlyProgram : m_tintedProgram);
    const GLuint handle = batch.glTexture ? batch.glTexture : textureHandle(batch.texture);
    if (handle != m_glTexture) {
        glBindTexture(GL_TEXTURE_2D, handle);
        m_glTexture = handle;
    }
    const bool opaque = batchIsOpaque(batch);
    if (opaque == m_glBlendOn) {
        if (opaque) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        m_glBlendOn = !opaque;
    }
    if (!opaque && !(batch.blend == m_glBlend)) {
        glBlendFunc(batch.blend.src, batch.blend.dst);
        m_glBlend = batch.blend;
    }
    if (batch.colorMask != m_glColorMask) {
        glColorMask(batch.colorMask & 1, batch.colorMask & 2, batch.colorMask & 4, batch.colorMask & 8);
        m_glColorMask = batch.colorMask;
    }
    if (batch.firstVertex != boundVertex) {
        const auto* base = static_cast<const char*>(nullptr) + batch.firstVertex * sizeof(Vertex);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
        glBindBuffer(GL_ARRAY_BUFFER, m_depthVertexBuffer);
        glVertexAttribPointer(kDepth, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                              static_cast<const char*>(nullptr) + batch.firstVertex * sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        boundVertex = batch.firstVertex;
    }
}

void GLES2Renderer::drawBatch(const Batch& batch, uint32_t& boundVertex) {
    bindBatch(batch, boundVertex);
    drawElements(batch.firstIndex, batch.indexCount);
}

void GLES2Renderer::drawElements(uint32_t firstIndex, uint32_t indexCount) {
    while (indexCount > 0) {
        const uint32_t count = m_flushTriangles > 0 ? std::min(indexCount, (m_flushTriangles - m_trianglesSinceFlush) * 3)
                                                    : indexCount;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                       static_cast<const char*>(nullptr) + firstIndex * sizeof(uint16_t));
        firstIndex += count;
        indexCount -= count;
        if (m_flushTriangles > 0 && (m_trianglesSinceFlush += count / 3) >= m_flushTriangles) {
            glFlush(); // what is binned so far is rasterized while the rest is binned
            m_trianglesSinceFlush = 0;
        }
    }
}

void GLES2Renderer::uploadFrame() {
    if (m_vertices.empty()) return;
    // The whole frame in one upload; orphaning lets the driver keep the last frame's buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)), m_indices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_depthVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_depths.size() * sizeof(float)), m_depths.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
}

void GLES2Renderer::targetCommand(const Batch& batch, std::vector<Texture2D*>& open, std::vector<Size>& openPoints) {
    if (batch.kind == Kind::BeginTarget) {
        open.push_back(batch.texture);
        bindDrawingSurface(open);
        if (batch.texture) {
            setProjection(batch.targetPoints);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_glColorMask = 0xF;
            glClearColor(batch.targetClear.r, batch.targetClear.g, batch.targetClear.b, batch.targetClear.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        openPoints.push_back(batch.texture ? batch.targetPoints : openPoints.empty() ? m_scenePoints : openPoints.back());
    } else if (!open.empty()) {
        open.pop_back();
        openPoints.pop_back();
        bindDrawingSurface(open);
        setProjection(openPoints.empty() ? m_scenePoints : openPoints.back());
    }
}

void GLES2Renderer::drawIntoTargets(uint32_t& boundVertex, FrameStats& stats) {
    std::vector<Texture2D*> open;
    std::vector<Size> openPoints;
    const double screenArea = static_cast<double>(m_scenePoints.width) * m_scenePoints.height;
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& batch = m_batches[i];
        if (m_skipBatch[i]) continue;
        if (batch.kind != Kind::Draw) {
            targetCommand(batch, open, openPoints);
            continue;
        }
        if (std::none_of(open.begin(), open.end(), [](const Texture2D* t) { return t != nullptr; })) continue;
        drawBatch(batch, boundVertex);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.indexCount / 3);
        stats.screensFilled += batch.area / screenArea;
        if (!batchIsOpaque(batch)) stats.screensBlended += batch.area / screenArea;
    }
}

void GLES2Renderer::endFrame() {
    if (!m_frameOpen) return;
    if (!m_openTargets.empty()) {
        static bool said = false;
        if (!said) log("renderer: a frame ended inside a render target; drawing goes back to the screen");
        said = true;
        while (!m_openTargets.empty()) endRenderTarget();
    }
    m_frameOpen = false;
    FrameStats stats;
    stats.drawsSkipped = m_skippedDraws;
    const size_t uploadedBefore = m_uploaded.size();
    for (const Batch& batch : m_batches) textureHandle(batch.texture); // decoded now if need be
    if (m_uploaded.size() != uploadedBefore) returnFreedMemory();

    // Drawn over a picture of its still draws, or whole; render targets only if they change.
    planTargets();
    const StillPlan::Frame* still = planStillLayers();

    // The opaque interiors, drawn first; the frame's draws then test depth against them.
    std::vector<Batch>& interiors = m_interiorBatches;
    interiors.clear();
    const double screenArea = static_cast<double>(m_scenePoints.width) * m_scenePoints.height;
    m_frameDepth = !still && m_plan.usable() && m_plan.draws() > 0 && m_depthBits > 0 &&
                   m_frameArea >= kMinScreensForDepth * screenArea;
    if (m_frameDepth) planInteriors(interiors);
    m_frameDepth = !interiors.empty();

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_screenFramebuffer);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_glColorMask = 0xF;
    glDisable(GL_SCISSOR_TEST);
    uploadFrame();
    uint32_t boundVertex = UINT32_MAX;
    m_trianglesSinceFlush = 0;
    InteriorStats interiorStats;
    if (still) {
        drawStillFrame(*still, stats);
        for (const Batch& batch : m_batches) {
            if (batch.texture) batch.texture->release();
        }
    } else {
        clearBarsAndSetViewport();
        stats.clearSkipped = clearIsHidden();
        GLbitfield clearBits = m_frameDepth ? GL_DEPTH_BUFFER_BIT : 0;
        if (!stats.clearSkipped) {
            glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
            clearBits |= GL_COLOR_BUFFER_BIT;
        }
        if (clearBits) glClear(clearBits);
        setProjection(m_scenePoints);
        if (m_frameDepth) {
            glEnable(GL_DEPTH_TEST);
            for (const Batch& batch : interiors) {
                drawBatch(batch, boundVertex);
                ++interiorStats.drawCalls;
                interiorStats.screens += batch.area / screenArea;
            }
            glDepthMask(GL_FALSE); // the frame itself only tests: a draw's own interior passes (equal)
        }
        std::vector<Texture2D*> open; // render targets being drawn into, innermost last (nullptr: unusable)
        std::vector<Size> openPoints;
        for (size_t i = 0; i < m_batches.size(); ++i) {
            Batch& batch = m_batches[i];
            if (m_skipBatch[i]) { // a render target that holds these draws already
                if (batch.texture) batch.texture->release();
                continue;
            }
            if (batch.kind != Kind::Draw) {
                targetCommand(batch, open, openPoints);
                if (batch.texture) batch.texture->release();
                continue;
            }
            if (m_frameDepth && batch.firstDraw > m_lastInteriorDraw) {
                // Nothing nearer hides these: drawn without the test.
                glDisable(GL_DEPTH_TEST);
                m_frameDepth = false;
            }
            drawBatch(batch, boundVertex);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(batch.indexCount / 3);
            stats.screensFilled += batch.area / screenArea;
            if (!batchIsOpaque(batch)) stats.screensBlended += batch.area / screenArea;
            if (batch.texture) batch.texture->release();
        }
        if (!interiors.empty()) {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            m_frameDepth = false;
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_glColorMask = 0xF;
    if (isLetterboxed()) drawBackdrop();
    m_batches.clear();
    m_vertices.clear();
    m_depths.clear();
    m_indices.clear();
    m_covers.clear();
    m_lastStats = stats;
    m_lastInteriorStats = interiorStats;
    for (size_t i = 0; i < m_incoming.size();) { // a band of each image coming in off the screen
        if (advanceIncoming(i, false)) ++i;
    }
}

bool GLES2Renderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!m_ready) return false;
    width = m_viewport.width;
    height = m_viewport.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(m_viewport.x, m_viewport.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

} // namespace engine

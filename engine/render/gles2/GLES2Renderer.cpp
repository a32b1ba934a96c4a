#include "engine/render/gles2/GLES2Renderer.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstddef> // offsetof
#include <cstring>

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Positions in points become clip space through one scale and offset; colours arrive
// premultiplied, textures are premultiplied, so their product is too.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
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

enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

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

GLuint newTexture(int width, int height, const uint8_t* rgba) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return handle;
}

} // namespace

GLES2Renderer::GLES2Renderer() {
    m_vertices.reserve(kMaxBatchVertices);
    m_indices.reserve(kMaxBatchVertices * 3 / 2);
    Texture2D::setDestroyListener(&GLES2Renderer::onTextureDestroyed, this);
}

GLES2Renderer::~GLES2Renderer() {
    if (m_batchTexture) m_batchTexture->release();
    Texture2D::setDestroyListener(nullptr, nullptr);
    destroyDeviceObjects();
}

void GLES2Renderer::createDeviceObjects() {
    m_program = glCreateProgram();
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glBindAttribLocation(m_program, kPosition, "a_position");
    glBindAttribLocation(m_program, kColor, "a_color");
    glBindAttribLocation(m_program, kTexCoord, "a_texCoord");
    glLinkProgram(m_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) log("renderer: shader program does not link");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
    m_projectionLocation = glGetUniformLocation(m_program, "u_projection");

    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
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

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_glBlend = BlendFunc{0xFFFF, 0xFFFF};
    m_ready = true;
}

void GLES2Renderer::destroyDeviceObjects() {
    if (!m_ready) return;
    for (auto& [texture, framebuffer] : m_framebuffers) {
        GLuint handle = framebuffer;
        glDeleteFramebuffers(1, &handle);
    }
    m_framebuffers.clear();
    for (Texture2D* texture : m_uploaded) {
        GLuint handle = texture->rendererHandle;
        glDeleteTextures(1, &handle);
        texture->rendererHandle = 0;
    }
    m_uploaded.clear();
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteProgram(m_program);
    m_ready = false;
}

void GLES2Renderer::invalidateDeviceObjects() {
    // The context and everything in it is gone: forget the names, free nothing.
    for (Texture2D* texture : m_uploaded) texture->rendererHandle = 0;
    m_uploaded.clear();
    m_framebuffers.clear();
    m_ready = false;
}

void GLES2Renderer::onTextureDestroyed(Texture2D* texture, void* self) {
    auto* renderer = static_cast<GLES2Renderer*>(self);
    if (!renderer->m_uploaded.erase(texture)) return;
    if (auto it = renderer->m_framebuffers.find(texture); it != renderer->m_framebuffers.end()) {
        GLuint framebuffer = it->second;
        glDeleteFramebuffers(1, &framebuffer);
        renderer->m_framebuffers.erase(it);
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

bool GLES2Renderer::isLetterboxed() const {
    return m_viewport.x != 0 || m_viewport.y != 0 || m_viewport.width != m_drawableWidth ||
           m_viewport.height != m_drawableHeight;
}

uint32_t GLES2Renderer::textureHandle(Texture2D* texture) {
    if (!texture) return m_whiteTexture;
    if (texture->rendererHandle) return texture->rendererHandle;
    if (texture->isRenderTarget()) {
        texture->rendererHandle = newTexture(texture->getPixelsWide(), texture->getPixelsHigh(), nullptr);
        m_uploaded.insert(texture);
        m_glTexture = texture->rendererHandle;
        return texture->rendererHandle;
    }
    const std::vector<uint8_t>& pixels = texture->pixels();
    const uint8_t clear[4] = {0, 0, 0, 0}; // an image that cannot be decoded draws nothing
    bool decoded = !pixels.empty();
    texture->rendererHandle = decoded ? newTexture(texture->getPixelsWide(), texture->getPixelsHigh(), pixels.data())
                                      : newTexture(1, 1, clear);
    m_uploaded.insert(texture);
    // Images from files can be decoded again after a lost context; pixels made in memory cannot.
    if (!texture->getPath().empty()) texture->releasePixels();
    m_glTexture = texture->rendererHandle;
    return texture->rendererHandle;
}

void GLES2Renderer::beginFrame(const Color4F& clear) {
    if (!m_ready) createDeviceObjects();
    m_drawCalls = 0;
    m_frameOpen = true;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_screenFramebuffer);
    for (bool& channel : m_colorMask) channel = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    if (isLetterboxed()) {
        glViewport(0, 0, m_drawableWidth, m_drawableHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    }
    glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(m_program);
    // x in [0, width] -> [-1, 1], y likewise (y up in both).
    glUniform4f(m_projectionLocation, 2 / m_scenePoints.width, 2 / m_scenePoints.height, -1, -1);
}

void GLES2Renderer::drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        static bool said = false;
        if (!said) log("renderer: a mesh of %d vertices is more than one draw call can take; skipped", vertexCount);
        said = true;
        return;
    }
    if (m_batchOpen && (texture != m_batchTexture || !(blend == m_batchBlend) ||
                        m_vertices.size() + static_cast<size_t>(vertexCount) > kMaxBatchVertices)) {
        flush();
    }
    if (!m_batchOpen) {
        m_batchOpen = true;
        m_batchTexture = texture;
        if (texture) texture->retain(); // a texture freed mid-frame (a re-made glyph page) stays valid
        m_batchBlend = blend;
    }
    const auto base = static_cast<uint16_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    const size_t first = m_indices.size();
    m_indices.resize(first + static_cast<size_t>(indexCount));
    uint16_t* out = m_indices.data() + first;
    for (int i = 0; i < indexCount; ++i) out[i] = static_cast<uint16_t>(indices[i] + base);
}

void GLES2Renderer::flush() {
    if (!m_batchOpen) return;
    if (m_frameOpen && !m_vertices.empty()) {
        GLuint handle = textureHandle(m_batchTexture);
        if (handle != m_glTexture) {
            glBindTexture(GL_TEXTURE_2D, handle);
            m_glTexture = handle;
        }
        if (!(m_batchBlend == m_glBlend)) {
            glBlendFunc(m_batchBlend.src, m_batchBlend.dst);
            m_glBlend = m_batchBlend;
        }
        // Orphan and refill: the driver need not wait for the previous draw to finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)),
                     m_indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++m_drawCalls;
    }
    m_vertices.clear();
    m_indices.clear();
    if (m_batchTexture) m_batchTexture->release();
    m_batchTexture = nullptr;
    m_batchOpen = false;
}

void GLES2Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    flush();
    m_colorMask[0] = r, m_colorMask[1] = g, m_colorMask[2] = b, m_colorMask[3] = a;
    applyColorMask();
}

void GLES2Renderer::applyColorMask() {
    glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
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

void GLES2Renderer::bindDrawingSurface() {
    auto inner = std::find_if(m_targets.rbegin(), m_targets.rend(), [](const Target& t) { return t.texture; });
    if (inner == m_targets.rend()) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
        if (isLetterboxed()) glEnable(GL_SCISSOR_TEST); // the bars stay black
        glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
        glUniform4f(m_projectionLocation, 2 / m_scenePoints.width, 2 / m_scenePoints.height, -1, -1);
        return;
    }
    const Target& target = *inner;
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferOf(target.texture));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.texture->getPixelsWide(), target.texture->getPixelsHigh());
    glUniform4f(m_projectionLocation, 2 / target.points.width, 2 / target.points.height, -1, -1);
}

void GLES2Renderer::beginRenderTarget(Texture2D* target, Size points, const Color4F& clear) {
    if (!m_frameOpen) return;
    flush();
    // Something that cannot be drawn into keeps the drawing where it was, so that the matching
    // end still closes this call and not an outer one.
    const bool usable = target && target->isRenderTarget() && points.width > 0 && points.height > 0;
    if (!usable) {
        static bool said = false;
        if (!said) log("renderer: drawing into something that is not a render target; drawn where it was");
        said = true;
    }
    Target entry{usable ? target : nullptr, points, {}};
    if (entry.texture) entry.texture->retain();
    for (int i = 0; i < 4; ++i) entry.colorMask[i] = m_colorMask[i];
    m_targets.push_back(entry);
    bindDrawingSurface();
    if (!entry.texture) return;
    for (bool& channel : m_colorMask) channel = true;
    applyColorMask();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLES2Renderer::endRenderTarget() {
    if (m_targets.empty()) return;
    flush();
    Target entry = m_targets.back();
    m_targets.pop_back();
    for (int i = 0; i < 4; ++i) m_colorMask[i] = entry.colorMask[i];
    applyColorMask();
    bindDrawingSurface();
    if (entry.texture) entry.texture->release();
}

void GLES2Renderer::endFrame() {
    flush();
    if (!m_targets.empty()) {
        static bool said = false;
        if (!said) log("renderer: a frame ended inside a render target; drawing goes back to the screen");
        said = true;
        while (!m_targets.empty()) endRenderTarget();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_lastDrawCalls = m_drawCalls;
    m_frameOpen = false;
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

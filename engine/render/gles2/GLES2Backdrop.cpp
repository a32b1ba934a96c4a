// What the letterbox bars show beside the scene: the frame's own picture, halved step by step
// down to a sixteenth of its size (each texel the mean of four of the step before), stretched
// over the whole window and dimmed, drawn into the bars only, so no pixel of the scene changes.
// It costs a copy of the viewport and a few draws of small textures, and only in a window of
// another shape than the scene.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef> // offsetof

#include "engine/render/gles2/GLES2Renderer.h"

namespace engine {
namespace {

constexpr int kHalvings = 4;        // the bars' picture is a sixteenth of the scene's, stretched
constexpr uint8_t kBarLight = 90;   // its brightness, of 255
constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2, kDepth = 3; // as the renderer binds them

} // namespace

void GLES2Renderer::makeBackdropLevels() {
    destroyBackdrop(true);
    int w = m_viewport.width, h = m_viewport.height;
    for (int i = 0; i <= kHalvings; ++i) {
        BackdropLevel level;
        level.width = w;
        level.height = h;
        const GLuint texture = newTextureObject();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        level.texture = texture;
        if (i > 0) { // drawn into; the first level is copied from the screen
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            level.framebuffer = framebuffer;
        }
        m_backdrop.push_back(level);
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
    }
    m_glTexture = m_backdrop.back().texture;
}

void GLES2Renderer::destroyBackdrop(bool deleteObjects) {
    if (deleteObjects) {
        for (const BackdropLevel& level : m_backdrop) {
            GLuint texture = level.texture, framebuffer = level.framebuffer;
            glDeleteTextures(1, &texture);
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (m_glTexture == texture) m_glTexture = 0;
        }
    }
    m_backdrop.clear();
}

void GLES2Renderer::drawBackdrop() {
    if (m_backdrop.empty() || m_backdrop[0].width != m_viewport.width || m_backdrop[0].height != m_viewport.height)
        makeBackdropLevels();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);

    // The frame's picture; its rows from the bottom, as every level below keeps them.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
    glBindTexture(GL_TEXTURE_2D, m_backdrop[0].texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);

    // Quads from client memory with the tinted program, blending off, no depth per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(kDepth);
    glVertexAttrib1f(kDepth, 0);
    if (m_glBlendOn) {
        glDisable(GL_BLEND);
        m_glBlendOn = false;
    }
    auto quad = [](float x0, float y0, float x1, float y1, uint8_t light) {
        const Vertex v[4] = {{x0, y0, light, light, light, 255, 0, 0},
                             {x1, y0, light, light, light, 255, 1, 0},
                             {x0, y1, light, light, light, 255, 0, 1},
                             {x1, y1, light, light, light, 255, 1, 1}};
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v[0].x);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &v[0].r);
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &v[0].u);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };

    // Halved step by step: linear filtering at half size averages each square of four texels.
    for (size_t i = 1; i < m_backdrop.size(); ++i) {
        const BackdropLevel& level = m_backdrop[i];
        glBindFramebuffer(GL_FRAMEBUFFER, level.framebuffer);
        glViewport(0, 0, level.width, level.height);
        setProjection(Size(static_cast<float>(level.width), static_cast<float>(level.height)));
        useProgram(m_tintedProgram);
        glBindTexture(GL_TEXTURE_2D, m_backdrop[i - 1].texture);
        quad(0, 0, static_cast<float>(level.width), static_cast<float>(level.height), 255);
    }

    // The smallest level, stretched to cover the window as the scene would if it filled it,
    // dimmed, into each bar.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
    glViewport(0, 0, m_drawableWidth, m_drawableHeight);
    setProjection(Size(static_cast<float>(m_drawableWidth), static_cast<float>(m_drawableHeight)));
    useProgram(m_tintedProgram);
    glBindTexture(GL_TEXTURE_2D, m_backdrop.back().texture);
    m_glTexture = m_backdrop.back().texture;
    const float scale = std::max(static_cast<float>(m_drawableWidth) / static_cast<float>(m_viewport.width),
                                 static_cast<float>(m_drawableHeight) / static_cast<float>(m_viewport.height));
    const float w = static_cast<float>(m_viewport.width) * scale, h = static_cast<float>(m_viewport.height) * scale;
    const float x0 = (static_cast<float>(m_drawableWidth) - w) / 2, y0 = (static_cast<float>(m_drawableHeight) - h) / 2;
    const int right = m_viewport.x + m_viewport.width, top = m_viewport.y + m_viewport.height;
    const Viewport bars[] = {
        {0, 0, m_viewport.x, m_drawableHeight},                            // left
        {right, 0, m_drawableWidth - right, m_drawableHeight},             // right
        {m_viewport.x, 0, m_viewport.width, m_viewport.y},                 // below
        {m_viewport.x, top, m_viewport.width, m_drawableHeight - top},     // above
    };
    glEnable(GL_SCISSOR_TEST);
    for (const Viewport& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        quad(x0, y0, x0 + w, y0 + h, kBarLight);
    }
    glDisable(GL_SCISSOR_TEST);

    // The frame's own vertex buffer and depths again.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnableVertexAttribArray(kDepth);
}

} // namespace engine

// The GLES 2.0 renderer of the desktop and Android hosts. Nodes hand it world-space triangles
// (points, y up); it appends them to one batch while texture, blend function and colour mask
// stay the same and issues one draw call per run, in drawing order. Textures are uploaded on
// first use (premultiplied RGBA, linear filtering, clamped edges) and freed with their
// Texture2D; a render target is a texture with a framebuffer object of its own, made on first
// use too. Needs a current GLES 2.0 context for its whole life.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GLES2Renderer : public Renderer {
public:
    GLES2Renderer();
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // The scene's size in points and where it goes on the drawable (pixels, origin bottom-left);
    // the rest of the drawable is cleared to black (letterbox bars).
    struct Viewport {
        int x = 0, y = 0, width = 1, height = 1;
    };
    void setViewport(Size scenePoints, int drawableWidth, int drawableHeight, Viewport viewport);
    const Viewport& viewport() const { return m_viewport; }

    void beginFrame(const Color4F& clear) override;
    void drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    void beginRenderTarget(Texture2D* target, Size points, const Color4F& clear) override;
    void endRenderTarget() override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return m_lastDrawCalls; }
    // Reads the viewport of the frame finished by endFrame(); valid until the host swaps
    // buffers. Alpha is forced opaque (masks may have written into it).
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void invalidateDeviceObjects() override;

private:
    void createDeviceObjects();
    void destroyDeviceObjects();
    void flush();
    uint32_t textureHandle(Texture2D* texture);
    uint32_t framebufferOf(Texture2D* target);
    bool isLetterboxed() const;
    // Draws go to the innermost open render target, else to the scene's viewport.
    void bindDrawingSurface();
    void applyColorMask();
    static void onTextureDestroyed(Texture2D* texture, void* self);

    bool m_ready = false;         // GL objects exist in the current context
    uint32_t m_program = 0;
    int m_projectionLocation = -1;
    uint32_t m_vertexBuffer = 0, m_indexBuffer = 0;
    uint32_t m_whiteTexture = 0;  // stands in for "no texture" so one shader does both
    std::unordered_set<Texture2D*> m_uploaded; // textures holding a handle of this context
    std::unordered_map<Texture2D*, uint32_t> m_framebuffers; // render targets' framebuffer objects

    Size m_scenePoints{1, 1};
    int m_drawableWidth = 1, m_drawableHeight = 1;
    Viewport m_viewport;

    // The open batch.
    Texture2D* m_batchTexture = nullptr; // retained while the batch is open
    bool m_batchOpen = false;
    BlendFunc m_batchBlend;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;

    // GL state as last set, to skip redundant calls.
    BlendFunc m_glBlend{0xFFFF, 0xFFFF};
    uint32_t m_glTexture = 0;
    bool m_colorMask[4] = {true, true, true, true}; // as the nodes asked for it

    // Open render targets, innermost last; each retains its texture while it is open.
    struct Target {
        Texture2D* texture;
        Size points;
        bool colorMask[4]; // the mask to restore when it ends
    };
    std::vector<Target> m_targets;
    int m_screenFramebuffer = 0; // what the host had bound when the frame began

    int m_drawCalls = 0, m_lastDrawCalls = 0;
    bool m_frameOpen = false;
};

} // namespace engine

// The drawing interface the scene graph talks to. Nodes turn themselves into textured,
// coloured triangles in world space (points, y up); a renderer batches and draws them.
// Two backends: the GLES 2.0 renderer (desktop and Android) and the null renderer (headless).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Texture2D;

// One vertex: position in points, premultiplied colour, texture coordinates.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Color4F& clear) = 0;
    // Triangles with a texture (nullptr: plain colour) and blend function. Consecutive calls
    // with the same texture, blend function and mask are drawn in one draw call.
    virtual void drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) = 0;
    // Four vertices: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
        static constexpr uint16_t kIndices[6] = {0, 1, 2, 3, 2, 1};
        drawTriangles(texture, blend, quad, 4, kIndices, 6);
    }
    // Which colour channels later draws write (for masked sprites); resets each frame.
    virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
    // Off-screen drawing, within a frame: the draws that follow go into `target` (a texture made
    // by Texture2D::createRenderTarget), whose space is `points` (origin bottom-left, y up),
    // after it was cleared to `clear`, until the matching endRenderTarget(). All channels are
    // written inside; the colour mask from before comes back at the end. Targets nest.
    // Renderers without off-screen drawing keep drawing where they were.
    virtual void beginRenderTarget(Texture2D* target, Size points, const Color4F& clear) {
        (void)target, (void)points, (void)clear;
    }
    virtual void endRenderTarget() {}
    virtual void endFrame() = 0;
    // Draw calls issued by the last finished frame.
    virtual int drawCallsLastFrame() const { return 0; }
    // What the last finished frame cost the rasterizer: pixels written, in screens (a full-screen
    // quad is 1), in all and with blending on, and the draws left out (off screen, or hidden
    // under opaque ones, the clear included).
    struct FrameStats {
        int drawCalls = 0;
        int triangles = 0;
        double screensFilled = 0;
        double screensBlended = 0;
        int drawsSkipped = 0;
        bool clearSkipped = false;
    };
    virtual FrameStats lastFrameStats() const { return {}; }
    // The last finished frame as RGBA rows from the top; false when there is none.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
        (void)width, (void)height, (void)rgba;
        return false;
    }
    // Decodes and uploads textures now rather than when they are first drawn.
    virtual void uploadTextures(const std::vector<Texture2D*>& textures) { (void)textures; }
    // Frees the GPU copies of images from files that are not in `keep`; they are decoded and
    // uploaded again if drawn later.
    virtual void releaseTexturesExcept(const std::vector<Texture2D*>& keep) { (void)keep; }
    // Frees the GPU copies and any decoded pixels of these images from files now (what a scene
    // no longer draws, such as a departed boss's sheet); drawn later, they are decoded and
    // uploaded again. Frames cut from them stay valid.
    virtual void releaseTextures(const std::vector<Texture2D*>& textures) { (void)textures; }
    // Starts bringing these images in before their first draw, as for an image first met off the
    // screen: a PNG with alpha a band of rows each frame, others decoding on a thread.
    virtual void prepareTextures(const std::vector<Texture2D*>& textures) { (void)textures; }
    // Bytes of texture memory the renderer holds.
    virtual size_t textureBytes() const { return 0; }
    // Forgets GPU objects after a lost context (Android) so they are made again on use.
    virtual void invalidateDeviceObjects() {}
};

} // namespace engine

// The GLES 2.0 renderer of the desktop and Android hosts. Nodes hand it world-space triangles
// (points, y up); it collects the whole frame first, one batch per run of texture, blend
// function and colour mask in drawing order, and draws it in endFrame(): the frame's vertices
// are uploaded once, then one draw call per batch (with llvmpipe, split by a flush every few
// thousand triangles).
//
// While collecting it leaves out what cannot show: draws wholly off the screen (or off the
// render target they go to), and the screen's clear when opaque draws cover every pixel. An
// image first met off the screen gets ready before it comes on: a PNG file with alpha is
// decoded and uploaded a band of rows each frame (so its whole decoded copy never sits beside
// the GPU's), other images decode on a thread. A PNG with alpha needed at once goes in by
// bands too, all of them in that frame. Batches whose draws are all opaque (an opaque
// texture at full vertex alpha under a source-over blend, or a replacing blend) are drawn with
// blending off, which gives the same pixels without reading the destination; batches whose vertices are
// all opaque white are drawn by a shader that samples the texture without multiplying it by the
// vertex colour.
//
// A frame that draws mostly what the frames before it drew (a menu the player reads) comes from
// a picture of its still draws composed once, drawn opaque, with what moves drawn over it and
// the rectangles where a still draw covers a moving one drawn again in full
// (engine/render/StillLayers.h): the same pixels, a screen and a little per frame instead of
// every layer. The picture is copied from the screen after its draws, so it holds the screen's
// own rounding; it is freed when frames stop using it. Likewise a render target given the same
// draws as the last time it was drawn into is not drawn into again: it holds them.
//
// With a depth buffer, fragments hidden behind opaque sprites are not shaded: each draw gets a
// depth (later is nearer), the opaque interiors of the frame's nearest quads, two screens of
// them (engine/render/OpaqueInteriors.h), are drawn first, front to back, into depth alone, and
// then the frame in its order, testing depth (less or equal) without writing it; the draws after
// the last interior go without the test. That pays only where sprites pile up, so a frame that
// covers the screen fewer than 8 times, or that has more draws than the depth buffer can tell
// apart, or a surface without depth bits, is drawn without depth.
//
// Textures are uploaded on first use or by uploadTextures() (premultiplied RGBA, linear
// filtering, clamped edges; large images without alpha in dithered 16-bit colour, images of one
// colour as one pixel) and freed with their Texture2D, by releaseTexturesExcept() (a scene
// change) or by releaseTextures() (what a scene stops drawing); prepareTextures() brings images
// in ahead as if met off the screen. A render target is a texture with a framebuffer object of
// its own, made on first use too. Needs a current GLES 2.0 context for its whole life.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/OpaqueInteriors.h"
#include "engine/render/Renderer.h"
#include "engine/render/StillLayers.h"

namespace engine {

class PngRows;

class GLES2Renderer : public Renderer {
public:
    GLES2Renderer();
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // The scene's size in points and where it goes on the drawable (pixels, origin bottom-left);
    // the rest of the drawable (letterbox bars) shows the frame's picture blurred and dimmed.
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
    int drawCallsLastFrame() const override { return m_lastStats.drawCalls; }
    FrameStats lastFrameStats() const override { return m_lastStats; }
    // Reads the viewport of the frame finished by endFrame(); valid until the host swaps
    // buffers. Alpha is forced opaque (masks may have written into it).
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void invalidateDeviceObjects() override;
    void uploadTextures(const std::vector<Texture2D*>& textures) override;
    void releaseTexturesExcept(const std::vector<Texture2D*>& keep) override;
    void releaseTextures(const std::vector<Texture2D*>& textures) override;
    void prepareTextures(const std::vector<Texture2D*>& textures) override;
    // Whether an image is coming in (prepared, or met off the screen) and not yet uploaded.
    bool isIncoming(const Texture2D* texture) const;
    size_t textureBytes() const override { return m_textureBytes; }
    // Whether opaque interiors hide what is behind them by depth (on by default, when the surface
    // has depth bits); off, every fragment is shaded as drawn.
    void setEarlyDepth(bool on) { m_earlyDepthWanted = on; }
    // The last frame's depth pre-pass over opaque interiors (not in lastFrameStats()): its draw
    // calls and the pixels it wrote, in screens.
    struct InteriorStats {
        int drawCalls = 0;
        double screens = 0;
    };
    InteriorStats lastInteriorStats() const { return m_lastInteriorStats; }
    // A flush after every `triangles` triangles of a frame (0: none), instead of the driver's
    // choice: with llvmpipe every few thousand, so that its threads start rasterizing a heavy
    // frame while the rest is binned; never with other drivers.
    void setTrianglesPerFlush(int triangles) {
        m_trianglesPerFlush = std::max(0, triangles);
        m_flushTriangles = static_cast<uint32_t>(m_trianglesPerFlush);
    }

    // Whether frames may come from a picture of their still draws, and render targets keep what
    // the same draws made in them (on by default).
    void setStillLayers(bool on) { m_stillWanted = on; }

    // A new texture object with the sampling every texture uses (linear, clamped), bound.
    static uint32_t newTextureObject();

private:
    // A run of draws with one texture, blend function and colour mask, or (kind) the start or
    // end of drawing into a render target.
    enum class Kind : uint8_t { Draw, BeginTarget, EndTarget };
    struct Batch {
        Kind kind = Kind::Draw;
        Texture2D* texture = nullptr; // retained until the frame is drawn; a target's texture
        BlendFunc blend;
        uint8_t colorMask = 0xF;   // r, g, b, a as bits 0 to 3
        uint32_t firstVertex = 0;  // in the frame's vertices; indices count from it
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        int firstDraw = 0;          // the number of its first draw in the frame
        bool opaqueVertices = true; // every draw replaces what is below, given an opaque texture
        bool replaces = true;       // every draw replaces what is below whatever the texture
        bool whiteVertices = true;  // every vertex is opaque white: the texture is drawn as it is
        double area = 0;            // on the screen, in square points
        uint32_t glTexture = 0;     // drawn with this texture of the renderer's own instead (the still picture)
        Size targetPoints;          // BeginTarget: the target's space
        Color4F targetClear;        // BeginTarget: what it is cleared to
    };
    // A render target open while collecting: where draws go and what they are culled against.
    struct OpenTarget {
        bool usable;       // false: drawing stays where it was
        Size points;       // the space of the innermost usable target (or the screen's)
        uint8_t colorMask; // the mask to restore when it ends
    };
    // A rectangle an opaque draw covers, full width of the screen: its y range in points.
    struct Cover {
        Texture2D* texture; // covers if opaque (retained by its batch)
        bool whateverTexture; // a replacing blend covers with any texture
        float y0, y1;
    };

    // A linked shader program and the projection last given to it.
    struct Program {
        uint32_t id = 0;
        int projectionLocation = -1;
        std::array<float, 4> projection{};
    };
    static Program linkProgram(const char* fragmentSource);
    // Makes `program` current with the current projection.
    void useProgram(Program& program);
    // Maps `points` (origin bottom-left, y up) onto the surface drawn into.
    void setProjection(Size points);
    void createDeviceObjects();
    void destroyDeviceObjects();
    bool clearIsHidden() const;
    uint32_t textureHandle(Texture2D* texture);
    uint32_t framebufferOf(Texture2D* target);
    bool isLetterboxed() const;
    // Clears a letterboxed window's bars to black and scissors drawing to the game's view; then
    // sets the view's viewport.
    void clearBarsAndSetViewport();
    // Appends the frame's opaque interiors as batches after the frame's own (pass 1).
    void planInteriors(std::vector<Batch>& interiors);
    void drawBatch(const Batch& batch, uint32_t& boundVertex);
    // Sets the program, texture, blend, mask and vertex pointers `batch` draws with.
    void bindBatch(const Batch& batch, uint32_t& boundVertex);
    bool batchIsOpaque(const Batch& batch) const;
    // The frame's vertices, indices and depths into their buffers.
    void uploadFrame();
    // A BeginTarget or EndTarget command, drawing into `open` (innermost last; nullptr: unusable).
    void targetCommand(const Batch& batch, std::vector<Texture2D*>& open, std::vector<Size>& openPoints);
    // Draws the batches that go into render targets, in their order, leaving the screen's out.
    void drawIntoTargets(uint32_t& boundVertex, FrameStats& stats);
    // glDrawElements over the bound buffers, flushed every m_flushTriangles triangles.
    void drawElements(uint32_t firstIndex, uint32_t indexCount);
    // Draws go to the innermost usable render target of `open`, else to the scene's viewport.
    void bindDrawingSurface(const std::vector<Texture2D*>& open);
    static void onTextureDestroyed(Texture2D* texture, void* self);
    // An image met off the screen: coming in by bands if it can, else decoding on a thread.
    void prefetch(Texture2D* texture);
    // Puts a PNG with alpha into m_incoming (if not there yet), to come in a band at a time;
    // false for any other image.
    bool startBands(Texture2D* texture);
    // Decodes and uploads the next band of m_incoming[index] (all the rest with `all`). Once every
    // row is in, the texture takes the storage; an image that turns out to be of one colour or
    // fully opaque (kept in fewer bytes), or broken, is decoded whole instead. False when it left
    // m_incoming.
    bool advanceIncoming(size_t index, bool all);
    // Forgets the images coming in that are not in `keep` (all without it), and their storage
    // with `deleteStorage`.
    void dropIncoming(bool deleteStorage, const std::unordered_set<Texture2D*>* keep = nullptr);
    // Deletes an uploaded texture's GPU copy; the texture uploads again when drawn.
    void deleteUploaded(Texture2D* texture, size_t bytes);

    // Still layers (GLES2StillLayers.cpp). One draw onto the screen, as recorded while collecting.
    struct ScreenDraw {
        uint32_t batch;                  // in m_batches
        uint32_t firstVertex, vertexCount; // in m_vertices
        uint32_t firstIndex, indexCount;   // in m_indices
        float x0, y0, x1, y1;            // its bounds, in points
        double area;                     // on the screen, in square points
    };
    // Render targets whose draws this frame are those that made what they hold: their batches,
    // commands included, are marked in m_skipBatch and not drawn again.
    void planTargets();
    // The plan for this frame, or nullptr to draw it whole.
    const StillPlan::Frame* planStillLayers();
    uint64_t keyOf(const ScreenDraw& draw);
    bool leavesUnchanged(const ScreenDraw& draw, const PixelBox& box) const;
    // Draws the frame as `plan` says; the batches' textures are released by the caller.
    void drawStillFrame(const StillPlan::Frame& plan, FrameStats& stats);
    // Draws the listed screen draws (grouped into runs of one batch), clipped to `clip` if given.
    void drawScreenDraws(const std::vector<int>& draws, const PixelBox* clip, uint32_t& boundVertex, FrameStats& stats);
    bool makePicture(); // a texture of the viewport's size, for the screen's pixels
    void destroyPicture(bool deleteObjects);
    bool m_stillWanted = true;
    bool m_stillSurface = false;     // channels of 8 bits at most: a picture holds the same values
    StillPlan m_still;
    std::vector<ScreenDraw> m_screenDraws; // of the frame being collected
    std::vector<StillDraw> m_stillDraws;
    std::vector<uint16_t> m_keyIndices;    // scratch: a draw's own indices
    std::unordered_map<Texture2D*, ClearCells> m_clearCells; // of uploaded textures with alpha
    struct TargetContent {
        uint64_t key = 0; // of the draws that made it
        std::vector<RefPtr<Texture2D>> textures; // they drew with: kept, so no new texture takes an address in the key
    };
    std::unordered_map<Texture2D*, TargetContent> m_targetContent; // render targets as last drawn
    std::vector<uint8_t> m_skipBatch; // this frame's batches not drawn (a target that holds them already)
    uint32_t m_pictureTexture = 0;
    int m_pictureWidth = 0, m_pictureHeight = 0;
    std::vector<RefPtr<Texture2D>> m_pictureTextures; // what the picture shows: kept, so no new texture takes an address in its keys
    Batch m_pictureQuad; // this frame's draw of the picture (not in m_batches)

    // The letterbox bars' backdrop (GLES2Backdrop.cpp): after the frame, in a letterboxed
    // viewport, its picture blurred and dimmed into the bars.
    struct BackdropLevel {
        uint32_t texture = 0, framebuffer = 0; // the first level is copied into, without a framebuffer
        int width = 0, height = 0;
    };
    void drawBackdrop();
    void makeBackdropLevels(); // for the viewport's size: the copy, then each half of the one before
    void destroyBackdrop(bool deleteObjects);
    std::vector<BackdropLevel> m_backdrop;

    bool m_ready = false;         // GL objects exist in the current context
    Program m_tintedProgram;      // texture times vertex colour
    Program m_textureOnlyProgram; // texture alone, for opaque white vertices
    Program m_depthOnlyProgram;   // the depth pre-pass
    Program* m_glProgram = nullptr; // the program in use
    std::array<float, 4> m_projection{};
    uint32_t m_vertexBuffer = 0, m_indexBuffer = 0, m_depthVertexBuffer = 0; // the last: each vertex's depth
    uint32_t m_whiteTexture = 0;  // stands in for "no texture" so the shaders need no branch
    std::unordered_map<Texture2D*, size_t> m_uploaded; // textures holding a handle of this context: bytes
    size_t m_textureBytes = 0;                         // their sum
    std::unordered_map<Texture2D*, uint32_t> m_framebuffers; // render targets' framebuffer objects
    std::unordered_map<Texture2D*, OpaqueCells> m_opaqueCells; // of the uploaded textures from pixels
    int m_depthBits = 0;            // of the surface drawn on
    bool m_earlyDepthWanted = true;
    bool m_frameDepth = false;      // the frame being drawn tests depth on the screen
    int m_lastInteriorDraw = -1;    // the latest draw of the frame with an interior
    int m_trianglesPerFlush = -1;       // as set, or -1: the driver's choice
    uint32_t m_flushTriangles = 0;      // a flush after this many triangles of a frame (0: none)
    uint32_t m_trianglesSinceFlush = 0;
    int m_screenFramebuffer = 0; // what the host had bound when the frame was drawn
    struct Incoming {
        Texture2D* texture;           // retained
        uint32_t storage;             // its texture object: rows up to rows->rowsRead() are in
        std::unique_ptr<PngRows> rows;
        std::unique_ptr<OpaqueMask> opaque; // its opaque texels so far, with a depth buffer
    };
    std::vector<Incoming> m_incoming; // images met off the screen, coming in a band each frame
    std::vector<uint8_t> m_band;      // one band of their decoded rows

    Size m_scenePoints{1, 1};
    int m_drawableWidth = 1, m_drawableHeight = 1;
    Viewport m_viewport;

    // The frame being collected.
    bool m_frameOpen = false;
    Color4F m_clearColor;
    uint8_t m_colorMask = 0xF;
    std::vector<Vertex> m_vertices;
    std::vector<float> m_depths; // one per vertex: its draw's depth
    InteriorPlan m_plan;
    std::vector<uint16_t> m_indices;
    std::vector<Batch> m_batches;
    std::vector<Batch> m_interiorBatches; // the depth pre-pass
    std::vector<Cover> m_covers;
    std::vector<OpenTarget> m_openTargets;
    int m_skippedDraws = 0;
    double m_frameArea = 0; // square points drawn onto the screen

    // GL state as last set, to skip redundant calls.
    BlendFunc m_glBlend{0xFFFF, 0xFFFF};
    bool m_glBlendOn = true;
    uint8_t m_glColorMask = 0xF;
    uint32_t m_glTexture = 0;

    FrameStats m_lastStats;
    InteriorStats m_lastInteriorStats;
};

} // namespace engine

// Still layers on the GPU: each frame's draws onto the screen are keyed and handed to the plan
// (engine/render/StillLayers.h); a frame it finds worth it is drawn from the picture of its
// still draws, a texture of the viewport's size copied from the screen in an earlier frame,
// drawn opaque, then its moving draws over it and the rectangles where still draws cover moving
// ones drawn again, clipped, from the bottom up.
#include <GLES2/gl2.h>
#include <xxhash.h> // the draws' keys

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/assets/Texture2D.h"
#include "engine/render/gles2/GLES2Renderer.h"

namespace engine {
namespace {

// Two triangles, 0-1-2 and 3-2-1, sharing the edge from 1 to 2. leavesUnchanged() looks into the
// texture only for draws in this order, and the picture's quad uses it as well.
constexpr uint16_t kQuad[6] = {0, 1, 2, 3, 2, 1};

// Blends under which a fully clear source leaves the destination as it is.
bool clearSourceKeepsDestination(BlendFunc blend) {
    // With a source of 0 in colour and alpha, each of these factors comes to 1 (one is 1, and 1 -
    // 0 = 1), so blending gives 0 + destination. The source factor does not matter, since it
    // multiplies 0.
    return blend.dst == blend::one || blend.dst == blend::oneMinusSrcAlpha || blend.dst == blend::oneMinusSrcColor;
}

// The bound itself counts as near; a NaN on either side compares false, so it is never near.
bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

} // namespace

// Hashes the state, then the vertices, then the indices, each hash seeding the next. Where the
// draw lies in the frame's lists stays out of the key, so the same draw keeps its key when others
// before it come or go. The texture counts by address, not by content; planStillLayers() adds the
// content for render targets.
uint64_t GLES2Renderer::keyOf(const ScreenDraw& draw) {
    const Batch& batch = m_batches[draw.batch];
    // The draw's own indices, as it gave them (the batch counts them from its first vertex).
    const auto base = static_cast<uint16_t>(draw.firstVertex - batch.firstVertex);
    // Stored indices count from the batch's first vertex. With the batch at vertex 100 and the
    // draw at 108, base is 8 and a stored index of 9 becomes 1.
    m_keyIndices.resize(draw.indexCount);
    for (uint32_t i = 0; i < draw.indexCount; ++i)
        m_keyIndices[i] = static_cast<uint16_t>(m_indices[draw.firstIndex + i] - base);
    // Hashed as raw bytes, so it must hold no padding: 8 + 6 * 4 = 32 bytes, with `unused` filling
    // what would otherwise be undefined bytes at the end.
    struct Head {
        uint64_t texture;
        uint32_t src, dst, colorMask, vertices, indices, unused;
    } head{reinterpret_cast<uintptr_t>(batch.texture), batch.blend.src, batch.blend.dst, batch.colorMask,
           draw.vertexCount, draw.indexCount, 0};
    uint64_t key = XXH3_64bits(&head, sizeof head);
    key = XXH3_64bits_withSeed(&m_vertices[draw.firstVertex], draw.vertexCount * sizeof(Vertex), key);
    key = XXH3_64bits_withSeed(m_keyIndices.data(), draw.indexCount * sizeof(uint16_t), key);
    // 0 is what planStillLayers() uses for a draw without a key, so a hash that happens to be 0
    // becomes 1.
    return key ? key : 1;
}

// Tells whether the draw can be shown to change no pixel within the box. The cheap tests come
// first and the texels under the box last; whatever cannot be shown counts as a change, so false
// is the answer in doubt.
bool GLES2Renderer::leavesUnchanged(const ScreenDraw& draw, const PixelBox& box) const {
    const Batch& batch = m_batches[draw.batch];
    if (batch.colorMask == 0) return true;
    if (!clearSourceKeepsDestination(batch.blend)) return false;
    const Vertex* q = &m_vertices[draw.firstVertex];
    if (std::all_of(q, q + draw.vertexCount, [](const Vertex& v) { return (v.r | v.g | v.b | v.a) == 0; })) return true;
    if (!batch.texture || draw.vertexCount != 4 || draw.indexCount != 6) return false;
    // A texture without an entry here has no record of its clear parts, so nothing can be said of
    // its texels.
    auto cells = m_clearCells.find(batch.texture);
    if (cells == m_clearCells.end()) return false;
    const auto base = static_cast<uint16_t>(draw.firstVertex - batch.firstVertex);
    for (int i = 0; i < 6; ++i) {
        if (m_indices[draw.firstIndex + static_cast<uint32_t>(i)] - base != kQuad[i]) return false;
    }
    // A parallelogram over texels that follow it affinely: each point of it is q0 + s (q1 - q0)
    // + t (q2 - q0), in position and texture coordinates alike.
    const float e1x = q[1].x - q[0].x, e1y = q[1].y - q[0].y, e2x = q[2].x - q[0].x, e2y = q[2].y - q[0].y;
    // The tolerance grows with the longest edge, as float rounding does: an edge of 500 points
    // allows 0.05, one below 1 point still allows 0.0001.
    const float span = std::max({std::fabs(e1x), std::fabs(e1y), std::fabs(e2x), std::fabs(e2y)});
    const float tolerance = 1e-4f * std::max(1.0f, span);
    if (!near(q[3].x, q[1].x + e2x, tolerance) || !near(q[3].y, q[1].y + e2y, tolerance) ||
        !near(q[3].u, q[1].u + q[2].u - q[0].u, 1e-6f) || !near(q[3].v, q[1].v + q[2].v - q[0].v, 1e-6f))
        return false;
    // The signed area spanned by the two edges. Near 0 the quad has collapsed and cannot be
    // divided by; a mirrored quad gives a negative value, which works as well.
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return false;
    // The box's corners in points, into the quad's s and t (clamped to it), then into texels.
    const float sx = m_scenePoints.width / static_cast<float>(m_viewport.width);
    // Points per pixel: a viewport 1920 pixels wide showing 960 points gives sx = 0.5, so pixel
    // 100 lies at point 50.
    const float sy = m_scenePoints.height / static_cast<float>(m_viewport.height);
    const float w = static_cast<float>(batch.texture->getPixelsWide()), h = static_cast<float>(batch.texture->getPixelsHigh());
    // Starts inside out, so that the first corner sets all four bounds.
    TexelRect texels{1e30f, 1e30f, -1e30f, -1e30f};
    // Bit 0 of `corner` picks x1 over x0, bit 1 picks y1 over y0, which gives the four corners.
    for (int corner = 0; corner < 4; ++corner) {
        const float x = static_cast<float>(corner & 1 ? box.x1 : box.x0) * sx - q[0].x;
        const float y = static_cast<float>(corner & 2 ? box.y1 : box.y0) * sy - q[0].y;
        // Solves offset = s * e1 + t * e2. With e1 = (100, 0), e2 = (0, 50) and an offset of (25,
        // 10), det is 5000, s = 25 * 50 / 5000 = 0.25 and t = 100 * 10 / 5000 = 0.2.
        const float s = std::clamp((x * e2y - y * e2x) / det, 0.0f, 1.0f);
        const float t = std::clamp((e1x * y - e1y * x) / det, 0.0f, 1.0f);
        const float u = (q[0].u + s * (q[1].u - q[0].u) + t * (q[2].u - q[0].u)) * w;
        const float v = (q[0].v + s * (q[1].v - q[0].v) + t * (q[2].v - q[0].v)) * h;
        texels.x0 = std::min(texels.x0, u), texels.x1 = std::max(texels.x1, u);
        texels.y0 = std::min(texels.y0, v), texels.y1 = std::max(texels.y1, v);
    }
    return cells->second.clearWithin(texels);
}

// Finds the render targets whose draws are the same as those they already hold and marks their
// batches to be skipped. planStillLayers() mixes the keys kept here into the draws that show a
// target, so they must be this frame's by then.
void GLES2Renderer::planTargets() {
    m_skipBatch.assign(m_batches.size(), 0);
    if (!m_stillWanted) {
        // Swapping with an empty map gives back its storage too, which clear() need not do.
        std::unordered_map<Texture2D*, TargetContent>().swap(m_targetContent);
        return;
    }
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& begin = m_batches[i];
        if (begin.kind != Kind::BeginTarget || !begin.texture) continue;
        // Its draws up to the matching end; a target with others inside is drawn as it comes.
        size_t end = i + 1;
        bool nested = false;
        for (; end < m_batches.size() && m_batches[end].kind != Kind::EndTarget; ++end)
            nested = nested || m_batches[end].kind == Kind::BeginTarget;
        // The key is dropped because what the target will hold is no longer known; a kept one
        // could match in a later frame and skip a redraw that is needed. The loop then goes on
        // with the very next batch, so an inner target is still looked at by itself.
        if (nested || end == m_batches.size()) {
            m_targetContent.erase(begin.texture);
            continue;
        }
        // The same draws at another size or over another clear colour give another content, so
        // these start the key.
        struct Head {
            float wide, high, r, g, b, a;
        } head{begin.targetPoints.width, begin.targetPoints.height, begin.targetClear.r, begin.targetClear.g,
               begin.targetClear.b, begin.targetClear.a};
        uint64_t key = XXH3_64bits(&head, sizeof head);
        bool known = true;
        for (size_t k = i + 1; k < end && known; ++k) {
            const Batch& batch = m_batches[k];
            // A target handled earlier in this loop already has its new key here, so a change
            // travels on: when A changes, B, which shows A, gets another key and is drawn again.
            // If the content of A is unknown, so is that of B.
            uint64_t content = 0; // of a target it shows
            if (batch.texture && batch.texture->isRenderTarget()) {
                auto it = m_targetContent.find(batch.texture);
                known = it != m_targetContent.end();
                if (known) content = it->second.key;
            }
            const struct {
                uint64_t texture, content;
                uint32_t src, dst, colorMask, vertices, indices, unused;
            } draw{reinterpret_cast<uintptr_t>(batch.texture), content, batch.blend.src, batch.blend.dst, batch.colorMask,
                   batch.vertexCount, batch.indexCount, 0};
            key = XXH3_64bits_withSeed(&draw, sizeof draw, key);
            key = XXH3_64bits_withSeed(&m_vertices[batch.firstVertex], batch.vertexCount * sizeof(Vertex), key);
            // Unlike in keyOf(), the indices go in as stored: they count from the batch's first
            // vertex, and the whole batch is hashed.
            key = XXH3_64bits_withSeed(&m_indices[batch.firstIndex], batch.indexCount * sizeof(uint16_t), key);
        }
        if (!known) {
            m_targetContent.erase(begin.texture);
            continue;
        }
        TargetContent& held = m_targetContent[begin.texture];
        if (held.key == key) {
            // Covers the begin, the draws and the end (hence the + 1), so that no begin is left
            // without its end.
            std::fill(m_skipBatch.begin() + static_cast<std::ptrdiff_t>(i), m_skipBatch.begin() + static_cast<std::ptrdiff_t>(end) + 1, 1);
        } else {
            held.key = key;
            // The key holds texture addresses, so the list of textures is renewed together with
            // it.
            held.textures.clear();
            for (size_t k = i + 1; k < end; ++k) {
                if (m_batches[k].texture) held.textures.emplace_back(m_batches[k].texture);
            }
        }
        // The loop's own increment then steps past the EndTarget.
        i = end;
    }
}

// Decides how this frame reaches the screen. nullptr means it is to be drawn whole; otherwise
// drawStillFrame() can follow the returned plan, whose draw numbers index m_screenDraws and hold
// for this frame only.
const StillPlan::Frame* GLES2Renderer::planStillLayers() {
    const size_t draws = m_screenDraws.size();
    const bool wanted = m_stillWanted && m_stillSurface;
    const auto keyOrNone = [this](const ScreenDraw& d) -> uint64_t {
        Texture2D* texture = m_batches[d.batch].texture;
        if (!texture || !texture->isRenderTarget()) return keyOf(d);
        // A render target: what it holds is part of what the draw shows.
        auto it = m_targetContent.find(texture);
        if (it == m_targetContent.end()) return 0;
        const uint64_t content = it->second.key;
        // The lowest bit is set to keep the key from being 0, which stands for a target of unknown
        // content.
        return XXH3_64bits_withSeed(&content, sizeof content, keyOf(d)) | 1;
    };
    // Only the first draw is keyed before look() has its say, so a frame turned down there costs
    // one hash and not one for each draw. The key is used again for draw 0 below.
    const uint64_t firstKey = wanted && draws > 0 && draws <= StillPlan::kMaxDraws ? keyOrNone(m_screenDraws[0]) : 0;
    if (!m_still.look(firstKey, draws)) {
        if (m_pictureTexture && (!wanted || m_still.pictureIdle())) destroyPicture(true);
        return nullptr;
    }
    // A draw that shows a render target before the target is drawn into this frame shows the
    // last frame's content, which drawing the targets first would change: such frames go whole.
    std::unordered_map<const Texture2D*, uint32_t> lastDrawnInto;
    // Later batches overwrite earlier ones, leaving the last begin of each target. A target begun
    // at batch 7 but shown at batch 5 makes the frame go whole.
    for (uint32_t i = 0; i < m_batches.size(); ++i) {
        if (m_batches[i].kind == Kind::BeginTarget && m_batches[i].texture) lastDrawnInto[m_batches[i].texture] = i;
    }
    const float sx = static_cast<float>(m_viewport.width) / m_scenePoints.width;
    const float sy = static_cast<float>(m_viewport.height) / m_scenePoints.height;
    const double screenArea = static_cast<double>(m_scenePoints.width) * m_scenePoints.height;
    m_stillDraws.resize(draws);
    for (size_t i = 0; i < draws; ++i) {
        const ScreenDraw& d = m_screenDraws[i];
        const Batch& batch = m_batches[d.batch];
        StillDraw& out = m_stillDraws[i];
        const bool target = batch.texture && batch.texture->isRenderTarget();
        if (target) {
            auto it = lastDrawnInto.find(batch.texture);
            if (it != lastDrawnInto.end() && it->second > d.batch) return nullptr;
        }
        // In the box below x1 and y1 are exclusive. At 2 pixels a point, x from 10.3 to 30.2 is
        // 20.6 to 60.4 in pixels: floor 20 less 1 gives 19, ceil 61 plus 1 gives 62.
        out.key = i == 0 ? firstKey : keyOrNone(d);
        // Every pixel whose centre it may cover, and one more around for safety.
        out.box = PixelBox{std::clamp(static_cast<int>(std::floor(d.x0 * sx)) - 1, 0, m_viewport.width),
                           std::clamp(static_cast<int>(std::floor(d.y0 * sy)) - 1, 0, m_viewport.height),
                           std::clamp(static_cast<int>(std::ceil(d.x1 * sx)) + 1, 0, m_viewport.width),
                           std::clamp(static_cast<int>(std::ceil(d.y1 * sy)) + 1, 0, m_viewport.height)};
        out.screens = d.area / screenArea;
    }
    // The picture includes the cleared background and depends on the scale from points to pixels,
    // so a change in any of these must give the plan another key. All fields are four bytes wide,
    // which leaves no padding in the hashed bytes.
    struct Setting {
        int width, height;
        float pointsWide, pointsHigh, r, g, b, a;
    } setting{m_viewport.width, m_viewport.height, m_scenePoints.width, m_scenePoints.height,
              m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a};
    // m_stillDraws and m_screenDraws run in step, so the draw number the plan passes back is valid
    // in both.
    const StillPlan::Frame& plan = m_still.plan(
        m_stillDraws, XXH3_64bits(&setting, sizeof setting),
        [this](int draw, const PixelBox& box) { return leavesUnchanged(m_screenDraws[static_cast<size_t>(draw)], box); });
    if (plan.mode == StillPlan::Mode::Whole) {
        if (m_pictureTexture && m_still.pictureIdle()) destroyPicture(true);
        return nullptr;
    }
    if (plan.mode == StillPlan::Mode::Compose && !makePicture()) return nullptr;

    // The picture's own quad, over the whole viewport, one texel a pixel.
    m_pictureQuad = Batch{};
    // One and zero replace what is on the screen outright, so the quad can stand in for both the
    // clear and the still draws.
    m_pictureQuad.glTexture = m_pictureTexture;
    m_pictureQuad.blend = BlendFunc{blend::one, blend::zero};
    m_pictureQuad.firstVertex = static_cast<uint32_t>(m_vertices.size());
    m_pictureQuad.firstIndex = static_cast<uint32_t>(m_indices.size());
    m_pictureQuad.vertexCount = 4;
    m_pictureQuad.indexCount = 6;
    const float w = m_scenePoints.width, h = m_scenePoints.height;
    // v = 0 goes with y = 0 because glCopyTexSubImage2D() stores the lowest row of the screen
    // first.
    const Vertex quad[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                            {w, 0, 255, 255, 255, 255, 1, 0},
                            {0, h, 255, 255, 255, 255, 0, 1},
                            {w, h, 255, 255, 255, 255, 1, 1}};
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
    // One depth for each new vertex keeps m_depths in step with m_vertices. drawStillFrame() turns
    // the depth test off, so the value hides nothing there.
    m_depths.insert(m_depths.end(), 4, 1.0f);
    // Appended as they are, from 0, since indices count from the first vertex of their batch.
    m_indices.insert(m_indices.end(), kQuad, kQuad + 6);
    return &plan;
}

// Makes the picture's texture ready for drawStillFrame() to copy into. Its texels are undefined
// until then, so a new texture must be composed before it is shown.
bool GLES2Renderer::makePicture() {
    if (m_pictureTexture && m_pictureWidth == m_viewport.width && m_pictureHeight == m_viewport.height) return true;
    destroyPicture(true); // another size: a new one (the plan composes it anew anyway)
    m_pictureWidth = m_viewport.width, m_pictureHeight = m_viewport.height;
    m_pictureTexture = newTextureObject();
    // Drawn one texel a pixel: the nearest texel is the pixel itself, whatever the rounding.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_pictureWidth, m_pictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_glTexture = m_pictureTexture;
    // Four bytes a pixel: 1920 x 1080 adds 8,294,400. destroyPicture() takes off the same product,
    // so the two sizes must not change while the texture lives.
    m_textureBytes += static_cast<size_t>(m_pictureWidth) * static_cast<size_t>(m_pictureHeight) * 4;
    return true;
}

// With deleteObjects false no GL call is made and only the bookkeeping is reset. The plan is told
// to forget in either case, so that it does not count on a picture that is gone.
void GLES2Renderer::destroyPicture(bool deleteObjects) {
    if (m_pictureTexture) {
        if (deleteObjects) {
            glDeleteTextures(1, &m_pictureTexture);
            // GL binds 0 in place of a deleted texture that was bound, and the cached binding has
            // to follow.
            if (m_glTexture == m_pictureTexture) m_glTexture = 0;
        }
        m_textureBytes -= static_cast<size_t>(m_pictureWidth) * static_cast<size_t>(m_pictureHeight) * 4;
    }
    m_pictureTexture = 0;
    m_pictureWidth = m_pictureHeight = 0;
    m_pictureTextures.clear();
    m_still.forget();
}

// Draws the listed screen draws in the order given. `clip` only scales the statistics; the actual
// clipping is the scissor box, which the caller must have set.
void GLES2Renderer::drawScreenDraws(const std::vector<int>& draws, const PixelBox* clip, uint32_t& boundVertex,
                                    FrameStats& stats) {
    const double screenArea = static_cast<double>(m_scenePoints.width) * m_scenePoints.height;
    const auto filled = [&](int draw) {
        const ScreenDraw& d = m_screenDraws[static_cast<size_t>(draw)];
        if (!clip) return d.area / screenArea;
        const PixelBox& own = m_stillDraws[static_cast<size_t>(draw)].box;
        // Takes the draw's area as spread evenly over its box: 0.5 screens in a box of 1000
        // pixels, 200 of them inside the clip, count as 0.1. An empty box would divide by 0.
        return own.empty() ? 0.0 : d.area / screenArea * static_cast<double>(own.intersection(*clip).pixels()) /
                                       static_cast<double>(own.pixels());
    };
    for (size_t k = 0; k < draws.size();) {
        // A run of draws of one batch whose indices follow on: one call.
        const ScreenDraw& first = m_screenDraws[static_cast<size_t>(draws[k])];
        uint32_t end = first.firstIndex + first.indexCount;
        double area = filled(draws[k]);
        size_t next = k + 1;
        for (; next < draws.size(); ++next) {
            const ScreenDraw& d = m_screenDraws[static_cast<size_t>(draws[next])];
            // A run from index 12 with 6 indices ends at 18, so the next draw joins only if it
            // starts at 18. A draw missing from the list leaves a gap and ends the run, which
            // keeps it from being drawn along.
            if (d.batch != first.batch || d.firstIndex != end) break;
            end += d.indexCount;
            area += filled(draws[next]);
        }
        const Batch& batch = m_batches[first.batch];
        bindBatch(batch, boundVertex);
        drawElements(first.firstIndex, end - first.firstIndex);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>((end - first.firstIndex) / 3);
        stats.screensFilled += area;
        if (!batchIsOpaque(batch)) stats.screensBlended += area;
        k = next;
    }
}

void GLES2Renderer::drawStillFrame(const StillPlan::Frame& plan, FrameStats& stats) {
    uint32_t boundVertex = UINT32_MAX;
    // Targets come first because the screen's draws may show them; planStillLayers() has already
    // turned down frames in which this would change the result.
    if (std::any_of(m_batches.begin(), m_batches.end(), [](const Batch& b) { return b.kind != Kind::Draw; }))
        drawIntoTargets(boundVertex, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
    glDisable(GL_DEPTH_TEST);
    // Scissor and colour mask limit glClear() as well, so both are opened before any clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_glColorMask = 0xF;
    clearBarsAndSetViewport();
    setProjection(m_scenePoints);
    const bool hidden = clearIsHidden();
    stats.clearSkipped = hidden || plan.mode == StillPlan::Mode::Picture; // the picture covers the viewport

    if (plan.mode == StillPlan::Mode::Compose) {
        // The still draws on the screen itself, then copied: the picture has the very pixels
        // the screen's own rasterization gives (an off-screen target may round otherwise).
        if (!hidden) {
            glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        drawScreenDraws(plan.still, nullptr, boundVertex, stats);
        // The draws above may have bound other textures, and the copy goes into the bound one.
        glBindTexture(GL_TEXTURE_2D, m_pictureTexture);
        m_glTexture = m_pictureTexture;
        // Reads from the viewport's corner, so texel (0, 0) is the viewport's first pixel and not
        // that of a letterbox bar. It must come before plan.onTop is drawn, or moving draws would
        // be kept in the picture.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
        m_pictureTextures.clear();
        for (int draw : plan.still) {
            Texture2D* texture = m_batches[m_screenDraws[static_cast<size_t>(draw)].batch].texture;
            // Drops only repeats that follow each other: A A B A is listed as A B A.
            if (texture && (m_pictureTextures.empty() || m_pictureTextures.back().get() != texture))
                m_pictureTextures.emplace_back(texture);
        }
        m_still.composed();
    } else {
        drawBatch(m_pictureQuad, boundVertex);
        ++stats.drawCalls;
        stats.triangles += 2;
        stats.screensFilled += 1;
    }
    // Either way the screen now shows just the still draws, so the moving ones go on top alike.
    drawScreenDraws(plan.onTop, nullptr, boundVertex, stats);

    for (const StillPlan::Rectangle& rectangle : plan.rectangles) {
        const PixelBox& box = rectangle.box;
        glEnable(GL_SCISSOR_TEST);
        // The boxes count from the viewport and glScissor() from the framebuffer: with the
        // viewport at x = 100, a box from 20 to 60 starts at 120 and is 40 wide.
        glScissor(m_viewport.x + box.x0, m_viewport.y + box.y0, box.x1 - box.x0, box.y1 - box.y0);
        if (!hidden) {
            // The draws before may have left a batch's own colour mask set, which would hold back
            // part of the clear.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_glColorMask = 0xF;
            glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        drawScreenDraws(rectangle.draws, &box, boundVertex, stats);
    }
    // Replaces the last rectangle's scissor box, which would otherwise go on clipping what is
    // drawn next.
    if (isLetterboxed()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

} // namespace engine

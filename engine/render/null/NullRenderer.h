// The renderer's headless twin: accepts everything, draws nothing, counts what it was given
// (triangles drawn into render targets included).
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4F&) override { m_triangles = 0, m_targets = 0; }
    void drawTriangles(Texture2D*, BlendFunc, const Vertex*, int, const uint16_t*, int indexCount) override {
        m_triangles += indexCount / 3;
    }
    void setColorMask(bool, bool, bool, bool) override {}
    void beginRenderTarget(Texture2D*, Size, const Color4F&) override { ++m_targets; }
    void endFrame() override { m_lastTriangles = m_triangles, m_lastTargets = m_targets; }
    int trianglesLastFrame() const { return m_lastTriangles; }
    // Render targets drawn into during the last finished frame.
    int renderTargetsLastFrame() const { return m_lastTargets; }

private:
    int m_triangles = 0, m_lastTriangles = 0;
    int m_targets = 0, m_lastTargets = 0;
};

} // namespace engine

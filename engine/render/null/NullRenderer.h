// The renderer's headless twin: accepts everything, draws nothing, counts what it was given.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4F&) override { m_triangles = 0; }
    void drawTriangles(Texture2D*, BlendFunc, const Vertex*, int, const uint16_t*, int indexCount) override {
        m_triangles += indexCount / 3;
    }
    void setColorMask(bool, bool, bool, bool) override {}
    void endFrame() override { m_lastTriangles = m_triangles; }
    int trianglesLastFrame() const { return m_lastTriangles; }

private:
    int m_triangles = 0, m_lastTriangles = 0;
};

} // namespace engine

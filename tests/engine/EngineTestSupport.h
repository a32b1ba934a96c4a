// Shared helpers of the engine tests: a fixture with a clean Director and a running scene,
// log capture, a renderer that records what it is given, and a temporary asset folder.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/TestSupport.h"

namespace enginetest {

// Every test starts and ends with a reset Director at the design view size, empty caches and no
// search paths.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    static void step(int n = 1) {
        for (int i = 0; i < n; ++i) director().step();
    }
    // A scene that is already running (runWithScene switches at once).
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }

private:
    static void resetAll() {
        director().reset();
        director().setViewSize(engine::Size(520, 800), engine::Size(520, 800)); // a test may have changed it
        engine::AnimationCache::getInstance().removeAllAnimations();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
    }
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

// Keeps every triangle batch it is given.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::vector<engine::Vertex> vertices;
    };
    void beginFrame(const engine::Color4F&) override { batches.clear(); }
    void drawTriangles(engine::Texture2D* texture, engine::BlendFunc blend, const engine::Vertex* vertices,
                       int vertexCount, const uint16_t*, int) override {
        batches.push_back(Batch{texture, blend, std::vector<engine::Vertex>(vertices, vertices + vertexCount)});
    }
    void setColorMask(bool, bool, bool, bool) override {}
    void endFrame() override {}
    // The centre of a batch's vertices.
    static engine::Vec2 centre(const Batch& b) {
        engine::Vec2 sum;
        for (const auto& v : b.vertices) sum += engine::Vec2(v.x, v.y);
        return sum / static_cast<float>(b.vertices.size());
    }
    std::vector<Batch> batches;
};

// A fresh folder under /tmp for asset files, removed with its contents.
class TempAssets : public testsupport::TempFolder {
public:
    TempAssets() : TempFolder("kestrova-engine") {}
    // Writes a PNG of w x h pixels of one colour.
    void writePng(const std::string& name, int w, int h, uint32_t rgba = 0xffffffffu) const;
};

} // namespace enginetest

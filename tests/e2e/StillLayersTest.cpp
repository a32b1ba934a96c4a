// Frames from the picture of their still draws, in the window: a menu-like scene drawn with
// still layers and without, step by step, gives the same pixels at every step (a window resize
// and a button that starts and stops pulsing included), while its frames fill little more than
// the one screen of the picture; a render target given the same content is not drawn again.
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {
using namespace engine;

// A 64x64 gradient: smooth, so that any other rounding of its sampling shows.
Texture2D* gradientTexture() {
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 4), p[2] = static_cast<uint8_t>(255 - x * 2);
            p[3] = 255;
        }
    }
    return Texture2D::createWithPixels(64, 64, std::move(rgba));
}

// A 64x64 frame: a translucent border 8 texels wide around a clear window.
Texture2D* frameTexture() {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (x >= 8 && x < 56 && y >= 8 && y < 56) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            p[0] = 240, p[1] = 200, p[2] = static_cast<uint8_t>(x * 3), p[3] = 170;
        }
    }
    return Texture2D::createWithPixels(64, 64, std::move(rgba));
}

// Draws its content into a render texture each frame, then shows it.
class IntoTexture : public Node {
public:
    explicit IntoTexture(Size size) : m_texture(RenderTexture::create(size)) { setContentSize(size); }
    void add(Node* content) { m_content.emplace_back(content); }
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override {
        m_texture->begin(renderer);
        for (auto& node : m_content) node->visit(renderer, AffineTransform{}, 255);
        m_texture->end(renderer);
        m_texture->visit(renderer, parentWorld * nodeToParentTransform(), parentOpacity);
    }

private:
    RefPtr<RenderTexture> m_texture;
    std::vector<RefPtr<Node>> m_content;
};

// The menu: a background stretched over the screen, a star turning in the frame's window and
// one turning under its border, the frame over the whole screen, a label, a button that rests
// and pulses, and a render texture whose content stays the same.
Scene* menuScene() {
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(gradientTexture());
    background->setAnchorPoint(Vec2(0, 0));
    background->setScaleX(405.0f / 64), background->setScaleY(720.0f / 64);
    scene->addChild(background);
    Texture2D* starTexture = solidTexture(24, 24, {255, 255, 255, 200});
    for (Vec2 at : {Vec2(200, 360), Vec2(30, 400)}) {
        Sprite* star = Sprite::createWithTexture(starTexture);
        star->setPosition(at);
        star->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        scene->addChild(star);
    }
    Sprite* frame = Sprite::createWithTexture(frameTexture());
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setScaleX(405.0f / 64), frame->setScaleY(720.0f / 64);
    scene->addChild(frame);
    Label* label = Label::create("STILL", "arial", 36);
    label->setPosition(202, 600);
    scene->addChild(label);
    Sprite* button = Sprite::createWithTexture(solidTexture(60, 30, {40, 200, 90, 255}));
    button->setPosition(202, 40);
    button->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 1))));
    scene->addChild(button);
    auto* texture = createNode<IntoTexture>(Size(48, 48));
    Sprite* inside = Sprite::createWithTexture(gradientTexture());
    inside->setPosition(24, 24);
    texture->add(inside);
    texture->setPosition(300, 150);
    scene->addChild(texture);
    return scene;
}

class StillLayersTest : public WindowTest {
protected:
    struct Run {
        std::vector<Frame> frames;
        std::vector<Renderer::FrameStats> stats;
    };
    // Steps the menu, capturing every few steps; the window is resized halfway.
    Run run(bool stillLayers) {
        Director::getInstance()->reset();
        SDL_SetWindowSize(host.window(), kWidth, kHeight);
        waitForScene(Size(kWidth, kHeight));
        host.renderer()->setStillLayers(stillLayers);
        Director::getInstance()->runWithScene(menuScene());
        Run out;
        for (int step = 1; step <= 120; ++step) {
            runSteps(1);
            if (step == 60) {
                SDL_SetWindowSize(host.window(), 480, 800);
                waitForScene(Size(480, 800));
            }
            if (step % 6 == 0) {
                out.frames.push_back(capture());
                out.stats.push_back(host.renderer()->lastFrameStats());
            }
        }
        return out;
    }
    void waitForScene(Size size) {
        for (int i = 0; i < 200 && Director::getInstance()->getWinSize() != size; ++i) {
            SDL_Delay(10);
            host.pollEvents();
        }
        ASSERT_EQ(Director::getInstance()->getWinSize(), size);
    }
};

TEST_F(StillLayersTest, FramesFromThePictureOfTheirStillDrawsHaveTheSamePixels) {
    const Run whole = run(false);
    const Run still = run(true);
    ASSERT_EQ(whole.frames.size(), still.frames.size());
    for (size_t i = 0; i < whole.frames.size(); ++i) {
        SCOPED_TRACE("capture " + std::to_string(i));
        ASSERT_EQ(whole.frames[i].rgba.size(), still.frames[i].rgba.size());
        int differing = 0;
        for (size_t b = 0; b < whole.frames[i].rgba.size(); ++b) differing += whole.frames[i].rgba[b] != still.frames[i].rgba[b];
        EXPECT_EQ(differing, 0);
    }
    // Drawn whole, each frame fills the background, the frame and the rest: over two screens
    // (1.5 of the larger window after the resize). From the picture: the picture and what moves
    // (the stars and a pulse, drawn again with what covers them), before the resize and after.
    for (size_t i : {size_t{4}, size_t{8}, size_t{18}, size_t{19}}) {
        SCOPED_TRACE("capture " + std::to_string(i));
        const double screens = i < 10 ? 1 : 480.0 * 800 / (405 * 720); // the scene's share of the window
        EXPECT_GT(whole.stats[i].screensFilled, 2 / screens);
        EXPECT_LT(still.stats[i].screensFilled, 1.3);
    }
}

TEST_F(StillLayersTest, ARenderTargetGivenTheSameDrawsIsNotDrawnIntoAgain) {
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(gradientTexture());
    background->setAnchorPoint(Vec2(0, 0));
    background->setScaleX(405.0f / 64), background->setScaleY(720.0f / 64);
    scene->addChild(background);
    auto* texture = createNode<IntoTexture>(Size(48, 48));
    Sprite* inside = Sprite::createWithTexture(solidTexture(20, 20, {250, 40, 40, 255}));
    inside->setPosition(24, 24);
    texture->add(inside);
    texture->setPosition(100, 100);
    scene->addChild(texture);
    Director::getInstance()->runWithScene(scene);
    runSteps(30);
    // Nothing moves, and a picture would save too little to be made: the background and the
    // target's sprite are drawn, nothing into the target.
    EXPECT_EQ(host.renderer()->lastFrameStats().drawCalls, 2);

    // Its content moves: the next frame draws into it again, and shows it as a frame drawn
    // whole does.
    inside->setPosition(30, 24);
    runSteps(1);
    EXPECT_EQ(host.renderer()->lastFrameStats().drawCalls, 3);
    const Frame kept = capture();
    host.renderer()->setStillLayers(false);
    const Frame whole = capture();
    host.renderer()->setStillLayers(true);
    EXPECT_EQ(kept.rgba, whole.rgba);
    EXPECT_TRUE(near(kept.at(135, 124), {250, 40, 40}, 2));
    EXPECT_FALSE(near(kept.at(116, 124), {250, 40, 40}, 60)); // where it was: clear again
}

} // namespace
} // namespace e2e

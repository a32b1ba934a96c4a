// What the GLES 2.0 renderer puts on screen: a scene of known sprites, text, progress bars,
// particles and a masked picture, read back from the window and checked point by point; draw
// calls per run of texture; fade and cross-fade transitions; render textures.
#include <GLES2/gl2.h>                 // the letterbox bars read from the whole drawable
#include <stb/stb_image_write.h> // test images as PNG and JPEG files (implementation in libstb)

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "tests/e2e/WindowFixture.h"

namespace e2e {
namespace {
using namespace engine;

constexpr Rgb kBackground{20, 20, 40};

// Three 32x32 cells side by side: red, green, and blue-left / yellow-right.
Texture2D* sheetTexture() {
    std::vector<uint8_t> rgba(96 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x) {
            Color4B c = x < 32 ? Color4B{255, 0, 0, 255} : x < 64 ? Color4B{0, 255, 0, 255}
                        : x < 80 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 0, 255};
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 96 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture2D::createWithPixels(96, 32, std::move(rgba));
}

// A 40x40 PNG: opaque blue above, white at half alpha below (to see premultiplication).
std::string writePng() {
    std::vector<uint8_t> rgba(40 * 40 * 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 40 + x) * 4];
            if (y < 20) p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
            else p[0] = 255, p[1] = 255, p[2] = 255, p[3] = 128;
        }
    }
    std::string path = ::testing::TempDir() + "e2e_plain.png";
    EXPECT_TRUE(stbi_write_png(path.c_str(), 40, 40, 4, rgba.data(), 40 * 4));
    return path;
}

std::string writeJpeg() {
    std::vector<uint8_t> rgb(32 * 32 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 255, rgb[i + 1] = 128, rgb[i + 2] = 0;
    std::string path = ::testing::TempDir() + "e2e_plain.jpg";
    EXPECT_TRUE(stbi_write_jpg(path.c_str(), 32, 32, 3, rgb.data(), 95));
    return path;
}

// Clips a picture by a mask's alpha the way a masked sprite does: the mask is written into
// destination alpha only, then the picture is blended by destination alpha.
class MaskedPair : public Node {
public:
    MaskedPair(Sprite* mask, Sprite* picture) : m_mask(mask), m_picture(picture) {}
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override {
        Vertex quad[4];
        renderer.setColorMask(false, false, false, true);
        m_mask->buildQuad(world, 255, quad);
        renderer.drawQuad(m_mask->getTexture(), BlendFunc{blend::one, blend::zero}, quad);
        renderer.setColorMask(true, true, true, true);
        m_picture->buildQuad(world, opacity, quad);
        renderer.drawQuad(m_picture->getTexture(), BlendFunc{blend::dstAlpha, blend::oneMinusDstAlpha}, quad);
    }

private:
    RefPtr<Sprite> m_mask, m_picture;
};

// Draws its content into a render texture (in the texture's own space), then shows the texture.
class IntoTexture : public Node {
public:
    explicit IntoTexture(Size size) : m_texture(RenderTexture::create(size)) { setContentSize(size); }
    void add(Node* content) { m_content.emplace_back(content); }
    RenderTexture* texture() const { return m_texture.get(); }
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override {
        m_texture->begin(renderer, Color4F{0, 0, 0, 0});
        for (auto& node : m_content) node->visit(renderer, AffineTransform{}, 255);
        m_texture->end(renderer);
        m_texture->visit(renderer, parentWorld * nodeToParentTransform(), parentOpacity);
    }

private:
    RefPtr<RenderTexture> m_texture;
    std::vector<RefPtr<Node>> m_content;
};

Sprite* sheetSprite(Texture2D* sheet, int cell, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>(cell * 32), 0, 32, 32));
    s->setPosition(at);
    return s;
}

// Share of the pixels in a box (scene points) that pass a test.
template <class Test> float share(const Frame& f, Rect box, Test test) {
    int hits = 0, total = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
            ++total;
            if (test(f.at(x, y))) ++hits;
        }
    }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0;
}

class DrawingTest : public WindowTest {};

TEST_F(DrawingTest, KnownSceneShowsEachNodeWhereItBelongs) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{20, 20, 40, 255}));

    // One batched sheet: plain cells, a scaled one, a flipped one, one anchored at its corner.
    Texture2D* sheet = sheetTexture();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    batch->addChild(sheetSprite(sheet, 0, {60, 650}));
    batch->addChild(sheetSprite(sheet, 1, {120, 650}));
    Sprite* scaled = sheetSprite(sheet, 0, {180, 650});
    scaled->setScale(2);
    batch->addChild(scaled);
    Sprite* flipped = sheetSprite(sheet, 2, {240, 650});
    flipped->setFlipX(true);
    batch->addChild(flipped);
    Sprite* cornered = sheetSprite(sheet, 2, {300, 634});
    cornered->setAnchorPoint({0, 0});
    batch->addChild(cornered);
    scene->addChild(batch);

    // Plain images from files.
    Sprite* png = Sprite::createWithTexture(Texture2D::createWithFile(writePng()));
    png->setPosition(60, 550);
    scene->addChild(png);
    Sprite* jpeg = Sprite::createWithTexture(Texture2D::createWithFile(writeJpeg()));
    jpeg->setPosition(130, 550);
    scene->addChild(jpeg);

    // Rotated a quarter clockwise: the red left half ends up on top.
    std::vector<uint8_t> halves(60 * 10 * 4);
    for (int i = 0; i < 600; ++i) {
        bool left = i % 60 < 30;
        halves[i * 4] = left ? 255 : 0, halves[i * 4 + 1] = left ? 0 : 255, halves[i * 4 + 3] = 255;
    }
    Sprite* rotated = Sprite::createWithTexture(Texture2D::createWithPixels(60, 10, std::move(halves)));
    rotated->setPosition(210, 550);
    rotated->setRotation(90);
    scene->addChild(rotated);

    // Tint, and tint with half opacity.
    Texture2D* white = solidTexture(40, 40, {255, 255, 255, 255});
    Sprite* tinted = Sprite::createWithTexture(white);
    tinted->setColor({255, 0, 255});
    tinted->setPosition(280, 550);
    scene->addChild(tinted);
    Sprite* faded = Sprite::createWithTexture(white);
    faded->setColor({255, 255, 0});
    faded->setOpacity(128);
    faded->setPosition(350, 550);
    scene->addChild(faded);

    // Text: white, red, and right-aligned in a box.
    Label* title = Label::create("KESTROVA", "arial", 40);
    title->setPosition(202, 460);
    scene->addChild(title);
    Label* red = Label::create("MMMM", "Arial", 30);
    red->setColor({255, 0, 0});
    red->setPosition(100, 400);
    scene->addChild(red);
    Label* right = Label::create("End", "Helvetica", 24, Size(300, 40), TextHAlignment::Right, TextVAlignment::Center);
    right->setPosition(202, 280);
    scene->addChild(right);

    // A bar at 50 % filling from the left, a radial sweep at 25 %.
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 20, {255, 255, 0, 255})));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(100, 340);
    scene->addChild(bar);
    ProgressTimer* radial = ProgressTimer::create(Sprite::createWithTexture(white));
    radial->setType(ProgressTimer::Type::Radial);
    radial->setPercentage(25);
    radial->setPosition(300, 340);
    scene->addChild(radial);
    ProgressTimer* radial60 = ProgressTimer::create(Sprite::createWithTexture(white));
    radial60->setPercentage(60);
    radial60->setPosition(60, 100);
    scene->addChild(radial60);
    ProgressTimer* anticlockwise = ProgressTimer::create(Sprite::createWithTexture(white));
    anticlockwise->setPercentage(25);
    anticlockwise->setReverseDirection(true);
    anticlockwise->setPosition(140, 100);
    scene->addChild(anticlockwise);

    // Particles staying where they are emitted, added on top of the background.
    ParticleSystem::Definition def;
    def.maxParticles = 40;
    def.emissionRate = 120;
    def.life = 10;
    def.startSize = 30;
    def.startColor = {0, 1, 1, 1};
    def.finishColor = {0, 1, 1, 1};
    def.blend = blend::additive;
    ParticleSystem* particles = ParticleSystem::createWithDefinition(def);
    particles->setTexture(solidTexture(8, 8, {255, 255, 255, 255}));
    particles->setPosition(100, 200);
    scene->addChild(particles);

    // A green picture masked by a mask whose left half is opaque.
    std::vector<uint8_t> maskPixels(40 * 40 * 4, 255);
    for (int i = 0; i < 1600; ++i) maskPixels[i * 4 + 3] = i % 40 < 20 ? 255 : 0;
    auto* masked = createNode<MaskedPair>(Sprite::createWithTexture(Texture2D::createWithPixels(40, 40, maskPixels)),
                                          Sprite::createWithTexture(solidTexture(40, 40, {0, 255, 0, 255})));
    masked->setPosition(260, 160); // covers 260..300 x 160..200
    scene->addChild(masked);

    Director::getInstance()->runWithScene(scene);
    runSteps(10);
    const Frame f = capture();
    const std::string kept = ::testing::TempDir() + "e2e_scene.png"; // to look at when a check fails
    stbi_write_png(kept.c_str(), f.width, f.height, 4, f.rgba.data(), f.width * 4);
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);

    struct Point {
        const char* what;
        Vec2 at;
        Rgb colour;
    };
    const Point points[] = {
        {"background", {5, 5}, kBackground},
        {"sheet cell 0", {60, 650}, {255, 0, 0}},
        {"sheet cell 1", {120, 650}, {0, 255, 0}},
        {"scaled cell beyond its unscaled size", {180 + 26, 650 + 26}, {255, 0, 0}},
        {"flipped cell, left", {232, 650}, {255, 255, 0}},
        {"flipped cell, right", {248, 650}, {0, 0, 255}},
        {"anchored cell, left", {308, 650}, {0, 0, 255}},
        {"anchored cell, right", {324, 650}, {255, 255, 0}},
        {"left of the anchored cell", {296, 650}, kBackground},
        {"png, opaque part", {60, 560}, {0, 0, 255}},
        {"png, half-transparent white", {60, 540}, {138, 138, 148}},
        {"jpeg", {130, 550}, {255, 128, 0}},
        {"rotated, top", {210, 570}, {255, 0, 0}},
        {"rotated, bottom", {210, 530}, {0, 255, 0}},
        {"beside the rotated sprite", {235, 550}, kBackground},
        {"tinted", {280, 550}, {255, 0, 255}},
        {"tinted at half opacity", {350, 550}, {138, 138, 20}},
        {"bar, filled half", {65, 340}, {255, 255, 0}},
        {"bar, cleared half", {135, 340}, kBackground},
        {"radial, swept quarter", {315, 355}, {255, 255, 255}},
        {"radial, top left", {285, 355}, kBackground},
        {"radial, bottom right", {315, 325}, kBackground},
        {"radial, bottom left", {285, 325}, kBackground},
        {"radial 60 %, bottom right", {75, 85}, {255, 255, 255}},
        {"radial 60 %, at 200 degrees", {55, 86}, {255, 255, 255}},
        {"radial 60 %, at 250 degrees", {45, 95}, kBackground},
        {"radial 60 %, top left", {45, 115}, kBackground},
        {"anticlockwise 25 %, top left", {125, 115}, {255, 255, 255}},
        {"anticlockwise 25 %, top right", {155, 115}, kBackground},
        {"particles", {100, 200}, {20, 255, 255}},
        {"masked picture, inside the mask", {270, 180}, {0, 255, 0}},
        {"masked picture, outside the mask", {290, 180}, kBackground},
    };
    for (const Point& p : points) EXPECT_TRUE(near(f.at(p.at.x, p.at.y), p.colour)) << p.what;

    // Text: ink inside the labels' boxes, in their colours, and right alignment puts it right.
    auto bright = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    auto redInk = [](Rgb c) { return c.r > 180 && c.g < 80 && c.b < 80; };
    const Rect titleBox = title->boundingBox();
    EXPECT_GT(share(f, titleBox, bright), 0.08f);
    EXPECT_LT(share(f, titleBox, bright), 0.8f);
    EXPECT_GT(share(f, red->boundingBox(), redInk), 0.15f);
    const Rect rightBox = right->boundingBox();
    Rect leftPart(rightBox.origin, Size(rightBox.size.width * 0.6f, rightBox.size.height));
    Rect rightPart(rightBox.getMinX() + rightBox.size.width * 0.6f, rightBox.getMinY(), rightBox.size.width * 0.4f,
                   rightBox.size.height);
    EXPECT_EQ(share(f, leftPart, bright), 0.0f);
    EXPECT_GT(share(f, rightPart, bright), 0.01f);
}

TEST_F(DrawingTest, OneDrawCallPerRunOfTextureAndBlend) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 0, 0, 255}));   // 1: plain colour
    Texture2D* sheet = sheetTexture();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    for (int i = 0; i < 6; ++i) batch->addChild(sheetSprite(sheet, i % 3, {40.0f + 50 * i, 600}));
    scene->addChild(batch);                                        // 2: the whole batch
    Texture2D* white = solidTexture(8, 8, {255, 255, 255, 255});
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(white);
        s->setPosition(40.0f + 50 * i, 500);
        scene->addChild(s);                                        // 3: three of one texture
    }
    Sprite* glow = Sprite::createWithTexture(white);
    glow->setBlendFunc(blend::additive);
    scene->addChild(glow);                                         // 4: same texture, other blend
    scene->addChild(sheetSprite(sheet, 0, {200, 400}));            // 5: back to the sheet
    scene->addChild(Label::create("Same page", "arial", 20));      // 6: one glyph page
    Director::getInstance()->runWithScene(scene);
    runSteps(1);
    EXPECT_EQ(host.renderer()->drawCallsLastFrame(), 6);
}

TEST_F(DrawingTest, TransitionsDrawBothScenes) {
    struct Case {
        const char* what;
        bool crossFade;
        int steps; // of a one-second (60-step) transition
        Rgb colour;
    };
    const Case cases[] = {
        {"fade, first quarter: the old scene half covered", false, 15, {128, 0, 0}},
        {"fade, third quarter: the new scene half uncovered", false, 45, {0, 0, 128}},
        {"fade, done", false, 70, {0, 0, 255}},
        {"cross-fade, halfway: both at half", true, 30, {128, 0, 128}},
        {"cross-fade, done", true, 70, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        Director::getInstance()->reset();
        Scene* from = Scene::create();
        from->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
        Director::getInstance()->runWithScene(from);
        runSteps(1);
        Scene* to = Scene::create();
        to->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
        Scene* transition = c.crossFade ? static_cast<Scene*>(TransitionCrossFade::create(1, to))
                                        : static_cast<Scene*>(TransitionFade::create(1, to));
        Director::getInstance()->replaceScene(transition);
        runSteps(c.steps);
        EXPECT_TRUE(near(capture().at(200, 360), c.colour, 30)) << c.what;
    }
}

// Two opaque images across the width hide the clear; a draw wholly off the screen is left out;
// a translucent one on top is the only blending. Moved apart, the images let the clear show.
TEST_F(DrawingTest, OpaqueImagesAcrossTheScreenHideTheClear) {
    Director::getInstance()->setClearColor({0, 1, 0, 1});
    Texture2D* jpeg = Texture2D::createWithFile(writeJpeg()); // 32 x 32 orange, no alpha channel
    Scene* scene = Scene::create();
    Sprite* halves[2];
    for (int i = 0; i < 2; ++i) {
        halves[i] = Sprite::createWithTexture(jpeg);
        halves[i]->setAnchorPoint({0, 0});
        halves[i]->setScaleX(kWidth / 32.0f);
        halves[i]->setScaleY(kHeight / 2 / 32.0f);
        halves[i]->setPosition(0, i * kHeight / 2.0f);
        scene->addChild(halves[i]);
    }
    Sprite* offScreen = Sprite::createWithTexture(jpeg);
    offScreen->setPosition(-100, 300);
    scene->addChild(offScreen);
    Sprite* glass = Sprite::createWithTexture(solidTexture(32, 32, {255, 255, 255, 128}));
    glass->setPosition(200, 300);
    scene->addChild(glass);
    Director::getInstance()->runWithScene(scene);
    runSteps(1);

    Renderer::FrameStats stats = host.renderer()->lastFrameStats();
    EXPECT_TRUE(stats.clearSkipped);
    EXPECT_EQ(stats.drawsSkipped, 1);
    EXPECT_EQ(stats.drawCalls, 2); // both halves in one run, then the glass
    EXPECT_NEAR(stats.screensFilled, 1 + 32.0 * 32 / (kWidth * kHeight), 0.001);
    EXPECT_NEAR(stats.screensBlended, 32.0 * 32 / (kWidth * kHeight), 0.001);
    Frame f = capture();
    for (Vec2 at : {Vec2{10, 10}, Vec2{395, 359}, Vec2{10, 361}, Vec2{395, 710}}) {
        EXPECT_TRUE(near(f.at(at.x, at.y), {255, 128, 0})) << at.x << ", " << at.y;
    }
    EXPECT_TRUE(near(f.at(200, 300), {255, 191, 128})); // white at half alpha over orange

    halves[1]->setPositionY(kHeight / 2.0f + 10);
    runSteps(1);
    EXPECT_FALSE(host.renderer()->lastFrameStats().clearSkipped);
    EXPECT_TRUE(near(capture().at(200, 365), {0, 255, 0}));
    Director::getInstance()->setClearColor({0, 0, 0, 1});
}

// A large image without alpha goes to the GPU in 16 bits: half the bytes, the same colours.
// An image first met off the screen (a boss flying in) comes in a band of rows a frame while it
// stays there, without ever being decoded whole, and draws as the whole would. One that turns
// out to be of one colour or fully opaque is kept in fewer bytes, as when drawn at once.
TEST_F(DrawingTest, ImagesMetOffTheScreenComeInByBands) {
    struct Case {
        const char* name;
        uint8_t lowerAlpha; // the upper half is opaque red; the lower half white at this alpha
        bool lowerRed;      // the lower half red too
        bool byBands;       // comes in by bands (else decoded whole when drawn)
        size_t bytes;
        Rgb lower;          // the lower half on the screen (over black)
    };
    const Case cases[] = {
        {"red over half-white", 128, false, true, 400u * 400 * 4, {128, 128, 128}},
        {"opaque throughout", 255, false, false, 400u * 400 * 2, {255, 255, 255}},
        {"of one colour", 255, true, false, 4u, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba(400 * 400 * 4); // 640 kB decoded: two bands
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const bool upper = i / 4 / 400 < 200;
            const bool red = upper || c.lowerRed;
            rgba[i] = 255, rgba[i + 1] = rgba[i + 2] = red ? 0 : 255, rgba[i + 3] = upper ? 255 : c.lowerAlpha;
        }
        const std::string path = ::testing::TempDir() + "e2e_incoming.png";
        ASSERT_TRUE(stbi_write_png(path.c_str(), 400, 400, 4, rgba.data(), 400 * 4));
        RefPtr<Texture2D> texture = Texture2D::createWithFile(path);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runSteps(1);
        const size_t decoded = Texture2D::decodedBytes(); // other images made in memory keep theirs
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setScale(0.5f);
        sprite->setPosition(-300, 360);
        scene->addChild(sprite);
        runSteps(1);
        EXPECT_EQ(texture->rendererHandle, 0u) << c.name; // one band in
        if (c.byBands) {
            EXPECT_EQ(Texture2D::decodedBytes(), decoded) << c.name;
        }
        runSteps(1);
        if (c.byBands) {
            EXPECT_NE(texture->rendererHandle, 0u) << c.name;
            EXPECT_EQ(Texture2D::decodedBytes(), decoded) << c.name;
        }
        sprite->setPosition(200, 360);
        runSteps(1);
        EXPECT_EQ(host.renderer()->textureBytes(), c.bytes) << c.name;
        const Frame f = capture();
        EXPECT_TRUE(near(f.at(200, 400), {255, 0, 0})) << c.name;
        EXPECT_TRUE(near(f.at(200, 320), c.lower, 3)) << c.name;
        Director::getInstance()->reset();
    }
}

TEST_F(DrawingTest, LargeOpaqueImageTakesTwoBytesAPixel) {
    std::vector<uint8_t> rgb(300 * 300 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = static_cast<uint8_t>(40 + i / 3 % 300 / 10), rgb[i + 1] = 90, rgb[i + 2] = 160;
    const std::string path = ::testing::TempDir() + "e2e_large.jpg";
    ASSERT_TRUE(stbi_write_jpg(path.c_str(), 300, 300, 3, rgb.data(), 95));
    Scene* scene = Scene::create();
    Sprite* image = Sprite::createWithTexture(Texture2D::createWithFile(path));
    image->setPosition(200, 360);
    scene->addChild(image);
    Director::getInstance()->runWithScene(scene);
    runSteps(1);
    EXPECT_EQ(host.renderer()->textureBytes(), 300u * 300 * 2);
    EXPECT_TRUE(near(capture().at(200, 360), {55, 90, 160}, 8)); // the middle of a red ramp
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

TEST_F(DrawingTest, RenderTexturesKeepWhatWasDrawnIntoThemUpright) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{20, 20, 40, 255}));
    // 80 x 60 points: red in the upper half, blue in the lower, a half-transparent white square
    // in the middle, and a texture inside the texture in the lower-left corner.
    auto* outer = createNode<IntoTexture>(Size(80, 60));
    Sprite* red = Sprite::createWithTexture(solidTexture(80, 30, {255, 0, 0, 255}));
    red->setPosition(40, 45);
    Sprite* blue = Sprite::createWithTexture(solidTexture(80, 30, {0, 0, 255, 255}));
    blue->setPosition(40, 15);
    Sprite* white = Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 255, 128}));
    white->setPosition(40, 30);
    auto* inner = createNode<IntoTexture>(Size(16, 16));
    Sprite* green = Sprite::createWithTexture(solidTexture(16, 16, {0, 255, 0, 255}));
    green->setPosition(8, 8);
    inner->add(green);
    for (Node* n : {static_cast<Node*>(red), static_cast<Node*>(blue), static_cast<Node*>(white),
                    static_cast<Node*>(inner)})
        outer->add(n);
    outer->setPosition(100, 300);
    scene->addChild(outer);
    // Drawn after the texture, on the screen again, where it belongs.
    Sprite* yellow = Sprite::createWithTexture(solidTexture(20, 20, {255, 255, 0, 255}));
    yellow->setPosition(300, 100);
    scene->addChild(yellow);
    Director::getInstance()->runWithScene(scene);

    for (int frame = 0; frame < 2; ++frame) { // the texture is drawn again each frame
        runSteps(1);
        const Frame f = capture();
        struct Point {
            const char* what;
            Vec2 at;
            Rgb colour;
        };
        const Point points[] = {
            {"upper half", {140, 350}, {255, 0, 0}},
            {"lower half", {170, 310}, {0, 0, 255}},
            {"half-white over the red", {140, 332}, {255, 128, 128}},
            {"the inner texture", {106, 306}, {0, 255, 0}},
            {"beside the texture", {190, 330}, {20, 20, 40}},
            {"above the texture", {140, 365}, {20, 20, 40}},
            {"drawn after it", {300, 100}, {255, 255, 0}},
        };
        for (const Point& p : points) EXPECT_TRUE(near(f.at(p.at.x, p.at.y), p.colour)) << p.what << " " << frame;
    }
}

// A scene switch uploads what the new scene shows before its first frame and frees the GPU
// copies of images only the old one showed; coming back decodes them again. An image of one
// colour is kept as one pixel.
TEST_F(DrawingTest, SceneSwitchUploadsTheNewScenesImagesAndFreesTheOldOnes) {
    auto writePicture = [](const char* name, bool twoColours) {
        std::vector<uint8_t> rgba(40 * 40 * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const bool left = (i / 4) % 40 < 20;
            rgba[i] = twoColours && left ? 0 : 200, rgba[i + 1] = 40, rgba[i + 2] = twoColours && left ? 200 : 0;
        }
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(stbi_write_png(path.c_str(), 40, 40, 4, rgba.data(), 40 * 4));
        return Texture2D::createWithFile(path);
    };
    RefPtr<Texture2D> flat = writePicture("e2e_flat.png", false), split = writePicture("e2e_split.png", true);
    auto sceneOf = [](Texture2D* texture) {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        return scene;
    };
    Director* director = Director::getInstance();
    director->runWithScene(sceneOf(flat.get()));
    EXPECT_NE(flat->rendererHandle, 0u); // before any frame was drawn
    runSteps(1);
    EXPECT_EQ(host.renderer()->textureBytes(), 4u);

    director->replaceScene(sceneOf(split.get()));
    director->step(); // the switch
    EXPECT_NE(split->rendererHandle, 0u);
    EXPECT_EQ(flat->rendererHandle, 0u);
    EXPECT_EQ(host.renderer()->textureBytes(), 40u * 40 * 4);
    runSteps(1);
    Frame f = capture();
    EXPECT_TRUE(near(f.at(90, 100), {0, 40, 200}));
    EXPECT_TRUE(near(f.at(110, 100), {200, 40, 0}));

    director->replaceScene(sceneOf(flat.get()));
    runSteps(1);
    EXPECT_TRUE(near(capture().at(90, 100), {200, 40, 0}));
    EXPECT_EQ(split->rendererHandle, 0u);
}

// A sheet released in the middle of a scene (what a battle does once a boss is gone): its GPU
// copy goes, its frames stay registered by name, and a sprite of one of them drawn later brings
// the pixels back, the same as before. An image made in memory has no file to come back from
// and is kept. A prepared sheet comes in by bands before anything draws it.
TEST_F(DrawingTest, ReleasedSheetsComeBackWhenDrawnAndPreparedOnesComeInAhead) {
    std::vector<uint8_t> rgba(64 * 32 * 4); // two 32x32 cells: orange, and half-transparent teal
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const bool left = (i / 4) % 64 < 32;
        rgba[i] = left ? 240 : 0, rgba[i + 1] = left ? 140 : 160, rgba[i + 2] = left ? 20 : 150;
        rgba[i + 3] = left ? 255 : 160;
    }
    const std::string path = ::testing::TempDir() + "e2e_release_sheet.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 64, 32, 4, rgba.data(), 64 * 4));
    RefPtr<Texture2D> sheet = Texture2D::createWithFile(path);
    RefPtr<Texture2D> inMemory = solidTexture(16, 16, {90, 200, 90, 255});
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFrame(SpriteFrame::create(sheet.get(), Rect(0, 0, 32, 32)), "e2e_orange.png");
    frames.addSpriteFrame(SpriteFrame::create(sheet.get(), Rect(32, 0, 32, 32)), "e2e_teal.png");

    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("e2e_orange.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Sprite* green = Sprite::createWithTexture(inMemory.get());
    green->setPosition(200, 100);
    scene->addChild(green);
    Director::getInstance()->runWithScene(scene);
    runSteps(1);
    const Rgb orange = capture().at(100, 100), teal = [&] {
        sprite->setDisplayFrameWithName("e2e_teal.png");
        runSteps(1);
        return capture().at(100, 100);
    }();
    const size_t before = host.renderer()->textureBytes();

    Renderer& renderer = Director::getInstance()->getRenderer();
    sprite->setVisible(false); // nothing draws from the sheet now
    runSteps(1);
    renderer.releaseTextures({sheet.get(), inMemory.get()});
    EXPECT_EQ(sheet->rendererHandle, 0u);
    EXPECT_FALSE(sheet->decodeStarted());
    EXPECT_NE(inMemory->rendererHandle, 0u);
    EXPECT_EQ(host.renderer()->textureBytes(), before - 64u * 32 * 4);
    ASSERT_NE(frames.spriteFrameByName("e2e_orange.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("e2e_orange.png")->getTexture(), sheet.get());

    sprite->setDisplayFrameWithName("e2e_orange.png");
    sprite->setVisible(true);
    runSteps(1);
    EXPECT_NE(sheet->rendererHandle, 0u);
    EXPECT_EQ(host.renderer()->textureBytes(), before);
    Frame f = capture();
    EXPECT_TRUE(near(f.at(100, 100), orange, 0)) << f.at(100, 100);
    EXPECT_TRUE(near(f.at(200, 100), {90, 200, 90}, 0));
    sprite->setDisplayFrameWithName("e2e_teal.png");
    runSteps(1);
    EXPECT_TRUE(near(capture().at(100, 100), teal, 0));

    // Released again, then prepared: in after its two bands (a band is 512 kB here, so one),
    // with nothing drawing it, and never held decoded beside its GPU copy.
    sprite->setVisible(false);
    runSteps(1);
    renderer.releaseTextures({sheet.get()});
    const size_t decoded = Texture2D::decodedBytes();
    renderer.prepareTextures({sheet.get()});
    EXPECT_EQ(sheet->rendererHandle, 0u);
    runSteps(1);
    EXPECT_NE(sheet->rendererHandle, 0u);
    EXPECT_EQ(Texture2D::decodedBytes(), decoded);
    EXPECT_EQ(host.renderer()->textureBytes(), before);
    sprite->setVisible(true);
    runSteps(1);
    EXPECT_TRUE(near(capture().at(100, 100), teal, 0));
    frames.removeAllSpriteFrames();
}

// A pile of soft-edged sprites, turned, tinted and faded, with additive glows, a masked picture,
// a render texture and text among them: hiding what lies behind opaque interiors by depth gives
// the very same pixels as drawing everything, and so does flushing in mid-frame.
TEST_F(DrawingTest, HidingBehindOpaqueInteriorsLeavesThePictureAsItWas) {
    std::vector<uint8_t> blobs(128 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float dx = (static_cast<float>(x % 64) + 0.5f - 32) / 32, dy = (static_cast<float>(y) + 0.5f - 32) / 32;
            const float d2 = dx * dx + dy * dy;
            uint8_t* p = &blobs[(static_cast<size_t>(y) * 128 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 4), p[2] = x < 64 ? 60 : 220;
            p[3] = d2 >= 1 ? 0 : d2 > 0.6f ? static_cast<uint8_t>((1 - d2) / 0.4f * 255) : 255;
        }
    }
    Texture2D* sheet = Texture2D::createWithPixels(128, 64, std::move(blobs));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{20, 20, 40, 255}));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    for (int i = 0; i < 700; ++i) {
        Sprite* s = Sprite::createWithTexture(sheet, Rect(static_cast<float>(i % 2 * 64), 0, 64, 64));
        s->setPosition(static_cast<float>(i * 37 % 405), static_cast<float>(i * 53 % 720));
        s->setRotation(static_cast<float>(i * 23 % 360));
        s->setScale(0.8f + static_cast<float>(i % 5) * 0.15f);
        if (i % 7 == 0) s->setColor({255, 200, 120});
        if (i % 11 == 0) s->setOpacity(150);
        if (i % 13 == 0) s->setBlendFunc(blend::additive);
        batch->addChild(s);
    }
    scene->addChild(batch);
    Sprite* mask = Sprite::createWithTexture(sheet, Rect(0, 0, 64, 64));
    Sprite* picture = Sprite::createWithTexture(solidTexture(64, 64, {255, 255, 0, 255}));
    auto* masked = createNode<MaskedPair>(mask, picture);
    masked->setPosition(150, 400);
    scene->addChild(masked);
    auto* texture = createNode<IntoTexture>(Size(64, 64));
    Sprite* inside = Sprite::createWithTexture(sheet, Rect(64, 0, 64, 64));
    inside->setPosition(32, 32);
    texture->add(inside);
    texture->setPosition(250, 200);
    scene->addChild(texture);
    for (int i = 0; i < 40; ++i) { // more on top, over the mask and the texture
        Sprite* s = Sprite::createWithTexture(sheet, Rect(0, 0, 64, 64));
        s->setPosition(static_cast<float>(120 + i * 7 % 180), static_cast<float>(180 + i * 11 % 260));
        s->setRotation(static_cast<float>(i * 41));
        scene->addChild(s);
    }
    Label* label = Label::create("KESTROVA", "arial", 40);
    label->setPosition(202, 600);
    scene->addChild(label);
    Director::getInstance()->runWithScene(scene);

    host.renderer()->setEarlyDepth(false);
    runSteps(1);
    const Frame plain = capture();
    EXPECT_EQ(host.renderer()->lastInteriorStats().drawCalls, 0);
    host.renderer()->setEarlyDepth(true);
    runSteps(1);
    const Frame hidden = capture();
    EXPECT_GT(host.renderer()->lastFrameStats().screensFilled, 8);
    EXPECT_EQ(host.renderer()->lastInteriorStats().drawCalls, 1);
    EXPECT_GT(host.renderer()->lastInteriorStats().screens, 1);
    // Flushed every 97 triangles: draws split within batches, within quads, in both passes.
    host.renderer()->setTrianglesPerFlush(97);
    runSteps(1);
    const Frame flushed = capture();
    host.renderer()->setTrianglesPerFlush(0);

    for (const Frame* other : {&hidden, &flushed}) {
        ASSERT_EQ(plain.rgba.size(), other->rgba.size());
        int differing = 0;
        for (size_t i = 0; i < plain.rgba.size(); ++i) differing += plain.rgba[i] != other->rgba[i];
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// A window of another shape than the scene: the bars beside it show the frame's picture
// stretched to cover the window, blurred and dimmed, and no pixel of the scene changes. The
// scene is red in one half and blue in the other, so each bar shows a dim copy of its side.
TEST_F(DrawingTest, LetterboxBarsShowTheSceneBlurredAndDimmed) {
    const struct {
        int w, h;
        bool sideBySide;     // the halves left and right (bars beside), else below and above
        Vec2 nearBar, farBar; // drawable pixels in the bar by the red half, and by the blue one
    } cases[] = {
        {800, 600, true, {20, 300}, {780, 300}},   // landscape: 450 x 600 between bars left and right
        {300, 1000, false, {150, 20}, {150, 980}}, // too tall: 300 x 666 between bars below and above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Director::getInstance()->reset();
        host.close();
        std::string error;
        ASSERT_TRUE(host.open(c.w, c.h, error)) << error;
        const Size scene = Director::getInstance()->getWinSize();
        Scene* root = Scene::create();
        for (int half = 0; half < 2; ++half) {
            const Size size = c.sideBySide ? Size(scene.width / 2, scene.height) : Size(scene.width, scene.height / 2);
            Sprite* sprite = Sprite::createWithTexture(
                solidTexture(static_cast<int>(size.width), static_cast<int>(size.height),
                             half == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255}));
            sprite->setAnchorPoint(Vec2());
            sprite->setPosition(c.sideBySide ? Vec2(half * size.width, 0) : Vec2(0, half * size.height));
            root->addChild(sprite);
        }
        Director::getInstance()->runWithScene(root);
        runSteps(1);
        const GLES2Renderer::Viewport vp = host.renderer()->viewport();
        ASSERT_TRUE(c.sideBySide ? vp.x > 0 : vp.y > 0) << "letterboxed";

        int w = 0, h = 0;
        std::vector<uint8_t> inside;
        ASSERT_TRUE(host.capture(w, h, inside)); // draws a frame and reads the scene's pixels
        auto drawable = [](Vec2 p) {
            uint8_t px[4] = {};
            glReadPixels(static_cast<GLint>(p.x), static_cast<GLint>(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            return Rgb{px[0], px[1], px[2]};
        };
        EXPECT_TRUE(near(drawable(c.nearBar), {90, 0, 0})) << "the bar by the red half";
        EXPECT_TRUE(near(drawable(c.farBar), {0, 0, 90})) << "the bar by the blue half";
        // The scene's own pixels, to its very edges, are the scene's.
        auto sceneAt = [&](int x, int y) {
            const uint8_t* p = &inside[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            return Rgb{p[0], p[1], p[2]};
        };
        EXPECT_TRUE(near(sceneAt(0, 0), {255, 0, 0}, 0));
        EXPECT_TRUE(near(sceneAt(w - 1, h - 1), {0, 0, 255}, 0));
        EXPECT_TRUE(near(drawable(Vec2(vp.x, vp.y)), {255, 0, 0}, 0));
        EXPECT_TRUE(near(drawable(Vec2(vp.x + vp.width - 1, vp.y + vp.height - 1)), {0, 0, 255}, 0));
    }
}

} // namespace
} // namespace e2e

/*
 * Builds a self-contained moving scene out of code alone: a dark colour layer, four soft round
 * sprites in different colours and a title above them. createDemoScene() asks blobTexture() for a
 * new texture per sprite and starts three endless actions on each, which run side by side.
 * Positions and travel are fractions of the Director's window size, read once, so that size must
 * be set before the call.
 */
#include "platform/desktop/DemoScene.h"

#include <cmath>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace desktop {
namespace {

// A soft round blob of one colour, made in memory so the demo needs no asset files.
engine::Texture2D* blobTexture(engine::Color3B c) {
    const int size = 64;
    std::vector<uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel samples each pixel at its centre, which keeps the blob symmetric: x =
            // 0 gives -0.984 and x = 63 gives 0.984.
            float dx = (x + 0.5f - size / 2.0f) / (size / 2.0f), dy = (y + 0.5f - size / 2.0f) / (size / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid out to 0.8 of the radius, then a linear fade to nothing at the rim: d = 0.9
            // gives 0.5, stored as 127.
            float a = d >= 1 ? 0 : (d > 0.8f ? (1 - d) / 0.2f : 1);
            uint8_t* p = &rgba[(y * size + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    return engine::Texture2D::createWithPixels(size, size, std::move(rgba));
}

} // namespace

engine::Scene* createDemoScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    scene->setName("demo");
    Size win = Director::getInstance()->getWinSize();
    Layer* layer = LayerColor::create(Color4B{18, 24, 48, 255});
    scene->addChild(layer);

    const Color3B colours[] = {{255, 170, 40}, {80, 200, 255}, {255, 90, 160}, {140, 255, 120}};
    for (int i = 0; i < 4; ++i) {
        Sprite* s = Sprite::createWithTexture(blobTexture(colours[i]));
        float x = win.width * (0.2f + 0.2f * static_cast<float>(i));
        s->setPosition(x, win.height * 0.3f);
        layer->addChild(s, i);
        // Up and down cover the same distance, so a loop ends where it began, between 0.3 and 0.7
        // of the height.
        auto* up = EaseSineInOut::create(MoveBy::create(1.2f + 0.2f * static_cast<float>(i), Vec2(0, win.height * 0.4f)));
        auto* down = EaseSineInOut::create(MoveBy::create(1.2f + 0.2f * static_cast<float>(i), Vec2(0, -win.height * 0.4f)));
        s->runAction(RepeatForever::create(Sequence::create(up, down)));
        s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        s->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 120), FadeTo::create(0.8f, 255))));
    }
    Label* title = Label::create("KESTROVA", "arial", 40);
    title->setPosition(win.width / 2, win.height * 0.85f);
    layer->addChild(title, 10);
    return scene;
}

} // namespace desktop

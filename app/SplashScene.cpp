/*
 * Shows the logo until a timer replaces it with the loading scene, with a separate static step
 * that can start decoding the logo before any layer exists.
 */
#include "app/SplashScene.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/LoadingLayer.h"
#include "app/Screens.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace {
constexpr float kSplashSeconds = 2.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kLogo = "TitleScene/logo.png";
} // namespace

engine::Scene* SplashScene::scene() {
    return app::sceneHolding("splash", create());
}

SplashScene* SplashScene::create() {
    return engine::createNode<SplashScene>();
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    engine::Sprite* logo = engine::Sprite::create(kLogo);
    CommonUtiles::setNormalScale(logo);
    logo->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(logo);
    schedule(&SplashScene::onTimerGoLoading, kSplashSeconds);
    return true;
}

void SplashScene::prefetchImages() {
    if (engine::Texture2D* logo = engine::TextureCache::getInstance().addImage(kLogo)) logo->prefetch();
}

void SplashScene::onTimerGoLoading(float) {
    // schedule() repeats at every interval, so this is what makes the timer one-shot.
    unschedule(&SplashScene::onTimerGoLoading);
    // The loading scene is built here as an argument, so LoadingLayer::init() has already seeded
    // the random source when the fade starts.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, LoadingLayer::scene()));
}

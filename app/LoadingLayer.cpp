/*
 * Shows a progress bar driven by a clock rather than by the loading itself. init() builds the
 * nodes and starts two independent timers: one advances the bar, the other fires once and does the
 * whole load. The two are tied only by the constants below, so the load delay has to stay shorter
 * than the time the bar takes to fill.
 */
#include "app/LoadingLayer.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Loading.h"
#include "app/Screens.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kTickSeconds = 0.5f;
constexpr float kLoadDelaySeconds = 1.0f;
constexpr float kNextSceneDelaySeconds = 1.0f;
// Has to divide 100 for the bar to end exactly full: 10 gives ten ticks, so 10 * 0.5 s = 5 s.
constexpr int kProgressStep = 10;
} // namespace

engine::Scene* LoadingLayer::scene() {
    return app::sceneHolding("loading", create());
}

LoadingLayer* LoadingLayer::create() {
    return engine::createNode<LoadingLayer>();
}

bool LoadingLayer::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    app::seedRandom();

    m_iProgress = 0;
    // The layer's own sheet comes first: the background and the bar below are made from frame
    // names, and loadEverything() does not run until later.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("LoadingScene/loading.plist");

    m_pPercentLabel = Label::create(format("%d%%", m_iProgress), "arial", 20, Size(getX(100), getY(700)),
                                    TextHAlignment::Center, TextVAlignment::Center);
    CommonUtiles::setNormalScale(m_pPercentLabel);
    m_pPercentLabel->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(m_pPercentLabel, 6);

    Sprite* background = Sprite::createWithSpriteFrameName("loading_bg.png");
    CommonUtiles::setNormalScale(background);
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.45f);
    addChild(background, 1);

    m_pProgressBar = ProgressTimer::create(Sprite::createWithSpriteFrameName("loading_bar.png"));
    m_pProgressBar->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge, in width
    // only.
    m_pProgressBar->setMidpoint(Vec2(0, 0));
    m_pProgressBar->setBarChangeRate(Vec2(1, 0));
    m_pProgressBar->setPercentage(0);
    m_pProgressBar->setPosition(background->getPosition());
    CommonUtiles::setNormalScale(m_pProgressBar);
    addChild(m_pProgressBar, 2);

    schedule(&LoadingLayer::onTimerLoading, kTickSeconds);
    scheduleOnce(&LoadingLayer::onLoading, kLoadDelaySeconds);
    return true;
}

void LoadingLayer::onLoading(float) {
    unschedule(&LoadingLayer::onLoading);
    app::loadEverything();
}

void LoadingLayer::onTimerLoading(float) {
    m_iProgress += kProgressStep;
    m_pProgressBar->setPercentage(static_cast<float>(m_iProgress));
    m_pPercentLabel->setString(engine::format("%d%%", m_iProgress));
    // Stops on the tick that reaches 100, so the exit sequence starts only once and the label does
    // not pass 100%.
    if (m_iProgress >= 100) {
        unschedule(&LoadingLayer::onTimerLoading);
        runAction(engine::Sequence::create(engine::DelayTime::create(kNextSceneDelaySeconds),
                                           engine::CallFunc::create(this, &LoadingLayer::gotoNextScene)));
    }
}

void LoadingLayer::gotoNextScene() {
    app::goToScreen("title");
}

/*
 * Runs the title intro as one timed sequence on the fighter sprite, whose callbacks start the
 * hover, the light effect and the title in turn. The last of them enables touch, so a tap cannot
 * lead to the menu before the title appears. The back key can open the exit dialog during the
 * intro or after it; the touch state is saved at that moment and put back when the player stays.
 */
#include "screens/TitleScene.h"

#include "app/CommonUtiles.h"
#include "app/Flashes.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "screens/ExitDialog.h"

using namespace engine;

namespace {

// One step of the fighter's hover jitter, in design units (x right, y up).
Vec2 designDelta(float dx, float dy) {
    // Scaled from a 520 x 800 design: on a screen 1040 wide, dx = 2 becomes 4.
    return Vec2(dx * winSize.width / 520, dy * winSize.height / 800);
}

} // namespace

Scene* TitleScene::scene() {
    return app::sceneHolding("title", create());
}

TitleScene* TitleScene::create() {
    return createNode<TitleScene>();
}

bool TitleScene::init() {
    if (!Layer::init()) return false;
    const float W = winSize.width, H = winSize.height;

    playBKGSound("sound/stage.ogg", true);
    if (!bOptionMusic) Audio::get().pauseBackgroundMusic();

    m_pBackground = app::makeSprite("TitleScene/bg.jpg");
    CommonUtiles::setNormalScale(m_pBackground);
    m_pBackground->setPosition(W * 0.5f, H * 0.5f);
    addChild(m_pBackground, 0);

    m_pPlane = app::makeSprite("TitleScene/plane.png");
    CommonUtiles::setNormalScale(m_pPlane);
    m_pPlane->setPosition(getX(-282), getY(-86));
    addChild(m_pPlane, 2);
    // Counted from the start of the sequence: flight from 0.5 to 1.5 s, hover at 1.5 s, effect at
    // 2 s, title at 3 s. The hover is a separate action, so it goes on while this sequence waits.
    m_pPlane->runAction(Sequence::create(
        DelayTime::create(0.5f), EaseOut::create(MoveBy::create(1, Vec2(W, -2.0f / 3 * H)), 0.5f),
        CallFunc::create(this, &TitleScene::startPlaneAnimation), DelayTime::create(0.5f),
        CallFunc::create(this, &TitleScene::appearTitleEffect), DelayTime::create(1),
        CallFunc::create(this, &TitleScene::appearTitle)));

    setKeypadEnabled(true);
    return true;
}

void TitleScene::startPlaneAnimation() {
    // The four steps add up to zero, so the fighter does not drift however long it hovers.
    m_pPlane->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, designDelta(-2, 2)), MoveBy::create(0.1f, designDelta(2, -2)),
        MoveBy::create(0.1f, designDelta(-1, 1)), MoveBy::create(0.1f, designDelta(1, -1)))));
}

void TitleScene::appearTitleEffect() {
    const Vec2 at(winSize.width * 0.5f, getY(165));
    Sprite* steady = app::makeSprite("TitleScene/effect.png");
    CommonUtiles::setNormalScale(steady);
    steady->setPosition(at);
    addChild(steady, 2);
    Sprite* flash = app::makeSprite("TitleScene/effect.png");
    CommonUtiles::setNormalScale(flash);
    flash->setPosition(at);
    addChild(flash, 2);
    if (app::fewerFlashes()) flash->setOpacity(app::flashPeak()); // half as bright
    flash->runAction(Sequence::create(DelayTime::create(0.05f),
                                      Spawn::create(ScaleBy::create(0.3f, 2), FadeOut::create(0.3f))));
}

void TitleScene::appearTitle() {
    Sprite* title = app::makeSprite("TitleScene/title.png");
    title->setPosition(getX(273), getY(133));
    title->setOpacity(0);
    title->setScale(2.5f * fScaleN * fScaleRetina);
    addChild(title, 2);
    // ScaleBy multiplies the current scale: 2.5 x 0.4 = 1, so the title shrinks to fScaleN *
    // fScaleRetina while it fades in.
    title->runAction(Spawn::create(ScaleBy::create(0.5f, 0.4f), FadeIn::create(0.5f)));

    Sprite* prompt = app::makeSprite("pressx.png");
    CommonUtiles::setAdjustScale(prompt);
    prompt->setPosition(winSize.width * 0.5f, getY(690));
    addChild(prompt, 2);
    prompt->runAction(RepeatForever::create(Blink::create(0.5f, 1)));

    // With the exit dialog open the intro is paused, so this runs only with the dialog closed.
    setTouchEnabled(true);
}

void TitleScene::onTouchesEnded(const TouchList&) {
    if (!isTouchEnabled()) return;
    // Once: several touches ending together must not open several menus.
    setTouchEnabled(false);
    app::goToScreen("menu");
}

void TitleScene::keyBackClicked() {
    log("back button clicked");
    // Must be read before touch is turned off. During the intro it is false, and onExitBack then
    // leaves touch off until appearTitle enables it.
    m_bTouchBeforeDialog = isTouchEnabled();
    setTouchEnabled(false);
    screens::openExitDialog(
        this, [this](Ref* sender) { onExitBack(sender); }, [this](Ref* sender) { onExitOK(sender); });
    // With the key off, a second press cannot open another dialog or overwrite the saved touch
    // state with false.
    setKeypadEnabled(false);
}

void TitleScene::onExitOK(Ref*) {
    Director::getInstance()->end();
}

void TitleScene::onExitBack(Ref*) {
    screens::closeExitDialog(this);
    setKeypadEnabled(true);
    setTouchEnabled(m_bTouchBeforeDialog);
}

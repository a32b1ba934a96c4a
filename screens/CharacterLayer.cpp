#include "screens/CharacterLayer.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/OverlayHost.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {
constexpr int kPictureZ = 4;
constexpr float kSlideSeconds = 0.5f;
constexpr const char* kCuePicture = "tap_continue.png";
constexpr float kCueY = 0.47f;           // of the screen height: under the speech bubble
constexpr float kCueGlowSeconds = 0.6f;  // each way of its slow glow
constexpr uint8_t kCueDimOpacity = 90;
} // namespace

CharacterLayer* CharacterLayer::create() {
    return createNode<CharacterLayer>();
}

bool CharacterLayer::init() {
    if (!Layer::init()) return false;
    setName("character");
    setTouchEnabled(true);
    Sprite* dim = app::makeSprite("black_alpha.png");
    CommonUtiles::setNormalScale(dim);
    dim->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(dim, 0);
    return true;
}

void CharacterLayer::showCharacter(const std::string& text) {
    const float W = winSize.width, H = winSize.height;
    Sprite* woman = app::makeSprite("woman.png");
    woman->setAnchorPoint(Vec2(1, 0));
    CommonUtiles::setNormalScale(woman);
    woman->setPosition(2 * W, 0);
    addChild(woman, kPictureZ);

    Label* label = Label::create(text, "arial", 20, Size(W * 0.45f, H * 0.2f), TextHAlignment::Center,
                                 TextVAlignment::Center);
    label->setColor(colors::white);
    CommonUtiles::setNormalScale(label);
    label->setPosition(W * 1.3f, H * 0.65f);
    addChild(label, kPictureZ);

    // Under the text, what a tap does: it glows on and off, as the title's prompt blinks.
    Sprite* cue = m_pCue = app::makeSprite(kCuePicture);
    CommonUtiles::setAdjustScale(cue);
    cue->setPosition(W * 1.3f, H * kCueY);
    addChild(cue, kPictureZ);
    cue->runAction(RepeatForever::create(Sequence::create(FadeTo::create(kCueGlowSeconds, kCueDimOpacity),
                                                          FadeTo::create(kCueGlowSeconds, 255))));

    // All end one screen width further left: the woman in the lower-right corner, the text at 0.3 W.
    for (Node* node : {static_cast<Node*>(woman), static_cast<Node*>(label), static_cast<Node*>(cue)})
        node->runAction(MoveBy::create(kSlideSeconds, Vec2(-W, 0)));
}

void CharacterLayer::returnScene() {
    if (!getParent()) return; // closed already by an earlier touch of the same step
    const app::CharacterExit exit = app::characterExit(g_iSceneType);
    switch (exit.kind) {
    case app::CharacterExit::HostResumes:
        // The host may remove itself and this dialog with it (the daily gift does).
        retain();
        autorelease();
        // The host is reached through getParent(), so it has to be told before close() detaches
        // the dialog; the retain() above keeps the object alive for that later close().
        if (app::OverlayHost* host = app::overlayHostOf(getParent())) host->onOverlayClosed("character");
        close();
        break;
    case app::CharacterExit::GoToScreen:
        close();
        app::goToScreen(exit.screen);
        break;
    case app::CharacterExit::Stays:
        break;
    }
}

void CharacterLayer::onTouchesEnded(const TouchList&) {
    returnScene();
}

void CharacterLayer::close() {
    removeAllChildren();
    app::removeAtEndOfStep(this);
}

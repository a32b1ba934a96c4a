/*
 * Plays the animation for a newly gained fighter and then moves on to plane selection.
 * initBackground() derives m_iStage from g_iSceneType, and the later steps depend on it: which
 * slot fills, how far the total bar goes and which monster picture comes next. Stages 1 to 3
 * animate at once, while stage 0 first shows a dialog and continues from onOverlayClosed(). From
 * showAnimation() on, timers drive the rest: removeNodes() after the flight, then
 * fullTotalProgressBar(), then nextScene().
 */
#include "screens/MergePlaneScene.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/StringFormat.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

constexpr const char* kFirstMessage = "Fighter 1 was unlocked.\nPlease go to the battlefield\nto unlock all fighters.";
constexpr int kSlotY = 430, kGlowY = 475, kFrameY = 550, kTotalY = 660; // design
constexpr int kBigPlaneZ = 10, kBarLayerZ = 1, kDialogZ = 70;
constexpr float kSlotIconScale = 0.4f;
constexpr float kAnimationSeconds = 1, kNextSceneSeconds = 2;
// At one percent per tick a slot bar needs about 100 x 0.015 = 1.5 s, so it is still filling when
// the one-second flight ends. The total bar adds 25 percent in about 25 x 0.04 = 1 s.
constexpr float kSlotTickSeconds = 0.015f, kTotalTickSeconds = 0.04f;
// Four stages, 0 to 3, of 25 percent each bring the bar to 100.
constexpr float kTotalStep = 25; // percent of the total bar per fighter

// The midpoint is the lower-left corner, so a rate of (0, 1) fills the bar upwards and (1, 0)
// fills it from left to right.
ProgressTimer* makeBar(const std::string& picture, Vec2 rate, float percent) {
    ProgressTimer* bar = ProgressTimer::create(app::makeSprite(picture));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(rate);
    bar->setPercentage(percent);
    CommonUtiles::setNormalScale(bar);
    return bar;
}

ParticleSystem* makeParticles(const char* file, float scale) {
    ParticleSystem* system = ParticleSystem::create(file);
    // Overrides the duration in the particle file, so the effect keeps emitting as long as it
    // exists.
    system->setDuration(ParticleSystem::kDurationInfinity);
    system->setScale(scale);
    return system;
}

// Sizes as drawn, scale included; the flames are placed and moved by them.
float heightOf(const Node* node) { return node->getContentSize().height * node->getScaleY(); }
float widthOf(const Node* node) { return node->getContentSize().width * node->getScaleX(); }

} // namespace

Scene* MergePlaneScene::scene() {
    return app::sceneHolding("merge", create());
}

MergePlaneScene* MergePlaneScene::create() {
    return createNode<MergePlaneScene>();
}

bool MergePlaneScene::init() {
    if (!Layer::init()) return false;
    initBackground();
    return true;
}

void MergePlaneScene::initBackground() {
    const float W = winSize.width, H = winSize.height;
    Sprite* background = app::makeSprite("PlaneMergeScene/bg1.jpg");
    CommonUtiles::setNormalScale(background);
    background->setPosition(W * 0.5f, H * 0.5f);
    addChild(background, 0);

    m_iStage = 0;
    // Coming here counts as having seen the story, so the main menu's start button leads straight
    // to plane selection from now on.
    if (!g_bStory) {
        g_bStory = true;
        SettingsStore& store = SettingsStore::shared();
        store.setBool("Story", true);
        store.flush();
    }
    // Scene types 10, 11 and 12 become stages 1, 2 and 3; any other type leaves stage 0.
    if (g_iSceneType >= 10 && g_iSceneType <= 12) m_iStage = g_iSceneType - 9;
    const int k = m_iStage;

    m_pMonster = addMonster(k);
    m_pBigPlane = app::makeSprite(format("SelectPlaneScene/plane%d.png", k + 1));
    CommonUtiles::setNormalScale(m_pBigPlane);
    m_pBigPlane->setPosition(W * 0.5f, H * 0.65f);
    addChild(m_pBigPlane, kBigPlaneZ);
    m_pBarLayer = Node::create();
    addChild(m_pBarLayer, kBarLayerZ);

    for (int j = 0; j < kSlots; ++j) {
        const float x = 0.25f * static_cast<float>(j + 1) * W;
        // Slots before the stage belong to fighters gained earlier and start full. At stage 2
        // slots 0 and 1 are full and slot 2 is the one to be filled.
        const bool collected = j < k;
        Sprite* tube = app::makeSprite("PlaneMergeScene/bar_bg.png");
        CommonUtiles::setNormalScale(tube);
        tube->setPosition(x, getY(kSlotY));
        m_pBarLayer->addChild(tube, 0);

        m_pSlotBar[j] = makeBar(format("PlaneMergeScene/bar_0%d.png", j + 1), Vec2(0, 1), collected ? 100 : 0);
        m_pSlotBar[j]->setPosition(x, getY(kSlotY));
        m_pBarLayer->addChild(m_pSlotBar[j], 1);
        const float fillHalf = heightOf(m_pSlotBar[j]) / 2;

        m_pSlotGlow[j] = makeParticles("PlaneMergeScene/7.plist", 0.6f);
        m_pSlotGlow[j]->setPosition(x, getY(kGlowY));
        m_pSlotGlow[j]->setVisible(collected);
        m_pBarLayer->addChild(m_pSlotGlow[j], 2);
        m_pSlotFlame[j] = makeParticles("PlaneMergeScene/11.plist", 0.7f);
        // The flame marks the fill's edge: the top of a full bar, the bottom of an empty one, from
        // where fullProgressBar() raises it.
        m_pSlotFlame[j]->setPosition(x, getY(kSlotY) + (collected ? fillHalf : -fillHalf));
        m_pSlotFlame[j]->setVisible(collected);
        m_pBarLayer->addChild(m_pSlotFlame[j], 2);

        Sprite* frame = app::makeSprite(format("PlaneMergeScene/frame_0%d.png", j + 1));
        CommonUtiles::setNormalScale(frame);
        frame->setPosition(x, getY(kFrameY));
        m_pBarLayer->addChild(frame, 0);
        m_pSlotPlane[j] = app::makeSprite(format("SelectPlaneScene/plane%d.png", j + 1));
        m_pSlotPlane[j]->setScaleX(kSlotIconScale * fScaleX);
        m_pSlotPlane[j]->setScaleY(kSlotIconScale * fScaleY);
        m_pSlotPlane[j]->setPosition(x, getY(kFrameY));
        m_pSlotPlane[j]->setVisible(collected);
        m_pBarLayer->addChild(m_pSlotPlane[j], 1);
    }

    Sprite* totalFrame = app::makeSprite("PlaneMergeScene/totalbar_frame.png");
    CommonUtiles::setNormalScale(totalFrame);
    totalFrame->setPosition(W * 0.5f, getY(kTotalY));
    m_pBarLayer->addChild(totalFrame, 0);
    m_pTotalBar = makeBar("PlaneMergeScene/totalbar.png", Vec2(1, 0), kTotalStep * static_cast<float>(k));
    m_pTotalBar->setPosition(W * 0.5f, getY(kTotalY));
    m_pBarLayer->addChild(m_pTotalBar, 0);
    m_pTotalFlame = makeParticles("PlaneMergeScene/11.plist", 1);
    m_pTotalFlame->setRotation(90);
    const float totalWidth = widthOf(m_pTotalBar);
    // Puts the flame at the right end of the fill. At stage 2 the bar stands at 50 percent, so the
    // flame is at the middle of the screen.
    m_pTotalFlame->setPosition(W * 0.5f - totalWidth / 2 + totalWidth * m_pTotalBar->getPercentage() / 100,
                               getY(kTotalY));
    m_pTotalFlame->setVisible(k > 0);
    m_pBarLayer->addChild(m_pTotalFlame, 0);

    // The bars stay hidden until showAnimation(), which on stage 0 waits for the dialog to close.
    m_pBarLayer->setVisible(false);
    if (k > 0) {
        showAnimation();
        return;
    }
    // Set for the dialog, which chooses its way out by this value. It has to come after the stage
    // was read from the same global.
    g_iSceneType = 6;
    app::openOverlay("character", this, kDialogZ, kFirstMessage);
}

Sprite* MergePlaneScene::addMonster(int picture) {
    Sprite* monster = app::makeSprite(format("PlaneMergeScene/monster_%d.png", picture));
    CommonUtiles::setNormalScale(monster);
    monster->setPosition(winSize.width * 0.5f, winSize.height * 0.7f);
    addChild(monster, 0);
    return monster;
}

void MergePlaneScene::onOverlayClosed(const std::string& name) {
    if (name == "character") showAnimation();
}

void MergePlaneScene::showAnimation() {
    const int k = m_iStage;
    m_pBarLayer->setVisible(true);
    m_pBarLayer->setOpacity(0);
    m_pBarLayer->runAction(FadeIn::create(kAnimationSeconds));
    if (k < kSlots) {
        m_pSlotGlow[k]->setVisible(true);
        m_pSlotFlame[k]->setVisible(true);
        Sprite* icon = m_pSlotPlane[k];
        // The icon's position is relative to m_pBarLayer, yet it fits the big plane too because
        // that layer stays at the origin, unscaled.
        m_pBigPlane->runAction(Spawn::create(MoveTo::create(kAnimationSeconds, icon->getPosition()),
                                             ScaleTo::create(kAnimationSeconds, icon->getScaleX(), icon->getScaleY())));
        schedule(&MergePlaneScene::fullProgressBar, kSlotTickSeconds);
    } else {
        // With all slots taken the plane has nowhere to land, so it just fades away.
        m_pBigPlane->runAction(FadeOut::create(kAnimationSeconds));
    }
    runAction(Sequence::create(DelayTime::create(kAnimationSeconds), CallFunc::create(this, &MergePlaneScene::removeNodes)));
}

void MergePlaneScene::fullProgressBar(float) {
    ProgressTimer* bar = m_iStage < kSlots ? m_pSlotBar[m_iStage] : nullptr;
    // Stops the timer once the bar is full, or when the stage has no slot.
    if (!bar || bar->getPercentage() >= 100) {
        unschedule(&MergePlaneScene::fullProgressBar);
        return;
    }
    bar->setPercentage(bar->getPercentage() + 1);
    ParticleSystem* flame = m_pSlotFlame[m_iStage];
    // A hundredth of the bar's height per percent takes the flame from the bottom edge to the top
    // in 100 ticks.
    flame->setPositionY(flame->getPositionY() + heightOf(bar) / 100);
}

void MergePlaneScene::removeNodes() {
    playEffectSound("sound/qing.ogg");
    // The slot's icon appears in the same step in which the big plane, by now at its place and
    // size, is removed, so the swap does not show.
    if (m_iStage < kSlots) m_pSlotPlane[m_iStage]->setVisible(true);
    if (m_pBigPlane) {
        m_pBigPlane->removeFromParentAndCleanup(true);
        m_pBigPlane = nullptr;
    }
    m_pTotalFlame->setVisible(true);
    schedule(&MergePlaneScene::fullTotalProgressBar, kTotalTickSeconds);
}

void MergePlaneScene::fullTotalProgressBar(float) {
    // At stage 1 the bar runs from 25 to 50. The flame moves a hundredth of the width per percent
    // and so keeps to the edge of the fill.
    if (m_pTotalBar->getPercentage() < kTotalStep * static_cast<float>(m_iStage + 1)) {
        m_pTotalBar->setPercentage(m_pTotalBar->getPercentage() + 1);
        m_pTotalFlame->setPositionX(m_pTotalFlame->getPositionX() + widthOf(m_pTotalBar) / 100);
        return;
    }
    // Stopped before the last step, or each further tick would swap the monster and schedule
    // nextScene() again.
    unschedule(&MergePlaneScene::fullTotalProgressBar);
    if (m_iStage < kSlots) {
        // The flagship loses the part this fighter stands for.
        m_pMonster->removeFromParentAndCleanup(true);
        m_pMonster = addMonster(m_iStage + 1);
    }
    scheduleOnce(&MergePlaneScene::nextScene, kNextSceneSeconds);
}

void MergePlaneScene::nextScene(float) {
    app::goToScreen("plane");
}

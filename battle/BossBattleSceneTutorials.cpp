// The three first-time hints: the first flight (any tap goes on), the shield button and the
// support button (a tap on the button uses it once for free). Each freezes the battle under a
// dimmed screen until its tap, then is stored as seen. The shield and support dialogs slide in
// with their waves (...Waves.cpp); the first-flight dialog comes with the first aircraft.
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

enum TutorialStep { kNoHint = 0, kShieldHint = 1, kSupportHint = 2, kFirstFlightHint = 3 };

// The hint's common start: the battle frozen under the dimmed screen, the HUD off.
void startHint(BossBattleScene* scene, int step, bool pauseMenuOn) {
    scene->m_bTutorialShown = true;
    scene->pauseGame();
    if (bOptionMusic) Audio::get().pauseAllEffects();
    scene->m_pHudMenu->setEnabled(false);
    scene->m_pPauseMenu->setEnabled(pauseMenuOn);
    scene->m_pBlackAlpha->setVisible(true);
    scene->m_iTutorialStep = step;
}

void showArrow(Sprite* arrow) {
    arrow->setVisible(true);
    arrow->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
}

void hideArrow(Sprite* arrow) {
    arrow->stopAllActions();
    arrow->setOpacity(255);
    arrow->setVisible(false);
}

// The dialog leaves upwards, by as much as it came down.
void dismissDialog(BossBattleScene* scene, Sprite* dialog) {
    if (dialog) dialog->runAction(MoveBy::create(0.2f, Vec2(0, scene->commanderDialogDrop(dialog))));
}

// The hint's common end: the screen and both menus back, the battle running, the hint stored.
// A pause panel opened by a key under the hint closes with it.
void endHint(BossBattleScene* scene, int& seen, const char* key) {
    scene->m_pBlackAlpha->setVisible(false);
    scene->m_pPauseMenu->setEnabled(true);
    scene->m_pHudMenu->setEnabled(true);
    scene->resumeGame();
    if (scene->m_bPaused) scene->closePausePanel();
    if (bOptionMusic) Audio::get().resumeAllEffects();
    scene->m_bTutorialShown = false;
    seen = 1;
    SettingsStore::shared().setBool(key, true);
    SettingsStore::shared().flush();
}

// Where a tap uses the button a hint points at: the lower-left corner and the size of the area
// around each stock button.
Rect buttonCorner(int left) {
    return Rect(Vec2(getX(left), getY(785)), Size(getX(134), getY(725)));
}

} // namespace

bool BossBattleScene::tapPoint(Vec2& at) const {
    if (!m_bTutorialShown || (m_iTutorialStep != 1 && m_iTutorialStep != 2)) return false;
    const Rect corner = buttonCorner(m_iTutorialStep == 1 ? 360 : 23);
    at = Vec2(corner.getMidX(), corner.getMidY());
    return true;
}

void BossBattleScene::showTutorial0Dialog() {
    if (m_pTutorial0Dlg) return;
    m_pTutorial0Dlg = makeCommanderDialog();
    Sprite* message = battle::makeSprite("BattleScene/tutorial0_msg.png");
    message->setAnchorPoint(Vec2(0, 0.5f));
    const Size size = m_pTutorial0Dlg->getContentSize();
    message->setPosition(0.28f * size.width, 0.3f * size.height);
    m_pTutorial0Dlg->addChild(message);
    m_pTutorial0Dlg->runAction(MoveBy::create(0.3f, Vec2(0, -commanderDialogDrop(m_pTutorial0Dlg))));
    scheduleOnce(&BossBattleScene::onTutorial0, 0.1f);
}

void BossBattleScene::onTutorial0(float) {
    startHint(this, kFirstFlightHint, false);
}

void BossBattleScene::onTutorial1(float) {
    startHint(this, kShieldHint, false);
    showArrow(m_pTutorial1Arrow);
}

void BossBattleScene::onTutorial2(float) {
    startHint(this, kSupportHint, true);
    showArrow(m_pTutorial2Arrow);
}

void BossBattleScene::onTutorialTap(Vec2 location) {
    switch (m_iTutorialStep) {
    case kShieldHint:
        if (!buttonCorner(360).containsPoint(location)) return;
        resumeGame();
        onShieldItem(nullptr); // free while the hint is up
        dismissDialog(this, m_pTutorial1Dlg);
        hideArrow(m_pTutorial1Arrow);
        endHint(this, g_bTutorial1, "Tutorial1");
        break;
    case kSupportHint:
        if (!buttonCorner(23).containsPoint(location)) return;
        resumeGame();
        onSupportItem(nullptr); // free while the hint is up
        if (m_pTutorial2Dlg) m_pTutorial2Dlg->resumeSchedulerAndActions();
        dismissDialog(this, m_pTutorial2Dlg);
        hideArrow(m_pTutorial2Arrow);
        endHint(this, g_bTutorial2, "Tutorial2");
        break;
    case kFirstFlightHint:
        dismissDialog(this, m_pTutorial0Dlg);
        endHint(this, g_bTutorial0, "Tutorial0");
        break;
    default:
        m_bTutorialShown = false;
        break;
    }
    m_iTutorialStep = kNoHint;
}

// Pausing the battle: freezing and unfreezing the battlefield, the pause button, the back key
// (which also closes the panel it opened) and the menu key, the pause panel's items and the taps beside them, and the pause when the app goes
// to the background.
#include "app/GameApplication.h"
#include "app/Options.h"
#include "app/Screens.h"
#include "app/Widgets.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "bridge/Rewards.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

namespace {

// Runs `fn` on the scene and on every node the pause freezes.
template <class Fn> void forEachFrozenNode(BossBattleScene* scene, Fn fn) {
    fn(scene);
    if (scene->m_pMyPlane && scene->m_pMyPlane->m_pMainPlane->m_pSprite)
        fn(scene->m_pMyPlane->m_pMainPlane->m_pSprite);
    for (BossBattleScene::EnemyList* list : {&scene->m_arrEnemies, &scene->m_arrBonusEnemies}) {
        for (auto& enemy : *list) {
            fn(enemy.get());
            if (enemy->m_pSprite) fn(enemy->m_pSprite);
        }
    }
    for (BossBattleScene::NodeList* list :
         {&scene->m_arrMainBullets, &scene->m_arrChildBullets, &scene->m_arrEnemyBullets,
          &scene->m_arrDiamonds, &scene->m_arrChildMissiles, &scene->m_arrMissiles,
          &scene->m_arrSupportPlanes, &scene->m_arrBonusDiamonds, &scene->m_arrPowerUpItems,
          &scene->m_arrSupportItems, &scene->m_arrShieldItems, &scene->m_arrMaxItems,
          &scene->m_arrLifeItems}) {
        for (auto& node : *list)
            fn(node.get());
    }
}

// The panel, the frozen battle and the HUD off: what every way into the pause shares.
void enterPause(BossBattleScene* scene) {
    scene->m_pPausePanel->setVisible(true);
    scene->pauseGame();
    scene->m_bPaused = true;
    scene->m_pHudMenu->setEnabled(false);
    scene->m_pPauseMenu->setFocusedItem(scene->m_pContinueItem); // a keyboard starts on RESUME
}

} // namespace

void BossBattleScene::pauseGame() {
    forEachFrozenNode(this, [](Node* node) { node->pauseSchedulerAndActions(); });
}

void BossBattleScene::resumeGame() {
    forEachFrozenNode(this, [](Node* node) { node->resumeSchedulerAndActions(); });
}

void BossBattleScene::onPause(Ref*) {
    setTouchEnabled(false);
    Audio::get().pauseBackgroundMusic();
    enterPause(this);
}

void BossBattleScene::keyBackClicked() {
    log("back button clicked");
    if (keysIgnored()) return;
    // The back key toggles the pause panel: a second press resumes as its continue does. Under
    // a hint the panel stays (the hint's own tap resumes the battle).
    if (m_bPaused && m_pPausePanel->isVisible() && !m_bTutorialShown) {
        onContinue(nullptr);
        return;
    }
    keyMenuClicked();
}

void BossBattleScene::keyMenuClicked() {
    if (keysIgnored()) return;
    enterPause(this);
    if (bOptionMusic) Audio::get().pauseAllEffects();
}

bool BossBattleScene::keysIgnored() const {
    // An open offer is a pause of its own, closed by its own button; the shop or the options
    // over the panel take the keys themselves; a decided battle has nothing left to pause.
    return offerPanel(1000) || offerPanel(1100) || offerPanel(1200) || isOutcomeFinal() || isPanelOverlayOpen();
}

void BossBattleScene::onContinue(Ref*) {
    if (bOptionMusic) {
        Audio::get().resumeBackgroundMusic();
        Audio::get().resumeAllEffects(); // paused by the keys
    }
    setTouchEnabled(true);
    m_pPausePanel->setVisible(false);
    m_bPaused = false;
    if (m_bTutorialShown) return; // the hint under the panel keeps the battle frozen until its tap
    if (g_iShields > 0) {
        if (m_pShieldSprite) {
            m_pShieldSprite->stopAllActions();
            m_pShieldSprite->setOpacity(255);
        }
        m_bShieldOn = true;
    }
    onRedrawAllItems();
    resumeGame();
    m_pHudMenu->setEnabled(true);
}

void BossBattleScene::onMainMenu(Ref*) {
    leaveThroughPause("menu");
}

void BossBattleScene::leaveThroughPause(const std::string& screen) {
    resumeGame();
    // The battle's music (the boss's theme plays on under the back key's pause) ends here, before
    // the next screen is built: it starts its own music only when none plays.
    Audio::get().stopBackgroundMusic();
    leavePractice(); // before the next screen is built: it shows the player's own state
    app::goToScreen(screen);
}

void BossBattleScene::onSound(Ref*) {
    // The same switch as the options overlay's "Music and sound".
    app::setMusicOption(!bOptionMusic);
    const char* image = bOptionMusic ? "BattleScene/pause_sound_on.png" : "BattleScene/pause_sound_off.png";
    app::setButtonPicture(m_pSoundItem, image);
}

void BossBattleScene::onShop(Ref*) {
    m_pPauseMenu->setEnabled(false);
    m_pShopLayer = app::openOverlay("shop", this, 1000);
}

void BossBattleScene::onOptions(Ref*) {
    if (isPanelOverlayOpen()) return;
    m_pPauseMenu->setEnabled(false);
    m_pOptionsLayer = app::openOverlay("options", this, 1000);
}

bool BossBattleScene::isPanelOverlayOpen() const {
    return (m_pShopLayer && m_pShopLayer->getParent()) || (m_pOptionsLayer && m_pOptionsLayer->getParent());
}

void BossBattleScene::showOverlay(const std::string& name, const std::string& message) {
    if (name == "shop") {
        onPause(nullptr);
        onShop(nullptr);
    } else if (name == "options") {
        onPause(nullptr);
        onOptions(nullptr);
    } else if (name == "character") {
        m_strMessage = message;
        showCharacter(0);
    }
}

void BossBattleScene::onOverlayClosed(const std::string& name) {
    if (name == "shop") {
        // Back on the pause panel, with the stocks the shop may have changed.
        m_pPauseMenu->setEnabled(true);
        onRedrawAllItems();
    } else if (name == "options") {
        // Back on the pause panel, still paused; its sound switch shows the option as it now is.
        m_pOptionsLayer.reset();
        m_pPauseMenu->setEnabled(true);
        app::setButtonPicture(m_pSoundItem,
                              bOptionMusic ? "BattleScene/pause_sound_on.png" : "BattleScene/pause_sound_off.png");
    } else if (name == "character" && app::characterExit(g_iSceneType).kind == app::CharacterExit::HostResumes) {
        // The dialog after a win that unlocked an aircraft: on to the merge screen.
        onSelectPlaneScene(nullptr);
    }
}

void BossBattleScene::onSelectPlaneScene(Ref*) {
    setTouchEnabled(true);
    resumeGame();
    app::goToScreen("merge");
}

void BossBattleScene::onHudTouchEnded(Vec2 location) {
    if (m_bTutorialShown) {
        onTutorialTap(location);
        return;
    }
    // Taps beside the pause panel's items: the left half of the middle band resumes, the right
    // half leaves for the level map. Only the pause panel takes them: an open offer does not.
    if (!m_bPaused || !m_pPausePanel->isVisible() || isPanelOverlayOpen()) return;
    const float W = winSize.width, H = winSize.height;
    if (location.y <= 0.4f * H || location.y >= 0.6f * H) return;
    if (location.x >= W * 0.5f) {
        leaveThroughPause("level");
        return;
    }
    closePausePanel();
}

void BossBattleScene::closePausePanel() {
    m_bPaused = false;
    resumeGame();
    m_pPausePanel->setVisible(false);
    m_pBlackAlpha->setVisible(false);
    m_pHudMenu->setEnabled(true);
    if (bOptionMusic) {
        Audio::get().resumeBackgroundMusic();
        Audio::get().resumeAllEffects();
    }
}

// --- the app's background time and the shell's grants ---

void BossBattleScene::onEnter() {
    Layer::onEnter();
    NotificationCenter& centre = NotificationCenter::getInstance();
    centre.addObserver(this, app::kEnterBackgroundEvent, [this](Ref*) { onAppEnterBackground(); });
    centre.addObserver(this, app::kEnterForegroundEvent, [this](Ref*) { onAppEnterForeground(); });
    centre.addObserver(this, bridge::kGoodsGrantedEvent, [this](Ref*) { onRedrawAllItems(); });
}

void BossBattleScene::onExit() {
    NotificationCenter::getInstance().removeAllObservers(this);
    // The battle's sounds end with it. Effects the pause or the result panel holds paused would
    // keep their mixer channels for good: after a few such exits no effect could sound.
    Audio::get().stopAllEffects();
    leavePractice(); // a way out of the battle that did not end its practice
    Layer::onExit();
}

bool BossBattleScene::isBattleHeld() const {
    return m_bPaused || m_bTutorialShown || m_bGameOverCounting || isOutcomeFinal();
}

void BossBattleScene::onAppEnterBackground() {
    // The player comes back to a paused battle rather than into live fire; whatever already
    // holds the battle stays as it is.
    if (!isBattleHeld()) onPause(nullptr);
}

void BossBattleScene::onAppEnterForeground() {
    // Only the pause button's path turns touch off under the panel; it pauses the music too.
    if (m_pPausePanel->isVisible() && !isTouchEnabled()) Audio::get().pauseBackgroundMusic();
}

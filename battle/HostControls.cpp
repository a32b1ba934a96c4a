/*
 * Connects named host commands to the battle on screen. Each command looks up the running battle
 * when it is called, so no scene pointer is kept between calls, and it does nothing when no battle
 * is found. The two button commands also need the HUD menu to be enabled, while the debug ones
 * need a player aircraft that is present.
 */
#include "battle/HostControls.h"

#include "battle/BossBattleScene.h"
#include "battle/MyPlane.h"
#include "engine/core/Director.h"
#include "engine/core/HostInput.h"

namespace battle {

// Only direct children of the running scene are examined, and the first battle layer found is
// returned.
BossBattleScene* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* battle = dynamic_cast<BossBattleScene*>(child)) return battle;
    }
    return nullptr;
}

namespace {

// The battle whose HUD buttons can be pressed now, or nullptr.
BossBattleScene* battleWithHud() {
    BossBattleScene* battle = runningBattle();
    return battle && battle->m_pHudMenu && battle->m_pHudMenu->isEnabled() ? battle : nullptr;
}

} // namespace

void pressShieldButton() {
    // The handler receives nullptr as its sender, because no menu item was pressed.
    if (BossBattleScene* battle = battleWithHud()) battle->onShieldItem(nullptr);
}

void pressSupportButton() {
    if (BossBattleScene* battle = battleWithHud()) battle->onSupportItem(nullptr);
}

void registerHostCommands() {
    engine::registerHostCommand("shield", pressShieldButton);
    engine::registerHostCommand("support", pressSupportButton);
    engine::registerHostCommand("power_up", debugPowerUp);
    engine::registerHostCommand("max_mode", debugToggleMaxMode);
    engine::registerHostCommand("hit", debugHitPlayer);
}

void debugPowerUp() {
    BossBattleScene* battle = runningBattle();
    if (battle && battle->m_pMyPlane && !battle->m_bPlaneAbsent) battle->onPowerUp(false);
}

void debugToggleMaxMode() {
    BossBattleScene* battle = runningBattle();
    if (!battle || !battle->m_pMyPlane || battle->m_bPlaneAbsent) return;
    // Max mode counts as active only at level 5 with its shooting timer scheduled. Level 5 alone
    // still starts it.
    if (battle->m_pMyPlane->m_pMainPlane->m_iLevel == 5 && battle->isScheduled(&BossBattleScene::onTimerBestShooting))
        battle->m_fBestStateTime = 0; // the next max-mode tick ends it
    else
        battle->onPowerUp(true);
}

void debugHitPlayer() {
    BossBattleScene* battle = runningBattle();
    if (battle && battle->m_pMyPlane && !battle->m_bPlaneAbsent) battle->onPlayerHit(true);
}

} // namespace battle

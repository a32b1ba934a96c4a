/*
 * Counts a run's events by comparing the game's state at each step with what the step before left
 * in the members. step turns the differences into visits, battles, wins and purchases, and
 * addReport writes the totals as JSON. One tally per process lives in running(), driven by a
 * Director hook that startTally adds and stopTally removes.
 */
#include "bot/RunTally.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "battle/BossBattleScene.h"
#include "bot/Bot.h"
#include "bot/Pilots.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace bot {
namespace {

// A hook of 0 means that none is registered.
struct Running {
    std::unique_ptr<RunTally> tally;
    int hook = 0;
};

Running& running() {
    static Running r;
    return r;
}

} // namespace

void RunTally::step() {
    engine::Node* node = nullptr;
    const std::string name = screenOnTop(node);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!node) return; // between screens
    // Visits as the bot counts them: a scene's lasts while it runs, an overlay's while it is open.
    if (scene != m_pScene) {
        m_pScene = scene;
        ++m_visits[scene->getName()];
        if (scene->getName() == "battle") {
            ++(g_iPractice ? m_iPractices : m_iAttempts);
            // Kept from the battle's start, so the win is credited to this level even if the
            // global changes later.
            m_iBattleLevel = g_iBossWorldLevel;
        }
    }
    const engine::Node* overlay = node != scene ? node : nullptr;
    if (overlay != m_pOverlay) {
        m_pOverlay = overlay;
        // Closing an overlay only clears m_pOverlay, so opening it again counts as a new visit.
        if (overlay) ++m_visits[name];
    }

    const std::string& screen = scene->getName();
    if (screen == "battle") {
        const BossBattleScene* battle = layerOf<BossBattleScene>(scene);
        // A set, because the pending flag can be seen on several steps and a level can be won
        // twice.
        if (battle && battle->m_bLevelClearPending && !g_bBossBattle && !g_iPractice) m_levelsWon.insert(m_iBattleLevel);
    }
    const int upgrades =
        g_iLevel_Gun + g_iLevel_Child + g_iLevel_BestState + g_iLevel_Shield + g_iLevel_Support + g_iLevel_GetCoin;
    // The first step on the screen only sets the baseline, as -1 marks none. Going from 12 to 14
    // then adds 2.
    if (screen == "upgrade" && m_iUpgradeLevels >= 0 && upgrades > m_iUpgradeLevels)
        m_iUpgradesBought += upgrades - m_iUpgradeLevels;
    m_iUpgradeLevels = screen == "upgrade" ? upgrades : -1;
    int owned = 0;
    for (bool unlocked : g_bMyPlaneUnLockState)
        owned += unlocked;
    if (screen == "plane" && m_iPlanesOwned >= 0 && owned > m_iPlanesOwned) m_iPlanesBought += owned - m_iPlanesOwned;
    m_iPlanesOwned = screen == "plane" ? owned : -1;
}

void RunTally::addReport(nlohmann::ordered_json& report) const {
    report["levels_won"] = m_levelsWon.size();
    report["attempts"] = m_iAttempts;
    report["practices"] = m_iPractices;
    report["upgrades_bought"] = m_iUpgradesBought;
    report["planes_bought"] = m_iPlanesBought;
    nlohmann::ordered_json screens = nlohmann::ordered_json::object();
    for (const std::string& name : app::screenNames()) {
        // A registered screen never visited is reported as 0.
        const auto it = m_visits.find(name);
        if (it != m_visits.end() || app::hasScreen(name)) screens[name] = it == m_visits.end() ? 0 : it->second;
    }
    report["screens"] = screens;
}

void startTally() {
    // Stopping first keeps a second start from leaving two hooks.
    stopTally();
    Running& r = running();
    r.tally = std::make_unique<RunTally>();
    r.hook = engine::Director::getInstance()->addStepHook([] {
        if (running().tally) running().tally->step();
    });
}

void stopTally() {
    Running& r = running();
    if (r.hook) engine::Director::getInstance()->removeStepHook(r.hook);
    r.hook = 0;
    r.tally.reset();
}

const RunTally* runningTally() {
    return running().tally.get();
}

} // namespace bot

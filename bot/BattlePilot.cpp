// The battle's pilot, and the pilot of screens that go on by themselves. The battle pilot
// flies (bot/Autoplay.h) and answers what stops the flight: an offer of stock is closed (the
// diamonds go to upgrades), an open pause panel is continued (under a hint, by the hint's tap), the continue offer is taken when
// the diamonds pay for it and declined otherwise, and the result panel leads to the upgrade
// screen when an upgrade is in reach, else on to the next level; a practice's end panel leads
// back to the level map.
#include <algorithm>

#include "app/Screens.h"
#include "battle/BattleEnv.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "bot/Autoplay.h"
#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"

using namespace engine;

namespace bot {
namespace {

constexpr int kSupportOfferTag = 1000, kShieldOfferTag = 1200, kContinueOfferTag = 1100;
constexpr int kContinuePrice = 5000;  // times the continues of this battle
constexpr int kPanelSettle = 45;      // steps a panel is looked at before its button is tapped

class WaitingPilot : public Pilot {
public:
    void step(Node*, Bot&) override {}
};

class BattlePilot : public Pilot {
public:
    void step(Node* screen, Bot& bot) override {
        BossBattleScene* battle = layerOf<BossBattleScene>(screen);
        if (!battle) return;
        if (m_iLevel == 0) m_iLevel = g_iBossWorldLevel;
        if (battle->m_bLevelClearPending && !g_bBossBattle && !g_iPractice) {
            bot.tally().levelsWon.insert(m_iLevel);
            bot.tally().lastLevel = m_iLevel;
            bot.tally().lastWon = true;
        }
        if (battle->isOutcomeFinal()) {
            m_flying.letGo(bot.fingers());
            if (battle->m_pResultPanel) leaveResultPanel(battle, bot);
            if (battle->m_pPracticePanel && panelSettled()) // a practice leads back to the map
                bot.fingers().tapItem(findItem(battle->m_pPracticePanel, "BattleScene/practice_map.png"));
            return; // the game-over dialog is an overlay with a pilot of its own
        }
        m_flying.setFlyingByControls(bot.isFlyingByControls());
        if (answerContinueOffer(battle, bot) || answerOffer(battle, bot) || continuePause(battle, bot)) {
            m_flying.letGo(bot.fingers());
            return;
        }
        m_iPanelSteps = 0;
        m_flying.step(battle, bot.fingers(), bot.random());
    }

    long long progress(Node* screen) const override {
        const BossBattleScene* battle = layerOf<BossBattleScene>(screen);
        if (!battle) return 0;
        long long life = 0;
        for (const auto& enemy : battle->m_arrEnemies)
            life += enemy->m_iLife;
        return ((battle->m_iWaveIndex * 4LL + battle->m_iBossStage) * 1000 +
                static_cast<long long>(battle->m_arrEnemies.size())) *
                   100000 +
               life;
    }

private:
    // Whether a panel that has just come up has been looked at long enough.
    bool panelSettled() { return ++m_iPanelSteps > kPanelSettle; }

    // The continue offer: a new aircraft when the diamonds pay for it, else game over.
    bool answerContinueOffer(BossBattleScene* battle, Bot& bot) {
        Node* panel = battle->offerPanel(kContinueOfferTag);
        if (!panel) return false;
        bot.fingers().lift();
        if (!panelSettled()) return true;
        const long long price = static_cast<long long>(battle->m_iContinueCount) * kContinuePrice;
        const bool pay = g_iDiamonds >= price;
        if (bot.fingers().tapItem(findItem(panel, pay ? "need_get.png" : "need_close.png")) && !pay) {
            bot.tally().lastLevel = m_iLevel; // game over
            bot.tally().lastWon = false;
        }
        return true;
    }

    void leaveResultPanel(BossBattleScene* battle, Bot& bot) {
        if (!panelSettled()) return;
        const bool upgrade = app::hasScreen("upgrade") && bot.wantsUpgrade();
        bot.fingers().tapItem(findItem(battle->m_pResultPanel, upgrade ? "goto_upgrade.png" : "level_continue.png"));
    }

    // An open offer of five shields or supports: never bought (the diamonds go to upgrades),
    // closed by its close button.
    bool answerOffer(BossBattleScene* battle, Bot& bot) {
        for (int tag : {kShieldOfferTag, kSupportOfferTag}) {
            Node* panel = battle->offerPanel(tag);
            if (!panel) continue;
            bot.fingers().tapItem(findItem(panel, "need_close.png"));
            return true;
        }
        return false;
    }

    // The pause panel is up (a key, or the pause button): its continue button. Under a
    // first-time hint the panel's buttons are off: the hint's own tap, which the flight gives,
    // closes the panel with the hint.
    bool continuePause(BossBattleScene* battle, Bot& bot) {
        if (!battle->m_bPaused || !battle->m_pPausePanel || !battle->m_pPausePanel->isVisible()) return false;
        if (battle->m_bTutorialShown) return false;
        if (battle->isPanelOverlayOpen()) return true; // the shop or the options are on top
        bot.fingers().tapItem(findItem(battle->m_pPausePanel, "BattleScene/pause_continue.png"));
        return true;
    }

    AutoplayPilot m_flying;
    int m_iPanelSteps = 0; // steps the current panel has been up
    int m_iLevel = 0; // the level this battle plays (g_iBossWorldLevel moves on at the result panel)
};

} // namespace

std::unique_ptr<Pilot> makeWaitingPilot() {
    return std::make_unique<WaitingPilot>();
}

std::unique_ptr<Pilot> makeBattlePilot() {
    return std::make_unique<BattlePilot>();
}

} // namespace bot

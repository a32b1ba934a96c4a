// The pilots of the hangar and the level map. In the hangar the bot turns the carousel to the
// plane it wants (bot/Spending.h: the best one it owns, or one it can buy now), buys it in the
// purchase dialog that turning onto it opens, closes the dialogs of the others, and takes
// off. On the map it picks the lowest level it has not won yet, else the last open one while
// levels are locked, else the one with the fewest stars, and after losing it an easier one in
// between. A campaign practises level 1 once, with the map's PRACTICE switch.
#include <algorithm>

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "app/Practice.h"
#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "bot/Spending.h"
#include "engine/core/Director.h"
#include "screens/SelectLevelScene.h"
#include "screens/SelectPlaneScene.h"

using namespace engine;

namespace bot {
namespace {

class PlanePilot : public PatientPilot {
public:
    PlanePilot() : PatientPilot(60, 25) {}
    void act(Node* screen, Bot& bot, int) override {
        auto* hangar = layerOf<SelectPlaneScene>(screen);
        if (!hangar) return;
        const int buy = planeToBuy();
        const int wanted = buy ? buy : planeToFly();
        if (Sprite* dialog = hangar->purchaseDialog()) {
            if (g_iPlayerType == buy && bot.fingers().tapItem(findItem(dialog, "SelectPlaneScene/btn_ok.png"))) {
                ++bot.tally().planesBought;
                return;
            }
            bot.fingers().tapItem(findItem(dialog, "need_close.png"));
            return;
        }
        Menu* menu = hangar->menu();
        if (g_iPlayerType == wanted && g_bMyPlaneUnLockState[wanted - 1]) {
            bot.fingers().tapItem(findItemByTag(menu, SelectPlaneScene::kOkTag));
            return;
        }
        // The shorter way round the carousel (left lowers the type, wrapping 1 to 6).
        const int right = (wanted - g_iPlayerType + 6) % 6;
        bot.fingers().tapItem(findItemByTag(menu, right <= 3 ? SelectPlaneScene::kRightTag : SelectPlaneScene::kLeftTag));
    }
};

class LevelPilot : public PatientPilot {
public:
    LevelPilot() : PatientPilot(60, 25) {}
    void act(Node* screen, Bot& bot, int) override {
        auto* map = layerOf<SelectLevelScene>(screen);
        if (!map) return;
        // A campaign flies one practice, of level 1, as soon as it has won that level; the
        // switch goes off again for the campaign's own battles.
        const bool practise = bot.isCampaign() && bot.tally().practices == 0 && app::isLevelWon(1);
        const int level = practise ? 1 : levelToPlay(bot.tally());
        Menu* menu = map->menu();
        if (SelectLevelScene::isPracticeOn() != practise) {
            bot.fingers().tapItem(findItemByTag(menu, SelectLevelScene::kPracticeTag));
            return;
        }
        if (g_iBossWorldLevel == level) {
            bot.fingers().tapItem(findItemByTag(menu, SelectLevelScene::kOkTag));
            return;
        }
        MenuItemSprite* button = map->levelButton(level - 1);
        const Vec2 at = worldCentre(button);
        // The map shows through a window in its frame; a button outside it is on another page.
        const Rect window(Vec2(getX(69), getY(381)), Size(getX(452) - getX(69), getY(114) - getY(381)));
        if (window.containsPoint(at)) {
            bot.fingers().tapItem(button);
            return;
        }
        const bool right = at.x > window.getMaxX();
        bot.fingers().tapItem(findItemByTag(menu, right ? SelectLevelScene::kRightTag : SelectLevelScene::kLeftTag));
    }

private:
    // The lowest open level without a star (never won); else, while levels are still locked,
    // the last open one, whose win unlocks the next (it has stars without the unlock when a
    // win was cut short before the unlock was stored); else the level with the fewest stars.
    // Right after losing that level the bot first wins an easier one again, for the diamonds
    // (a lost battle's lives stay lost until the game restarts).
    static int levelToPlay(const Tally& tally) {
        const int open = std::clamp(g_iBestBossWorldLevel, 1, SelectLevelScene::kLevels);
        int best = g_iBestBossWorldLevel < SelectLevelScene::kLevels ? open : 1;
        for (int level = 1; level <= open; ++level) {
            if (g_iLevelStar[level - 1] == 0) {
                best = level;
                break;
            }
            if (g_iBestBossWorldLevel >= SelectLevelScene::kLevels && g_iLevelStar[level - 1] < g_iLevelStar[best - 1])
                best = level;
        }
        if (tally.lastLevel == best && !tally.lastWon && best > 1) return std::max(1, best - kEasier);
        return best;
    }
    static constexpr int kEasier = 2; // levels below the lost one the bot goes back to
};

} // namespace

std::unique_ptr<Pilot> makePlanePilot() {
    return std::make_unique<PlanePilot>();
}

std::unique_ptr<Pilot> makeLevelPilot() {
    return std::make_unique<LevelPilot>();
}

} // namespace bot

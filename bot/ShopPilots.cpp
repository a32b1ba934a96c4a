// The pilots of the screens that spend and give diamonds: the upgrade screen (its tutorial,
// then the upgrades bot/Spending.h picks, then back), the achievements (every waiting reward
// collected, the list dragged to bring each into its window), the shop overlay (closed: its
// goods cost real money) and the daily gift (taken).
#include <algorithm>

#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "bot/Spending.h"
#include "app/GameGlobals.h"
#include "screens/AMMaskedSprite.h"
#include "screens/AchievementScene.h"
#include "screens/PlaneUpgradeScene.h"

using namespace engine;

namespace bot {
namespace {

class UpgradePilot : public PatientPilot {
public:
    UpgradePilot() : PatientPilot(45, 20) {}
    void act(Node* screen, Bot& bot, int) override {
        auto* upgrade = layerOf<PlaneUpgradeScene>(screen);
        if (!upgrade) return;
        countBought(bot);
        // The first visit's tutorial: its upgrade, then its way out.
        if (Menu* tutorial = upgrade->tutorialMenu(); tutorial && tutorial->isVisible() && tutorial->isEnabled()) {
            if (!bot.fingers().tapItem(findItem(tutorial, "PlaneUpgradeScene/btn_upgrade.png")))
                bot.fingers().tapItem(findItem(tutorial, "back.png"));
            return;
        }
        if (const int row = nextUpgrade()) {
            m_iRow = row;
            m_iLevelBefore = PlaneUpgradeScene::levelOfRow(row);
            bot.fingers().tapItem(upgrade->rowButton(row));
            return;
        }
        bot.fingers().tapItem(findItem(upgrade->menu(), "back.png"));
    }

private:
    // The last tap's upgrade, once its level shows it was bought.
    void countBought(Bot& bot) {
        if (m_iRow && PlaneUpgradeScene::levelOfRow(m_iRow) > m_iLevelBefore) ++bot.tally().upgradesBought;
        m_iRow = 0;
    }
    int m_iRow = 0;        // the row tapped last, 0 none
    int m_iLevelBefore = 0; // its level before the tap
};

class AchievementsPilot : public PatientPilot {
public:
    AchievementsPilot() : PatientPilot(60, 20) {}
    void act(Node* screen, Bot& bot, int) override {
        auto* list = layerOf<AchievementScene>(screen);
        if (!list) return;
        for (int i = 0; i < kAchievements; ++i) {
            if (g_iAchievementItemFlag[i] != 1 || !list->getButton(i)->isVisible()) continue;
            const Vec2 at = worldCentre(list->getButton(i));
            if (list->window()->showsListAt(at)) {
                bot.fingers().tap(at);
                return;
            }
            // Drag the list towards it, a window's half at a time, from the window's middle.
            const Vec2 middle = worldCentre(list->window());
            const float half = list->window()->boundingBox().size.height / 2;
            const float dy = std::clamp(middle.y - at.y, -half, half);
            Fingers& fingers = bot.fingers();
            fingers.press(middle - Vec2(0, dy / 2));
            fingers.moveTo(middle);
            fingers.moveTo(middle + Vec2(0, dy / 2));
            fingers.lift();
            return;
        }
        bot.fingers().tapItem(findItem(list, "ok.png"));
    }
};

// Taps one button once the overlay has settled, again while it stays.
class OneButtonPilot : public PatientPilot {
public:
    explicit OneButtonPilot(const char* image) : PatientPilot(45, 90), m_szImage(image) {}
    void act(Node* screen, Bot& bot, int) override { bot.fingers().tapItem(findItem(screen, m_szImage)); }

private:
    const char* m_szImage;
};

} // namespace

std::unique_ptr<Pilot> makeUpgradePilot() {
    return std::make_unique<UpgradePilot>();
}

std::unique_ptr<Pilot> makeAchievementsPilot() {
    return std::make_unique<AchievementsPilot>();
}

std::unique_ptr<Pilot> makeShopPilot() {
    return std::make_unique<OneButtonPilot>("ok.png");
}

std::unique_ptr<Pilot> makeGiftPilot() {
    return std::make_unique<OneButtonPilot>("GiftLayer/btn_get.png");
}

} // namespace bot

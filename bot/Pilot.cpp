// The pilot registry, the patient pilot every screen pilot builds on, and the pilot of
// screens the bot does not know.
#include "bot/Pilot.h"

#include <map>

#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"

namespace bot {
namespace {

std::map<std::string, PilotFactory>& pilots() {
    static std::map<std::string, PilotFactory> table;
    return table;
}

// A screen without a pilot of its own: once it has settled, the back key; then, while the
// screen stays, one of its buttons after another (an item showing a close image first), so
// the bot always finds the way out of a panel it does not know.
class UnknownScreenPilot : public PatientPilot {
public:
    UnknownScreenPilot() : PatientPilot(90, 120) {}
    void act(engine::Node* screen, Bot& bot, int attempt) override {
        const std::vector<engine::MenuItem*> items = pressableItems(screen);
        if (attempt == 0 || items.empty()) {
            bot.fingers().back();
            return;
        }
        for (engine::MenuItem* item : items) {
            if (attempt == 1 && (showsImage(item, "need_close.png") || showsImage(item, "close.png"))) {
                bot.fingers().tapItem(item);
                return;
            }
        }
        bot.fingers().tapItem(items[static_cast<size_t>(attempt) % items.size()]);
    }
};

} // namespace

PatientPilot::PatientPilot(int settle, int retry) : m_iSettle(settle), m_iRetry(retry) {}

void PatientPilot::step(engine::Node* screen, Bot& bot) {
    ++m_iSteps;
    if (m_iSteps < m_iSettle || (m_iSteps - m_iSettle) % m_iRetry != 0) return;
    act(screen, bot, (m_iSteps - m_iSettle) / m_iRetry);
}

engine::Vec2 screenCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(win.width / 2, win.height / 2);
}

void registerPilot(const std::string& screen, PilotFactory factory) {
    pilots()[screen] = std::move(factory);
}

std::unique_ptr<Pilot> makePilot(const std::string& screen) {
    auto it = pilots().find(screen);
    if (it != pilots().end()) return it->second();
    return std::make_unique<UnknownScreenPilot>();
}

// In the order a player meets the screens.
void registerPilots() {
    registerPilot("splash", makeWaitingPilot);
    registerPilot("loading", makeWaitingPilot);
    registerPilot("title", makeTitlePilot);
    registerPilot("menu", makeMenuPilot);
    registerPilot("story", makeStoryPilot);
    registerPilot("merge", makeWaitingPilot); // its animation goes on to plane selection
    registerPilot("plane", makePlanePilot);
    registerPilot("level", makeLevelPilot);
    registerPilot("battle", makeBattlePilot);
    registerPilot("upgrade", makeUpgradePilot);
    registerPilot("achievements", makeAchievementsPilot);
    registerPilot("name", makeNamePilot);
    registerPilot("rankup", makeRankUpPilot);
    registerPilot("rank", makeRankPilot);
    registerPilot("replays", makeReplaysPilot);
    registerPilot("shop", makeShopPilot);
    registerPilot("gift", makeGiftPilot);
    registerPilot("character", makeCharacterPilot);
    registerPilot("options", makeOptionsPilot);
}

} // namespace bot

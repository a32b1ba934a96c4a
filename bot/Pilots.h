// The pilots of the bot layer, one per screen (bot/Pilot.h); bot/Pilot.cpp registers them by
// the screens' names.
#pragma once
#include <memory>

#include "bot/Pilot.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace bot {

// A pilot that acts once its screen has had `settle` steps, then every `retry` steps while the
// screen stays (attempt 0, 1, ...).
class PatientPilot : public Pilot {
public:
    PatientPilot(int settle, int retry);
    void step(engine::Node* screen, Bot& bot) final;
    virtual void act(engine::Node* screen, Bot& bot, int attempt) = 0;

private:
    int m_iSettle, m_iRetry;
    int m_iSteps = 0;
};

// The centre of the screen, in scene points.
engine::Vec2 screenCentre();

// The screen's layer of class `Layer` (a child of its scene), or nullptr.
template <class Layer> Layer* layerOf(engine::Node* screen) {
    if (!screen) return nullptr;
    for (engine::Node* child : screen->getChildren()) // the list itself, not a copy
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}

// Screens that go on by themselves (the splash, the loading screen): the bot waits.
std::unique_ptr<Pilot> makeWaitingPilot();
// The screens between battles (bot/MenuPilots.cpp).
std::unique_ptr<Pilot> makeTitlePilot();
std::unique_ptr<Pilot> makeMenuPilot();
std::unique_ptr<Pilot> makeStoryPilot();
std::unique_ptr<Pilot> makeCharacterPilot();
// The Replays screen: looked at once, nothing watched, back to the menu.
std::unique_ptr<Pilot> makeReplaysPilot();
// The screens that spend and give diamonds (bot/ShopPilots.cpp).
std::unique_ptr<Pilot> makeUpgradePilot();
std::unique_ptr<Pilot> makeAchievementsPilot();
std::unique_ptr<Pilot> makeShopPilot();
std::unique_ptr<Pilot> makeGiftPilot();
// The options overlay (bot/OptionsPilot.cpp): looked at once, nothing changed.
std::unique_ptr<Pilot> makeOptionsPilot();
// The hangar and the level map (bot/HangarPilots.cpp).
std::unique_ptr<Pilot> makePlanePilot();
std::unique_ptr<Pilot> makeLevelPilot();
// The ranking screens (bot/RankPilots.cpp).
std::unique_ptr<Pilot> makeNamePilot();
std::unique_ptr<Pilot> makeRankUpPilot();
std::unique_ptr<Pilot> makeRankPilot();
// The battle: flies, uses the stocks, answers hints, offers, the pause panel and the panels
// of the level's end.
std::unique_ptr<Pilot> makeBattlePilot();

} // namespace bot

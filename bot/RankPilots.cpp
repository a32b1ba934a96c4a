// The pilots of the ranking screens: the name entry (a face, then a name typed on the keyboard
// the text field opens, a made-up one when typing did not take, then OK), the rank-up screen
// (continue once its animation has brought the button) and the rank table (OK).
#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextField.h"
#include "screens/RankUpLayer.h"
#include "screens/SetRankNameScene.h"

using namespace engine;

namespace bot {
namespace {

class NamePilot : public PatientPilot {
public:
    NamePilot() : PatientPilot(60, 30) {}
    void act(Node* screen, Bot& bot, int attempt) override {
        auto* entry = layerOf<SetRankNameScene>(screen);
        if (!entry) return;
        Fingers& fingers = bot.fingers();
        switch (attempt) {
        case 0: fingers.tapItem(entry->button(SetRankNameScene::kFirstFaceTag + static_cast<int>(bot.random()() % 9))); break;
        case 1: fingers.tap(worldCentre(entry->textField())); break; // the keyboard comes up
        case 2: fingers.type("Kestrel"); break;
        default: // OK takes the keyboard away too

            if (entry->textField()->getString().empty()) fingers.tapItem(entry->button(SetRankNameScene::kMakeNameTag));
            fingers.tapItem(entry->button(SetRankNameScene::kOkTag));
            break;
        }
    }
};

class RankUpPilot : public PatientPilot {
public:
    RankUpPilot() : PatientPilot(150, 30) {}
    void act(Node* screen, Bot& bot, int) override {
        if (auto* rankUp = layerOf<RankUpLayer>(screen)) bot.fingers().tapItem(rankUp->continueButton());
    }
};

class RankPilot : public PatientPilot {
public:
    RankPilot() : PatientPilot(120, 60) {}
    void act(Node* screen, Bot& bot, int) override { bot.fingers().tapItem(findItem(screen, "RankScene/btn_ok.png")); }
};

} // namespace

std::unique_ptr<Pilot> makeNamePilot() {
    return std::make_unique<NamePilot>();
}

std::unique_ptr<Pilot> makeRankUpPilot() {
    return std::make_unique<RankUpPilot>();
}

std::unique_ptr<Pilot> makeRankPilot() {
    return std::make_unique<RankPilot>();
}

} // namespace bot

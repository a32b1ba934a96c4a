// The daily gift: an overlay the main menu opens once per day of the month. Seven slots show
// the gift days (the days already taken marked, the day on offer glowing); the get button pays
// the reward of g_iPassDay, stores it, marks the slot and announces the reward through the
// character dialog, whose tap closes the gift and gives the main menu its input back.
#pragma once
#include <string>

#include "app/OverlayHost.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
}

class GiftLayer : public engine::Layer, public app::OverlayHost {
public:
    static GiftLayer* create();
    // Darkens the screen under the panel, the slots, the glow, the marks and the get button.
    bool init() override;
    // The get button: pays the day's reward once, stores it and announces it.
    void backCallBack(engine::Ref* sender);
    // Opens the character dialog with the reward's message.
    void showCharacter();
    // Closes the gift: the host takes its input back, the gift leaves it.
    void returnScene();

    // The character dialog has closed (or could not open): the gift closes.
    void onOverlayClosed(const std::string& name) override;

    engine::Menu* menu() const { return m_pMenu; }
    const std::string& message() const { return m_strMessage; }

    // What a gift day pays; the message is shown by the character dialog. Days after the
    // seventh pay as the seventh; `shieldsWon` picks the half of the random rewards.
    struct Reward {
        int diamonds = 0, supports = 0, shields = 0;
        const char* message = "";
    };
    static Reward rewardOfDay(int day, bool shieldsWon);

private:
    engine::Menu* m_pMenu = nullptr; // the get button; a child
    engine::Node* m_pSlots[8] = {};  // [d]: the slot of gift day d = 1..7
    std::string m_strMessage;        // the message of the reward paid
};

// The pilots of the screens between battles that exist so far: the title, the main menu, the
// story, the merge screen and the character dialog. Each waits for its screen to settle (a
// player reads before tapping), then taps what a player would, again after a pause while the
// screen stays. None ever taps the title's exit OK or the menu's close button.
#include <algorithm>

#include "app/GameGlobals.h"
#include "app/Screens.h"
#include "bot/Bot.h"
#include "bot/Find.h"
#include "bot/Pilots.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "screens/ExitDialog.h"

using namespace engine;

namespace bot {

namespace {

// The title: a tap once the prompt blinks; an exit dialog (the back key) is closed by its back
// button, never its OK.
class TitlePilot : public PatientPilot {
public:
    TitlePilot() : PatientPilot(150, 30) {}
    void act(Node* screen, Bot& bot, int) override {
        Node* layer = screen->getChildren().empty() ? nullptr : screen->getChildren().front();
        if (Node* dialog = layer ? layer->getChildByTag(screens::kExitDialogTag) : nullptr) {
            bot.fingers().tapItem(findItem(dialog, "back.png"));
            return;
        }
        bot.fingers().tap(screenCentre());
    }
};

// The main menu: each screen it leads to once (so every screen is seen), the upgrade screen
// while an upgrade is in reach, the achievements while a reward waits, else the campaign. An
// exit dialog (the close button's) is closed by its back button, never its EXIT.
class MenuPilot : public PatientPilot {
public:
    MenuPilot() : PatientPilot(45, 60) {}
    void act(Node* screen, Bot& bot, int) override {
        Node* layer = screen->getChildren().empty() ? nullptr : screen->getChildren().front();
        if (Node* dialog = layer ? layer->getChildByTag(screens::kExitDialogTag) : nullptr) {
            bot.fingers().tapItem(findItem(dialog, "back.png"));
            return;
        }
        for (const char* image : plan(bot)) {
            if (bot.fingers().tapItem(findItem(screen, image))) return;
        }
    }

private:
    // The buttons to try, in order of preference.
    std::vector<const char*> plan(const Bot& bot) const {
        std::vector<const char*> order;
        // First the screens not seen yet, once each.
        auto unseen = [&](const char* name) { return app::hasScreen(name) && !bot.visits().count(name); };
        if (unseen("shop")) order.push_back("MainMenuScene/shop.png");
        if (unseen("options")) order.push_back("MainMenuScene/options.png");
        if (unseen("achievements")) order.push_back("MainMenuScene/achievement.png");
        if (unseen("replays")) order.push_back("MainMenuScene/replays.png");
        // The ranking button leads to the name entry until a name is taken, then to the table.
        if (unseen(g_bShowRank ? "rank" : "name")) order.push_back("MainMenuScene/ranking.png");
        if (app::hasScreen("upgrade") && bot.wantsUpgrade()) order.push_back("MainMenuScene/upgrade_unlocked.png");
        if (app::hasScreen("achievements") &&
            std::count(std::begin(g_iAchievementItemFlag), std::end(g_iAchievementItemFlag), 1) > 0)
            order.push_back("MainMenuScene/achievement.png");
        order.push_back("MainMenuScene/start.png");
        return order;
    }
};

// The story: the skip button once a page has been read a while.
class StoryPilot : public PatientPilot {
public:
    StoryPilot() : PatientPilot(240, 120) {}
    void act(Node* screen, Bot& bot, int) override { bot.fingers().tapItem(findItem(screen, "StoryScene/btn_skip.png")); }
};

// The Replays screen: its list read a while, then BACK (watching a recording is a player's
// choice; the bot's runs stay its own).
class ReplaysPilot : public PatientPilot {
public:
    ReplaysPilot() : PatientPilot(60, 60) {}
    void act(Node* screen, Bot& bot, int) override { bot.fingers().tapItem(findItem(screen, "ReplaysScene/back.png")); }
};

// The character dialog: a tap anywhere, once it has slid in and been read.
class CharacterPilot : public PatientPilot {
public:
    CharacterPilot() : PatientPilot(60, 90) {}
    void act(Node*, Bot& bot, int) override { bot.fingers().tap(screenCentre()); }
};

} // namespace

std::unique_ptr<Pilot> makeTitlePilot() {
    return std::make_unique<TitlePilot>();
}

std::unique_ptr<Pilot> makeMenuPilot() {
    return std::make_unique<MenuPilot>();
}

std::unique_ptr<Pilot> makeStoryPilot() {
    return std::make_unique<StoryPilot>();
}

std::unique_ptr<Pilot> makeCharacterPilot() {
    return std::make_unique<CharacterPilot>();
}

std::unique_ptr<Pilot> makeReplaysPilot() {
    return std::make_unique<ReplaysPilot>();
}

} // namespace bot

/*
 * Fills the registry with a factory for each name: full screens as pointers to static scene()
 * functions, overlays as lambdas that return a new layer. Registering builds no screen; a layer
 * comes into being when its factory runs. The names are the contract with the callers, so a name
 * changed here must change in them too.
 */
#include "screens/MenuScreens.h"

#include "app/Screens.h"
#include "screens/AchievementScene.h"
#include "screens/CharacterLayer.h"
#include "screens/GiftLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/MergePlaneScene.h"
#include "screens/OptionsLayer.h"
#include "screens/PlaneUpgradeScene.h"
#include "screens/RankUpLayer.h"
#include "screens/SelectLevelScene.h"
#include "screens/SelectPlaneScene.h"
#include "screens/SetRankNameScene.h"
#include "screens/ShopScene.h"
#include "screens/ShowRankScene.h"
#include "screens/StoryScene.h"
#include "screens/TitleScene.h"

namespace screens {

// One line per screen, in the order a player meets them.
void registerScreens() {
    // OptionsLayer goes to "title" by this name once the progress has been reset.
    app::registerScreen("title", &TitleScene::scene);
    app::registerScreen("menu", &MainMenuScene::scene);
    app::registerScreen("story", &StoryScene::scene);
    app::registerScreen("merge", &MergePlaneScene::scene);
    app::registerScreen("plane", &SelectPlaneScene::scene);
    app::registerScreen("level", &SelectLevelScene::scene);
    app::registerScreen("upgrade", &PlaneUpgradeScene::scene);
    app::registerScreen("achievements", &AchievementScene::scene);
    app::registerScreen("name", &SetRankNameScene::scene);
    app::registerScreen("rankup", &RankUpLayer::scene);
    app::registerScreen("rank", &ShowRankScene::scene);
    // Gift, shop and options have no use for the message, so their lambdas leave it unnamed.
    app::registerOverlay("gift", [](const std::string&) -> engine::Node* { return GiftLayer::create(); });
    app::registerOverlay("shop", [](const std::string&) -> engine::Node* { return ShopScene::create(); });
    app::registerOverlay("options", [](const std::string&) -> engine::Node* { return OptionsLayer::create(); });
    // The character dialog alone reads the message: showCharacter() gets it before the node is
    // handed back.
    app::registerOverlay("character", [](const std::string& message) -> engine::Node* {
        CharacterLayer* dialog = CharacterLayer::create();
        dialog->showCharacter(message);
        return dialog;
    });
}

} // namespace screens

/*
 * Hands the battle's scene function, not yet called, to the registry under the name "battle", then
 * adds the host commands.
 */
#include "battle/BattleScreens.h"

#include "app/Screens.h"
#include "battle/BossBattleScene.h"
#include "battle/HostControls.h"

namespace battle {

void registerScreens() {
    app::registerScreen("battle", &BossBattleScene::scene);
    registerHostCommands();
}

} // namespace battle

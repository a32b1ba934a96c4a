#include "battle/BattleScreens.h"

#include "app/Screens.h"
#include "battle/BossBattleScene.h"

namespace battle {

void registerScreens() {
    app::registerScreen("battle", &BossBattleScene::scene);
}

} // namespace battle

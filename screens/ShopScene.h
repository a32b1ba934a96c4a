// The shop: an overlay over the main menu, the upgrade screen or the battle. Its five buy
// buttons ask the Android shell for a store purchase and change nothing themselves (on a host
// without the shell, the desktop, they say that purchases need the Android app); when the
// shell answers, bridge/Rewards grants the goods and syncs them to disk, then hands the shop
// that is on screen the message to show. The close button gives the host its input back (the
// host's onOverlayClosed("shop") restores what g_iSceneType says) and removes the shop.
#pragma once
#include <string>

#include "app/Widgets.h"
#include "bridge/Rewards.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Menu;
}

class ShopScene : public engine::Layer, public bridge::RewardMessageScreen {
public:
    static ShopScene* create();
    ~ShopScene() override;
    // The background and the buttons.
    bool init() override;
    void initMenu();
    // One dispatcher by the sender's tag: 1 close, 2-6 the five purchase requests.
    void backCallBack(engine::Ref* sender);

    // The shop takes purchase messages while it is on screen.
    void onEnter() override;
    void onExit() override;
    // A purchase was granted: its message fades out over the shop.
    void showPurchaseMessage(const bridge::Product& product) override;
    // A message box that fades out over the shop, replacing the one still shown.
    void showMessage(const std::string& text, const app::MessageBoxStyle& style);
    // The message has faded: its box is hidden and the buttons are enabled.
    void hideMsg();

    engine::Menu* menu() const { return m_pMenu; }
    engine::Sprite* messageBox() const { return m_pMsgBox.get(); } // the last one, or nullptr

private:
    void close();

    engine::Menu* m_pMenu = nullptr;          // the six buttons; a child
    engine::RefPtr<engine::Sprite> m_pMsgBox; // the last message box (hidden once faded)
};

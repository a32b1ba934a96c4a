// The shop: an overlay over the main menu, the upgrade screen or the battle. Its five buy
// buttons ask the Android shell for a store purchase and change nothing themselves; when the
// shell answers, bridge/Rewards grants the goods and syncs them to disk, then hands the shop
// that is on screen the message to show. The close button gives the host its input back (the
// host's onOverlayClosed("shop") restores what g_iSceneType says) and removes the shop.
#pragma once
#include <string>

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
    // The message has faded: its box is hidden and the buttons are enabled.
    void hideMsg();

    engine::Menu* menu() const { return m_pMenu; }

private:
    void close();

    engine::Menu* m_pMenu = nullptr;          // the six buttons; a child
    engine::RefPtr<engine::Sprite> m_pMsgBox; // the last message box (hidden once faded)
};

// The main menu, the hub every menu returns to: the campaign and the boss rush, the upgrade,
// achievement, shop and ranking screens, a rewarded video, and the daily gift that pops up when
// the day of the month differs from the last gift's. It hosts the shop, gift and character
// overlays and the options (its gear), and shows the message of a watched video (the bridge
// grants the diamonds). Its close button asks before the game ends; the locked challenge button
// and the video button on a host without the Android shell say why nothing happens.
#pragma once
#include <string>

#include "app/OverlayHost.h"
#include "bridge/Rewards.h"
#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "screens/ExitDialog.h"

class MainMenuScene : public engine::Layer, public app::OverlayHost, public bridge::RewardMessageScreen {
public:
    // A scene (named "menu") holding a new main-menu layer.
    static engine::Scene* scene();
    static MainMenuScene* create();
    ~MainMenuScene() override;

    // Music, background, buttons, then the daily gift when the day of the month is new.
    bool init() override;
    void initBackground();
    void initMenu();

    // --- buttons ---
    // Opens the exit dialog (BACK / EXIT) over the menu, whose buttons are off while it is up.
    void onClose(engine::Ref* sender);
    void onStart(engine::Ref* sender);
    void onBoss(engine::Ref* sender);
    void onUpgrade(engine::Ref* sender);
    void onWatchVid(engine::Ref* sender);
    void onAchievement(engine::Ref* sender);
    void onShop(engine::Ref* sender);
    void onRank(engine::Ref* sender);
    // The gear: the options overlay.
    void onOptions(engine::Ref* sender);
    // Under the close button: the Replays screen, the recorded battles.
    void onReplays(engine::Ref* sender);

    // A background star jumps to a new random place.
    void effectStar(engine::Node* node);

    // |value| in the small digit strip on `parent` (z 1, tags tagBase + i); align as in
    // screens/MenuNumbers.h. `last` has no effect.
    void DrawNum(engine::Node* parent, int value, engine::Vec2 point, int align, int tagBase, int last);

    // A watched video: the bridge has granted and stored the diamonds; this shows the message.
    void onBuyPoints();
    void showMsg_Rewarded();
    void showVideoRewardMessage() override { onBuyPoints(); }

    // --- overlays (shop, gift, character, options) ---
    void showOverlay(const std::string& name, const std::string& message) override;
    void onOverlayClosed(const std::string& name) override;

    engine::Menu* getMenu() const { return m_pMenu; }

    static constexpr int kBadgeDigitTag = 200;
    static constexpr int kExitDialogTag = screens::kExitDialogTag;

private:
    // BACK of the exit dialog: the dialog goes, the menu takes taps again.
    void onExitBack();
    // Disables the menu (so a second tap cannot open a second screen) and goes to `name`.
    void leaveFor(const std::string& name);
    void openGift();
    // The close button, the gear and the replays button sit in the top corners, where the gift's panel would cover
    // half of each: they are hidden while the gift is open (the menu is disabled then anyway).
    void showCornerButtons(bool shown);

    engine::Menu* m_pMenu = nullptr; // the eight buttons and the gear
    engine::MenuItemSprite* m_pCloseItem = nullptr;
    engine::MenuItemSprite* m_pStartItem = nullptr;
    engine::MenuItemSprite* m_pBossItem = nullptr;
    engine::MenuItemSprite* m_pUpgradeItem = nullptr;
    engine::MenuItemSprite* m_pAchievementItem = nullptr;
    engine::MenuItemSprite* m_pShopItem = nullptr;
    engine::MenuItemSprite* m_pRankItem = nullptr;
    engine::MenuItemSprite* m_pOptionsItem = nullptr;
    engine::MenuItemSprite* m_pReplaysItem = nullptr;
    engine::RefPtr<engine::Node> m_pShopLayer; // the shop overlay while it is open
    engine::RefPtr<engine::Node> m_pGiftLayer; // the gift overlay while it is open
    engine::RefPtr<engine::Node> m_pOptionsLayer; // the options overlay while it is open
};

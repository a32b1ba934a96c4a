// The upgrade screen: diamonds buy six permanent upgrades of levels 0 to 10 (diamond gain,
// wingmen, main gun, max mode, shields, supports), each level at its price. The first visit
// runs a forced tutorial that buys one wingman level and then leaves for the ranking screens;
// the get-diamonds button opens the shop over this screen, which hands it back refreshed.
#pragma once
#include <string>

#include "app/OverlayHost.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class PlaneUpgradeScene : public engine::Layer, public app::OverlayHost {
public:
    static constexpr int kRows = 6;
    static constexpr int kMaxLevel = 10;
    // The price of going from level L to L + 1 of row r (1..6), in diamonds; 0 at the maximum
    // and outside the table.
    static int price(int row, int level);
    // The level of row r (1..6): get coin, wingmen, gun, best state, shield, support.
    static int& levelOfRow(int row);

    // A scene (named "upgrade") holding a new upgrade screen.
    static engine::Scene* scene();
    static PlaneUpgradeScene* create();
    // Background, buttons (and the tutorial on the first visit), then the figures.
    bool init() override;
    void initMenu();
    // While on screen the figures are redrawn whenever the shell's answer grants goods (a
    // purchase may land after the shop that asked for it has closed).
    void onEnter() override;
    void onExit() override;

    // One dispatcher by the sender's tag: 1-6 upgrade a row, 7 back, 8 get diamonds,
    // 9 the tutorial's upgrade, 10 the tutorial's way out.
    void backCallBack(engine::Ref* sender);

    // Redraws the prices, level bars, rates and balance (what the last call drew goes first).
    void showNumbers();
    // "Upgrade Success!" or "Diamond Shortage!" fading out, and the figures redrawn at once.
    void LevelupShow(bool success);
    void endShowMsg();
    // |value| in a digit strip on this screen at z 1, tags tagBase + i; align as in
    // screens/MenuNumbers.h. font 1: the yellow strip, 8 points closer than its cells; any
    // other: the blue strip, 5 points closer.
    void DrawNum(int value, engine::Vec2 point, int align, int tagBase, int font);

    // --- the shop overlay ---
    void showOverlay(const std::string& name, const std::string& message) override;
    // The shop has closed: the menu takes taps again and the balance is redrawn.
    void onOverlayClosed(const std::string& name) override;

    engine::Menu* menu() const { return m_pMenu; }
    engine::Menu* tutorialMenu() const { return m_pTutorialMenu; }
    engine::MenuItemSprite* rowButton(int row) const { return m_pRowButtons[row]; }
    engine::Node* figures() const { return m_pFigures; }

private:
    void upgradeRow(int row);
    void onTutorialUpgrade();
    void onTutorialBack();

    engine::Menu* m_pMenu = nullptr;                       // rows, back, get diamonds
    engine::MenuItemSprite* m_pRowButtons[kRows + 1] = {}; // [r]: the button of row r
    engine::Menu* m_pTutorialMenu = nullptr;               // the tutorial's upgrade, then its back
    engine::MenuItemSprite* m_pTutorialButton = nullptr;
    engine::Sprite* m_pTutorialHint = nullptr; // blinks over what to tap next
    engine::Node* m_pFigures = nullptr;        // everything showNumbers() drew
    engine::RefPtr<engine::Sprite> m_pMsgBox;  // the last message
    engine::RefPtr<engine::Node> m_pShopLayer; // the shop while it is open
};

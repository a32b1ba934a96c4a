// The level map before every battle: twelve level buttons on a wide map of four pages, the
// stars earned on each passed level, a pulsing marker on the chosen level and a preview of its
// boss with three figures. It only chooses g_iBossWorldLevel; OK opens the battle. With the
// PRACTICE switch on, OK opens a practice of the chosen level instead (a level won before), and
// BOSS PRACTICE opens the list of the bosses of the levels won (screens/BossPracticeLayer.h).
#pragma once
#include <array>
#include <string>

#include "app/OverlayHost.h"
#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SelectLevelScene : public engine::Layer, public app::OverlayHost {
public:
    static constexpr int kLevels = 12;
    // Button tags; level buttons are kFirstLevelTag + level - 1.
    enum { kLeftTag = 1, kRightTag = 2, kBackTag = 3, kOkTag = 4, kPracticeTag = 5, kBossesTag = 6, kFirstLevelTag = 10 };
    // The boss practice list, a child of this layer while it is open.
    enum { kBossListTag = 4200 };
    // Children of this layer: the boss preview, its name, and the digits of its three figures.
    enum { kBossTag = 2, kBossNameTag = 100, kFirstFigureTag = 101, kLastFigureTag = 130 };

    // A scene (named "level") holding a new level-selection layer.
    static engine::Scene* scene();
    static SelectLevelScene* create();

    bool init() override;
    // The level buttons' places as fractions of the map's size (x from its left edge, y from
    // its bottom edge).
    void initPos();
    // The arrows, back and OK, the PRACTICE switch and BOSS PRACTICE, and the scanning light.
    void initMenu();
    // The level buttons with their locks and stars, the marker, the boss preview and the page
    // of the best level.
    void initLevelMenu();

    // Every button, by tag.
    void backCallBack(engine::Ref* sender);
    // The boss preview of level index + 1 (index 0..11).
    void changeBoss(int index);
    // The end of a page scroll: touch and both arrows on again.
    void UnlockShow();
    // |value| from "num_gift.png" (font 1) or "num_small.png" on this layer at z 11, tags
    // tagBase + i; align as in screens/MenuNumbers.h.
    void DrawNum(int value, engine::Vec2 point, int align, int tagBase, int font);

    // Swipes over the map window: a touch that began there and ends left of where it began
    // turns to the next page, right of it to the previous one; one that ends where it began on
    // a locked level shakes it and says which level to clear first.
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;

    // Overlays (the shop, the character dialog) hand the fixed buttons back by g_iSceneType.
    void showOverlay(const std::string& name, const std::string& message) override;
    void onOverlayClosed(const std::string& name) override;

    // --- read by tests and the bot ---
    engine::Sprite* map() const { return m_pMap; }
    engine::Menu* menu() const { return m_pMenu; }
    engine::MenuItemSprite* levelButton(int index) const { return m_pLevelItems[static_cast<size_t>(index)]; }
    engine::Sprite* pageIndicator() const { return m_pPageSprite; }
    engine::Sprite* targetMarker() const { return m_pTargetSprite; }
    // The three stars of a passed level (index 0..11), or nullptrs.
    const std::array<engine::Sprite*, 3>& stars(int index) const { return m_pStars[static_cast<size_t>(index)]; }
    // Whether the PRACTICE switch is on (g_bPracticeSwitch: kept while the game runs, never stored).
    static bool isPracticeOn();
    static void setPracticeOn(bool on);
    // The open boss practice list, or nullptr.
    class BossPracticeLayer* bossList() const;

private:
    // Scrolls one page left (-1) or right (+1) when there is a page there.
    void scrollPage(int direction);
    // A tap at `at` (screen points) on a locked level button: the shake and its condition.
    void explainLockedLevelAt(engine::Vec2 at);
    // OK with the PRACTICE switch on: the practice of the chosen level, or why there is none.
    void startPractice(engine::Node* okItem);
    // Shows the switch as it is.
    void showPracticeSwitch();
    // BOSS PRACTICE: the list over the map, whose buttons and swipes are off while it is open.
    void openBossList();

    engine::Sprite* m_pMap = nullptr;          // z 0, anchored at its left edge
    engine::Menu* m_pMenu = nullptr;           // arrows, back, OK; z 11
    engine::Sprite* m_pPageSprite = nullptr;   // page indicator, z 12
    engine::Sprite* m_pTargetSprite = nullptr; // marker on the chosen level, child of the map
    std::array<engine::MenuItemSprite*, kLevels> m_pLevelItems{};
    std::array<std::array<engine::Sprite*, 3>, kLevels> m_pStars{};
    std::array<float, kLevels> m_fPosX{}; // place of each button: fraction of the map's width
    std::array<float, kLevels> m_fPosY{}; // and of its height, from its bottom edge
    engine::MenuItemSprite* m_pLeftItem = nullptr;
    engine::MenuItemSprite* m_pRightItem = nullptr;
    engine::MenuItemSprite* m_pPracticeItem = nullptr; // the PRACTICE switch
    engine::Menu* m_pLevelMenu = nullptr;              // the level buttons, on the map
    bool m_bTouchOnMap = false; // a touch began in the map window
    float m_fTouchStartX = 0;   // where it began, screen points
};

// The achievements: 30 boards in a scrolling window clipped by a mask picture (AMMaskedSprite),
// each with the achievement's picture and, once the battle has reached it, a get button that
// pays its reward once; a collected board shows a mark instead. A drag moves the list and
// springs it back within its ends; a tap on a get button collects.
#pragma once
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Controls.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class AMMaskedSprite;

class AchievementScene : public engine::Layer, public engine::FocusClient {
public:
    // What an achievement pays.
    struct Reward {
        int diamonds = 0, shields = 0, supports = 0;
    };
    static Reward rewardOf(int index);

    // A scene (named "achievements") holding a new achievement screen.
    static engine::Scene* scene();
    static AchievementScene* create();
    // Background, the masked window with the boards, the balance, the counter and OK.
    bool init() override;
    void initMaskDlg();
    void initMenu();
    // While on screen the balance is redrawn whenever the shell's answer grants goods.
    void onEnter() override;
    void onExit() override;

    void onBack(engine::Ref* sender);
    // Collects the reward of a reached achievement (flag 1): flag 2, the reward paid, all stored
    // and the balance redrawn. Anything else (open, collected, out of range) does nothing.
    void getAchievementItem(int index);
    // |value| in "AchievementScene/number.png" on this screen at z 1, tags tagBase + i; align as
    // in screens/MenuNumbers.h. `last` has no effect.
    void DrawNum(int value, engine::Vec2 point, int align, int tagBase, int last);

    // One touch at a time, not swallowed: a drag inside the window moves the list, a tap that
    // moved 2 points or less on a waiting get button collects.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // A keyboard or gamepad (engine/core/Controls.h): the focus covers the get buttons shown in
    // the window, and left and right drag the list by most of the window's height.
    void focusItems(std::vector<engine::MenuItem*>& out) const override;
    bool pageDrag(int direction, engine::Vec2& from, engine::Vec2& to) const override;

    AMMaskedSprite* window() const { return m_pWindow; }
    const std::vector<engine::Sprite*>& boards() const { return m_arrBoards; }
    // The get button of a board (shown while its reward waits) and its collected mark.
    engine::MenuItemSprite* getButton(int index) const;
    engine::Sprite* collectedMark(int index) const;

    static constexpr int kBalanceTag = 500, kCounterTag = 600;

private:
    void onGet(int index);
    // Moves the list back so that it fills the window from its first board to its last.
    void snapBack();
    void drawBalance();

    AMMaskedSprite* m_pWindow = nullptr;           // a child
    std::vector<engine::Sprite*> m_arrBoards;      // children of the window, in index order
    engine::Vec2 m_ptStart, m_ptLast, m_ptCurrent; // the touch, in screen points
    int m_iSelected = -1;                          // the board whose get button the touch began on
};

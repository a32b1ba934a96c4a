// The rank-up screen after each won level and after the upgrade tutorial: the player's rank
// number improves by a random step (never past rank 8), and the player's board overtakes the
// board of the rival just ahead; continue leads to level selection.
#pragma once
#include "engine/scene/Scene.h"

namespace engine {
class MenuItemSprite;
class Sprite;
} // namespace engine

class RankUpLayer : public engine::Layer {
public:
    // A scene (named "rankup") holding a new rank-up layer.
    static engine::Scene* scene();
    static RankUpLayer* create();
    // Raises the rank (stored at once), then builds the backdrop and the two boards.
    bool init() override;

    // The rank after one step from `ranking` with the random draw `draw`: 0..99 better while the
    // rank is above 499, 0..9 better below, and never better than 8.
    static int nextRanking(int ranking, long draw);

    // Once, 1 s after creation: the rotating rays and title, the continue button rising into
    // place and the two boards swapping places.
    void onAnimation(float dt);
    // The chime when the player's board arrives on top.
    void onPlayEffect();
    // The rank-up screen has been passed once (stored); on to level selection.
    void onContinue(engine::Ref* sender);
    // |value| from the rank digit strip, centred on `point` of `board` (digits take the board's scale).
    void DrawNum(int value, engine::Vec2 point, engine::Node* board);

    engine::Sprite* rivalBoard() const { return m_pRivalBoard; }
    engine::Sprite* playerBoard() const { return m_pPlayerBoard; }
    engine::MenuItemSprite* continueButton() const { return m_pContinue; }

private:
    engine::Sprite* makeBoard(bool mirrored, int designY, int z);

    engine::Sprite* m_pRivalBoard = nullptr;  // child; starts on top
    engine::Sprite* m_pPlayerBoard = nullptr; // child; starts below, ends on top
    engine::MenuItemSprite* m_pContinue = nullptr; // made by onAnimation
};

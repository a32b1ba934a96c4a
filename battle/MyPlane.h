// The player's aircraft: MyPlane is the group the finger drags (aircraft plus wingmen),
// MainPlane holds the aircraft sprite and its power level, ChildPlane one wingman.
// Reads the selected aircraft and the wingman slots from the game state.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The visible aircraft. Its own node has no texture; m_pSprite is what the player sees.
class MainPlane : public engine::Sprite {
public:
    static MainPlane* create();
    bool init() override;

    int m_iType = 1;                     // aircraft type 1..6, g_iPlayerType at creation
    int m_iLevel = 1;                    // power level 1..5; 5 is max mode
    int m_iHP = 1;                       // hit points; never restored during the aircraft's life
    engine::Sprite* m_pSprite = nullptr; // frame "plane%d_2.png", child at the group's home point
    engine::Sprite* m_pMuzzleFlash = nullptr; // the main gun's flash at the nose; hidden between volleys
    engine::Sprite* m_pLaunchFlash = nullptr; // the missiles' launch glow at the centre; hidden between launches
};

// One wingman: its sprite sits at the slot position and flaps forever.
class ChildPlane : public engine::Sprite {
public:
    static ChildPlane* initChild(int type, int planeClass, engine::Vec2 point);

    int m_iType = 1;  // wingman type 1..6
    int m_iLevel = 1; // class 1..6 (the damage of its bullets)
    int m_iClass = 1; // the same class
    std::string m_strClass = "class 1";
    engine::Sprite* m_pSprite = nullptr;
    engine::Sprite* m_pMuzzleFlash = nullptr; // its gun's flash; hidden between shots
};

class MyPlane : public engine::Layer {
public:
    static constexpr int kSlotCount = 6;
    // Slot angles in degrees, clockwise from straight up, around the home point.
    static constexpr std::array<float, kSlotCount> kSlotAngles{300, 60, 250, 110, 210, 150};

    static MyPlane* create();
    bool init() override;

    // Where wingman slot i sits inside the group.
    static engine::Vec2 slotPosition(int slot, engine::Vec2 home);
    // Wingman type of slot i for an aircraft type (aircraft 4 mixes types 1..3).
    static int wingmanType(int planeType, int slot);

    // The aircraft sprite's position in the parent of the group.
    engine::Vec2 planeWorldPosition() const;

    MainPlane* m_pMainPlane = nullptr;
    std::array<ChildPlane*, kSlotCount> m_pChildPlanes{}; // nullptr for an empty slot
    engine::Vec2 m_ptHome;                                // (W/2, -0.2 H): aircraft start and ring centre
};

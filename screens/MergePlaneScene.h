// The fighter-collection screen, shown after the story and after each win that unlocks fighter
// 2, 3 or 4: three slots above a total bar; the newly won fighter flies into its slot, the slot
// fills, the total bar grows by 25 %, the enemy flagship behind loses a part, and plane selection
// follows. The first time (after the story) a character dialog explains it before the animation.
#pragma once
#include "app/OverlayHost.h"
#include "engine/scene/Scene.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Sprite;
} // namespace engine

class MergePlaneScene : public engine::Layer, public app::OverlayHost {
public:
    static constexpr int kSlots = 3;

    // A scene (named "merge") holding a new merge layer.
    static engine::Scene* scene();
    static MergePlaneScene* create();
    bool init() override;
    // Background, the stage from g_iSceneType (10, 11, 12: fighter 2, 3, 4 won; else 0, and the
    // story is marked as shown), the flagship, the big plane, the slots and the total bar; then
    // the animation, or first the dialog at stage 0.
    void initBackground();

    // The bars fade in; the won fighter flies into its slot (or fades out when all three slots
    // are full already) while the slot fills; after 1 s, removeNodes().
    void showAnimation();
    // Every 0.015 s: the filling slot +1 % up to 100 %, its flame rising with the fill.
    void fullProgressBar(float dt);
    // The chime; the fighter's icon shows in its slot; the total bar starts growing.
    void removeNodes();
    // Every 0.04 s: the total bar +1 % up to 25 % more than at the start; then the flagship loses
    // a part and plane selection follows 2 s later.
    void fullTotalProgressBar(float dt);
    void nextScene(float dt);

    // The dialog of the first merge has closed: the animation starts.
    void onOverlayClosed(const std::string& name) override;

    int stage() const { return m_iStage; }
    engine::ProgressTimer* slotBar(int slot) const { return m_pSlotBar[slot]; }
    engine::ProgressTimer* totalBar() const { return m_pTotalBar; }
    engine::Sprite* monster() const { return m_pMonster; }

private:
    engine::Sprite* addMonster(int picture);

    int m_iStage = 0; // fighters already collected before this screen: 0..3
    engine::Sprite* m_pMonster = nullptr;  // child
    engine::Sprite* m_pBigPlane = nullptr; // child until removeNodes()
    engine::Node* m_pBarLayer = nullptr;   // child: slots and total bar
    engine::ProgressTimer* m_pSlotBar[kSlots] = {};      // children of the bar layer
    engine::Sprite* m_pSlotPlane[kSlots] = {};
    engine::ParticleSystem* m_pSlotGlow[kSlots] = {};    // the glow below the bar
    engine::ParticleSystem* m_pSlotFlame[kSlots] = {};   // the flame riding the fill's top
    engine::ProgressTimer* m_pTotalBar = nullptr;
    engine::ParticleSystem* m_pTotalFlame = nullptr;     // riding the total fill's end
};

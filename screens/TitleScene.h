// The title: a fighter flies in, the title lands with a flash, and a blinking prompt asks for a
// tap, which opens the main menu. The back key opens the exit dialog at any time.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/ExitDialog.h"

class TitleScene : public engine::Layer {
public:
    // A scene (named "title") holding a new title layer.
    static engine::Scene* scene();
    static TitleScene* create();
    // Music, background, the fighter's fly-in sequence; touch stays off until the title is shown.
    bool init() override;

    // Steps of the intro, run by call-back actions of the fighter's sequence.
    void startPlaneAnimation();
    void appearTitleEffect();
    void appearTitle();

    // Any touch that ends while touch is on opens the main menu (once).
    void onTouchesEnded(const engine::TouchList& touches) override;

    // The exit dialog (screens/ExitDialog.h): touch and the back key are off until it closes.
    void keyBackClicked() override;
    void onExitOK(engine::Ref* sender);
    void onExitBack(engine::Ref* sender);

    static constexpr int kExitDialogTag = screens::kExitDialogTag;

private:
    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pPlane = nullptr;     // the fighter, the only node animated after creation
    bool m_bTouchBeforeDialog = false;      // touch as it was when the exit dialog opened
};

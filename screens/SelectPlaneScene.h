// The hangar between the main menu and the level map (in the boss rush, the battle): six plane
// cards on a turning carousel, the chosen plane flying and firing its weapons in a live
// preview with its pilot's portrait, and the purchase dialog of the locked planes 4 to 6. The
// preview fires the battle's own guns (battle/PlayerWeapons.h) with the hangar's flights:
// nothing is hit, every projectile is a child of this layer and leaves when its last move ends.
#pragma once
#include <array>
#include <string>

#include "app/OverlayHost.h"
#include "battle/PlayerWeapons.h"
#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SelectPlaneScene : public engine::Layer, public app::OverlayHost, public battle::WeaponHost {
public:
    // Button tags.
    enum { kLeftTag = 1, kRightTag = 2, kOkTag = 3, kBackTag = 4 };
    // The tag the purchase dialog of planes 5 and 6 gets when OK opens it.
    static constexpr int kPurchaseDialogTag = 1000;

    // The price of plane `type` in its purchase dialog (diamonds; more must be owned), 0 for the
    // planes that are not for sale (1 to 3).
    static int price(int type);

    // A scene (named "plane") holding a new plane-selection layer.
    static engine::Scene* scene();
    static SelectPlaneScene* create();

    bool init() override;
    void initVariable();
    void initMenu();
    void onExit() override;

    // Rebuilds the preview, the cards and the lock for g_iPlayerType; opens the purchase dialog
    // when the plane in front is a locked 4, 5 or 6.
    void changeCharacter();
    // Turn the carousel to the type `type` that has just been chosen.
    void leftMovePlane(int type);
    void rightMovePlane(int type);
    // The four buttons, by tag: arrows, OK, back.
    void backCallBack(engine::Ref* sender);
    // The "locked" hint of planes 2 and 3.
    void showMsg();
    void hideMsg() {}

    // The purchase dialogs' buttons.
    void onGetPlane4(engine::Ref* sender);
    void onGetPlane5(engine::Ref* sender);
    void onGetPlane6(engine::Ref* sender);
    void onGetPlane4Close(engine::Ref* sender);
    void onGetPlane5Close(engine::Ref* sender);
    void onGetPlane6Close(engine::Ref* sender);

    // Swipes: a touch that ends left of where it began turns as the right arrow, right of it
    // as the left arrow; every touch end turns scene touch off until changeCharacter.
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;

    // --- the preview's timers and the removal of its finished projectiles ---
    void onTimerMainShooting(float dt);          // every 1/6 s
    void onTimerChildShooting(float dt);         // every 1/3 s
    void onTimerChildMissileShooting(float dt);  // every 2 s
    void onTimerMainMissileShooting(float dt);   // types 2 and 4, every 1/3 s
    void onBulletDisappear(engine::Node* node);
    void onParticleDisappear(engine::Node* node);

    // The guns fire into the hangar: the hangar's flights, children of this layer.
    MyPlane* firingPlane() const override { return m_pPreviewPlane; }
    void launchMainBullet(engine::Sprite* bullet, int planeType, const battle::Flight& flight) override;
    void launchChildBullet(engine::Sprite* bullet, int planeType, const battle::Flight& flight) override;
    void launchPodMissile(engine::Node* missile, battle::PodMissile kind, engine::Vec2 out) override;
    void launchLauncherMissile(engine::Sprite* missile, float radians, engine::Vec2 out) override;

    // Overlays (the shop, the character dialog) hand the menu back by g_iSceneType.
    void showOverlay(const std::string& name, const std::string& message) override;
    void onOverlayClosed(const std::string& name) override;

    // --- read by tests and the bot ---
    const std::array<engine::Sprite*, 6>& cards() const { return m_pCards; }
    MyPlane* previewPlane() const { return m_pPreviewPlane; }
    engine::Sprite* lockSprite() const { return m_pLockSprite; }
    engine::Sprite* dimmer() const { return m_pDimmer; }
    engine::Menu* menu() const { return m_pMenu; }
    // The open purchase dialog, or nullptr.
    engine::Sprite* purchaseDialog() const { return m_pPurchaseDialog; }
    engine::Sprite* messageBox() const { return m_pMsgBox; }

private:
    // The arrows' work, shared by the swipes: tag 1 left, 2 right.
    void turn(int tag);
    // The dimmer and the dialog of a locked plane 4, 5 or 6 over a paused director.
    void openPurchaseDialog(int type);
    // Buys plane `type` (4, 5 or 6) when the dialog is open, then closes it.
    void buyPlane(int type);
    // Removes the dialog, resumes the director, hides the dimmer, menu and touch back on.
    void closePurchaseDialog();
    // Disables the menu and goes to `name` after storing the choice.
    void leaveFor(const std::string& name);
    // The card image of plane k + 1 as its lock says.
    void showCardImages();
    void orderCards();
    // A turn: card `leaving` shrinks to half size, card `coming` grows to full size, and every
    // card k moves to where card (k + shift) mod 6 stands; changeCharacter follows the turn.
    void turnCards(int leaving, int coming, int shift);

    std::array<engine::Sprite*, 6> m_pCards{}; // card k shows plane k + 1
    MyPlane* m_pPreviewPlane = nullptr;        // child at z 5; replaced by every changeCharacter
    engine::Sprite* m_pPortrait = nullptr;     // "SelectPlaneScene/driver_sn%d.png" (type - 1)
    engine::Sprite* m_pBackdrop = nullptr;     // "SelectPlaneScene/plane_bg%d.png" (type)
    engine::Sprite* m_pLockSprite = nullptr;   // shown while the front plane is locked
    engine::Sprite* m_pDimmer = nullptr;       // under a purchase dialog, z 60
    engine::Menu* m_pMenu = nullptr;           // arrows, OK, back
    engine::Sprite* m_pMsgBox = nullptr;       // the last message box
    engine::Sprite* m_pPurchaseDialog = nullptr; // child at z 61 while open
    engine::Vec2 m_ptTouchStart;               // where the current touch began
    bool m_bTouching = false;                  // a touch has begun on the scene
    int m_iPreviewShotCount = 0;               // preview main-gun volleys, 0 at start
    int m_iPreviewWaveAngle = 0;               // preview type-6 wave angle, degrees
    float m_fPreviewSweepAngle = 0;            // the sweep of max mode, which the preview never reaches
    int m_iPreviewSweepDir = 1;
};

// The battle: one layer that owns everything on the battlefield in typed lists, lays out the
// screen, runs the player's weapon timers and a fixed sequence of per-frame steps, and turns
// the finger into aircraft movement.
//
// Split by concern: BossBattleScene.cpp (set-up, frame step, small callbacks),
// ...Steering.cpp (touch), ...Plane.cpp (entry, power, shield, loss, life icons),
// ...MainGun.cpp (the volley tables), ...Weapons.cpp (wingmen, missiles, max mode, support),
// ...Waves.cpp (the wave timer), ...Collisions.cpp (frame steps 5 to 13), ...Items.cpp
// (pick-ups, diamonds, the shield and support buttons), ...Hud.cpp (HUD buttons, stock offers,
// purchase messages, achievement banners), ...Pause.cpp (pause panel, back and menu keys),
// ...Tutorials.cpp (the three first-time hints), ...LevelFlow.cpp (the level won, both bonus
// stages, the result panel, the continue offer and game over), ...Practice.cpp (a practice
// battle's badge, boss start and end panel), ...Depth.cpp (the haze layers over the ground and
// the aircraft's shadows).
#pragma once
#include <string>
#include <vector>

#include "app/OverlayHost.h"
#include "app/ViewLayout.h"
#include "battle/PlayerWeapons.h"
#include "battle/ScreenShake.h"
#include "engine/base/Ref.h"
#include "engine/core/Controls.h"
#include "engine/base/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class EnemyPlane;
class MyPlane;
namespace battle {
class ShadowLayer;
}

class BossBattleScene : public engine::Layer,
                        public app::OverlayHost,
                        public app::ResizableScreen,
                        public battle::WeaponHost,
                        public engine::FocusClient {
public:
    using NodeList = std::vector<engine::RefPtr<engine::Node>>;
    using EnemyList = std::vector<engine::RefPtr<EnemyPlane>>;

    // A scene holding a new battle layer (named "battle").
    static engine::Scene* scene();
    static BossBattleScene* create();

    // Base layer set-up, keypad on, touch off, then the variables, images and background.
    bool init() override;
    void initVariable();
    void initLoadImage();
    void initBackground();
    // The two haze layers over the ground and the aircraft's shadows (BossBattleSceneDepth.cpp).
    void initDepth();

    // The frame step; runs once per fixed step (dt is not used: every rule counts frames).
    void update(float dt) override;
    // Draws as a layer does; while a screen shake runs (and the battle is not paused) the
    // battlefield is drawn moved by the shake's offset, the ground, the HUD, the bars and the
    // full-screen overlays staying where they are.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld,
               uint8_t parentOpacity) override;
    // A screen shake of `seconds` starting at `amplitude` points (none with fewer flashes).
    void shakeScreen(float seconds, float amplitude) { m_shake.start(seconds, amplitude); }
    const battle::ScreenShake& screenShake() const { return m_shake; }
    // Whether a child of the battle layer moves with a screen shake: everything that flies,
    // not the ground and its decorations, the HUD or the overlays.
    bool shakesWithBattlefield(const engine::Node* child) const;
    // The battle's images as the scene uploads them when it opens, and the achievement sheet
    // while an achievement is still open (its banners' badges: nothing else here draws from it).
    void texturesUsed(std::vector<engine::Texture2D*>& out) const override;

    // --- steering ---
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void startTouchEnable();
    void onTimerResumeState1(float dt);
    // A keyboard or gamepad (engine/core/Controls.h): the directions steer while the aircraft
    // flies with no panel up; under a hint, accept is the hint's tap (on the stock button the
    // shield and support hints point at).
    Steering steering() const override;
    bool tapPoint(engine::Vec2& at) const override;

    // --- the aircraft ---
    void createNewLife();
    void dispPlaneLife();
    void onResumeStateVariable();
    // Every enemy on screen fires again every 1.5 s (part of each new aircraft's entry).
    void onResumeEnemyShooting();
    // A power-up item (+1 level, at most 5) or a max item (level 5); level 5 (re)starts max mode.
    void onPowerUp(bool maxItem);
    void endTransformAnimation();
    void endTransformAnimation1();
    // A hit emptied the aircraft's hit points: a shield burst while shields are left, else the loss.
    void onShieldBurst();
    void onMyPlaneDestroyed(bool byBullet);
    // A blinking power-up item at `point`; it falls and is picked up by the item rules.
    void addPowerUpItem(engine::Vec2 point);

    // --- weapons ---
    void onTimerMainShooting(float dt);
    void onTimerChildShooting(float dt);
    void onTimerChildMissileShooting(float dt);
    void onTimerMainMissileShooting(float dt);
    void onTimerBestShooting(float dt);
    void startSupportShooting();
    void onTimerSupportShooting(float dt);
    void onRemoveSupportPlane(engine::Node* plane);
    // The guns fire into the battle: the projectiles fly their battle flights (pod and launcher
    // missiles on to the nearest enemy on screen) in the player-bullet batch or the scene, and
    // join the lists the collision pass reads.
    MyPlane* firingPlane() const override { return m_pMyPlane; }
    void launchMainBullet(engine::Sprite* bullet, int planeType, const battle::Flight& flight) override;
    void launchChildBullet(engine::Sprite* bullet, int planeType, const battle::Flight& flight) override;
    void launchPodMissile(engine::Node* missile, battle::PodMissile kind, engine::Vec2 out) override;
    void launchLauncherMissile(engine::Sprite* missile, float radians, engine::Vec2 out) override;
    // (1-based index in m_arrEnemies, distance) of the nearest enemy strictly on screen;
    // (0, 1e8) when there is none.
    engine::Vec2 findNearestEnemy(engine::Vec2 point) const;

    // --- small removal callbacks ---
    void onParticleDisappear(engine::Node* node);
    void onBulletDisappear(engine::Node* node);
    void onEffectDisappear(engine::Node* node);
    void hideEnemyExplosion(engine::Node* node);
    void hideMyPlaneExplosion(engine::Node* node);
    void onRemoveDiamond(engine::Node* node);
    void onChangeDiamondTag(engine::Node* node);
    void removeBonusEnemyPlane(engine::Node* node);

    // Draws a number from a digit strip, one sprite per digit with tags from baseTag upwards.
    void DrawNum(int value, engine::Vec2 point, bool leftAligned, int zOrder, int baseTag, int type);
    // Removes the children whose tags lie in [first, last].
    void removeTagRange(int first, int last);

    // The aircraft sprite's centre in scene space (the group's position plus the sprite's).
    engine::Vec2 playerPosition() const;
    // Where missiles aim at an enemy: its node plus its body sprite, and in boss mode half the
    // body's height higher.
    engine::Vec2 enemyAimPoint(const EnemyPlane* enemy, bool withBossOffset) const;

    // --- object lists (the scene owns them; a listed node is also in the node tree) ---
    EnemyList m_arrEnemies;
    NodeList m_arrMainBullets;   // main-gun and support bullets; tag = damage, >= 100 a beam
    NodeList m_arrChildBullets;  // wingman bullets; tag = damage
    NodeList m_arrEnemyBullets;  // tag = damage to the player
    NodeList m_arrDiamonds;      // tag 0 not yet collectable, 1 collectable
    NodeList m_arrMissiles;      // particle missiles; tag = damage
    NodeList m_arrChildMissiles; // sprite missiles; tag = damage
    NodeList m_arrSupportPlanes;
    NodeList m_arrBonusDiamonds;
    EnemyList m_arrBonusEnemies;
    NodeList m_arrPowerUpItems, m_arrSupportItems, m_arrShieldItems, m_arrMaxItems, m_arrLifeItems;
    NodeList m_arrBackground; // the two scrolling background tiles
    NodeList m_arrDecoLeft, m_arrDecoRight;
    NodeList m_arrHazeFar, m_arrHazeNear; // the clouds of the two haze layers over the ground
    battle::ShadowLayer* m_pShadowLayer = nullptr; // the aircraft's shadows; nullptr in space
    int m_iHazeTurn = 0; // clouds placed so far; picks where across the next one comes back
    // The bonus stage's ground has neither haze nor shadows.
    void hideDepth();

    // --- batch nodes ---
    engine::SpriteBatchNode* m_pMyBulletBatch = nullptr;
    engine::SpriteBatchNode* m_pEnemyBulletBatch = nullptr;
    engine::SpriteBatchNode* m_pCommonBatch = nullptr;
    engine::SpriteBatchNode* m_pEnemyBatch = nullptr;

    // --- state ---
    MyPlane* m_pMyPlane = nullptr; // the aircraft group; nullptr while none exists
    engine::Vec2 m_ptTouch;        // finger at the last touch event, screen points
    engine::Vec2 m_ptPrevTouch;    // m_ptTouch as the previous main-gun volley saw it
    bool m_bDragging = false;      // set only when a touch begins with the aircraft present
    int m_iBankState = 0;          // 0 level flight, 1 banking right, -1 left
    bool m_bPlaneAbsent = false;   // no controllable aircraft (lost, or flying in)
    bool m_bFreeze = false;        // every gun holds (player and enemies)
    bool m_bStateLock = false;     // second hold flag, set and cleared with m_bFreeze
    bool m_bPaused = false;        // pause panel or purchase offer open
    bool m_bShieldOn = false;      // shield bubble shown
    bool m_bSupportActive = false; // support call running; enemy bullets cannot hit the player
    bool m_bBossMode = false;      // a boss is on screen
    int m_iBossStage = 0;          // 0 no boss yet, 1 boss fight, 2 second life
    int m_iBossScore = 0;
    bool m_bWaveReady = true;
    bool m_bWavesDone = false;
    int m_iWaveIndex = 0;
    int m_iBossIndex = 0;
    bool m_bLevelClearPending = false; // won; level-up waits for the last diamond
    bool m_bBonusStage = false;
    bool m_bNoEscape = true;        // no enemy escaped this level
    int m_iShootFrames = 10;        // main-gun period in 1/60 s: 10, or 5 for aircraft 5 and 6
    int m_iWaveAngle = 0;           // type-6 spread angle, degrees; reset by each new life
    int m_iMainShotCount = 0;       // volleys fired; reset by each new life
    float m_fSweepAngle = 0;        // type-1/4 max-mode fan angle, degrees; 0 at each max-mode start
    int m_iSweepDir = 1;            // +1 or -1
    bool m_bMaxTransformed = false; // the max-mode frames are shown (aircraft 1..3)
    float m_fBestStateTime = 3;     // seconds of max mode left; refilled by each power-up
    float m_fSupportTime = 3;       // length of a support call, seconds
    int m_iSupportTicks = 0;        // support volleys left
    int m_iPowerUpItemCount = 0, m_iSupportItemCount = 0, m_iShieldItemCount = 0, m_iMaxItemCount = 0,
        m_iLifeItemCount = 0; // items of each kind on screen
    float m_fPowerUpItemDX = 0, m_fSupportItemDX = 0, m_fShieldItemDX = 0, m_fMaxItemDX = 0,
          m_fLifeItemDX = 0; // sideways drift of each item kind
    int m_iScoreAtStart = 0;
    int m_iKillsAtStart = 0;
    int m_iContinueCount = 0;
    int m_iTutorialStep = 0;
    bool m_bTutorialShown = false;
    bool m_bCharacterPending = false;
    std::string m_strMessage;
    int m_iRunningNotifications = 0;
    bool m_bGameOverCounting = false; // the continue offer's countdown runs
    int m_iGameOverCount = 0;         // countdown ticks so far, 0..6

    // --- screen nodes ---
    engine::Sprite* m_pWarningSprite = nullptr;
    engine::Sprite* m_pBossHPFrame = nullptr;
    engine::ProgressTimer* m_pBossHPBar = nullptr;
    engine::Sprite* m_pBossHPFrame2 = nullptr;
    engine::ProgressTimer* m_pBossHPBar2 = nullptr;
    engine::Sprite* m_pBestStateFrame = nullptr;
    engine::ProgressTimer* m_pBestStateBar = nullptr;
    engine::Sprite* m_pBlackAlpha = nullptr;
    engine::Sprite* m_pRedFlash = nullptr;
    engine::Sprite* m_pGameOverRed = nullptr;
    engine::Sprite* m_pBlackFlash = nullptr;
    engine::Sprite* m_pShieldSprite = nullptr;   // bubble, a child of the aircraft group
    engine::Sprite* m_pFlameSprite = nullptr;    // exhaust flame, a child of the aircraft sprite
    engine::Sprite* m_pBestShootingBg = nullptr; // beam backdrop (aircraft 1..4), child of the sprite

    // Counts that the run report reads: projectiles created since the battle began.
    long long m_iPlayerBulletsFired = 0;
    long long m_iEnemyBulletsFired = 0;

    // --- waves, enemies, collisions, items (BossBattleSceneWaves/Collisions/Items.cpp) ---
    // The wave timer: every 0.1 s (1.5 s in boss rush) it starts the next group once the last
    // one is fully spawned and every enemy is gone; unschedules itself after the boss.
    void onTimerEnemyAppear(float dt);
    // Schedules the spawns of one wave group, or runs the boss appearance for codes 31..49.
    void generateWaveGroup(int code);
    // Spawn records: "iX", "iY" (design, y from the top), "iPlaneNo", "iActionNo".
    void onEnemyCreate(const engine::ValueMap& record);
    void onFinalEnemyCreate(const engine::ValueMap& record);
    // Creates an enemy at a screen point, adds it to the scene and the list and starts its path
    // (nullptr, nothing created, for a type without art).
    EnemyPlane* spawnEnemy(int planeNo, engine::Vec2 at, int actionNo);
    void generateBonusWaveGroup(int pattern);
    void onTutorial1(float dt);
    void onTutorial2(float dt);
    // Shows an achievement banner (its flag is already set by the caller).
    void appearNotification(int index);
    // The commander's small dialog of the hints and the achievement banners, made just above the
    // screen; it slides down by commanderDialogDrop() to rest just under the top bar, so the score
    // and the diamonds stay in view, and leaves upwards by the same.
    engine::Sprite* makeCommanderDialog();
    float commanderDialogDrop(const engine::Node* dialog) const;
    // An achievement still open is reached: its flag is set and its banner shown.
    void reachAchievement(int index);

    // Frame steps 5 to 13: bonus-enemy hits, enemy hits, support screen, enemy fire on the
    // player, support ramming, ramming, item pull, diamonds, item fall and pick-up.
    void updateCollisions();
    // The aircraft is hit (by a bullet, or rammed): every gun holds, the screen's enemy bullets
    // go, and a shield bursts or the aircraft is lost.
    void onPlayerHit(bool byBullet);
    bool isCollisionMyBullet2EnemyPlane(engine::Node* bullet, EnemyPlane* enemy, bool flag) const;
    bool isCollisionMyMissile2EnemyPlane(engine::Node* missile, EnemyPlane* enemy, bool flag) const;
    bool isCollisionEnemyBullet2MainPlane(engine::Node* bullet) const;
    bool isCollisionEnemyPlane2MainPlane(EnemyPlane* enemy) const;
    bool isCollisionItem2MainPlane(engine::Node* item) const;
    bool isCollisionDiamond2MainPlane(engine::Node* diamond) const;

    // Items and diamonds.
    void addShieldItem(engine::Vec2 point);
    void addSupportItem(engine::Vec2 point);
    void addMaxItem(engine::Vec2 point);
    void addLifeItem(engine::Vec2 point);
    // kind: 0 none, 1 power-up, 2 shield, 3 support, 4 max, 5 life (EnemyPlane::drawItemDrop).
    void addItem(int kind, engine::Vec2 point);
    // A loose diamond of look 0..2 at `at`, drifting off and collectable after `delay` s.
    void addDiamond(int look, engine::Vec2 at, float delay);
    // Turns every enemy bullet into a diamond; the fire hold ends after 1.0 s (more for > 60).
    void onRemoveAllBulletInScreen();
    void onShieldItem(engine::Ref* sender);
    void onSupportItem(engine::Ref* sender);
    void onRedrawAllItems();
    // The bonus-stage pick-ups of this level, hidden until the bonus stage shows them.
    void initBonusDiamonds();
    // Picks up a bonus-stage node (tag 1..3 diamond, 4 shield, 5 support) and removes it.
    void onBonusPickUp(engine::Node* node);

    engine::Sprite* m_pTutorial1Dlg = nullptr; // shield-button hint dialog
    engine::Sprite* m_pTutorial2Dlg = nullptr; // support-button hint dialog

    // --- HUD, pause, offers, tutorials (BossBattleSceneHud/Pause/Tutorials.cpp) ---
    // The pause button, the two stock buttons with their numbers, the pause panel, the message
    // box and the two hint arrows (the last step of the set-up).
    void initMenu();
    // Freezes / unfreezes the scene and every listed battlefield node (timers and actions);
    // wingmen, banners and messages keep running.
    void pauseGame();
    void resumeGame();
    // The pause button: the panel, touch and music off, the battle frozen.
    void onPause(engine::Ref* sender);
    // Back and menu keys: the panel and the battle frozen; touch and music stay on. The back key
    // pressed again while the panel is up (and no hint under it) resumes, as continue does.
    // Neither key does anything under an offer, the continue offer, the result panel or the shop.
    void keyBackClicked() override;
    void keyMenuClicked() override;
    bool keysIgnored() const;
    // Pause panel items.
    void onContinue(engine::Ref* sender);
    void onMainMenu(engine::Ref* sender);
    void onSound(engine::Ref* sender);
    void onShop(engine::Ref* sender);
    // The pause panel's OPTIONS: the options overlay over the paused battle.
    void onOptions(engine::Ref* sender);
    // Whether an overlay opened from the pause panel (the shop, the options) is open.
    bool isPanelOverlayOpen() const;
    // Overlays over the battle: the shop (from the pause panel) and the character dialog.
    void showOverlay(const std::string& name, const std::string& message) override;
    void onOverlayClosed(const std::string& name) override;
    // Leaves the battle for the merge screen (the character dialog's exit after an unlock).
    void onSelectPlaneScene(engine::Ref* sender);
    // The offers of five shields / five support calls, opened by an empty stock button.
    void showShieldOffer();
    void showSupportOffer();
    void onGetExtraShield(engine::Ref* sender);
    void onGetExtraShieldClose(engine::Ref* sender);
    void onGetExtraSupport(engine::Ref* sender);
    void onGetExtraSupportClose(engine::Ref* sender);
    // The open offer panel of a tag (1000 support, 1200 shield), or nullptr.
    engine::Node* offerPanel(int tag) const;
    void showPurchaseSuccessMsg();
    void showPurchaseFailMsg();
    void hideMsg();
    // The first-flight hint: the dialog slides in, the hint itself follows 0.1 s later.
    void showTutorial0Dialog();
    void onTutorial0(float dt);
    // Ends an achievement banner's run.
    void decreaseRuningAchievement(engine::Node* node);
    // A touch ended: the tap that dismisses a hint, or a tap beside the pause panel.
    void onHudTouchEnded(engine::Vec2 location);
    void onTutorialTap(engine::Vec2 location);
    // Hides the pause panel and lets the battle run again (music and effects with the option).
    void closePausePanel();
    // The pause panel's ways out (main menu, level map): the battle runs again, its music stops
    // and the named screen follows.
    void leaveThroughPause(const std::string& screen);
    // The app goes to the background (focus lost, minimised, the activity paused): the battle
    // pauses through the pause button, unless something already holds it.
    void onAppEnterBackground();
    // Back from the background: a pause panel opened by the button keeps the music paused
    // (the app's return resumes it).
    void onAppEnterForeground();
    // Something already holds the battle still: the pause panel or an offer, a hint, the
    // continue countdown, or the battle is decided (result panel, game over).
    bool isBattleHeld() const;
    // Register and drop the app's background and foreground notifications, and the shell's
    // grants, which redraw the HUD's stocks (a purchase may land after the shop has closed). On
    // exit the battle's sound effects stop.
    void onEnter() override;
    void onExit() override;

    // --- the screen layout (BossBattleSceneLayout.cpp) ---
    // Places and scales the HUD, the screen-filling overlays and panels and the bars for the
    // current screen metrics, and draws the HUD's numbers: the last step of the set-up, and
    // again after the view changed size.
    void layoutHud();
    // The view changed size: the battlefield follows the new screen and the HUD is laid out as
    // a battle started at that size lays it out.
    void layoutForView(engine::Size oldSize) override;

    engine::Sprite* m_pTopPad = nullptr; // the top bar under the score and the diamonds
    engine::Menu* m_pHudMenu = nullptr; // pause, support and shield buttons; z 49
    engine::MenuItemSprite* m_pPauseItem = nullptr;
    engine::MenuItemSprite* m_pSupportItem = nullptr;
    engine::MenuItemSprite* m_pShieldItem = nullptr;
    engine::Sprite* m_pPausePanel = nullptr;        // z 60, hidden while running
    engine::Menu* m_pPauseMenu = nullptr;           // child of the panel
    engine::MenuItemSprite* m_pContinueItem = nullptr; // its first item: the focus when it opens
    engine::MenuItemSprite* m_pSoundItem = nullptr; // shows the music option
    engine::RefPtr<engine::Node> m_pShopLayer;      // the shop overlay opened from the pause panel
    engine::RefPtr<engine::Node> m_pOptionsLayer;   // the options overlay opened from the pause panel
    engine::Sprite* m_pMsgBox = nullptr;            // the last purchase message box
    engine::Label* m_pMsgLabel = nullptr;           // its text
    engine::Sprite* m_pTutorial0Dlg = nullptr;      // first-flight hint dialog
    engine::Sprite* m_pTutorial1Arrow = nullptr;    // points at the shield button; hidden between hints
    engine::Sprite* m_pTutorial2Arrow = nullptr;    // points at the support button

    // --- the end of a level (BossBattleSceneLevelFlow.cpp) ---
    // Frame step 1: the level is won and the last diamond is gone; the level-up follows 1.5 s later.
    void checkLevelClear();
    // The level is won: achievements, stars, the score, the campaign flag, the banner, then the
    // bonus stage or the aircraft's departure.
    void onLevelUp();
    // Whether this win earns a bonus stage: the newest level of the first campaign, not boss rush.
    bool isBonusStageOffered() const;
    // The enemy bonus stage of odd levels: a flyover for 10 s, then the departure.
    void onShowBonus1(float dt);
    void onEndShowBonus1(float dt);
    // The diamond bonus stage of even levels: the bonus background fades in and the layout
    // falls past the aircraft; the departure follows when the last node is gone.
    void onShowBonus(float dt);
    void onBackgroundChange();
    void onTimerBonusLevel(float dt);
    // The result panel with the diamonds, the battle's kills and the score; the level number,
    // unlocks and campaign progress are stored.
    void onShowWin(float dt);
    void onNextLevel(engine::Ref* sender);
    void onGotoUpgrade(engine::Ref* sender);
    // Opens the character dialog with m_strMessage.
    void showCharacter(float dt);
    // One second after the last aircraft is lost: the continue offer with its countdown.
    void onShowGameOver(float dt);
    // One tick of the countdown (seven in 6 s; the seventh ends the game).
    void onTimerGameOver();
    // The offer's get button: a new aircraft and a spare life for m_iContinueCount * 5000 diamonds.
    void onGetExtraLife(engine::Ref* sender);
    // The continue offer's price and, beside it, the balance (red when short), drawn again.
    void drawContinueNumbers();
    // The battle is lost for good: the game-over message in the character dialog.
    void onGameEnd(engine::Ref* sender);
    // The outcome is final: the result panel or a practice's end panel is up, or the game has ended.
    bool isOutcomeFinal() const { return m_pResultPanel != nullptr || m_pPracticePanel != nullptr || m_bGameEnded; }

    engine::Sprite* m_pResultPanel = nullptr;  // the result panel; set once the level is won for good
    engine::Menu* m_pResultPanelMenu = nullptr; // its two buttons
    engine::Menu* m_pResultMenu = nullptr;      // the continue offer's two buttons
    engine::Sprite* m_pGameOverCounter = nullptr; // the countdown digit; z 66
    bool m_bGameEnded = false;                    // onGameEnd ran

    // --- a practice battle (BossBattleScenePractice.cpp; app/Practice.h) ---
    // The PRACTICE badge of the HUD and, for a boss practice, the start at the level's boss wave
    // (the last step of the set-up of a practice).
    void initPractice();
    // A practice is over (the boss destroyed and the aircraft gone, or the last aircraft lost):
    // its end panel with the time, the hits taken and the run's score, RETRY and BACK TO MAP.
    void showPracticeEnd(bool won);
    void onPracticeRetry(engine::Ref* sender);
    void onPracticeBackToMap(engine::Ref* sender);
    void onPracticeReplays(engine::Ref* sender);
    // Ends the practice this battle flies (nothing when it flies none, or another one runs): the
    // game's state goes back to what it was before, and purchase answers held meanwhile are granted.
    void leavePractice();
    // The battle's time on the end panel, whole seconds.
    int practiceSeconds() const { return m_iFlightSteps / 60; }

    int m_iPracticeSession = 0; // the practice this battle flies (app::practiceSession), 0 none
    int m_iFlightSteps = 0;     // frame steps flown until the level was won or the last aircraft lost
    bool m_bClockStopped = false; // the battle's outcome is known: m_iFlightSteps counts no more
    int m_iHitsTaken = 0;         // hits on the aircraft (a shield burst or a loss each)
    engine::Sprite* m_pPracticePanel = nullptr;   // a practice's end panel; set once it is over
    engine::Menu* m_pPracticeMenu = nullptr;      // its RETRY and BACK TO MAP
    engine::Sprite* m_pPracticeBadge = nullptr;   // "PRACTICE" on the HUD

private:
    // The level's end clears the battlefield: items, a running support call, missiles and the
    // player's weapon timers.
    void clearBattlefieldForLevelEnd();
    // Levels the aircraft, flies it off the top and opens the result panel `delay` s later.
    void departAndShowWin(float delay);
    // Returns a banking aircraft to level flight, as the end of a touch does.
    void levelOut();
    // Stops the countdown and hides its digit and the red flashes.
    void stopGameOverCountdown();
    // Appends a player projectile to a list and counts it.
    void addPlayerShot(NodeList& list, engine::Node* shot);
    void checkAchievements();
    void scrollBackground();
    // Moves the haze clouds, each layer at its speed, and puts those gone below back on top.
    void scrollHaze();
    // The sprites that cast a shadow: enemies, bonus enemies, support aircraft, wingmen, the
    // aircraft (drawn in this order).
    void shadowCasters(std::vector<engine::Sprite*>& out) const;
    void cullProjectiles();
    void homeMissiles();
    void updateRunStats();
    // The second half of a main-gun volley: back to the idle animation when the finger rests.
    void returnToLevelFlight();
    // Plays a bank or level animation on the aircraft sprite.
    void playPlaneAnimation(const std::string& frame, const std::string& animation, bool forever);
    // The bank frame and animation names of one aircraft type, [max mode][banking right],
    // formatted once: the finger banks the aircraft many times a second.
    struct BankNames {
        int type = -1; // the aircraft type they are for
        std::string frame[2][2], animation[2][2];
    };
    BankNames m_bankNames;
    void rescheduleChildMissiles(int frames);
    battle::ScreenShake m_shake; // advanced by the frame step, read by visit()
};

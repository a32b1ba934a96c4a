// Every hostile aircraft of a battle, ordinary enemies (types 0, 3..10) and bosses (101..112).
//
// The node itself has no texture and starts at (0, 0); the visible aircraft is m_pSprite, a
// child placed at the spawn point. The aircraft's on-screen position is always node position
// plus sprite position: straight paths move the node, circles set the sprite, crossings move
// both. Split by concern: EnemyPlane.cpp (tables, creation, life bar, morphs),
// EnemyPlaneFlight.cpp (paths and the flight tick), EnemyPlaneFire.cpp (volleys),
// EnemyPlaneDamage.cpp (hits and destruction), EnemyPlaneBoss.cpp (a boss's two lives, its
// transformation and break-up), BossAttacks*.cpp (what a boss fires).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

class BossBattleScene;
enum class BossPattern : int; // battle/BossAttacks.h

// The statistics of one enemy at one level (screen width decides the speeds in points).
struct EnemyStats {
    int sizeTag = 1; // 1 small, 2 medium, 3 large, 10 boss; the tag of m_pSprite
    int maxLife = 0;
    int score = 0;
    int crashDamage = 0; // life taken from the player by ramming
    int flySpeed = 0;    // points per flight tick
    int bulletSpeed = 0; // points; bullets fly k * this per second
    int bulletPower = 0; // damage of each bullet to the player
};

// A sprite frame name with an optional animation the sprite starts with.
struct EnemyLook {
    std::string frame;
    std::string animation; // empty: none
    bool loop = false;     // loop forever (else: once after 2 s, then the morph callback)
    int morph = 0;         // 3..6: the morph callback run after the animation, 0 none
};

// One enemy bullet to fire: its start point, its displacement over the whole flight (length
// D, the screen diagonal), the speed factor k, its rotation and its image.
struct EnemyShot {
    engine::Vec2 from;
    engine::Vec2 delta;
    int speedFactor = 30;
    float rotation = 0;
    std::string frame;
    float spin = 0; // degrees per 0.25 s, repeated forever; 0 none
};

class EnemyPlane : public engine::Sprite {
public:
    // The statistics of type `planeNo` at level `level` (1-based) on a screen `screenWidth` wide.
    static EnemyStats classStats(int planeNo, int level, float screenWidth);
    // The sprite and start animation of a type in the level's sprite set (level - 1) mod 3.
    // An empty frame for the types without art (1, 2, 11, 12 and unknown numbers).
    static EnemyLook lookFor(int planeNo, int level);
    // The final frame of morph callback 3..6 in a sprite set.
    static std::string morphFinalFrame(int morph, int spriteSet);
    // The image of enemy bullet family n (0, 3, 4, 6, 7) at a level.
    static std::string bulletFrame(int family, int level);

    static EnemyPlane* create();
    // A bare enemy for tests of the player's weapons: a body sprite showing `frameName`.
    static EnemyPlane* create(int type, const std::string& frameName);
    // A new enemy ready to fly: statistics of the current level, sprite, life bar and timers.
    // nullptr for a type without art (1, 2, 11, 12 or an unknown number), which no wave sends.
    static EnemyPlane* initEnemyPlane(int iPlaneNo, engine::Vec2 pos, BossBattleScene* scene);

    bool init() override;

    // Starts the path of flight action `iActionNo`; called once right after creation.
    void runFlyingAction(int iActionNo);
    // The flight tick, every 1/30 s: leaving the screen, entry stages, circles, crossings, dives.
    void onTimerEnemyFlying(float dt);
    // The entry step of an action per tick (y upward) for fly speed v; false: no entry stage.
    static bool entryStep(int action, float v, engine::Vec2* step);

    // Fires the volley of this enemy's type (nothing while the scene holds fire).
    void onTimerEnemyShooting(float dt);
    void onPlane45Shooting(float dt);
    void onPlane6Shooting(float dt);
    void onPlane7Shooting(float dt);
    void onPlane9Shooting(float dt);
    // The bullets of a volley, fired from aircraft position p with box size (w, h) at the
    // aim target `target` (the player); diagonal is D. `burst` selects the burst volley of
    // the type (onPlane45/6/7/9Shooting) instead of the timer's own volley.
    static std::vector<EnemyShot> volley(int planeNo, int level, bool burst, engine::Vec2 p, engine::Size box,
                                         engine::Vec2 target, float diagonal);

    void onPlane3Transform();
    void onPlane4Transform();
    void onPlane5Transform();
    void onPlane6Transform();
    void hideLifeBar(float dt);
    void onStartBossShooting();

    // Called by the scene after each change of m_iLife: life bar, flash and, at 0 or below,
    // the destruction of an ordinary enemy (kill, explosion, score, diamonds, item, removal).
    void hitEvent();
    // Which item an ordinary enemy drops, from fresh draws: 0 none, 1 power-up, 2 shield,
    // 3 support, 4 max, 5 life. gunLevel is the player's power level.
    static int drawItemDrop(int planeNo, int level, int gunLevel);
    // The power-up cascade of draws 0..5: stages tried while the previous one failed, fewer
    // stages at higher levels (chance 1 up to level 2, 0.93 at 3-4, 0.65 at 5-8, 0.3 from 9).
    static bool drawPowerUpCascade(int level);

    // D: the screen diagonal truncated to whole points; every enemy bullet and diamond drift
    // runs this far so that it always leaves the screen.
    static float screenDiagonal();
    // The aircraft's on-screen position: node plus body sprite.
    engine::Vec2 aircraftPosition() const;

    BossBattleScene* m_pScene = nullptr;
    int m_iPlaneNo = 0;     // 0, 3..10 ordinary, 101..112 boss
    int m_iWorldLevel = 1;  // the level at creation, 1-based
    int m_iBulletSpeed = 0; // points; bullets fly k * this per second
    int m_iMaxLife = 1;
    int m_iLife = 1;     // lowered by the scene before it calls hitEvent()
    int m_iFlySpeed = 0; // points per flight tick
    int m_iCrashDamage = 0;
    int m_iScore = 0;
    int m_iBulletPower = 0;                 // tag of every bullet this enemy fires
    engine::Sprite* m_pSprite = nullptr;    // the visible aircraft; tag = size class
    engine::Sprite* m_pLifeFrame = nullptr; // hidden until a hit; child of m_pSprite
    engine::Sprite* m_pLifeBarSprite = nullptr;
    engine::ProgressTimer* m_pLifeBar = nullptr;
    engine::Sprite* m_pHitGlow = nullptr; // additive copy of the body flashed by a hit; made at the first
    int m_iActionNo = 0;
    bool m_bEntered = false; // actions 1, 2, 21, 22, 29: settled
    bool m_bDropItem = false;
    bool m_bSupportStarted = false; // boss: support fire below half life started
    bool m_bStopped = false;        // entry distance used up; second stage of the path
    bool m_bFastDive = false;       // actions 51, 52: passed 80 % of the screen height
    float m_fEntryDistance = 0;     // points still to fly before the second stage
    int m_iTick = 0;                // flight ticks of the circular paths
    int m_iShotCount = 0;
    int m_iShotPhase = 0;
    engine::Vec2 m_ptStart; // spawn point

    // --- bosses ---
    // Boss branch of hitEvent: the bar of the current life, the support fire once the second
    // bar is below half, and the end of a life (transformation, or break-up).
    void onBossHit();
    void onBossTransformSprite();
    // The end of the transformation: fire released, smoke trail, the second-life attacks.
    void onBossResumeShooting();
    void onTimerBossSupportShooting(float dt); // one rain of ten bullets from above the screen
    void onBossExplosion0(float dt);
    void onBossExplosion1(float dt);
    // Three seconds after the second life ran out: blasts, score, diamonds, removal.
    void onBossExplosion(float dt);

    // The bullets of one run of a boss pattern, fired from P (the boss's base) with body box
    // `box` at the player `target`; diagonal is D. `phase` is the run's m_iShotPhase value (for
    // the family 1 fans of the shooting timer: the cycle step 1..4).
    static std::vector<EnemyShot> bossVolley(BossPattern pattern, int level, int phase, engine::Vec2 p,
                                             engine::Size box, engine::Vec2 target, float diagonal);
    // Family of boss number 1..12 (1 for 1, 7; 2 for 2, 8, 11; 3 for 3, 9; 4 for 4, 10; 5 for 5;
    // 6 for 6, 12).
    static int bossFamily(int boss);
    // The frame boss b (1..12) shows on its second life when it keeps firing from its shooting
    // timer; nullptr for the bosses that play fire sequences instead, and for other numbers.
    static const char* bossSecondLifeFrame(int b);

    // Pattern timers (a run each; nothing while a hold flag is set, except onBoss4Shooting1_3).
    void onBoss1Shooting1(float dt);
    void onBoss1Shooting2(float dt);
    void onBoss2Shooting1(float dt);
    void onBoss2Shooting2(float dt);
    void onBoss2Shooting3(float dt);
    void onBoss2Shooting4(float dt);
    void onBoss2Shooting5(float dt);
    void onBoss3Shooting1_1(float dt);
    void onBoss3Shooting1_2(float dt);
    void onBoss3Shooting1_3(float dt);
    void onBoss3Shooting1_4(float dt);
    void onBoss3Shooting1_5_1(float dt);
    void onBoss3Shooting1_5_2(float dt);
    void onBoss3Shooting1_6(float dt);
    void onBoss3Shooting2_1(float dt);
    void onBoss3Shooting2_2(float dt);
    void onBoss3Shooting2_3(float dt);
    void onBoss3Shooting2_4(float dt);
    void onBoss3Shooting2_5(float dt);
    void onBoss3Shooting2_6(float dt);
    void onBoss4Shooting1_1(float dt);
    void onBoss4Shooting1_2(float dt);
    void onBoss4Shooting1_3(float dt);
    void onBoss4Shooting1_4(float dt);
    void onBoss4Shooting2_1(float dt);
    void onBoss4Shooting2_2(float dt);
    void onBoss4Shooting2_3(float dt);
    void onBoss4Shooting2_4(float dt);
    void onBoss5Shooting1_1(float dt);
    void onBoss5Shooting1_2(float dt);
    void onBoss5Shooting1_3(float dt);
    void onBoss5Shooting2_1(float dt);
    void onBoss5Shooting2_2(float dt);
    void onBoss5Shooting2_3(float dt);
    void onBoss6Shooting1_1(float dt);
    void onBoss6Shooting1_2(float dt);
    void onBoss6Shooting1_3(float dt);
    void onBoss6Shooting1_4(float dt);
    void onBoss6Shooting1_5(float dt);
    void onBoss6Shooting2_1(float dt);
    void onBoss6Shooting2_4(float dt);
    // Call-backs of the second-life animation sequences of bosses 1, 3, 5, 7 and 9: volleys
    // (onBoss1Shooting3..5) and burst starters (callBoss3/5Shooting2_*).
    void onBoss1Shooting3();
    void onBoss1Shooting4();
    void onBoss1Shooting5();
    void callBoss3Shooting2_1();
    void callBoss3Shooting2_2();
    void callBoss3Shooting2_3();
    void callBoss3Shooting2_4();
    void callBoss3Shooting2_5();
    void callBoss3Shooting2_6();
    void callBoss5Shooting2_1();
    void callBoss5Shooting2_2();
    void callBoss5Shooting2_3();

    bool m_bBreakingUp = false; // boss: second life out; takes no more hits and fires no more

private:
    // --- bosses ---
    void onBossLifeOut();
    void startBreakUp();
    // The break-up's added looks: a blast somewhere on the body every 0.2 s, with falling
    // wreckage; and the final blast's core, shock ring and debris.
    void onBossChainBlast(float dt);
    void addFinalBlastLooks(engine::Vec2 at);
    void runSecondLifeSequence(int boss);
    // A shooting-timer run of a boss: the cycle step and what it fires or starts.
    void onBossShootingStep();
    // One run of a pattern: the hold test, the phase counter, the volley.
    void shootPattern(BossPattern pattern);
    // Starts a pattern's timer afresh: `runs` runs `interval` s apart (0: one run next frame).
    void startBurst(BossPattern pattern, int runs, float interval);
    void stopBursts();
    // Starter `index` (0-based) of the second-life sequence of boss 3 (also 9) or 5.
    void startSequenceBurst(int boss, int index);

    void morphTo(int morph);
    void leaveBattle();
    void runStopRule();
    void settle();
    void fire(const std::vector<EnemyShot>& shots);
    bool fireHeld() const;
    void fireBurst();
    void destroy();
};

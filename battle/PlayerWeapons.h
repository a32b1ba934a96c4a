// The player's guns, written once for the battle and for the hangar's firing preview. Each
// weapon builds its projectiles from the game's tables (image, scale, place, rotation, damage
// tag) at the aircraft of its host and hands every one, with the motion the battle gives it,
// to the host, which starts it moving and keeps it: the battle in its lists and batch node,
// where the collision pass finds it; the preview in its own scene, with the shorter flights of
// the hangar. The volley tables live in BossBattleSceneMainGun.cpp, the other weapons' tables in
// BossBattleSceneWeapons.cpp.
#pragma once
#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class MyPlane;

namespace battle {

// A move by `by` (screen points) over `seconds` at constant speed, after `delay` seconds.
struct Flight {
    float delay = 0;
    float seconds = 0;
    engine::Vec2 by;
};

// The three kinds of pod missile.
enum class PodMissile {
    Trail,  // particle system "BattleScene/missile.plist"
    Plasma, // particle system "BattleScene/missile3.plist"
    Sprite, // sprite "plane1_bullet1.png"
};

// What the guns fire into. Every projectile arrives placed at its start, scaled and tagged
// with its damage (pod and launcher missiles: the host tags them, their damage depends on a
// target), not yet moving and not yet in the node tree.
class WeaponHost {
public:
    virtual ~WeaponHost() = default;
    // The aircraft group that fires; the guns fire nothing while there is none.
    virtual MyPlane* firingPlane() const = 0;
    // A main-gun bullet or laser segment of aircraft `planeType`; `flight` is its battle flight.
    virtual void launchMainBullet(engine::Sprite* bullet, int planeType, const Flight& flight) = 0;
    // A wingman's bullet; `flight` is its battle flight.
    virtual void launchChildBullet(engine::Sprite* bullet, int planeType, const Flight& flight) = 0;
    // A pod missile at the aircraft; `out` is its first move (sideways, from the second pair on
    // also up), after which it flies on as the host decides.
    virtual void launchPodMissile(engine::Node* missile, PodMissile kind, engine::Vec2 out) = 0;
    // A launcher missile at the aircraft, `radians` counter-clockwise from +x, `out` its first
    // move 100 design units out along that angle.
    virtual void launchLauncherMissile(engine::Sprite* missile, float radians, engine::Vec2 out) = 0;
};

// The main gun's running values, held by the host: volley counter c, type-6 wave angle θ
// (degrees), type-1/4 max-mode sweep angle a (degrees) and its direction (+1 or -1).
struct MainGunState {
    int& shotCount;
    int& waveAngle;
    float& sweepAngle;
    int& sweepDir;
};

// One volley of the host's aircraft at its power level: c advances, the sound plays on volleys
// 1, 6, 11, ..., θ and a move, and the row of each bullet of the level's table is fired.
void fireMainVolley(WeaponHost& host, MainGunState state);
// One tick of the wingmen's guns: each wingman of the group whose slot flies (g_bChildPlayer,
// or all six in the hangar's preview) fires its type's bullets.
void fireChildGuns(WeaponHost& host);
// One volley of the missile pods, by aircraft type and power level.
void firePodMissiles(WeaponHost& host);
// One ring of the missile launcher of aircraft types 2 and 4 (4, 4, 6, 8, 8 missiles by level).
void fireLauncher(WeaponHost& host);

} // namespace battle

// The battle's added looks: what makes a hit, a shot and an explosion read, on top of what the
// game's rules place. None of it is measured by the battle: no hit box, aim point or firing
// point comes from these nodes, none is in a list the collision pass reads, and every random
// look (debris, chain offsets) draws from the effects' own generator, never from lrand48, so
// the game's random sequence is the same with or without them.
//
// Depends on: the engine's sprites, actions and particle systems; app/Flashes for the "fewer
// flashes" option.
#pragma once
#include <cstdint>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
class ParticleSystem;
} // namespace engine

class EnemyPlane;

namespace battle::fx {

// --- the looks' own random source ---
// Reseeded by every battle, so a battle looks the same on every run of the same inputs.
void reseed(uint32_t seed);
// Uniform in [0, 1) and in [-1, 1).
float unit();
float signedUnit();

// --- shots and hits ---
// A hidden additive glow for a gun's muzzle at `at` in `parent`'s content space, `scale` times
// its picture; flashMuzzle() shows it for a few frames.
engine::Sprite* makeMuzzleFlash(engine::Node* parent, const char* frame, engine::Vec2 at, float scale);
void flashMuzzle(engine::Sprite* flash);
// An enemy hit by the player's fire: a short additive white flash of its body (at most one
// every quarter of a second, so a boss under fire does not glow without pause) and, when its
// life bar shows, a jolt of the bar.
void enemyHitFlash(EnemyPlane* enemy);
// Jolts a bar (a life bar frame) sideways around `home`, unless a jolt is running.
void joltBar(engine::Node* bar, engine::Vec2 home);
// Ends a running jolt where it is (the caller places the bar again).
void stopJolt(engine::Node* bar);
// The shield bubble's ripple where a hit or a ram met it: rings running out from the aircraft.
void shieldRipple(engine::Node* group, engine::Vec2 at);

// --- sounds ---
// The tick of a hit on an enemy: at most three at once, 45 ms apart at least, each a little
// higher or lower than the last.
void playHitTick();

// --- explosions ---
// A particle burst from a definition at `at` (its own scale times `scale`), child of `parent` at
// `z`; it removes itself when its last particle has gone.
engine::ParticleSystem* burst(engine::Node* parent, const char* plist, engine::Vec2 at, float scale, int z);
// An explosion frame that shows after `delay`, plays its animation once and is removed.
void explosionAfter(engine::Node* batch, const char* frame, const char* animation, engine::Vec2 at, float scale,
                    float delay, int z);
// What an ordinary enemy's destruction adds to its explosion, by size class (1 small, 2 medium,
// 3 large): sparks; from medium up, falling wreckage and a chain of smaller blasts over its body,
// all within the explosion's half second. `box` is the body's size on screen.
void enemyBreakUp(engine::Node* scene, engine::Node* batch, engine::Vec2 at, engine::Size box, int sizeClass);
// The player's aircraft going down: sparks and wreckage.
void playerBreakUp(engine::Node* scene, engine::Vec2 at);

} // namespace battle::fx

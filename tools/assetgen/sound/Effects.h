// The game's sound effects, synthesised as mono buffers at kSampleRate. Each returns a finished,
// normalised effect that starts and ends at silence.
#pragma once
#include "Synth.h"

namespace soundgen {

Mono explosionSmall();  // ~0.6 s: the player's aircraft going down
Mono explosionMedium(); // ~0.9 s: an enemy destroyed; heard often, so kept compact
Mono explosionLarge();  // ~2.2 s: a rolling blast with secondary bursts
Mono explosionHeavy();  // ~0.85 s: the low layer under a big enemy's blast
Mono bossBreak();       // ~2.9 s: a boss coming apart: groaning metal, crackle, a swelling rumble
Mono hitTick();         // ~0.07 s: a hit on an enemy; many a second, so short and quiet
Mono itemCatch();       // ~0.45 s: rising chip arpeggio with an echo, for an item pick-up
Mono beamStart();       // ~1.0 s: charge-up sweep into a buzzing beam (max mode starts)
Mono gunShot();         // ~0.08 s: soft, short shot blip; repeats often under the music
Mono levelComplete();   // ~2.6 s: major-key fanfare
Mono playerHurt();      // ~0.5 s: falling buzz with a hit
Mono warningSiren();    // ~2.4 s: four rise-and-fall siren cycles
Mono entry();           // ~1.2 s: jet swelling in while the aircraft climbs onto the screen
Mono transform();       // ~1.3 s: mechanical ratchet sweep ending in a clunk
Mono chime();           // ~1.5 s: FM bell
Mono typeTick();        // ~0.045 s: typewriter tick, one per 0.1 s of story text

} // namespace soundgen

// Flashes and shakes under the "Fewer flashes, no shake" option (g_bReduceFlashes). With the
// option off every helper gives exactly the timings the screens had before. With it on, a
// full-screen or large flash reaches half its brightness and comes at most three times a second
// (the general flash threshold of the web accessibility guidelines); a blink goes on more
// slowly, so what it tells (an item falling, a warning) is still shown; shakes are left out.
#pragma once
#include <cstdint>

#include <string>

namespace engine {
class Animation;
class ActionInterval;
class Node;
} // namespace engine

namespace app {

// The most flashes a second the option allows, and the shortest flash it allows therefore.
inline constexpr float kMaxFlashesPerSecond = 3;
inline constexpr float kShortestFlashSeconds = 1.0f / kMaxFlashesPerSecond;
// With fewer flashes a blink comes at most once a second.
inline constexpr float kSlowestBlinkSeconds = 1.0f;

// Whether the option is on: the callers leave their shakes out then.
bool fewerFlashes();
// The peak opacity of a large flash: `peak`, or half of it with fewer flashes.
uint8_t flashPeak(uint8_t peak = 255);
// Seconds stretched, with fewer flashes, so that a cycle of `total` seconds lasts at least
// `atLeast`: `seconds` * max(1, atLeast / total).
float flashSeconds(float seconds, float total, float atLeast = kShortestFlashSeconds);

// A flash of a full-screen overlay that rests at opacity 0: fade in over `in`, out over `out`
// (each call one more flash, run beside those already running). With fewer flashes: to half the
// peak, the two fades stretched to at least 1/3 s together, and none started while one runs.
void runOverlayFlash(engine::Node* overlay, float in, float out);

// The named animation of flickering frames: the registered one, or with fewer flashes a copy
// whose frames change at most three times a second (nullptr when none is registered).
engine::Animation* flashAnimation(const std::string& name);

// One cycle of a blink that repeats: fade out over `out`, in over `in`, wait `wait`. With
// fewer flashes it dims to half instead of out and a cycle lasts at least a second.
engine::ActionInterval* blinkCycle(float out, float in, float wait);
// How many times a blink of a fixed length shows: `times`, or half as many (at least one).
int blinkTimes(int times);

} // namespace app

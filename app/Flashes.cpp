/*
 * Picks between the plain timings and the reduced ones by asking fewerFlashes() at the moment an
 * action or animation is built, so one already running keeps the timing it started with.
 * Brightness goes through flashPeak and overlay fades through flashSeconds, while blinks are
 * stretched by their own factor.
 */
#include "app/Flashes.h"

#include <algorithm>

#include "app/GameGlobals.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/Animation.h"
#include "engine/scene/Node.h"

namespace app {
namespace {
constexpr int kFlashActionTag = 0x464c; // the reduced flash running on an overlay
} // namespace

bool fewerFlashes() { return g_bReduceFlashes; }

uint8_t flashPeak(uint8_t peak) { return fewerFlashes() ? static_cast<uint8_t>(peak / 2) : peak; }

float flashSeconds(float seconds, float total, float atLeast) {
    // A total of 0 or less would break the division below, and a cycle that is already long enough
    // stays as it is.
    if (!fewerFlashes() || total <= 0 || total >= atLeast) return seconds;
    return seconds * (atLeast / total);
}

void runOverlayFlash(engine::Node* overlay, float in, float out) {
    using namespace engine;
    if (!overlay) return;
    if (!fewerFlashes()) {
        overlay->runAction(Sequence::create(FadeIn::create(in), FadeOut::create(out)));
        return;
    }
    // The tag set below marks a reduced flash still in progress; a new request is dropped, not
    // queued.
    if (overlay->getActionByTag(kFlashActionTag)) return;
    const float total = in + out;
    // Both fades stretch by the same factor: 0.05 s in and 0.1 s out become about 0.11 and 0.22 s,
    // peaking at 127.
    Action* flash = overlay->runAction(Sequence::create(FadeTo::create(flashSeconds(in, total), flashPeak()),
                                                        FadeTo::create(flashSeconds(out, total), 0)));
    flash->setTag(kFlashActionTag);
}

engine::Animation* flashAnimation(const std::string& name) {
    engine::Animation* animation = engine::AnimationCache::getInstance().animationByName(name);
    if (!animation || !fewerFlashes() || animation->getDelayPerUnit() >= kShortestFlashSeconds) return animation;
    // Builds a new animation because the cached one is shared by name; changing its delay would
    // slow it for other users too.
    engine::Animation* slowed = engine::Animation::create(animation->getFrames(), kShortestFlashSeconds);
    slowed->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
    return slowed;
}

engine::ActionInterval* blinkCycle(float out, float in, float wait) {
    using namespace engine;
    if (!fewerFlashes()) return Sequence::create(FadeOut::create(out), FadeIn::create(in), DelayTime::create(wait));
    const float total = out + in + wait;
    // The factor never drops below 1, so slow blinks are not sped up: 0.2 + 0.2 + 0.1 s gives k =
    // 2 and a cycle of 1 s.
    const float k = std::max(1.0f, kSlowestBlinkSeconds / total);
    return Sequence::create(FadeTo::create(out * k, flashPeak()), FadeTo::create(in * k, 255),
                            DelayTime::create(wait * k));
}

// Halving offsets the slower cycles: 5 becomes 2, and 1 stays 1.
int blinkTimes(int times) { return fewerFlashes() ? std::max(1, times / 2) : times; }

} // namespace app

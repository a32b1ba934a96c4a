// How often one short effect may sound, kept the same way by every audio backend: at most
// `voices` of it at once (each counted for `seconds` after it started), none sooner than
// `minGap` seconds after the last, and each at a slightly different pitch drawn from the
// limiter's own generator (never the game's lrand48). A sound played many times a second (a
// hit tick) so stays a texture instead of a drone, and never piles up into a roar.
#pragma once
#include <cstdint>
#include <random> // std::minstd_rand: the pitch's own generator
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct VoiceLimit {
    int voices = 1;          // most voices of the effect at once
    float seconds = 0.1f;    // how long one voice counts as sounding
    float minGap = 0;        // seconds between two starts, at least
    float pitchSpread = 0;   // pitch varies by up to this fraction either way (0.04 = 4 %)
};

class VoiceLimiter {
public:
    // The pitch steps a voice may take, as multiples of the spread: the SDL backend keeps one
    // resampled copy of the sound per step.
    static constexpr float kPitchSteps[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    static constexpr int kPitchStepCount = 5;

    // Whether a voice of `file` may start at `now` (seconds of any steady clock); when it may,
    // it is counted and `pitchStep` receives its pitch step (an index into kPitchSteps).
    bool admit(const std::string& file, const VoiceLimit& limit, double now, int& pitchStep);
    // Voices of `file` counted as sounding at `now`.
    int sounding(const std::string& file, double now) const;

private:
    struct Voices {
        std::vector<double> ends; // when each voice counted stops counting
        double lastStart = -1e300;
    };
    std::unordered_map<std::string, Voices> m_voices;
    std::minstd_rand m_random{0x5eed};
    int m_lastStep = -1;
};

} // namespace engine

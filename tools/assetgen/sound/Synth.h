// Building blocks of the sound generator: a seeded noise source, band-limited oscillators,
// envelopes, filters and the buffer helpers (normalise, fades, mixing). Everything works on
// float samples at one fixed rate and is deterministic: no clock, no global random state.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

// Two planar channels of equal length.
struct Stereo {
    Mono left;
    Mono right;
};

inline int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// xorshift64*: small, fast and identical on every platform for a given seed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0); }

private:
    std::uint64_t m_state;
};

// Band-limited pulse wave (polyBLEP edges). Phase in cycles [0, 1).
class PulseOsc {
public:
    // Advances by one sample at frequency hz with the given duty (0..1, fraction high).
    float tick(double hz, double duty);

private:
    double m_phase = 0.0;
};

// Triangle wave, optionally quantised to 16 levels like a 4-bit chip channel.
class TriangleOsc {
public:
    float tick(double hz, bool quantise);

private:
    double m_phase = 0.0;
};

// Sine oscillator with an accumulated phase so that swept frequencies stay continuous.
class SineOsc {
public:
    float tick(double hz) {
        const float out = static_cast<float>(std::sin(kTwoPi * m_phase));
        m_phase += hz / kSampleRate;
        m_phase -= std::floor(m_phase);
        return out;
    }

private:
    double m_phase = 0.0;
};

// Linear-feedback shift-register noise clocked at a given rate (sample-and-hold between clocks);
// the short mode uses a 6-bit tap and sounds metallic.
class LfsrNoise {
public:
    float tick(double clockHz, bool shortMode);

private:
    std::uint16_t m_register = 1;
    double m_phase = 0.0;
    float m_value = 1.0f;
};

// Attack-decay-sustain-release envelope driven by a gate. Times in seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.08;
    // Level at time t after note-on for a gate that closes at gateTime.
    double level(double t, double gateTime) const;
    // How long the note sounds after the gate closes (the release is linear and ends at zero).
    double tail() const { return release; }
};

// Topology-preserving state-variable filter (Simper): stable under fast cutoff sweeps.
class SvFilter {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    Out tick(float in, double cutoffHz, double q);

private:
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};

// One-pole low-pass; cutoffHz sets the -3 dB point.
class OnePole {
public:
    float lowpass(float in, double cutoffHz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        m_state += a * (in - m_state);
        return static_cast<float>(m_state);
    }
    float highpass(float in, double cutoffHz) { return in - lowpass(in, cutoffHz); }

private:
    double m_state = 0.0;
};

// Exponential decay reaching 1/e after tau seconds.
inline double expDecay(double t, double tau) { return std::exp(-t / tau); }

// Peak absolute sample value.
float peak(const Mono& samples);
float peak(const Stereo& samples);

// Scales so the peak becomes `target` (0..1). Silent input stays silent.
void normalise(Mono& samples, float target);
void normalise(Stereo& samples, float target);

// Short raised-cosine fades at both ends, so an effect starts and stops without a click.
void fadeEdges(Mono& samples, double fadeInSeconds, double fadeOutSeconds);

// Removes DC with a gentle high-pass (20 Hz), as chip voices and noise bursts leave an offset.
void removeDc(Mono& samples);

// Adds src scaled by gain into dst starting at sample offset (dst grows when needed).
void mixInto(Mono& dst, const Mono& src, int offset, float gain);

} // namespace soundgen

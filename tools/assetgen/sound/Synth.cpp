// Oscillators, envelopes, filters and buffer helpers of the sound generator.
#include "Synth.h"

#include <algorithm>

namespace soundgen {

namespace {

// Polynomial correction of a unit step at phase 0 for a phase increment dt (polyBLEP).
double blep(double t, double dt) {
    // Just after the edge the correction runs from -1 up to 0, and just before it from 0 up to 1.
    // Added to a jump from -1 to 1, it makes the wave pass through 0 at the edge, which reduces
    // aliasing. With dt at 0 neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float PulseOsc::tick(double hz, double duty) {
    // The cap of half a cycle per sample keeps the two correction zones of an edge from
    // overlapping.
    const double dt = std::min(hz / kSampleRate, 0.5);
    double out = m_phase < duty ? 1.0 : -1.0;
    out += blep(m_phase, dt);
    // Phase measured from the falling edge: with duty 0.25, phase 0.25 becomes 0 and phase 0.1
    // becomes 0.85. The correction is subtracted because this edge goes down.
    double falling = m_phase + 1.0 - duty;
    falling -= std::floor(falling);
    out -= blep(falling, dt);
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    // At duty 0.25 the mean is -0.5, so the levels become 1.5 and -0.5. Narrow pulses therefore
    // exceed 1 before any gain is applied.
    return static_cast<float>(out - (2.0 * duty - 1.0)); // without the duty's DC offset
}

float TriangleOsc::tick(double hz, bool quantise) {
    double out = 4.0 * std::fabs(m_phase - 0.5) - 1.0;
    if (quantise) {
        // Maps -1..1 to 0..15, rounds and maps back, which leaves 16 levels.
        out = std::round((out + 1.0) * 7.5) / 7.5 - 1.0;
    }
    m_phase += hz / kSampleRate;
    m_phase -= std::floor(m_phase);
    return static_cast<float>(out);
}

float LfsrNoise::tick(double clockHz, bool shortMode) {
    m_phase += clockHz / kSampleRate;
    int clocks = 0;
    // Below one clock per sample the old value is held. Above 64 the rest is dropped after the
    // loop, which bounds the work and keeps only the fraction.
    while (m_phase >= 1.0 && clocks < 64) {
        m_phase -= 1.0;
        ++clocks;
        const int tap = shortMode ? 6 : 1;
        // The register has 15 bits, with the new one entering at bit 14. It must never be all
        // zero, as the feedback would then stay 0 for good.
        const std::uint16_t feedback = ((m_register ^ (m_register >> tap)) & 1u);
        m_register = static_cast<std::uint16_t>((m_register >> 1) | (feedback << 14));
        m_value = (m_register & 1u) ? 1.0f : -1.0f;
    }
    m_phase -= std::floor(m_phase);
    return m_value;
}

// Computed from time alone, with no stored state. Decay is a time constant: after that many
// seconds about 37% of the way down to sustain remains. Release starts from the level reached at
// the gate's end, so a note let go during its attack does not jump.
double Adsr::level(double t, double gateTime) const {
    auto held = [this](double s) {
        if (s < attack) {
            return s / attack;
        }
        return sustain + (1.0 - sustain) * std::exp(-(s - attack) / decay);
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gateTime) {
        return held(t);
    }
    const double since = t - gateTime;
    if (since >= release) {
        return 0.0;
    }
    return held(gateTime) * (1.0 - since / release);
}

SvFilter::Out SvFilter::tick(float in, double cutoffHz, double q) {
    // The tangent below grows without limit towards half the sample rate, so the cutoff stops at
    // 0.45 of it.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    // The two states carry the filter from sample to sample, so a separate signal needs its own
    // object. They are updated only after v1 and v2 have used the old values.
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

float peak(const Mono& samples) {
    float p = 0.0f;
    for (float s : samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

// The louder side decides, so scaling by it keeps the stereo balance.
float peak(const Stereo& samples) { return std::max(peak(samples.left), peak(samples.right)); }

void normalise(Mono& samples, float target) {
    const float p = peak(samples);
    // Silence and empty buffers are left alone instead of dividing by zero.
    if (p <= 0.0f) {
        return;
    }
    const float gain = target / p;
    for (float& s : samples) {
        s *= gain;
    }
}

void normalise(Stereo& samples, float target) {
    const float p = peak(samples);
    if (p <= 0.0f) {
        return;
    }
    const float gain = target / p;
    for (Mono* channel : {&samples.left, &samples.right}) {
        for (float& s : *channel) {
            s *= gain;
        }
    }
}

// Raised-cosine fades that bring the first and last sample to exactly 0. Each is limited to the
// buffer length, and in a very short sound they overlap and multiply.
void fadeEdges(Mono& samples, double fadeInSeconds, double fadeOutSeconds) {
    const int n = static_cast<int>(samples.size());
    const int in = std::min(n, samplesFor(fadeInSeconds));
    const int out = std::min(n, samplesFor(fadeOutSeconds));
    for (int i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    }
    for (int i = 0; i < out; ++i) {
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
    }
}

void removeDc(Mono& samples) {
    OnePole dc;
    for (float& s : samples) {
        s = dc.highpass(s, 20.0);
    }
}

// Adds to what is there and lengthens dst when src reaches past its end, never shortening it. The
// offset must not be negative, since it is converted to an unsigned index.
void mixInto(Mono& dst, const Mono& src, int offset, float gain) {
    if (dst.size() < src.size() + static_cast<std::size_t>(offset)) {
        dst.resize(src.size() + static_cast<std::size_t>(offset), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[i + static_cast<std::size_t>(offset)] += src[i] * gain;
    }
}

} // namespace soundgen

// Sound effects: noise bursts through swept filters for explosions, pitch sweeps for the fly-in
// and the transformation, an FM bell for the chime and short chip phrases for the jingles.
#include "Effects.h"

#include "Voices.h"

#include <array>

namespace soundgen {

namespace {

// Peak levels by role: explosions and alarms full, jingles a little lower, the often repeated
// shot and typewriter tick well below the music.
constexpr float kPeakLoud = 0.89f;
constexpr float kPeakNormal = 0.8f;
constexpr float kPeakSiren = 0.6f; // a steady tone: as loud at this peak as the blasts are at theirs
constexpr float kPeakShot = 0.45f;
constexpr float kPeakTick = 0.4f;
constexpr float kPeakLayer = 0.7f; // a layer played with another blast: the two together stay in range

// Closes an effect: no DC, click-free edges, the role's peak level. A lead-in of 256 samples
// (6 ms) of silence keeps the lossy coder's pre-echo of a sharp attack off the first sample.
Mono finish(Mono samples, float peakLevel, double fadeOut = 0.02) {
    removeDc(samples);
    fadeEdges(samples, 0.001, fadeOut);
    samples.insert(samples.begin(), 256, 0.0f);
    normalise(samples, peakLevel);
    return samples;
}

// One noise burst of an explosion: starts at `at` seconds, decays with tau, and its low-pass
// cutoff falls from cutoffStart to cutoffEnd (the blast darkens as it fades).
struct Burst {
    double at;
    double gain;
    double tau;
    double cutoffStart;
    double cutoffEnd;
};

struct ExplosionShape {
    double seconds;
    double crushHz;       // sample-and-hold rate of the noise: lower is grittier
    double thumpStartHz;  // the low body: a sine falling from start to end frequency
    double thumpEndHz;
    double thumpTau;
    double thumpGain;
    double rumbleTau;     // low brown-noise rumble under the bursts; 0 for none
    double rumbleGain;
    std::array<Burst, 4> bursts;
    int burstCount;
};

Mono explosion(const ExplosionShape& shape, std::uint64_t seed, float peakLevel = kPeakLoud) {
    Rng rng(seed);
    const int n = samplesFor(shape.seconds);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    std::array<SvFilter, 4> filters{};
    SineOsc thump;
    OnePole rumbleFilter;
    double held = 0.0;
    double holdPhase = 1.0;
    double brown = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        holdPhase += shape.crushHz / kSampleRate;
        if (holdPhase >= 1.0) {
            holdPhase -= std::floor(holdPhase);
            held = rng.bipolar();
        }
        const float noise = static_cast<float>(held);
        double s = 0.0;
        for (int b = 0; b < shape.burstCount; ++b) {
            const Burst& burst = shape.bursts[static_cast<std::size_t>(b)];
            const double since = t - burst.at;
            if (since < 0.0) {
                continue;
            }
            const double env = std::min(since / 0.003, 1.0) * expDecay(since, burst.tau);
            const double cutoff =
                burst.cutoffEnd + (burst.cutoffStart - burst.cutoffEnd) * expDecay(since, burst.tau * 0.7);
            s += burst.gain * env * filters[static_cast<std::size_t>(b)].tick(noise, cutoff, 0.9).low;
        }
        const double thumpHz =
            shape.thumpEndHz + (shape.thumpStartHz - shape.thumpEndHz) * expDecay(t, shape.thumpTau * 0.5);
        s += shape.thumpGain * expDecay(t, shape.thumpTau) * std::min(t / 0.002, 1.0) * thump.tick(thumpHz);
        if (shape.rumbleTau > 0.0) {
            brown = 0.985 * brown + 0.15 * rng.bipolar();
            const double rumbleEnv = std::min(t / 0.05, 1.0) * expDecay(t, shape.rumbleTau);
            s += shape.rumbleGain * rumbleEnv * rumbleFilter.lowpass(static_cast<float>(brown), 160.0);
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    // Soft saturation gives the blast its punch without hard clipping.
    normalise(out, 1.0f);
    for (float& s : out) {
        s = std::tanh(1.8f * s);
    }
    return finish(std::move(out), peakLevel, 0.08);
}

} // namespace

Mono explosionSmall() {
    ExplosionShape shape{0.6, 9000.0, 140.0, 45.0, 0.09, 0.8, 0.0, 0.0,
                         {{{0.0, 1.0, 0.11, 5000.0, 350.0}}}, 1};
    return explosion(shape, 0xE1);
}

Mono explosionMedium() {
    ExplosionShape shape{0.9, 7000.0, 120.0, 38.0, 0.13, 1.0, 0.25, 0.5,
                         {{{0.0, 1.0, 0.16, 4200.0, 220.0}, {0.07, 0.45, 0.14, 2500.0, 180.0}}}, 2};
    return explosion(shape, 0xE2);
}

Mono explosionLarge() {
    // Secondary bursts a quarter and half a second in, where the boss's later blasts appear.
    ExplosionShape shape{2.2, 5500.0, 100.0, 30.0, 0.3, 1.0, 0.7, 1.0,
                         {{{0.0, 1.0, 0.3, 4000.0, 150.0},
                           {0.25, 0.7, 0.28, 3000.0, 140.0},
                           {0.5, 0.8, 0.45, 2600.0, 110.0},
                           {0.9, 0.35, 0.4, 1500.0, 90.0}}},
                         4};
    return explosion(shape, 0xE3);
}

Mono explosionHeavy() {
    // Mostly body: a deep falling thump and a long low rumble under a dark, short burst.
    ExplosionShape shape{0.85, 3000.0, 85.0, 26.0, 0.22, 1.3, 0.35, 1.1,
                         {{{0.0, 0.55, 0.12, 1400.0, 120.0}, {0.12, 0.3, 0.2, 900.0, 90.0}}}, 2};
    return explosion(shape, 0xE4, kPeakLayer);
}

Mono bossBreak() {
    Rng rng(0xB0);
    const int n = samplesFor(2.9);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc groanLow;
    PulseOsc groanHigh;
    SvFilter groanFilter;
    SvFilter crackleFilter;
    OnePole rumbleFilter;
    double brown = 0.0;
    double pop = 0.0; // the envelope of the crackle's current pop
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / 2.9;
        // Metal giving way: two detuned pulses sliding down, through a resonant filter that closes.
        const double hz = 150.0 * std::pow(0.35, x);
        const double groanEnv = std::min(t / 0.15, 1.0) * (1.0 - 0.6 * x);
        const float groan = static_cast<float>(groanLow.tick(hz, 0.4) + 0.8 * groanHigh.tick(hz * 1.51, 0.3));
        double s = 0.45 * groanEnv * groanFilter.tick(groan, 900.0 - 500.0 * x, 3.0).band;
        // Crackle: pops of noise, more and more of them as the hull comes apart.
        if (rng.bipolar() > 1.0 - 2.0 * (0.0004 + 0.0016 * x)) pop = 1.0;
        pop *= 0.9985;
        s += 0.9 * pop * crackleFilter.tick(rng.bipolar(), 2200.0, 0.9).band;
        // A rumble that swells towards the last blast.
        brown = 0.985 * brown + 0.15 * rng.bipolar();
        s += 1.2 * x * rumbleFilter.lowpass(static_cast<float>(brown), 140.0);
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    return finish(std::move(out), kPeakNormal, 0.25);
}

Mono hitTick() {
    Rng rng(0x41);
    const int n = samplesFor(0.07);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    SvFilter snap;
    SineOsc ping;
    SineOsc body;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A dry metallic snap with a short ping and a little weight under it.
        double s = 0.9 * expDecay(t, 0.004) * snap.tick(rng.bipolar(), 4200.0, 1.2).band;
        s += 0.35 * expDecay(t, 0.012) * ping.tick(2300.0 - 600.0 * expDecay(t, 0.01));
        s += 0.3 * expDecay(t, 0.015) * body.tick(420.0);
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    return finish(std::move(out), kPeakTick, 0.012);
}

Mono itemCatch() {
    Voice blip;
    blip.duty = 0.25;
    blip.envelope = {0.002, 0.05, 0.5, 0.03};
    Mono out;
    constexpr std::array<double, 4> notes{84, 88, 91, 96}; // C6 E6 G6 C7
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Voice v = blip;
        if (last) {
            v.envelope = {0.002, 0.08, 0.4, 0.12};
            v.vibratoHz = 12.0;
            v.vibratoSemitones = 0.2;
            v.vibratoDelay = 0.03;
        }
        renderNote(out, samplesFor(0.05 * static_cast<double>(i)), last ? 0.12 : 0.045, notes[i], 1.0f, v);
    }
    Mono echo = out;
    mixInto(out, echo, samplesFor(0.075), 0.3f);
    return finish(std::move(out), kPeakNormal);
}

Mono beamStart() {
    Rng rng(0xB5);
    const int n = samplesFor(1.0);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc charge;
    PulseOsc beamLow;
    PulseOsc beamHigh;
    SineOsc wobble;
    SvFilter hiss;
    SvFilter tone;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0.0;
        // Charge: an exponential rise from 180 Hz to 1.4 kHz with a narrowing pulse.
        if (t < 0.5) {
            const double x = t / 0.45;
            const double hz = 180.0 * std::pow(1400.0 / 180.0, std::min(x, 1.0));
            const double duty = 0.5 - 0.375 * std::min(x, 1.0);
            const double env = (0.3 + 0.7 * std::min(x, 1.0)) * std::clamp((0.5 - t) / 0.06, 0.0, 1.0);
            s += 0.5 * env * charge.tick(hz, duty);
        }
        // Beam: two detuned buzzing pulses with a fast wobble plus hiss, darkening as it decays.
        if (t >= 0.42) {
            const double since = t - 0.42;
            const double env = std::min(since / 0.01, 1.0) * expDecay(since, 0.28);
            const double fm = 1.0 + 0.04 * wobble.tick(31.0);
            const double buzz = beamLow.tick(110.0 * fm, 0.3) + 0.7 * beamHigh.tick(221.5 * fm, 0.5);
            const double cutoff = 600.0 + 5000.0 * expDecay(since, 0.2);
            s += 0.6 * env * tone.tick(static_cast<float>(buzz), cutoff, 1.4).low;
            s += 0.35 * env * hiss.tick(rng.bipolar(), 3000.0 + 4000.0 * expDecay(since, 0.15), 0.8).band;
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    return finish(std::move(out), kPeakNormal, 0.1);
}

Mono gunShot() {
    Rng rng(0xB1);
    const int n = samplesFor(0.08);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc osc;
    OnePole soften;
    OnePole clickFilter;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 600.0 + 1200.0 * expDecay(t, 0.018);
        const double env = std::min(t / 0.001, 1.0) * expDecay(t, 0.02);
        double s = env * osc.tick(hz, 0.25);
        s += 0.4 * expDecay(t, 0.003) * clickFilter.highpass(rng.bipolar(), 2000.0);
        out[static_cast<std::size_t>(i)] = soften.lowpass(static_cast<float>(s), 4500.0);
    }
    return finish(std::move(out), kPeakShot, 0.015);
}

Mono levelComplete() {
    struct Note {
        double at;
        double gate;
        double midi;
    };
    Voice lead;
    lead.duty = 0.25;
    lead.envelope = {0.004, 0.12, 0.65, 0.25};
    lead.vibratoHz = 5.5;
    lead.vibratoSemitones = 0.18;
    lead.vibratoDelay = 0.25;
    Voice harmony = lead;
    harmony.duty = 0.5;
    harmony.vibratoSemitones = 0.0;
    Voice bass;
    bass.wave = Wave::Triangle;
    bass.quantise = true;
    bass.envelope = {0.003, 0.2, 0.8, 0.2};

    // C major: a rising arpeggio, a step up through A-B-C-D and the held tonic chord.
    constexpr std::array<Note, 9> leadNotes{{{0.0, 0.09, 72}, {0.1, 0.09, 76}, {0.2, 0.09, 79},
                                             {0.3, 0.25, 84}, {0.6, 0.09, 81}, {0.7, 0.09, 83},
                                             {0.8, 0.09, 84}, {0.9, 0.25, 86}, {1.2, 1.2, 88}}};
    constexpr std::array<Note, 4> harmonyNotes{{{0.3, 0.25, 76}, {0.9, 0.25, 79}, {1.2, 1.2, 79}, {1.2, 1.2, 72}}};
    constexpr std::array<Note, 5> bassNotes{
        {{0.0, 0.25, 48}, {0.3, 0.25, 48}, {0.6, 0.25, 41}, {0.9, 0.25, 43}, {1.2, 1.2, 36}}};
    Mono out;
    for (const Note& note : leadNotes) {
        renderNote(out, samplesFor(note.at), note.gate, note.midi, 0.5f, lead);
    }
    for (const Note& note : harmonyNotes) {
        renderNote(out, samplesFor(note.at), note.gate, note.midi, 0.22f, harmony);
    }
    for (const Note& note : bassNotes) {
        renderNote(out, samplesFor(note.at), note.gate, note.midi, 0.55f, bass);
    }
    // A snare roll into a cymbal on the final chord.
    Rng rng(0x1C);
    Mono drums(static_cast<std::size_t>(samplesFor(2.8)), 0.0f);
    SvFilter snareFilter;
    OnePole cymbalFilter;
    for (std::size_t i = 0; i < drums.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float noise = rng.bipolar();
        double s = 0.0;
        if (t >= 0.9 && t < 1.2) {
            const double hit = std::fmod(t - 0.9, 0.05);
            s += 0.25 * expDecay(hit, 0.015) * snareFilter.tick(noise, 2500.0, 0.7).band;
        }
        if (t >= 1.2) {
            s += 0.22 * expDecay(t - 1.2, 0.5) * cymbalFilter.highpass(noise, 5000.0);
        }
        drums[i] = static_cast<float>(s);
    }
    mixInto(out, drums, 0, 1.0f);
    Mono echo = out;
    mixInto(out, echo, samplesFor(0.15), 0.25f);
    out.resize(static_cast<std::size_t>(samplesFor(2.8)), 0.0f);
    return finish(std::move(out), kPeakNormal, 0.2);
}

Mono playerHurt() {
    Rng rng(0x4E);
    const int n = samplesFor(0.5);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc osc;
    SvFilter hit;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 120.0 + 580.0 * expDecay(t, 0.12);
        const double buzz = 0.65 + 0.35 * std::sin(kTwoPi * 32.0 * t); // a rough tremolo
        const double env = std::min(t / 0.002, 1.0) * expDecay(t, 0.16);
        double s = 0.7 * env * buzz * osc.tick(hz, 0.5);
        s += 0.8 * expDecay(t, 0.03) * hit.tick(rng.bipolar(), 1800.0, 0.8).low;
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    return finish(std::move(out), kPeakNormal, 0.05);
}

Mono warningSiren() {
    constexpr double kCycle = 0.6;
    constexpr int kCycles = 4;
    const int n = samplesFor(kCycle * kCycles);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc square;
    TriangleOsc body;
    OnePole tame;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double sweep = 0.5 - 0.5 * std::cos(kTwoPi * t / kCycle);
        const double hz = 560.0 + 540.0 * sweep;
        const double s = 0.45 * square.tick(hz, 0.5) + 0.55 * body.tick(hz, false);
        out[static_cast<std::size_t>(i)] = tame.lowpass(static_cast<float>(s), 3500.0);
    }
    return finish(std::move(out), kPeakSiren, 0.12);
}

Mono entry() {
    Rng rng(0xE7);
    const int n = samplesFor(1.2);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    SvFilter whoosh;
    PulseOsc engine;
    TriangleOsc rumble;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Swells while the aircraft climbs for a second, then passes.
        const double env = t < 0.8 ? std::pow(t / 0.8, 1.5) : std::max(0.0, 1.0 - (t - 0.8) / 0.4);
        const double x = std::min(t / 1.0, 1.0);
        const double cutoff = 400.0 * std::pow(3000.0 / 400.0, x);
        double s = 0.8 * whoosh.tick(rng.bipolar(), cutoff, 2.0).band;
        s += 0.22 * engine.tick(220.0 * std::pow(4.0, x), 0.125);
        s += 0.35 * rumble.tick(60.0 + 30.0 * x, false);
        out[static_cast<std::size_t>(i)] = static_cast<float>(env * s);
    }
    return finish(std::move(out), kPeakNormal, 0.05);
}

Mono transform() {
    Rng rng(0x7F);
    const int n = samplesFor(1.3);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    PulseOsc motor;
    SvFilter motorFilter;
    SineOsc wobble;
    SineOsc clunkTone;
    SvFilter clunkNoise;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0.0;
        // A motor winding up from 100 to 400 Hz with a 12 Hz warble, its filter opening as it
        // speeds up, stopping at the clunk.
        if (t < 1.0) {
            const double hz = 100.0 * std::pow(4.0, t) * (1.0 + 0.06 * wobble.tick(12.0));
            const double env = std::min(t / 0.05, 1.0) * std::clamp((1.0 - t) / 0.03, 0.0, 1.0);
            const float tone = motorFilter.tick(motor.tick(hz, 0.3), 700.0 * std::pow(4.0, t), 1.5).low;
            s += 0.3 * env * tone;
        }
        if (t >= 1.0) {
            const double since = t - 1.0;
            s += 0.9 * expDecay(since, 0.08) * clunkTone.tick(60.0 + 60.0 * expDecay(since, 0.03));
            s += 0.7 * expDecay(since, 0.05) * clunkNoise.tick(rng.bipolar(), 900.0, 0.8).low;
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    // Ratchet clicks on top, eight of them, closing in and rising a semitone each.
    Voice click;
    click.duty = 0.125;
    click.envelope = {0.001, 0.012, 0.0, 0.005};
    double at = 0.05;
    for (int k = 0; k < 8; ++k) {
        renderNote(out, samplesFor(at), 0.02, 72.0 + k, 0.35f, click);
        at += 0.16 - 0.014 * k;
    }
    return finish(std::move(out), kPeakNormal, 0.08);
}

Mono chime() {
    const int n = samplesFor(1.5);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    // Two FM bells (carrier:modulator 1:1.4, an inharmonic bell ratio): E6 and a quieter B6.
    struct Bell {
        double carrierHz;
        double gain;
        double tau;
    };
    constexpr std::array<Bell, 2> bells{{{1318.5, 1.0, 0.45}, {1975.5, 0.35, 0.3}}};
    for (const Bell& bell : bells) {
        SineOsc modulator;
        double carrierPhase = 0.0;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double index = 0.5 + 5.5 * expDecay(t, 0.2);
            const double mod = index * modulator.tick(bell.carrierHz * 1.4);
            const double env = std::min(t / 0.002, 1.0) * expDecay(t, bell.tau);
            out[static_cast<std::size_t>(i)] +=
                static_cast<float>(bell.gain * env * std::sin(kTwoPi * carrierPhase + mod));
            carrierPhase += bell.carrierHz / kSampleRate;
            carrierPhase -= std::floor(carrierPhase);
        }
    }
    return finish(std::move(out), kPeakNormal, 0.15);
}

Mono typeTick() {
    Rng rng(0x77);
    const int n = samplesFor(0.045);
    Mono out(static_cast<std::size_t>(n), 0.0f);
    SvFilter clack;
    PulseOsc blip;
    SineOsc thock;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0.8 * expDecay(t, 0.005) * clack.tick(rng.bipolar(), 3500.0, 1.5).band;
        s += 0.25 * expDecay(t, 0.006) * blip.tick(1600.0, 0.5);
        s += 0.4 * expDecay(t, 0.01) * thock.tick(300.0);
        out[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    return finish(std::move(out), kPeakTick, 0.01);
}

} // namespace soundgen

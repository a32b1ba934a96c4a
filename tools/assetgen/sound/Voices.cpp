// Note rendering of the chip voices.
#include "Voices.h"

namespace soundgen {

void renderNote(Mono& out, int start, double gateSeconds, double midi, float gain, const Voice& voice) {
    // The buffer must cover the release as well as the gate: a 0.5 s gate with the default 0.08 s
    // release gives 0.58 * 44100 = 25578 samples.
    const int length = samplesFor(gateSeconds + voice.envelope.tail());
    if (out.size() < static_cast<std::size_t>(start + length)) {
        out.resize(static_cast<std::size_t>(start + length), 0.0f);
    }
    // Oscillators and filter are local, so every note starts at phase zero with no filter state
    // carried over from the previous one.
    PulseOsc pulse;
    TriangleOsc triangle;
    SineOsc sine;
    SineOsc vibrato;
    OnePole filter;
    const double baseHz = midiToHz(midi);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double semitones = 0.0;
        if (voice.dropSemitones != 0.0) {
            semitones += voice.dropSemitones * expDecay(t, voice.dropTime);
        }
        if (voice.vibratoSemitones > 0.0) {
            // Depth ramps over 0.1 s once the delay has passed: with the default 0.15 s it is zero
            // until 0.15 s, half at 0.2 s and full from 0.25 s.
            const double fadeIn = std::clamp((t - voice.vibratoDelay) / 0.1, 0.0, 1.0);
            semitones += voice.vibratoSemitones * fadeIn * vibrato.tick(voice.vibratoHz);
        }
        const double hz = semitones == 0.0 ? baseHz : baseHz * std::pow(2.0, semitones / 12.0);
        float s = 0.0f;
        switch (voice.wave) {
        case Wave::Pulse:
            s = pulse.tick(hz, voice.duty);
            break;
        case Wave::Triangle:
            s = triangle.tick(hz, voice.quantise);
            break;
        case Wave::Sine:
            s = sine.tick(hz);
            break;
        }
        if (voice.lowpassHz > 0.0) {
            s = filter.lowpass(s, voice.lowpassHz);
        }
        // Adding rather than assigning lets overlapping notes share one buffer.
        out[static_cast<std::size_t>(start + i)] +=
            s * gain * static_cast<float>(voice.envelope.level(t, gateSeconds));
    }
}

} // namespace soundgen

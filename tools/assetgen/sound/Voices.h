// Chip instruments shared by the music and the jingle-like effects: a voice is a waveform with
// an envelope and optional vibrato and pitch drop; renderNote plays one note of it into a buffer.
#pragma once
#include "Synth.h"

namespace soundgen {

enum class Wave { Pulse, Triangle, Sine };

struct Voice {
    Wave wave = Wave::Pulse;
    double duty = 0.5;            // pulse only: fraction of the cycle that is high
    bool quantise = false;        // triangle only: 4-bit steps
    Adsr envelope;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double vibratoDelay = 0.15;   // seconds before vibrato fades in
    double dropSemitones = 0.0;   // pitch starts this far above the note and falls to it
    double dropTime = 0.02;       // seconds of that fall (exponential)
    double lowpassHz = 0.0;       // 0: no filter
};

// Adds one note to out (growing it if needed): starts at sample `start`, gate open for
// gateSeconds, then the envelope's release.
void renderNote(Mono& out, int start, double gateSeconds, double midi, float gain, const Voice& voice);

} // namespace soundgen

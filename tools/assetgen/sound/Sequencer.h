// A tiny step sequencer for the background tracks. A song is a list of sections; each section
// gives one chord per bar, a hand-written melody, drum lanes and the bass and arpeggio figures
// that are derived from the chords. One step is a sixteenth note; a bar has 16 steps.
//
// Text formats (whitespace-separated where tokens have more than one character):
//   chord    "Am", "F", "C#m", "Bb", "Bdim", "E7"   root, then m / dim, then optional 7
//   melody   "a4:3 c5:3 r:2 ..."                    note (or r for rest) : length in steps
//   bass     "1.8.1.8.1.8.5.8."                     one char per step: degree of the bar's chord
//            (1 root, 2 flat second, 3 third, 5 fifth, 7 seventh, 8 octave), - hold, . rest
//   arp      "aaaa....aaaa...."                     a: run the arpeggio on this step, . silent
//   kicks    "k...s...k.k.s..."                     k kick, s snare, b both, . nothing
//   hats     "h.h.h.h.h.h.o..."                     h closed, o open, . nothing
// Drum lanes may span several bars; they repeat over the section.
#pragma once
#include "Synth.h"
#include "Voices.h"

#include <string>
#include <vector>

namespace soundgen {

struct Section {
    std::vector<std::string> chords; // one per bar
    std::string melody;              // must fill exactly chords.size() bars
    std::string bass;                // 16 chars, repeated every bar
    std::string arp;                 // 16 chars, repeated every bar
    std::string kicks;               // a multiple of 16 chars
    std::string hats;                // a multiple of 16 chars
    bool crash = true;               // a cymbal on the section's first step
    float leadGain = 1.0f;
    float arpGain = 1.0f;
};

struct Song {
    int stepSamples = 4725;          // samples per sixteenth note (4725 = 140 BPM)
    std::vector<Section> sections;   // played in order; the last leads back to the first
    Voice lead;
    Voice arp;
    Voice bass;
    float leadGain = 0.34f;
    float arpGain = 0.1f;
    float bassGain = 0.34f;
    float drumGain = 0.5f;
    int echoSteps = 3;               // lead echo delay, in steps
    float echoFeedback = 0.3f;
    std::uint64_t seed = 1;          // drum noise
};

// Renders the song as one loop of exactly (bars * 16 * stepSamples) samples, normalised.
// Throws std::invalid_argument when a section's texts are malformed or of the wrong length.
Stereo renderSong(const Song& song);

} // namespace soundgen

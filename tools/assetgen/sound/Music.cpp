// The three background tracks as sequencer data. Each section's last bar leads back into the
// next section, and each song's last bar into its first, so the loop is heard as one piece.
#include "Music.h"

#include "Sequencer.h"

namespace soundgen {

namespace {

// Builds the lead voice shared by the three songs, which differ only in duty and vibrato. The 7
// kHz lowpass and the envelope stay fixed here, so a change to either alters the lead of every
// track.
Voice pulseLead(double duty, double vibratoHz, double vibratoSemitones) {
    Voice v;
    v.duty = duty;
    v.envelope = {0.005, 0.15, 0.6, 0.06};
    v.vibratoHz = vibratoHz;
    v.vibratoSemitones = vibratoSemitones;
    v.vibratoDelay = 0.18;
    v.lowpassHz = 7000.0;
    return v;
}

// Arpeggio notes last half a step, about 54 ms at 4725 samples per step and less in the faster
// songs, so every envelope value is smaller than the lead's. Longer times would blur the chord
// tones into one another.
Voice pulseArp(double duty) {
    Voice v;
    v.duty = duty;
    v.envelope = {0.002, 0.04, 0.35, 0.015};
    v.lowpassHz = 6000.0;
    return v;
}

// With quantise set, TriangleOsc rounds the wave to 16 levels, which gives the bass its stepped,
// slightly buzzy edge. No lowpass is set here that would smooth those steps.
Voice triangleBass() {
    Voice v;
    v.wave = Wave::Triangle;
    v.quantise = true;
    v.envelope = {0.003, 0.12, 0.8, 0.03};
    return v;
}

} // namespace

Stereo stageTheme() {
    Song song;
    // A step is a quarter of a beat: 60 / 140 / 4 s at 44100 samples per second is exactly 4725
    // samples.
    song.stepSamples = 4725; // 140 BPM
    song.lead = pulseLead(0.25, 5.5, 0.15);
    song.arp = pulseArp(0.125);
    song.bass = triangleBass();
    // Feeds only the noise in the drum kit. Changing it alters kick, snare and crash slightly and
    // leaves every pitched part as it is.
    song.seed = 0x57A6E;

    Section a;
    a.chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    // Each line is one bar and must add up to 16 steps. The space before each closing quote
    // matters because the literals are joined: without it "c5:2" and "a4:4" would become one
    // token, a note would be lost and the section's length check would throw.
    a.melody = "a4:3 c5:3 e5:2 d5:2 c5:2 b4:2 c5:2 "
               "a4:4 r:2 f4:2 a4:2 c5:2 f5:4 "
               "e5:3 g5:3 e5:2 d5:2 c5:2 d5:2 e5:2 "
               "d5:6 b4:2 g4:4 r:4 "
               "a4:3 c5:3 e5:2 a5:4 g5:2 e5:2 "
               "f5:3 e5:3 d5:2 c5:4 a4:4 "
               "b4:3 c5:3 d5:2 g5:4 f5:2 d5:2 "
               "g#4:2 b4:2 e5:4 d5:2 b4:2 g#4:4";
    // Degrees are looked up per bar, so one figure serves all eight chords. Over Am, whose root
    // lands on MIDI 45, the digits 1, 8 and 5 play 45, 57 and 52.
    a.bass = "1.8.1.8.1.8.5.8.";
    a.arp = "aaaaaaaaaaaaaaaa";
    // Four bars against eight chords: the lane plays twice, so the snare fill in its last bar
    // falls in bars 4 and 8.
    a.kicks = "k...s...k.k.s..."
              "k...s...k.k.s..."
              "k...s...k.k.s..."
              "k...s...k.s.s.ss";
    a.hats = "h.h.h.h.h.h.h.h."
             "h.h.h.h.h.h.h.h."
             "h.h.h.h.h.h.h.h."
             "h.h.h.h.h.h.o...";
    // Multiplies the song's own arpeggio gain of 0.1, giving 0.08 for this section.
    a.arpGain = 0.8f;

    Section b;
    b.chords = {"F", "G", "Em", "Am", "F", "G", "E", "E"};
    b.melody = "c6:4 a5:4 f5:2 a5:2 c6:4 "
               "b5:6 a5:2 g5:4 d5:4 "
               "e5:3 g5:3 b5:2 a5:2 g5:2 e5:2 g5:2 "
               "a5:8 e5:4 c5:4 "
               "a5:4 c6:4 a5:2 g5:2 f5:4 "
               "g5:4 b5:4 d6:4 b5:4 "
               "g#5:6 f5:2 e5:4 d5:4 "
               "e5:2 d5:2 c5:2 b4:2 g#4:4 b4:4";
    b.bass = "1..1..1.1..1..5.";
    b.arp = "aaaaaaaaaaaaaaaa";
    b.kicks = "k..ks..kk.k.s..."
              "k..ks..kk.k.s..."
              "k..ks..kk.k.s..."
              "k..ks..kk.s.ssss";
    b.hats = "h.h.h.h.h.h.h.o.";

    // Bridge: half-time drums, long bass notes, the arpeggio in front of a sparse lead.
    Section c;
    c.chords = {"Dm", "Am", "Dm", "E", "Dm", "Am", "F", "E"};
    c.melody = "d5:8 f5:8 "
               "e5:8 c5:8 "
               "d5:4 f5:4 a5:8 "
               "g#5:8 b5:4 e5:4 "
               "a5:8 f5:8 "
               "e5:8 a4:8 "
               "c5:4 d5:4 e5:4 f5:4 "
               "e5:12 r:4";
    // The holds turn the figure into notes of 6, 2, 6 and 2 steps.
    c.bass = "1-----1-5-----5-";
    c.arp = "aaaaaaaaaaaaaaaa";
    c.kicks = "k.......s......."
              "k.......s......."
              "k.......s......."
              "k.......s...s.ss";
    c.hats = "h...h...h...h...";
    // Lead down and arpeggio up together swap foreground and background. Both are section gains,
    // so the song's mix levels return by themselves in the next section.
    c.leadGain = 0.75f;
    c.arpGain = 1.4f;

    // Section a closes the song as well as opening it, so a looping player hears it twice in a
    // row, joined by its final E chord resolving to Am.
    song.sections = {a, b, c, a};
    return renderSong(song);
}

Stereo bossTheme() {
    Song song;
    // The exact value is 4134.375. Steps are whole samples, so the tempo is a hair above 160 BPM
    // and the loop still ends on a sample boundary.
    song.stepSamples = 4134; // 160 BPM
    song.lead = pulseLead(0.125, 6.0, 0.2);
    song.arp = pulseArp(0.5);
    song.bass.duty = 0.5;
    song.bass.envelope = {0.002, 0.06, 0.6, 0.02};
    song.bass.lowpassHz = 900.0;
    song.bassGain = 0.42f;
    // Two steps put the echo about 187 ms behind the lead, in eighth notes, where the default of 3
    // would give dotted eighths.
    song.echoSteps = 2;
    song.seed = 0xB055;

    Section a;
    // "Bb" is B flat and "B" is B natural: a lower-case b counts as a flat only after the root
    // letter.
    a.chords = {"Em", "Em", "F", "Em", "Em", "C", "Bb", "B"};
    a.melody = "e5:2 f5:2 e5:2 b4:2 e5:4 g5:4 "
               "f#5:2 g5:2 f#5:2 e5:2 d#5:8 "
               "f5:2 g5:2 a5:2 c6:2 b5:4 a5:4 "
               "g5:4 f#5:4 e5:8 "
               "e6:2 d6:2 b5:2 g5:2 e5:2 g5:2 b5:4 "
               "c6:4 b5:2 a5:2 g5:4 e5:4 "
               "f5:3 bb5:3 d6:2 c6:4 bb5:4 "
               "b5:4 a5:2 g5:2 f#5:4 d#5:4";
    a.bass = "1.11.11.1.11.1.8";
    // Half the steps are active, giving 16 notes per bar. That is still a multiple of four, so
    // each bar starts its walk on the chord root.
    a.arp = "a.a.a.a.a.a.a.a.";
    a.kicks = "k..kk.s.k..kk.s."
              "k..kk.s.k..kk.s."
              "k..kk.s.k..kk.s."
              "k..kk.s.k.s.ssss";
    a.hats = "hhhhhhhhhhhhhhhh";

    Section b;
    b.chords = {"Am", "Em", "Am", "B", "C", "B", "C", "B7"};
    b.melody = "a4:4 c5:4 e5:4 a5:4 "
               "g5:6 f#5:2 e5:8 "
               "a4:4 c5:4 e5:4 c6:4 "
               "b5:8 a5:4 f#5:4 "
               "g5:2 e5:2 c5:2 e5:2 g5:4 c6:4 "
               "b5:2 f#5:2 d#5:2 f#5:2 b5:8 "
               "c6:2 b5:2 a5:2 g5:2 e5:2 g5:2 a5:4 "
               "b4:2 d#5:2 f#5:2 a5:2 b5:8";
    // The 2 near the end of the bar is a semitone above the root. Over B7 it plays C (48) after B
    // (47), just before the next bar.
    b.bass = "1.8.1.8.1.8.1.2.";
    b.arp = "aaaaaaaaaaaaaaaa";
    // In the last bar b strikes kick and snare together, alternating with plain snares.
    b.kicks = "k.k.s.k.k.k.s.k."
              "k.k.s.k.k.k.s.k."
              "k.k.s.k.k.k.s.k."
              "k.k.s.k.k.s.bsbs";
    b.hats = "h.h.h.h.h.h.h.h.";
    b.arpGain = 0.8f;

    song.sections = {a, b, a, b};
    return renderSong(song);
}

Stereo bonusTheme() {
    Song song;
    song.stepSamples = 4410; // 150 BPM
    song.lead = pulseLead(0.5, 5.0, 0.12);
    song.arp = pulseArp(0.25);
    song.bass = triangleBass();
    song.seed = 0xB0B05;

    Section a;
    a.chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};
    a.melody = "e5:2 g5:2 c6:4 b5:2 c6:2 g5:4 "
               "d5:2 g5:2 b5:4 a5:2 b5:2 g5:4 "
               "c6:2 b5:2 a5:2 e5:2 a5:4 c6:4 "
               "a5:4 g5:2 f5:2 c5:4 f5:4 "
               "e5:2 g5:2 c6:2 e6:2 d6:4 c6:4 "
               "b5:2 d6:2 g6:4 f6:2 d6:2 b5:4 "
               "a5:2 c6:2 f6:4 e6:2 d6:2 c6:2 a5:2 "
               "d6:4 b5:2 g5:2 a5:2 b5:2 d6:4";
    // Hits at steps 0, 3, 6, 8, 11 and 14 group each half bar as 3+3+2.
    a.bass = "1..8..1.5..8..5.";
    a.arp = "aaaaaaaaaaaaaaaa";
    a.kicks = "k...s..kk...s..."
              "k...s..kk...s..."
              "k...s..kk...s..."
              "k...s..kk.s.s.ss";
    a.hats = "h.o.h.o.h.o.h.o.";

    Section b;
    b.chords = {"F", "G", "Em", "Am", "Dm", "G", "C", "G"};
    b.melody = "c6:6 a5:2 f5:4 a5:4 "
               "b5:6 g5:2 d5:4 g5:4 "
               "e5:2 g5:2 b5:2 e6:2 d6:4 b5:4 "
               "c6:8 a5:8 "
               "f5:2 a5:2 d6:4 c6:2 a5:2 f5:4 "
               "g5:2 b5:2 d6:4 f6:4 d6:4 "
               "e6:4 c6:4 g5:4 e5:4 "
               "d5:2 e5:2 f5:2 g5:2 a5:2 b5:2 d6:4";
    b.bass = "1.1.5.5.8.8.5.5.";
    // Twelve active steps make 24 notes, a multiple of four, so the gaps do not shift the walk
    // away from the root at the bar line.
    b.arp = "a.aaa.aaa.aaa.aa";
    b.kicks = "k.s.k.s.k.s.k.s."
              "k.s.k.s.k.s.k.s."
              "k.s.k.s.k.s.k.s."
              "k.s.k.s.k.s.ssss";
    b.hats = "hhhohhhohhhohhho";

    song.sections = {a, b, a, b};
    return renderSong(song);
}

} // namespace soundgen

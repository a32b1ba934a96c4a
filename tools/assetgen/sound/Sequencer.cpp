// Step sequencer: parses the section texts into notes, renders each part into its own bus,
// adds the lead echo, pans and mixes to stereo and folds the ringing tail onto the start.
#include "Sequencer.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Melody lengths, pattern checks, note positions and the loop length all depend on this value.
constexpr int kStepsPerBar = 16;
constexpr double kTailSeconds = 3.0;  // longest release, echo or cymbal ringing past the loop end
constexpr double kArticulation = 0.012; // gap before the next note so repeated notes re-attack
// Peak level of the finished loop, leaving some headroom below full scale.
constexpr float kMusicPeak = 0.85f;

// The arpeggio reads only tones, while the bass picks single intervals through degreeOffset. Both
// are measured from root, which has no octave until rootIn places it.
struct Chord {
    int root = 0;                           // pitch class, 0 = C
    std::array<int, 4> tones{0, 4, 7, 12};  // semitones above the root for the arpeggio
    int third = 4;
    int fifth = 7;
    int seventh = 10;
};

// Accepts both cases because chords are written in capitals and melodies in small letters.
// Anything else throws, so a typing error stops the render instead of sounding as a wrong note.
int pitchClass(char letter) {
    switch (letter) {
    case 'c': case 'C': return 0;
    case 'd': case 'D': return 2;
    case 'e': case 'E': return 4;
    case 'f': case 'F': return 5;
    case 'g': case 'G': return 7;
    case 'a': case 'A': return 9;
    case 'b': case 'B': return 11;
    default: throw std::invalid_argument(std::string("not a note letter: ") + letter);
    }
}

// Reads from the outside in: root letter, optional accidental, a trailing 7, and whatever is left
// must be an exact quality. "C#m7" gives root 1, then rest "m" with the seventh noted.
Chord parseChord(const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument("empty chord");
    }
    Chord chord;
    std::size_t pos = 1;
    chord.root = pitchClass(text[0]);
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        // A flat adds 11 instead of subtracting 1, so the value stays non-negative before the
        // modulo: "Bb" is (11 + 11) % 12 = 10, and "Cb" is 11.
        chord.root = (chord.root + (text[pos] == '#' ? 1 : 11)) % 12;
        ++pos;
    }
    std::string rest = text.substr(pos);
    // The 7 is removed before the quality is compared, so "7", "m7" and "dim7" need no cases of
    // their own.
    const bool seventh = !rest.empty() && rest.back() == '7';
    if (seventh) {
        rest.pop_back();
    }
    if (rest == "m") {
        chord.third = 3;
    } else if (rest == "dim") {
        // A diminished chord lowers the fifth and the seventh too, and the bass degrees 5 and 7
        // follow because they read these fields.
        chord.third = 3;
        chord.fifth = 6;
        chord.seventh = 9;
    } else if (!rest.empty()) {
        throw std::invalid_argument("unknown chord quality: " + text);
    }
    // The seventh takes the place of the octave, so there are four tones either way: E gives 0, 4,
    // 7, 12 and E7 gives 0, 4, 7, 10. The walk in arpNotes relies on that count.
    chord.tones = {0, chord.third, chord.fifth, seventh ? chord.seventh : 12};
    return chord;
}

// "c#5" -> MIDI note number (C4 = 60).
int parseNote(const std::string& text) {
    // Guarantees that text[1] exists for the accidental test below.
    if (text.size() < 2) {
        throw std::invalid_argument("bad note: " + text);
    }
    int pc = pitchClass(text[0]);
    std::size_t pos = 1;
    if (text[pos] == '#' || text[pos] == 'b') {
        // Not wrapped to 0..11 as in parseChord, because the accidental may have to cross the
        // octave: "cb4" is 60 - 1 = 59, the B below.
        pc += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Exactly one digit from 0 to 8 must remain, which rejects "c#", "c10" and trailing
    // characters.
    if (pos + 1 != text.size() || text[pos] < '0' || text[pos] > '8') {
        throw std::invalid_argument("bad note: " + text);
    }
    // For "c#5" this is 12 * 6 + 1 = 73.
    return 12 * (text[pos] - '0' + 1) + pc;
}

// Places the chord root in [low, low + 12).
int rootIn(const Chord& chord, int low) { return low + ((chord.root - low) % 12 + 12) % 12; }

// Only 3, 5 and 7 depend on the chord's quality. Degree 7 works on chords written without a 7 as
// well, since the field always holds a value.
int degreeOffset(char degree, const Chord& chord) {
    switch (degree) {
    case '1': return 0;
    case '2': return 1;
    case '3': return chord.third;
    case '5': return chord.fifth;
    case '7': return chord.seventh;
    case '8': return 12;
    default: throw std::invalid_argument(std::string("bad bass degree: ") + degree);
    }
}

// One note to render; steps may be fractional (the arpeggio plays half steps).
struct Note {
    double step;  // start, in steps from the song start
    double steps; // length
    int midi;
    float gain;
};

// One buffer per part, so that the echo can take the lead alone and each part gets its own gain
// and pan. They start empty and are brought to a common length in renderSong.
struct Buses {
    Mono lead;
    Mono arp;
    Mono bass;
    Mono drums;
    Mono hats;
};

// The drum kit, rendered once and mixed in at each hit.
struct Kit {
    Mono kick;
    Mono snare;
    Mono closedHat;
    Mono openHat;
    Mono crash;
};

// Kick, snare and crash draw from the same generator one after another. Reordering them or
// changing a length therefore changes the noise of the later ones. The hats use their own
// LfsrNoise and are independent of the seed.
Kit makeKit(std::uint64_t seed) {
    Rng rng(seed);
    Kit kit;
    // Calls the given function once per sample in time order, which the oscillators and filters
    // captured by it need, as each tick moves their state on by one sample. The closing 10 ms fade
    // takes the cut-off decay to zero without a click.
    auto render = [](double seconds, auto&& sample) {
        Mono out(static_cast<std::size_t>(samplesFor(seconds)), 0.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
        }
        fadeEdges(out, 0.0005, 0.01);
        return out;
    };
    SineOsc kickOsc;
    kit.kick = render(0.25, [&](double t) {
        // The pitch drops quickly from about 165 Hz towards 45 Hz, which makes the thump. The very
        // short noise burst added below is the click of the beater.
        const double hz = 45.0 + 120.0 * expDecay(t, 0.025);
        return expDecay(t, 0.12) * kickOsc.tick(hz) + 0.3 * expDecay(t, 0.002) * rng.bipolar();
    });
    SvFilter snareFilter;
    TriangleOsc snareTone;
    kit.snare = render(0.22, [&](double t) {
        // Keeps only the noise above roughly 1200 Hz, leaving the body of the drum to the 190 Hz
        // triangle.
        const double noise = snareFilter.tick(rng.bipolar(), 1200.0, 0.7).high;
        return 0.7 * expDecay(t, 0.06) * noise + 0.5 * expDecay(t, 0.04) * snareTone.tick(190.0, false);
    });
    // Each call makes a fresh noise register and filter, so the open hat does not depend on the
    // closed one having been rendered first. Short mode repeats its bit sequence quickly, which
    // sounds metallic.
    auto hat = [&](double seconds, double tau) {
        LfsrNoise metal;
        SvFilter filter;
        return render(seconds, [&, tau](double t) {
            return expDecay(t, tau) * filter.tick(metal.tick(30000.0, true), 7000.0, 0.7).high;
        });
    };
    kit.closedHat = hat(0.05, 0.012);
    kit.openHat = hat(0.25, 0.08);
    SvFilter crashFilter;
    kit.crash = render(1.6, [&](double t) {
        // The 2 ms ramp softens the attack beyond the 0.5 ms fade that render applies.
        return std::min(t / 0.002, 1.0) * expDecay(t, 0.5) * crashFilter.tick(rng.bipolar(), 4500.0, 0.6).high;
    });
    return kit;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The melody of one section, starting at step `first`.
void melodyNotes(const Section& section, int first, std::vector<Note>& notes) {
    // Absolute position within the song, so notes from all sections can share one list.
    int step = first;
    for (const std::string& token : words(section.melody)) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            throw std::invalid_argument("melody token without length: " + token);
        }
        const int length = std::stoi(token.substr(colon + 1));
        const std::string pitch = token.substr(0, colon);
        // A rest adds no note but still moves the position on.
        if (pitch != "r") {
            notes.push_back({double(step), double(length), parseNote(pitch), section.leadGain});
        }
        step += length;
    }
    // Catches a miscounted bar, which would otherwise shift every later note against the chords.
    // Eight chords require exactly 128 steps.
    const int expected = first + static_cast<int>(section.chords.size()) * kStepsPerBar;
    if (step != expected) {
        throw std::invalid_argument("melody of " + std::to_string(step - first) + " steps, expected " +
                                    std::to_string(expected - first));
    }
}

void checkPattern(const std::string& pattern, const char* what, bool oneBar) {
    // The empty case needs its own test, since 0 is a multiple of 16 and drumHits takes a
    // remainder by the pattern size. Only lengths are checked here: an unknown bass character
    // throws later in degreeOffset, and unknown drum characters are silent.
    if (pattern.empty() || pattern.size() % kStepsPerBar != 0 || (oneBar && pattern.size() != kStepsPerBar)) {
        throw std::invalid_argument(std::string(what) + " pattern of " + std::to_string(pattern.size()) +
                                    " steps");
    }
}

// The bass line of one section: the figure applied to each bar's chord. A note lasts until the
// next step that is not a hold.
void bassNotes(const Section& section, const std::vector<Chord>& chords, int first, std::vector<Note>& notes) {
    checkPattern(section.bass, "bass", true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = rootIn(chords[bar], 40); // E2 .. D#3
        for (int s = 0; s < kStepsPerBar; ++s) {
            const char c = section.bass[static_cast<std::size_t>(s)];
            // A hold is skipped here because the note before it has already counted it. A hold
            // that follows a rest has no note to extend and stays silent.
            if (c == '-' || c == '.') {
                continue;
            }
            int length = 1;
            // Stops at the bar line, so a note never rings on under the next bar's chord:
            // "1-----1-" gives lengths 6 and 2.
            while (s + length < kStepsPerBar && section.bass[static_cast<std::size_t>(s + length)] == '-') {
                ++length;
            }
            notes.push_back({double(first + static_cast<int>(bar) * kStepsPerBar + s), double(length),
                             root + degreeOffset(c, chords[bar]), 1.0f});
        }
    }
}

// The arpeggio of one section: two chord tones per active step, walking up the chord.
void arpNotes(const Section& section, const std::vector<Chord>& chords, int first, std::vector<Note>& notes,
              int& walk) {
    checkPattern(section.arp, "arp", true);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = rootIn(chords[bar], 57); // A3 .. G#4
        for (int s = 0; s < kStepsPerBar; ++s) {
            // Silent steps do not advance the walk, so it resumes at the next chord tone after a
            // gap.
            if (section.arp[static_cast<std::size_t>(s)] != 'a') {
                continue;
            }
            for (int half = 0; half < 2; ++half) {
                // The walk belongs to the caller and carries on across bars and sections. Over Am,
                // with root 57, four notes give 57, 60, 64 and 69 in two steps, then start over.
                // At a chord change the position is kept and only the tones change.
                const int tone = chords[bar].tones[static_cast<std::size_t>(walk++ % 4)];
                notes.push_back({first + static_cast<int>(bar) * kStepsPerBar + s + 0.5 * half, 0.5, root + tone,
                                 section.arpGain});
            }
        }
    }
}

// Mixes the hits straight into the buses instead of collecting notes, as the kit is already
// rendered. The loop length is not known yet, so mixInto lengthens the buses as needed.
void drumHits(const Section& section, int first, int bars, const Kit& kit, int stepSamples, Buses& buses) {
    checkPattern(section.kicks, "kick", false);
    checkPattern(section.hats, "hat", false);
    for (int s = 0; s < bars * kStepsPerBar; ++s) {
        const int at = (first + s) * stepSamples;
        // Each lane wraps at its own length, counted from the section start, so a one-bar hat
        // figure can run under a four-bar kick pattern.
        const char k = section.kicks[static_cast<std::size_t>(s) % section.kicks.size()];
        const char h = section.hats[static_cast<std::size_t>(s) % section.hats.size()];
        // 'b' passes this test and the next, so both drums sound on that step.
        if (k == 'k' || k == 'b') {
            mixInto(buses.drums, kit.kick, at, 1.0f);
        }
        if (k == 's' || k == 'b') {
            mixInto(buses.drums, kit.snare, at, 0.8f);
        }
        if (h == 'h') {
            mixInto(buses.hats, kit.closedHat, at, 0.5f);
        } else if (h == 'o') {
            mixInto(buses.hats, kit.openHat, at, 0.4f);
        }
    }
    if (section.crash) {
        // Goes to the hat bus and so shares the hats' place to the right of centre.
        mixInto(buses.hats, kit.crash, first * stepSamples, 0.35f);
    }
}

// Feedback delay: each repeat `feedback` times the previous one.
Mono echo(const Mono& dry, int delay, float feedback) {
    Mono wet(dry.size(), 0.0f);
    // Wet holds only the repeats, never the dry signal. Going forwards lets each repeat feed the
    // next: a single 1.0 returns as 1.0, 0.3 and 0.09 at one, two and three delays when feedback
    // is 0.3.
    for (std::size_t i = static_cast<std::size_t>(delay); i < dry.size(); ++i) {
        wet[i] = dry[i - static_cast<std::size_t>(delay)] + feedback * wet[i - static_cast<std::size_t>(delay)];
    }
    return wet;
}

// Constant-power pan of a mono bus into the mix; pan -1 is left, +1 right.
void pan(Stereo& mix, const Mono& bus, float gain, double position) {
    // Maps -1..1 to 0..90 degrees. The factor sqrt(2) makes the centre neutral: at 0 both sides
    // get exactly gain, while hard left gives 1.41 times gain and silence on the right.
    const double angle = (position + 1.0) * kPi / 4.0;
    const auto left = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    const auto right = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    for (std::size_t i = 0; i < bus.size() && i < mix.left.size(); ++i) {
        mix.left[i] += left * bus[i];
        mix.right[i] += right * bus[i];
    }
}

} // namespace

// Works in two stages: all sections are first turned into notes and drum hits, which fixes the
// song length, then the pitched parts are rendered, echoed, mixed, folded and normalised.
// Malformed text therefore throws before the slow rendering of notes begins.
Stereo renderSong(const Song& song) {
    const double stepSeconds = static_cast<double>(song.stepSamples) / kSampleRate;
    std::vector<Note> lead, bass, arp;
    Buses buses;
    const Kit kit = makeKit(song.seed);
    int bar = 0;
    int walk = 0;
    for (const Section& section : song.sections) {
        std::vector<Chord> chords;
        for (const std::string& name : section.chords) {
            chords.push_back(parseChord(name));
        }
        const int first = bar * kStepsPerBar;
        melodyNotes(section, first, lead);
        bassNotes(section, chords, first, bass);
        arpNotes(section, chords, first, arp, walk);
        drumHits(section, first, static_cast<int>(chords.size()), kit, song.stepSamples, buses);
        bar += static_cast<int>(chords.size());
    }
    // Whole samples throughout: 32 bars at 4725 samples per step make 2,419,200.
    const int loop = bar * kStepsPerBar * song.stepSamples;
    const auto length = static_cast<std::size_t>(loop + samplesFor(kTailSeconds));
    for (Mono* bus : {&buses.lead, &buses.arp, &buses.bass, &buses.drums, &buses.hats}) {
        // Pads the drums and creates the silent pitched buses with room for the tail. The longest
        // drum sound, the 1.6 s crash, fits within the 3 s.
        bus->resize(length, 0.0f);
    }
    const auto play = [&](Mono& bus, const std::vector<Note>& notes, const Voice& voice) {
        for (const Note& n : notes) {
            // Rounds from the absolute position, so errors do not add up. At 4725 samples per step
            // the second arpeggio note of step 0 starts at 2362.5, rounded to 2363.
            const auto start = static_cast<int>(std::lround(n.step * song.stepSamples));
            // Notes shorter than a step get a proportionally smaller gap: a half step at 140 BPM
            // keeps 53.6 - 6 = 47.6 ms, whereas the full 12 ms would take nearly a quarter of it.
            const double gate = n.steps * stepSeconds - kArticulation * std::min(n.steps, 1.0);
            renderNote(bus, start, gate, n.midi, n.gain, voice);
        }
    };
    play(buses.lead, lead, song.lead);
    play(buses.bass, bass, song.bass);
    play(buses.arp, arp, song.arp);
    // Must follow the rendering of the lead, which it reads. The tail is part of that buffer, so
    // late repeats are kept for the fold.
    const Mono leadEcho = echo(buses.lead, song.echoSteps * song.stepSamples, song.echoFeedback);

    Stereo mix{Mono(length, 0.0f), Mono(length, 0.0f)};
    pan(mix, buses.lead, song.leadGain, -0.15);
    // The echo sits on the opposite side from the lead and at about a third of its level, so the
    // repeats do not cover the melody.
    pan(mix, leadEcho, song.leadGain * 0.35f, 0.45);
    pan(mix, buses.arp, song.arpGain, 0.35);
    pan(mix, buses.bass, song.bassGain, 0.0);
    pan(mix, buses.drums, song.drumGain, 0.0);
    pan(mix, buses.hats, song.drumGain, 0.25);

    // Fold everything that rings past the loop end back onto its start.
    for (Mono* channel : {&mix.left, &mix.right}) {
        // One pass is enough while the loop is at least as long as the 3 s tail, as two bars at
        // 4725 samples per step already are.
        for (std::size_t i = static_cast<std::size_t>(loop); i < length; ++i) {
            (*channel)[i - static_cast<std::size_t>(loop)] += (*channel)[i];
        }
        channel->resize(static_cast<std::size_t>(loop));
        // DC removal on the periodic signal: one pass only settles the filter, so that the
        // filtered loop is continuous from its end back to its start.
        OnePole dc;
        for (float s : *channel) {
            dc.highpass(s, 20.0);
        }
        for (float& s : *channel) {
            s = dc.highpass(s, 20.0);
        }
    }
    // Comes last because the fold and the DC filter both change the peak. One gain serves both
    // channels, which preserves the panning.
    normalise(mix, kMusicPeak);
    return mix;
}

} // namespace soundgen

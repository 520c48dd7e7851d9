/*
 * Renders a Style into a stereo loop of s.bars bars by layering chords, bass, melody and drums
 * into one Buffer. render derives a Timing from the tempo, sizes the buffer, calls the pitched
 * parts, applies echo, adds the drums and finally normalises the level. Every part turns scale
 * degrees into MIDI through pitch and reads each bar's chord root from progression, indexed modulo
 * its length so the progression cycles. Only the melody draws random numbers, from a Rand seeded
 * with s.seed, so the same Style always yields the same notes.
 */
#include "sound/compose.h"

#include <algorithm>
#include <cmath>

namespace compose {

using synth::Drum;
using synth::Instrument;
using synth::Note;

namespace {

// Returns the semitone offsets of the seven degrees; HarmonicMinor, the only enumerator without
// its own case, reaches the default branch.
const std::vector<int>& intervals(Scale s) {
    static const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
        dorian{0, 2, 3, 5, 7, 9, 10}, harmonic{0, 2, 3, 5, 7, 8, 11};
    switch (s) {
        case Scale::Major:
            return major;
        case Scale::Minor:
            return minor;
        case Scale::Dorian:
            return dorian;
        default:
            return harmonic;
    }
}

// MIDI pitch of a scale degree (any integer, octaves wrap) above the root.
int pitch(const Style& s, int degree) {
    const auto& iv = intervals(s.scale);
    // Floor division so negative degrees wrap downwards: degree -1 gives octave (-7)/7 = -1 and d
    // = 6, the seventh one octave down, while plain -1/7 would give octave 0 and index -1. Degree
    // 9 in Major gives octave 1, d 2, so root + 12 + 4.
    int octave = (degree >= 0) ? degree / 7 : (degree - 6) / 7;
    int d = degree - octave * 7;
    return s.root + 12 * octave + iv[d];
}

struct Timing {
    // step is 15/bpm, a quarter of a beat, because a bar is taken as 4 beats of 4 sixteenths.
    double beat, step;  // seconds per beat and per sixteenth
    double swing;
    double at(int bar, int step16) const {
        double t = bar * 4 * beat + step16 * step;
        // Odd sixteenths are delayed by swing steps: at 120 bpm a step is 0.125 s, so swing 0.2
        // moves step 1 from 0.125 s to 0.15 s.
        if (step16 % 2 == 1) t += swing * step;
        return t;
    }
};

// Rhythms of one bar in sixteenths; each list sums to 16.
const std::vector<std::vector<int>> kRhythms[3] = {
    {{8, 8}, {4, 4, 8}, {12, 4}, {8, 4, 4}, {6, 2, 8}},                      // sparse
    {{4, 4, 4, 4}, {4, 2, 2, 4, 4}, {6, 2, 4, 4}, {4, 4, 8}, {2, 2, 4, 8}},  // medium
    {{2, 2, 2, 2, 4, 4},
     {4, 2, 2, 2, 2, 4},
     {2, 2, 4, 2, 2, 4},
     {3, 3, 2, 4, 4},
     {2, 2, 2, 2, 2, 2, 4}},
};

// A two-bar motif: rhythm indices and scale steps, repeated and varied over the form.
struct Motif {
    // rhythm[b] holds note lengths for bar b of the motif; steps[b] holds one scale move per note,
    // so both vectors in a bar always have the same size.
    std::vector<int> rhythm[2];
    std::vector<int> steps[2];
};

Motif makeMotif(synth::Rand& rnd, double density) {
    Motif m;
    // Density picks the rhythm band: below 0.35 sparse, below 0.7 medium, otherwise busy.
    int band = density < 0.35 ? 0 : density < 0.7 ? 1 : 2;
    for (int b = 0; b < 2; ++b) {
        const auto& pool = kRhythms[band];
        m.rhythm[b] = pool[rnd.below(int(pool.size()))];
        for (size_t i = 0; i < m.rhythm[b].size(); ++i) {
            // -1 and 1 appear twice among the nine moves, so steps of one degree are drawn most
            // often.
            const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
            m.steps[b].push_back(moves[rnd.below(9)]);
        }
    }
    return m;
}

void melody(const Style& s, const Timing& tm, synth::Buffer& out) {
    synth::Rand rnd(s.seed);
    // a is drawn before b from the same generator; reordering these draws changes every note for a
    // given seed.
    Motif a = makeMotif(rnd, s.density), b = makeMotif(rnd, s.density);
    // degree carries over from note to note and bar to bar, so the line moves by relative steps
    // rather than restarting each bar.
    int degree = 7;  // start on the tonic an octave above the root
    for (int bar = 0; bar < s.bars; ++bar) {
        // Bars form sections of eight, and sections cycle in fours; section 2 of each cycle is the
        // bridge, which plays motif b, while the rest play a. Within a section the two motif bars
        // alternate.
        const int inSection = bar % 8, section = (bar / 8) % 4;
        const bool bridge = (section == 2);
        const Motif& m = bridge ? b : a;
        const auto& rhythm = m.rhythm[inSection % 2];
        const auto& steps = m.steps[inSection % 2];
        const int chordRoot = s.progression[bar % s.progression.size()];
        int at = 0;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            int len = rhythm[i];
            // In bars 4 to 7 of a section the first note climbs one extra degree, so the repeated
            // motif drifts upward.
            degree += steps[i] + ((inSection >= 4 && i == 0) ? 1 : 0);
            // On the beat, lean to the nearest chord tone; keep the line in range.
            if (at % 4 == 0) {
                // Snaps on-beat notes to the nearest chord tone within three degrees; seven
                // consecutive degrees cover every residue, so a tone is always found. rel is
                // reduced twice so negative differences still land in 0..6, and the strict < keeps
                // the lower of two equally near tones.
                int best = degree, bestDist = 99;
                for (int d = degree - 3; d <= degree + 3; ++d) {
                    int rel = ((d - chordRoot) % 7 + 7) % 7;
                    if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDist) {
                        best = d;
                        bestDist = std::abs(d - degree);
                    }
                }
                degree = best;
            }
            // Clamped after the snap, so the limit wins over the chord tone: degrees 4..13
            // normally, 7..15 in the bridge.
            degree = std::clamp(degree, bridge ? 7 : 4, bridge ? 15 : 13);
            // The last bar of each eight rests on the tonic.
            if (inSection == 7 && i == rhythm.size() - 1) degree = (degree > 10) ? 14 : 7;
            // Notes on steps 0 and 8 (the half bars) are accented.
            double vel = (at % 8 == 0) ? 0.95 : 0.8;
            // Each note sounds for 90% of its rhythm value, leaving a short gap before the next,
            // with a slight pan to the right.
            Note n{tm.at(bar, at), len * tm.step * 0.9, double(pitch(s, degree)), vel, 0.1};
            synth::renderNote(out, s.lead, n);
            at += len;
        }
    }
}

void chords(const Style& s, const Timing& tm, synth::Buffer& out) {
    for (int bar = 0; bar < s.bars; ++bar) {
        const int r = s.progression[bar % s.progression.size()];
        // A triad stacked in thirds of the scale: degrees r, r+2 and r+4.
        const int tones[3] = {pitch(s, r), pitch(s, r + 2), pitch(s, r + 4)};
        switch (s.chordStyle) {
            case Chords::Sustained:
                for (int k = 0; k < 3; ++k)
                    synth::renderNote(
                        out, s.chords,
                        {tm.at(bar, 0), 4 * tm.beat * 0.98, double(tones[k]), 0.5, -0.5 + 0.5 * k});
                break;
            case Chords::Stabs:
                // Stabs fall on sixteenths 0, 6, 8 and 14; the ones on 0 and 8 are louder.
                for (int st : {0, 6, 8, 14})
                    for (int k = 0; k < 3; ++k)
                        synth::renderNote(out, s.chords,
                                          {tm.at(bar, st), tm.step * 1.6, double(tones[k]),
                                           st % 8 == 0 ? 0.5 : 0.38, -0.4 + 0.4 * k});
                break;
            case Chords::Arp8:
            case Chords::Arp16: {
                const int every = s.chordStyle == Chords::Arp8 ? 2 : 1;
                const int order[4] = {0, 1, 2, 1};
                for (int st = 0, k = 0; st < 16; st += every, ++k) {
                    // Arpeggio order is root, third, fifth, third; notes 4 to 7 of every eight are
                    // raised an octave, so Arp8 (8 notes a bar) rises in its second half and Arp16
                    // (16 notes) rises twice per bar.
                    int note = tones[order[k % 4]] + ((k % 8) >= 4 ? 12 : 0);
                    synth::renderNote(out, s.chords,
                                      {tm.at(bar, st), tm.step * every * 0.9, double(note),
                                       st % 4 == 0 ? 0.45 : 0.32, (k % 2) ? 0.45 : -0.45});
                }
                break;
            }
        }
    }
}

void bass(const Style& s, const Timing& tm, synth::Buffer& out) {
    for (int bar = 0; bar < s.bars; ++bar) {
        const int r = s.progression[bar % s.progression.size()];
        // The following bar's chord root, wrapping at the progression's end; only Walking uses it.
        const int next = s.progression[(bar + 1) % s.progression.size()];
        // Bass tones sit two octaves below the chord's pitches.
        const double root = pitch(s, r) - 24, fifth = pitch(s, r + 4) - 24;
        auto play = [&](int st, int len, double p, double v) {
            synth::renderNote(out, s.bass, {tm.at(bar, st), len * tm.step * 0.92, p, v, 0});
        };
        switch (s.bassLine) {
            case BassLine::Roots:
                play(0, 8, root, 0.9);
                play(8, 8, root, 0.75);
                break;
            case BassLine::RootFifth:
                // Eighth notes on the root, with the fifth on steps 4 and 12.
                for (int st = 0; st < 16; st += 2) play(st, 2, (st % 8 == 4) ? fifth : root, 0.8);
                break;
            case BassLine::Walking:
                play(0, 4, root, 0.85);
                play(4, 4, pitch(s, r + 2) - 24, 0.7);
                play(8, 4, fifth, 0.75);
                play(12, 4, pitch(s, next + 1) - 24, 0.7);  // a step towards the next chord
                break;
            case BassLine::Octaves:
                // Eighth notes alternating between the root and the root an octave up.
                for (int st = 0; st < 16; st += 2) play(st, 2, root + ((st / 2) % 2 ? 12 : 0), 0.8);
                break;
        }
    }
}

void drums(const Style& s, const Timing& tm, synth::Buffer& out) {
    for (int bar = 0; bar < s.bars; ++bar) {
        // The last bar of every eight gets a tom fill on its final three sixteenths, for every
        // style but None and Soft.
        const bool fill = (bar % 8 == 7);
        auto hit = [&](Drum d, int st, double v, double pan = 0) {
            synth::renderDrum(out, d, tm.at(bar, st), v, pan);
        };
        switch (s.drums) {
            case Drums::None:
                break;
            case Drums::Soft:
                hit(Drum::Kick, 0, 0.6);
                hit(Drum::Kick, 10, 0.45);
                hit(Drum::Clap, 12, 0.25);
                for (int st = 2; st < 16; st += 4) hit(Drum::Shaker, st, 0.5, 0.3);
                break;
            case Drums::Pop:
                hit(Drum::Kick, 0, 0.9);
                hit(Drum::Kick, 8, 0.8);
                // Odd bars add a pickup kick just before beat three.
                if (bar % 2) hit(Drum::Kick, 7, 0.55);
                hit(Drum::Snare, 4, 0.8);
                hit(Drum::Snare, 12, 0.8);
                for (int st = 0; st < 16; st += 2) hit(Drum::HiHat, st, st % 4 ? 0.5 : 0.7, 0.3);
                break;
            case Drums::Driving:
                for (int st = 0; st < 16; st += 4) hit(Drum::Kick, st, 0.9);
                hit(Drum::Clap, 4, 0.7);
                hit(Drum::Clap, 12, 0.7);
                for (int st = 0; st < 16; ++st)
                    hit(st % 4 == 2 ? Drum::OpenHat : Drum::HiHat, st, st % 2 ? 0.35 : 0.55, 0.3);
                break;
            case Drums::HalfTime:
                hit(Drum::Kick, 0, 0.95);
                hit(Drum::Kick, 6, 0.6);
                hit(Drum::Kick, 10, 0.7);
                hit(Drum::Snare, 8, 0.9);
                for (int st = 0; st < 16; ++st) hit(Drum::HiHat, st, st % 2 ? 0.3 : 0.5, 0.3);
                break;
            case Drums::Breakbeat:
                hit(Drum::Kick, 0, 0.9);
                hit(Drum::Kick, 7, 0.7);
                hit(Drum::Kick, 10, 0.8);
                hit(Drum::Snare, 4, 0.85);
                hit(Drum::Snare, 12, 0.85);
                hit(Drum::Snare, 14, 0.3);
                for (int st = 0; st < 16; st += 2) hit(Drum::HiHat, st, 0.5, 0.3);
                break;
        }
        if (fill && s.drums != Drums::None && s.drums != Drums::Soft) {
            hit(Drum::Tom, 13, 0.7, -0.3);
            hit(Drum::Tom, 14, 0.7, 0.0);
            hit(Drum::Tom, 15, 0.7, 0.3);
        }
    }
}

}  // namespace

synth::Buffer render(const Style& s) {
    // Seconds per beat and per sixteenth from the tempo: at 120 bpm, 0.5 s and 0.125 s.
    const Timing tm{60.0 / s.bpm, 15.0 / s.bpm, s.swing};
    // Exactly bars x 4 beats long, e.g. 16 bars at 120 bpm is 32 s, 1,411,200 frames; notes and
    // tails past the end wrap to the start through Buffer::add.
    const size_t frames = size_t(std::llround(s.bars * 4 * tm.beat * synth::kRate));
    synth::Buffer out(frames);
    chords(s, tm, out);
    bass(s, tm, out);
    melody(s, tm, out);
    // Echo before the drums keeps the beat tight.
    synth::echo(out, tm.beat * 0.75, 0.35, s.echoMix);
    drums(s, tm, out);
    // Normalised last, so the level is set over the drums and echo as well.
    synth::normalise(out, s.rmsDb);
    return out;
}

}  // namespace compose

// The composer: a track is described by a style (tempo, key, chords, instruments,
// drum and bass patterns, a seed for its melody) and rendered as a seamless loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/synth.h"

namespace compose {

enum class Scale { Major, Minor, Dorian, HarmonicMinor };
enum class Chords { Sustained, Stabs, Arp8, Arp16 };
enum class Drums { None, Soft, Pop, Driving, HalfTime, Breakbeat };
enum class BassLine { Roots, RootFifth, Walking, Octaves };

struct Style {
    std::string file;  // output name, as the game loads it, without ".ogg"
    double bpm;
    int bars;  // a multiple of 8
    int root;  // MIDI note of the key's tonic around the melody
    Scale scale;
    std::vector<int> progression;  // chord roots as scale degrees (0-based), one per bar
    synth::Instrument lead, chords, bass;
    Chords chordStyle;
    Drums drums;
    BassLine bassLine;
    double density;  // how busy the melody is, 0..1
    uint64_t seed;
    double swing = 0;
    double echoMix = 0.18;
    double rmsDb = -17;
};

const std::vector<Style>& trackStyles();  // the fifteen tracks, in the game's order
synth::Buffer render(const Style& s);

}  // namespace compose

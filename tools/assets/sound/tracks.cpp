// The fifteen tracks in the order the game's music table uses: title, menus, deck
// editor, eleven battle tracks, and the result / ending theme. Lengths (bars x 4 beats
// at the tempo) all fall between 30 and 90 seconds.
#include "sound/compose.h"

namespace compose {

using synth::Instrument;

const std::vector<Style>& trackStyles() {
    // One track a row reads better than one field a line.
    // clang-format off
    static const std::vector<Style> styles = {
        // Title: cheerful, bouncing, major.
        {"AM WHITE", 140, 32, 67, Scale::Major, {0, 4, 5, 3}, Instrument::Bell, Instrument::Pluck,
         Instrument::Bass, Chords::Arp8, Drums::Pop, BassLine::RootFifth, 0.6, 101},
        // Menus: calm, unhurried.
        {"Blue_Ever", 88, 16, 62, Scale::Major, {0, 5, 3, 4}, Instrument::Piano, Instrument::Pad,
         Instrument::Bass, Chords::Sustained, Drums::Soft, BassLine::Roots, 0.3, 202, 0.0, 0.25},
        // Deck editor: thoughtful, a little jazzy.
        {"おもいでLOFT", 92, 16, 69, Scale::Dorian, {0, 3, 6, 4}, Instrument::Marimba,
         Instrument::Piano, Instrument::Bass, Chords::Stabs, Drums::Soft, BassLine::Walking, 0.5,
         303, 0.12, 0.2},
        // Battles: eleven different moods and tempos.
        {"Celluloid", 150, 32, 69, Scale::Minor, {0, 5, 2, 6}, Instrument::Lead, Instrument::Pluck,
         Instrument::SynthBass, Chords::Arp16, Drums::Driving, BassLine::Octaves, 0.7, 404},
        {"Celluloid Splash.Ver", 156, 32, 74, Scale::Major, {5, 3, 0, 4}, Instrument::Bell,
         Instrument::Pad, Instrument::SynthBass, Chords::Sustained, Drums::Pop, BassLine::Octaves,
         0.75, 404},
        {"Plastic Sky", 132, 24, 65, Scale::Major, {3, 4, 2, 5}, Instrument::Marimba,
         Instrument::Pluck, Instrument::Bass, Chords::Arp8, Drums::Pop, BassLine::RootFifth, 0.65,
         505},
        {"折れた翼", 140, 32, 64, Scale::HarmonicMinor, {0, 5, 3, 4}, Instrument::Piano,
         Instrument::Pad, Instrument::Bass, Chords::Sustained, Drums::HalfTime, BassLine::Roots,
         0.55, 606},
        {"薄情連鎖", 160, 32, 62, Scale::Minor, {0, 6, 5, 6}, Instrument::Lead, Instrument::Organ,
         Instrument::SynthBass, Chords::Stabs, Drums::Driving, BassLine::Octaves, 0.8, 707},
        {"noise", 124, 24, 67, Scale::Dorian, {0, 3, 0, 4}, Instrument::Pluck, Instrument::Organ,
         Instrument::SynthBass, Chords::Stabs, Drums::Breakbeat, BassLine::RootFifth, 0.6, 808,
         0.1},
        {"INeed_demo_ver", 136, 24, 70, Scale::Major, {0, 5, 3, 4}, Instrument::Lead,
         Instrument::Piano, Instrument::Bass, Chords::Stabs, Drums::Pop, BassLine::RootFifth, 0.7,
         909},
        {"Run_through_space", 168, 32, 61, Scale::Minor, {0, 5, 6, 4}, Instrument::Bell,
         Instrument::Pluck, Instrument::SynthBass, Chords::Arp16, Drums::Driving,
         BassLine::Octaves, 0.65, 1010},
        {"loop_136_long", 136, 32, 69, Scale::Dorian, {0, 6, 3, 0}, Instrument::Organ,
         Instrument::Pluck, Instrument::Bass, Chords::Arp8, Drums::Breakbeat, BassLine::Walking,
         0.6, 1111},
        {"loop_81", 81, 16, 64, Scale::Major, {0, 2, 3, 4}, Instrument::Lead, Instrument::Pad,
         Instrument::SynthBass, Chords::Sustained, Drums::HalfTime, BassLine::RootFifth, 0.85,
         1212},
        {"Infatuation", 144, 32, 66, Scale::Minor, {0, 3, 6, 2}, Instrument::Piano,
         Instrument::Pad, Instrument::Bass, Chords::Sustained, Drums::Pop, BassLine::RootFifth,
         0.6, 1313},
        // Result and ending: warm and gentle.
        {"夢騙-Yumekatari-", 80, 16, 65, Scale::Major, {0, 2, 3, 4}, Instrument::Bell,
         Instrument::Pad, Instrument::Bass, Chords::Sustained, Drums::Soft, BassLine::Roots, 0.35,
         1414, 0.0, 0.3},
    };
    // clang-format on
    return styles;
}

}  // namespace compose

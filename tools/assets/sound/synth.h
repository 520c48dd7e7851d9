// numcard's own little synthesiser: a few instruments and drums rendered into a
// stereo buffer that wraps around, so a track rendered into it loops without a seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

struct Buffer {
    std::vector<float> left, right;
    explicit Buffer(size_t frames) : left(frames, 0.f), right(frames, 0.f) {}
    size_t frames() const { return left.size(); }
    // Adds a sample at frame i, wrapping past the end back to the start.
    void add(size_t i, float l, float r) {
        i %= left.size();
        left[i] += l;
        right[i] += r;
    }
};

enum class Instrument {
    Lead,     // soft pulse wave with vibrato
    Bell,     // FM bell / glockenspiel
    Marimba,  // short wooden FM tone
    Piano,    // electric-piano FM tone
    Pad,      // detuned saws, slow attack
    Pluck,    // bright decaying saw
    Bass,     // round filtered triangle and saw
    SynthBass,
    Organ,  // drawbar-like additive tone
};

struct Note {
    double start;     // seconds
    double length;    // seconds
    double midi;      // pitch as a MIDI note number
    double velocity;  // 0..1
    double pan;       // -1 left .. 1 right
};

void renderNote(Buffer& out, Instrument ins, const Note& n);

enum class Drum { Kick, Snare, HiHat, OpenHat, Clap, Shaker, Tom };
void renderDrum(Buffer& out, Drum d, double start, double velocity, double pan);

// Circular echo: run twice over the looped buffer so the tail of the end feeds the start.
void echo(Buffer& buf, double delaySeconds, double feedback, double mix);
// Scale to an RMS level (dBFS), then soft-limit the peaks; both keep the loop continuous.
void normalise(Buffer& buf, double rmsDb);

double midiToHz(double midi);

// A deterministic generator so every build composes the same music.
struct Rand {
    uint64_t s;
    explicit Rand(uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    double uniform() { return (next() % 1000000) / 1000000.0; }
};

void writeWav(const std::string& path, const Buffer& buf);
void writeMonoWav(const std::string& path, const std::vector<float>& samples);

}  // namespace synth

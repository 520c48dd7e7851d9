/*
 * Implements the synthesiser that compose drives: renderNote and renderDrum compute each sound
 * sample by sample and add it into a Buffer, whose add wraps past the end so tails of late notes
 * land at the loop's start. Pitched voices read band-limited wavetables through makeTable and
 * lookup, or a table-based sine for FM tones, shaped by one-pole Lowpass filters, exponential
 * Decay curves and adsr envelopes. echo and normalise then process the finished buffer as a whole,
 * and writeWav or writeMonoWav convert it to a 16-bit PCM RIFF file. The wavetable cache is
 * thread_local, so each rendering thread builds its own.
 */
#include "sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr int kTable = 2048;

// One band-limited cycle: harmonics up to what the pitch allows, so high notes do not alias.
enum class Wave { Saw, Square, Triangle, Pulse30 };
std::array<float, kTable> buildTable(Wave w, double hz) {
    std::array<float, kTable> t{};
    // Only harmonics below 16 kHz are summed, at most 40 and at least 1: 440 Hz gets 36, 110 Hz
    // gets 40, 20 kHz gets 1.
    const int harmonics = std::max(1, std::min(40, int(16000.0 / hz)));
    for (int k = 1; k <= harmonics; ++k) {
        double a = 0;
        switch (w) {
            case Wave::Saw:
                a = 1.0 / k;
                break;
            case Wave::Square:
                a = (k % 2) ? 1.0 / k : 0;
                break;
            case Wave::Triangle:
                // Triangle: odd harmonics at 1/k², signs alternating (+ for k=1, - for k=3, + for
                // k=5).
                a = (k % 2) ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0;
                break;
            case Wave::Pulse30:
                // Fourier series of a pulse with 30% duty cycle.
                a = std::sin(M_PI * k * 0.3) / k;
                break;
        }
        if (a == 0) continue;
        for (int i = 0; i < kTable; ++i) t[i] += float(a * std::sin(kTwoPi * k * i / kTable));
    }
    // The first harmonic is non-zero for every wave, so peak is positive and the table is scaled
    // to a peak of exactly 1.
    float peak = 0;
    for (float v : t) peak = std::max(peak, std::fabs(v));
    for (float& v : t) v /= peak;
    return t;
}

// Tables are shared by every note of the same wave and pitch; each worker has its own.
const std::array<float, kTable>& makeTable(Wave w, double hz) {
    thread_local std::map<std::pair<int, long>, std::array<float, kTable>> cache;
    // Frequencies are rounded to 1/16 Hz, so notes closer than that share a table. References stay
    // valid because std::map does not move elements on insert.
    const auto key = std::make_pair(int(w), std::lround(hz * 16));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, buildTable(w, hz)).first;
    return it->second;
}

float lookup(const std::array<float, kTable>& t, double phase) {
    // phase is in cycles; only its fractional part is used, and the last entry interpolates
    // towards entry 0 to close the cycle.
    double p = (phase - std::floor(phase)) * kTable;
    int i = int(p);
    double f = p - i;
    return float(t[i] * (1 - f) + t[(i + 1) % kTable] * f);
}

struct Lowpass {
    double y = 0;
    double step(double x, double cutoffHz) {
        // w / (1 + w) is close to 1 - exp(-w) here and much cheaper per sample.
        double w = kTwoPi * cutoffHz / kRate;
        // One-pole lowpass with state in y, so each signal path needs its own Lowpass. At 1000 Hz,
        // w is about 0.1425 and the coefficient about 0.125.
        y += w / (1 + w) * (x - y);
        return y;
    }
};

// sin(2 pi x) from a table: the FM voices need millions of them per track.
double sinCycles(double x) {
    static const std::vector<float> table = [] {
        // 4097 entries, the last repeating the first, so interpolation can read i + 1 without
        // wrapping.
        std::vector<float> t(4097);
        for (int i = 0; i <= 4096; ++i) t[i] = float(std::sin(kTwoPi * i / 4096));
        return t;
    }();
    double p = (x - std::floor(x)) * 4096;
    int i = int(p);
    return table[i] + (table[i + 1] - table[i]) * (p - i);
}

// exp(-t / tau), stepped one sample at a time by multiplication.
struct Decay {
    double value = 1, factor;
    // factor is chosen so that after tau seconds of samples the value has fallen to 1/e; next
    // returns before multiplying, so the first sample is 1.
    explicit Decay(double tau) : factor(std::exp(-1.0 / (tau * kRate))) {}
    double next() {
        double v = value;
        value *= factor;
        return v;
    }
};

// Attack, decay to sustain, release after the note's length.
double adsr(double t, double len, double a, double d, double s, double r) {
    // Linear attack to 1 over a, linear decay to s over d, then s; a, d and r must be positive.
    double level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1 - (1 - s) * (t - a) / d;
    else
        level = s;
    if (t > len) {
        // Release starts from whatever level was reached at len: with len 0.05, a 0.012, d 0.1, s
        // 0.7 that is 1 - 0.3 x 0.38 = 0.886, falling to 0 over r.
        double held = (len < a) ? len / a : (len < a + d) ? 1 - (1 - s) * (len - a) / d : s;
        level = held * std::max(0.0, 1 - (t - len) / r);
    }
    return level;
}

void panGains(double pan, double& l, double& r) {
    // Constant-power pan: pan -1 gives l = √2, r = 0; pan 0 gives 1 on both sides, so a centred
    // sound keeps unit gain.
    double a = (pan + 1) * M_PI / 4;
    l = std::cos(a) * M_SQRT2;
    r = std::sin(a) * M_SQRT2;
}

}  // namespace

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void renderNote(Buffer& out, Instrument ins, const Note& n) {
    const double hz = midiToHz(n.midi);
    double gl, gr;
    panGains(n.pan, gl, gr);
    double release = 0.08, tail = 0;
    switch (ins) {
        case Instrument::Bell:
            tail = 1.6;
            break;
        case Instrument::Marimba:
            tail = 0.5;
            break;
        case Instrument::Piano:
            tail = 0.9;
            break;
        case Instrument::Pad:
            release = 0.6;
            break;
        case Instrument::Pluck:
            tail = 0.6;
            break;
        default:
            break;
    }
    // Percussive voices (tail > 0) ring for at least tail seconds whatever the note length, e.g. a
    // 0.2 s Bell note renders 1.6 s; others run their length plus release.
    const double total = (tail > 0) ? std::max(n.length, tail) : n.length + release;
    const size_t count = size_t(total * kRate);
    const size_t first = size_t(n.start * kRate);
    // Pulse for Lead, triangle for Bass, saw for the rest; tableB, a saw, is read only by Bass.
    const Wave waveA = ins == Instrument::Lead   ? Wave::Pulse30
                       : ins == Instrument::Bass ? Wave::Triangle
                                                 : Wave::Saw;
    const auto& tableA = makeTable(waveA, hz);
    const auto& tableB = makeTable(Wave::Saw, hz);
    Lowpass lp, lp2;
    // Each voice needs at most two exponential curves: a fast one for its brightness
    // and a slower one for its loudness.
    double fastTau = 0.1, slowTau = 0.5;
    switch (ins) {
        case Instrument::Bell:
            fastTau = 0.35, slowTau = 0.55;
            break;
        case Instrument::Marimba:
            fastTau = 0.03, slowTau = 0.16;
            break;
        case Instrument::Piano:
            fastTau = 0.25, slowTau = 0.6;
            break;
        case Instrument::Pluck:
            fastTau = 0.08, slowTau = 0.22;
            break;
        case Instrument::SynthBass:
            fastTau = 0.07;
            break;
        default:
            break;
    }
    Decay fastCurve(fastTau), slowCurve(slowTau);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double fast = fastCurve.next(), slow = slowCurve.next();
        double v = 0;
        switch (ins) {
            case Instrument::Lead: {
                // Vibrato of ±0.3% at 5.5 Hz, starting after 0.15 s so the attack stays steady.
                double vib = t > 0.15 ? 0.003 * sinCycles(5.5 * t) : 0;
                v = lookup(tableA, hz * t * (1 + vib)) *
                    adsr(t, n.length, 0.012, 0.1, 0.7, release);
                v = lp.step(v, 3200) * 0.55;
                break;
            }
            case Instrument::Bell: {
                double idx = 2.2 * fast;
                // FM: the modulation index fades with the fast curve, so the tone starts bright
                // and turns purer; dividing by 2π converts the index from radians to the cycles
                // sinCycles works in. Bell uses a 3.5 ratio, Marimba 4, Piano 1.
                v = sinCycles(hz * t + idx / kTwoPi * sinCycles(hz * 3.5 * t));
                v *= slow * std::min(1.0, t / 0.003) * 0.5;
                break;
            }
            case Instrument::Marimba: {
                double idx = 1.6 * fast;
                v = sinCycles(hz * t + idx / kTwoPi * sinCycles(hz * 4 * t));
                v *= slow * std::min(1.0, t / 0.002) * 0.7;
                break;
            }
            case Instrument::Piano: {
                double idx = 1.2 * fast;
                v = sinCycles(hz * t + idx / kTwoPi * sinCycles(hz * t));
                double env = slow * std::min(1.0, t / 0.003);
                // After the key is released the piano fades out over 0.12 s; the remaining samples
                // up to tail are silent.
                if (t > n.length) env *= std::max(0.0, 1 - (t - n.length) / 0.12);
                v *= env * 0.55;
                break;
            }
            case Instrument::Pad: {
                // Two copies detuned by ±0.3% beat against each other, plus one an octave down.
                double s = lookup(tableA, hz * t * 0.997) + lookup(tableA, hz * t * 1.003 + 0.3) +
                           0.6 * lookup(tableA, hz * t * 0.5 + 0.6);
                v = lp.step(s, 1400) * adsr(t, n.length, 0.35, 0.3, 0.85, release) * 0.22;
                break;
            }
            case Instrument::Pluck: {
                // The filter cutoff sweeps from 5200 Hz down towards 700 Hz as the fast curve
                // decays.
                double cutoff = 700 + 4500 * fast;
                v = lp.step(lookup(tableA, hz * t), cutoff) * slow * std::min(1.0, t / 0.002) * 0.5;
                if (t > n.length) v *= std::max(0.0, 1 - (t - n.length) / 0.1);
                break;
            }
            case Instrument::Bass: {
                double s = lookup(tableA, hz * t) + 0.35 * lookup(tableB, hz * t);
                v = lp.step(s, 900) * adsr(t, n.length, 0.006, 0.15, 0.75, release) * 0.75;
                break;
            }
            case Instrument::SynthBass: {
                double cutoff = 300 + 1800 * fast;
                // Two lowpasses in series for a steeper slope, their cutoff falling from 2100 Hz
                // towards 300 Hz.
                v = lp2.step(lp.step(lookup(tableA, hz * t), cutoff), cutoff) *
                    adsr(t, n.length, 0.004, 0.12, 0.7, release) * 0.8;
                break;
            }
            case Instrument::Organ: {
                const double amps[] = {1.0, 0.6, 0.35, 0.25, 0.12};
                const double mults[] = {1, 2, 3, 4, 6};
                for (int k = 0; k < 5; ++k)
                    if (hz * mults[k] < 15000) v += amps[k] * sinCycles(hz * mults[k] * t);
                v *= adsr(t, n.length, 0.015, 0.05, 0.9, release) * 0.22;
                break;
            }
        }
        v *= n.velocity;
        out.add(first + i, float(v * gl), float(v * gr));
    }
}

void renderDrum(Buffer& out, Drum d, double start, double velocity, double pan) {
    double gl, gr;
    panGains(pan, gl, gr);
    // Lengths in seconds, indexed in the order of the Drum enumerators, Kick to Tom.
    const double lengths[] = {0.4, 0.25, 0.07, 0.3, 0.25, 0.09, 0.35};
    const size_t count = size_t(lengths[int(d)] * kRate);
    const size_t first = size_t(start * kRate);
    // Seeded from the start frame and the drum, so each hit has its own noise yet every build
    // renders it identically.
    Rand rnd(first + 17 * int(d) + 1);
    Lowpass lp, lp2;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double noise = rnd.uniform() * 2 - 1;
        double v = 0;
        switch (d) {
            case Drum::Kick: {
                // Pitch falls from 168 Hz to 48 Hz; accumulating phase keeps the sweep continuous
                // where sin(2π f t) would jump.
                double f = 48 + 120 * std::exp(-t / 0.035);
                phase += f / kRate;
                v = std::sin(kTwoPi * phase) * std::exp(-t / 0.22) * 0.95;
                break;
            }
            case Drum::Snare: {
                phase += 185.0 / kRate;
                double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.06);
                // Noise minus its lowpassed copy leaves the part above 1500 Hz.
                double hiss = (noise - lp.step(noise, 1500)) * std::exp(-t / 0.1);
                v = (0.45 * body + 0.7 * hiss) * 0.8;
                break;
            }
            case Drum::HiHat:
                v = (noise - lp.step(noise, 7000)) * std::exp(-t / 0.02) * 0.45;
                break;
            case Drum::OpenHat:
                v = (noise - lp.step(noise, 6500)) * std::exp(-t / 0.11) * 0.35;
                break;
            case Drum::Clap: {
                double bursts = 0;
                for (double b : {0.0, 0.011, 0.022})
                    if (t >= b) bursts += std::exp(-(t - b) / (b < 0.02 ? 0.006 : 0.09));
                // The difference of two lowpasses keeps a band of roughly 800 to 2500 Hz.
                v = (lp2.step(noise, 2500) - lp.step(noise, 800)) * bursts * 1.1;
                break;
            }
            case Drum::Shaker:
                v = (noise - lp.step(noise, 5000)) * std::min(1.0, t / 0.015) *
                    std::exp(-t / 0.03) * 0.3;
                break;
            case Drum::Tom: {
                double f = 95 + 60 * std::exp(-t / 0.05);
                phase += f / kRate;
                v = std::sin(kTwoPi * phase) * std::exp(-t / 0.16) * 0.7;
                break;
            }
        }
        v *= velocity;
        out.add(first + i, float(v * gl), float(v * gr));
    }
}

void echo(Buffer& buf, double delaySeconds, double feedback, double mix) {
    const size_t n = buf.frames(), d = size_t(delaySeconds * kRate);
    // A zero delay, or one at least as long as the buffer, leaves the buffer untouched.
    if (d == 0 || d >= n) return;
    std::vector<float> wl(n, 0.f), wr(n, 0.f);
    // Two passes: the second starts from the echoes the first left at the end.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            // The read index wraps, so the start of the loop echoes the end.
            size_t j = (i + n - d) % n;
            // Each side's echo is the other side's delayed input plus feedback of the other side's
            // echo, which makes it bounce between channels.
            wl[i] = float(buf.right[j] + feedback * wr[j]);  // ping-pong between sides
            wr[i] = float(buf.left[j] + feedback * wl[j]);
        }
    // The wet signal is added to the dry at mix; the dry level is unchanged.
    for (size_t i = 0; i < n; ++i) {
        buf.left[i] += float(mix * wl[i]);
        buf.right[i] += float(mix * wr[i]);
    }
}

void normalise(Buffer& buf, double rmsDb) {
    double sum = 0;
    for (size_t i = 0; i < buf.frames(); ++i)
        sum += buf.left[i] * buf.left[i] + buf.right[i] * buf.right[i];
    // RMS over both channels together.
    const double rms = std::sqrt(sum / (2.0 * buf.frames()));
    // -17 dB means a target RMS of about 0.141; the 1e-9 floor keeps silence from dividing by
    // zero.
    const double gain = std::pow(10.0, rmsDb / 20) / std::max(rms, 1e-9);
    auto limit = [](double x) {
        const double knee = 0.8;
        double a = std::fabs(x);
        if (a <= knee) return x;
        // Linear up to 0.8, then a tanh curve that approaches but never reaches 0.98. It works per
        // sample with no state, so the loop's ends still join.
        return std::copysign(knee + (0.98 - knee) * std::tanh((a - knee) / (0.98 - knee)), x);
    };
    for (size_t i = 0; i < buf.frames(); ++i) {
        buf.left[i] = float(limit(buf.left[i] * gain));
        buf.right[i] = float(limit(buf.right[i] * gain));
    }
}

static void writeWavData(const std::string& path, const std::vector<int16_t>& data, int channels) {
    // Missing parent directories are created first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per 16-bit sample; the RIFF size below counts the 36 header bytes after it plus
    // the data.
    const uint32_t bytes = uint32_t(data.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM; byte rate and block align follow from 2 bytes per sample per
    // channel.
    u16(1);
    u16(uint16_t(channels));
    u32(kRate);
    u32(kRate * channels * 2);
    u16(uint16_t(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(data.data()), bytes);
    // Any failed open or write ends the whole program with status 1.
    if (!f) {
        std::fprintf(stderr, "numcard-sound: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

static int16_t toPcm(float v) {
    // Clamps to [-1, 1] and scales by 32767, so both extremes map symmetrically and -32768 is
    // never produced.
    return int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

void writeWav(const std::string& path, const Buffer& buf) {
    std::vector<int16_t> data(buf.frames() * 2);
    for (size_t i = 0; i < buf.frames(); ++i) {
        // Stereo WAV data interleaves left and right per frame.
        data[2 * i] = toPcm(buf.left[i]);
        data[2 * i + 1] = toPcm(buf.right[i]);
    }
    writeWavData(path, data, 2);
}

void writeMonoWav(const std::string& path, const std::vector<float>& samples) {
    std::vector<int16_t> data(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) data[i] = toPcm(samples[i]);
    writeWavData(path, data, 1);
}

}  // namespace synth

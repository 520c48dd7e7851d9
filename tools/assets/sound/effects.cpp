// The five sound effects: confirm, back, attack lands, healing, battle decided.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sound/synth.h"

namespace {

using synth::kRate;

std::vector<float> silence(double seconds) {
    return std::vector<float>(size_t(seconds * kRate), 0.f);
}

// A short sine-with-overtone chime starting at `start`.
void chime(std::vector<float>& out, double start, double midi, double length, double vel) {
    const double hz = synth::midiToHz(midi);
    const size_t first = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / (length * 0.35));
        double v = std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(2 * M_PI * hz * 2 * t) +
                   0.12 * std::sin(2 * M_PI * hz * 3 * t);
        out[first + i] += float(vel * env * v);
    }
}

void peakNormalise(std::vector<float>& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v = float(v * peak / m);
}

std::vector<float> confirm() {
    auto s = silence(0.32);
    chime(s, 0.0, 84, 0.18, 0.6);
    chime(s, 0.07, 91, 0.25, 0.7);
    return s;
}

std::vector<float> back() {
    auto s = silence(0.3);
    chime(s, 0.0, 79, 0.15, 0.6);
    chime(s, 0.08, 72, 0.22, 0.6);
    return s;
}

std::vector<float> attack() {
    // A thump with a falling pitch and a burst of noise: a cartoon punch.
    auto s = silence(0.45);
    synth::Rand rnd(9);
    double phase = 0, low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        phase += (60 + 260 * std::exp(-t / 0.04)) / kRate;
        double thump = std::sin(2 * M_PI * phase) * std::exp(-t / 0.12);
        double noise = rnd.uniform() * 2 - 1;
        low += 0.25 * (noise - low);
        double crack = low * std::exp(-t / 0.05);
        s[i] = float(0.8 * thump + 0.7 * crack);
    }
    return s;
}

std::vector<float> heal() {
    auto s = silence(0.9);
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) chime(s, i * 0.08, notes[i], 0.45, 0.45);
    return s;
}

std::vector<float> decided() {
    // A bright major chord hit with a shimmer: the battle is over.
    auto s = silence(1.4);
    for (double m : {60.0, 64.0, 67.0, 72.0, 76.0}) chime(s, 0.0, m, 1.4, 0.35);
    for (int i = 0; i < 6; ++i) chime(s, 0.15 + i * 0.07, 84 + (i % 3) * 4, 0.3, 0.15);
    return s;
}

}  // namespace

void writeEffects(const std::string& dir) {
    struct Item {
        const char* name;
        std::vector<float> (*make)();
    };
    const Item items[] = {{"決定", confirm},
                          {"キャンセル", back},
                          {"攻撃", attack},
                          {"回復", heal},
                          {"勝敗", decided}};
    for (const Item& it : items) {
        auto s = it.make();
        peakNormalise(s, 0.7);
        // A few milliseconds of fade at the end so the clip stops without a click.
        const size_t fade = size_t(0.01 * kRate);
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / fade;
        synth::writeMonoWav(dir + "/" + it.name + ".wav", s);
    }
}

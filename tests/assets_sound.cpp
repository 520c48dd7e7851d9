// The kit's sounds, decoded as the game would play them: voices and effects are short
// and audible, voices start at once, music tracks are 30..90 s, loop without a click
// and play at about the same loudness.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/asset_manifest.h"
#include "tests/test_paths.h"

namespace {

using assets::AssetEntry;
using assets::AssetKind;

std::string dataPath(const std::string& relative) {
    return testpaths::dataDir() + "/" + relative;
}

// Decoded sound: samples of the first channel (all channels for the loop test).
struct Clip {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // per channel
    double seconds() const { return samples.empty() ? 0 : double(samples[0].size()) / rate; }
};

Clip decodeOgg(const std::string& relative) {
    Clip c;
    OggVorbis_File vf;
    if (ov_fopen(dataPath(relative).c_str(), &vf) != 0) return c;
    const vorbis_info* info = ov_info(&vf, -1);
    c.rate = int(info->rate);
    c.channels = info->channels;
    c.samples.resize(size_t(c.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return c;
        }
        if (n == 0) break;
        for (int ch = 0; ch < c.channels; ++ch)
            c.samples[ch].insert(c.samples[ch].end(), pcm[ch], pcm[ch] + n);
    }
    ov_clear(&vf);
    c.ok = true;
    return c;
}

Clip decodeWav(const std::string& relative) {
    Clip c;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(dataPath(relative).c_str(), &spec, &buf, &len)) return c;
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq);
    std::vector<Uint8> data(size_t(len) * std::max(1, cvt.len_mult));
    std::copy(buf, buf + len, data.begin());
    SDL_FreeWAV(buf);
    cvt.buf = data.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return c;
    const int bytes = cvt.needed ? cvt.len_cvt : int(len);
    const float* f = reinterpret_cast<const float*>(data.data());
    c.rate = spec.freq;
    c.channels = 1;
    c.samples.assign(1, std::vector<float>(f, f + bytes / 4));
    c.ok = true;
    return c;
}

float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

double rmsDb(const Clip& c) {
    double sum = 0;
    size_t n = 0;
    for (const auto& ch : c.samples) {
        for (float v : ch) sum += double(v) * v;
        n += ch.size();
    }
    return 10 * std::log10(std::max(sum / std::max<size_t>(n, 1), 1e-12));
}

std::vector<const AssetEntry*> entriesOf(AssetKind kind) {
    std::vector<const AssetEntry*> list;
    for (const AssetEntry& e : assets::allAssets())
        if (e.kind == kind) list.push_back(&e);
    return list;
}

TEST(AssetSounds, VoiceClipsAreShortAudibleAndStartAtOnce) {
    const auto voices = entriesOf(AssetKind::Voice);
    ASSERT_EQ(voices.size(), size_t(assets::kNumberVoiceCount + assets::kUnitVoiceCount +
                                    assets::kVoiceClipCount));
    for (const AssetEntry* e : voices) {
        SCOPED_TRACE(e->path);
        Clip c = decodeOgg(e->path);
        ASSERT_TRUE(c.ok);
        EXPECT_LE(c.seconds(), e->maxSeconds);
        EXPECT_GT(c.seconds(), 0.15);
        EXPECT_GT(peak(c.samples[0]), 0.5f) << "normalised speech reaches a clear level";
        // The game waits for each clip to end before the next: silence at either end
        // would be heard as a stammer between the words of a number.
        const auto& s = c.samples[0];
        auto loud = [](float v) { return std::fabs(v) > 0.05f; };
        size_t first = size_t(std::find_if(s.begin(), s.end(), loud) - s.begin());
        size_t last = size_t(std::find_if(s.rbegin(), s.rend(), loud) - s.rbegin());
        EXPECT_LT(double(first) / c.rate, 0.08) << "leading silence";
        EXPECT_LT(double(last) / c.rate, 0.12) << "trailing silence";
    }
}

TEST(AssetSounds, EffectsAreShortAndAudible) {
    const auto effects = entriesOf(AssetKind::Effect);
    ASSERT_EQ(effects.size(), size_t(assets::kEffectCount));
    for (const AssetEntry* e : effects) {
        SCOPED_TRACE(e->path);
        Clip c = decodeWav(e->path);
        ASSERT_TRUE(c.ok) << SDL_GetError();
        EXPECT_GT(c.seconds(), 0.05);
        EXPECT_LE(c.seconds(), e->maxSeconds);
        EXPECT_GT(peak(c.samples[0]), 0.3f);
    }
}

TEST(AssetSounds, MusicTracksLastThirtyToNinetySecondsAndLoopWithoutAClick) {
    const auto tracks = entriesOf(AssetKind::Music);
    ASSERT_EQ(tracks.size(), size_t(assets::kMusicCount));
    std::vector<double> levels;
    for (const AssetEntry* e : tracks) {
        SCOPED_TRACE(e->path);
        Clip c = decodeOgg(e->path);
        ASSERT_TRUE(c.ok);
        EXPECT_GE(c.seconds(), 30.0);
        EXPECT_LE(c.seconds(), 90.0);
        levels.push_back(rmsDb(c));
        for (const auto& s : c.samples) {
            ASSERT_GT(s.size(), 1000u);
            // The jump from the last sample back to the first must look like any other
            // step of the track: compare it with the 99th percentile of all steps.
            std::vector<float> steps(s.size() - 1);
            for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
            auto nth = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
            std::nth_element(steps.begin(), nth, steps.end());
            const float jump = std::fabs(s.front() - s.back());
            EXPECT_LE(jump, *nth) << "loop jump " << jump << ", typical step " << *nth;
        }
    }
    // Balanced loudness: no track more than 3 dB from the middle one.
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, 3.0) << tracks[i]->path;
}

}  // namespace

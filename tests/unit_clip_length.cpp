// Clip lengths read from file headers: what a game without an audio device
// waits for, and how long a caption stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/asset_manifest.h"
#include "kit/kit_common_clip_length.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}
void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
void putTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV with an optional chunk before "fmt ", the given byte rate and data size.
Bytes wav(std::uint32_t byteRate, std::uint32_t dataBytes, bool extraChunk = false,
          bool withFmt = true) {
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0);
    putTag(b, "WAVE");
    if (extraChunk) {
        putTag(b, "LIST");
        put32(b, 3);  // odd: padded to 4
        b.insert(b.end(), {1, 2, 3, 0});
    }
    if (withFmt) {
        putTag(b, "fmt ");
        put32(b, 16);
        put32(b, 0x00010001);  // PCM, mono
        put32(b, byteRate / 2);
        put32(b, byteRate);
        put32(b, 0x00100002);  // block 2, 16 bits
    }
    putTag(b, "data");
    put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// One Ogg page: header, a one-entry segment table and the packet.
void oggPage(Bytes& b, std::uint64_t granule, const Bytes& packet) {
    putTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    put64(b, granule);
    put32(b, 1);  // stream
    put32(b, 0);  // sequence
    put32(b, 0);  // checksum (not checked)
    b.push_back(1);
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

Bytes ogg(std::uint32_t rate, std::uint64_t lastGranule, bool vorbis = true) {
    Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
    if (!vorbis) id[1] = 'V';
    put32(id, 0);  // version
    id.push_back(1);
    put32(id, rate);
    id.resize(30, 0);
    Bytes b;
    oggPage(b, 0, id);
    oggPage(b, 4096, Bytes(40, 7));
    oggPage(b, lastGranule, Bytes(40, 9));
    return b;
}

TEST(ClipLength, ReadsWavAndOggHeadersAndRefusesWhatMakesNoSense) {
    struct Case {
        const char* what;
        Bytes bytes;
        int ms;
    };
    Bytes truncatedOgg = ogg(22050, 22050);
    truncatedOgg.resize(30);
    const Case cases[] = {
        {"half a second of 16-bit mono at 22050 Hz", wav(44100, 22050), 500},
        {"a padded chunk before fmt", wav(44100, 44100, true), 1000},
        {"no fmt before data", wav(44100, 100, false, false), -1},
        {"a byte rate of 0", wav(0, 100), -1},
        {"data cut short counts what is there",
         [] {
             Bytes b = wav(1000, 100);
             b[b.size() - 100 - 4] = 0xFF;  // claims far more than the file holds
             return b;
         }(),
         100},
        {"Ogg Vorbis, 1.5 s at 44100 Hz", ogg(44100, 66150), 1500},
        {"Ogg without a Vorbis header", ogg(44100, 66150, false), -1},
        {"Ogg with a rate of 0", ogg(0, 66150), -1},
        {"Ogg claiming days", ogg(8000, 8000ULL * 86400 * 3), -1},
        {"Ogg without a page where a packet ends", ogg(8000, ~std::uint64_t{0}), 512},
        {"Ogg cut inside its first page", truncatedOgg, -1},
        {"neither", Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
        {"empty", Bytes{}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::clipLengthMs(c.bytes.data(), c.bytes.size()), c.ms) << c.what;
    }
    EXPECT_EQ(kit::clipLengthMs(nullptr, 100), -1);
    EXPECT_EQ(kit::clipLengthMs("/no/such/clip.ogg"), -1);
}

TEST(ClipLength, EveryVoiceOfTheAssetKitHasALength) {
    const std::string data = NUMCARD_TEST_DATA_DIR;
    if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "built without the asset kit";
    for (int i = 0; i < assets::kVoiceClipCount; ++i) {
        const std::string path = data + "/" + assets::voiceClipFile(i);
        const int ms = kit::clipLengthMs(path.c_str());
        EXPECT_GT(ms, 50) << path;
        EXPECT_LT(ms, 5000) << path;
    }
}

}  // namespace

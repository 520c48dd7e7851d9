// Clip lengths read from file headers: what a game without an audio device
// waits for, and how long a caption stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/asset_manifest.h"
#include "kit/common/clip_length.h"
#include "tests/clip_bytes.h"
#include "tests/test_paths.h"

namespace {

using namespace clip_bytes;

// Each case is a byte image and the length it should give, with -1 for a refusal. For example,
// wav(44100, 22050) is 22050 data bytes at 44100 bytes a second, which is 500 ms, and ogg(44100,
// 66150) is 66150 samples at 44100 Hz, which is 1500 ms.
TEST(ClipLength, ReadsWavAndOggHeadersAndRefusesWhatMakesNoSense) {
    struct Case {
        const char* what;
        Bytes bytes;
        int ms;
    };
    // A valid Ogg image cut to 30 bytes, which ends inside its first page.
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
             // The expected 100 is the 100 data bytes actually present at 1000 bytes a second, not
             // what the size field claims.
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
        // Every case goes through the pointer-and-size overload.
        EXPECT_EQ(kit::clipLengthMs(c.bytes.data(), c.bytes.size()), c.ms) << c.what;
    }
    // A null buffer is refused even with a nonzero size, and so is a path that does not exist.
    EXPECT_EQ(kit::clipLengthMs(nullptr, 100), -1);
    EXPECT_EQ(kit::clipLengthMs("/no/such/clip.ogg"), -1);
}

TEST(ClipLength, EveryVoiceOfTheAssetKitHasALength) {
    const std::string data = testpaths::dataDir();
    // The check needs the built asset directory, so without it the test is skipped rather than
    // failed.
    if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "built without the asset kit";
    for (int i = 0; i < assets::kVoiceClipCount; ++i) {
        const std::string path = data + "/" + assets::voiceClipFile(i);
        const int ms = kit::clipLengthMs(path.c_str());
        // Each voice clip must fall between 50 ms and 5 s.
        EXPECT_GT(ms, 50) << path;
        EXPECT_LT(ms, 5000) << path;
    }
}

}  // namespace

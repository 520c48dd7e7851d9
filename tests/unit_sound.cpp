// The sound catalog: number readings, the music rule, silence where files are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/asset_ids.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "sound/sound.h"
#include "tests/test_support.h"

namespace {

// The four unit clips are taken as plain ints so they can sit in the same std::vector<int> as the
// digit clips 0..9; the trace at the end of the file prints clips this way, with Hundred appearing
// as 100 and Ten as 10.
constexpr int Ten = static_cast<int>(NumberClip::Ten);
constexpr int H = static_cast<int>(NumberClip::Hundred);
constexpr int T = static_cast<int>(NumberClip::Thousand);
constexpr int M = static_cast<int>(NumberClip::TenThousand);
constexpr int O = static_cast<int>(NumberClip::HundredMillion);

// One expected reading: the number handed to numberClips and the exact clip sequence it must
// produce, digits and units in spoken order.
struct ReadingCase {
    long long n;
    std::vector<int> clips;
};

// Units are spoken only where a digit group needs them: a leading 1 before Ten, Hundred or
// Thousand is dropped (10, 100, 1000), but it is kept before TenThousand and HundredMillion (10000
// gives {1, M}). Zero digits are silent everywhere except for the number 0 itself.
TEST(NumberReading, ReadsTheWayJapaneseCountsAloud) {
    const ReadingCase cases[] = {
        {0, {0}},
        {7, {7}},
        {10, {Ten}},
        {13, {Ten, 3}},
        {20, {2, Ten}},
        {21, {2, Ten, 1}},
        {40, {4, Ten}},
        {99, {9, Ten, 9}},
        {100, {H}},
        {105, {H, 5}},
        {110, {H, Ten}},
        {729, {7, H, 2, Ten, 9}},
        {1000, {T}},
        {1234, {T, 2, H, 3, Ten, 4}},
        {10000, {1, M}},
        {59049, {5, M, 9, T, 4, Ten, 9}},
        {10000000, {T, M}},
        {387420489, {3, O, 8, T, 7, H, 4, Ten, 2, M, 4, H, 8, Ten, 9}},
        {100000000, {1, O}},
        {2147483647, {2, Ten, 1, O, 4, T, 7, H, 4, Ten, 8, M, 3, T, 6, H, 4, Ten, 7}},
        {-59049, {5, M, 9, T, 4, Ten, 9}},  // a magnitude: "minus" is the caller's
    };
    // Every case runs with the default availability, so each unit clip counts as present here.
    for (const ReadingCase& c : cases) {
        EXPECT_EQ(numberClips(c.n), c.clips) << "n = " << c.n;
    }
}

TEST(NumberReading, AMissingUnitClipFallsBackToDigits) {
    // The flags tell which unit clips exist, in the order Hundred, Thousand, TenThousand,
    // HundredMillion; false at index 0 means Hundred is missing, so 729 cannot say 7-Hundred and
    // is read digit by digit as 7, 2, 9, with no Ten either.
    const bool noHundred[4] = {false, true, true, true};
    EXPECT_EQ(numberClips(729, noHundred), (std::vector<int>{7, 2, 9}));
    EXPECT_EQ(numberClips(45, noHundred), (std::vector<int>{4, Ten, 5}))
        << "below 100 needs no unit";
    // With TenThousand missing, 59049 becomes the bare digits 5, 9, 0, 4, 9, the zero included.
    // 1234 needs no TenThousand, so it keeps its full reading with T, H and Ten.
    const bool noTenThousand[4] = {true, true, false, true};
    EXPECT_EQ(numberClips(59049, noTenThousand), (std::vector<int>{5, 9, 0, 4, 9}));
    EXPECT_EQ(numberClips(1234, noTenThousand), (std::vector<int>{T, 2, H, 3, Ten, 4}));
}

TEST(NumberReading, EveryClipIndexesItsTable) {
    for (long long n : {0LL, 9LL, 99LL, 100LL, 999LL, 9999LL, 99999LL, 123456789LL, 2147483647LL}) {
        for (int clip : numberClips(n)) {
            // A clip is valid only if it is an index below kNumberVoiceCount (the digits and Ten)
            // or one of the four unit values, so it never indexes past the number-voice table.
            const bool digitOrTen = clip >= 0 && clip < assets::kNumberVoiceCount;
            const bool unit = clip == H || clip == T || clip == M || clip == O;
            EXPECT_TRUE(digitOrTen || unit) << "n = " << n << " clip " << clip;
        }
    }
}

// Each test runs with a fresh temporary folder as its current directory, so the relative asset
// paths that writeFile creates there are the only files the load calls can find.
class SoundCatalog : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::headless::resetAll();
        // -1 is the value meaning no track is current, so a track left by an earlier test cannot
        // be taken as already playing.
        currentMusic = -1;
        dir = makeTempDir("sound");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    // The working directory is restored before the folder is removed, so later tests resolve paths
    // from the original place again.
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        // Tests install sinks whose lambdas capture a local vector; dropping the sink keeps later
        // traces from writing into a vector that no longer exists.
        setTraceSink(nullptr);
        kit::headless::resetAll();
        currentMusic = -1;
    }
    std::string dir;
    std::filesystem::path previous;
};

TEST_F(SoundCatalog, PlayingThePlayingTrackNeitherRestartsNorStopsIt) {
    for (const char* path : assets::kMusicFiles) writeFile(path, "ogg");
    loadMusic();
    ASSERT_NE(musicTracks[0], -1);
    playMusic(0);
    // This counts the sound calls after the first real start, so the repeated playMusic(0) calls
    // must add none.
    const size_t plays = kit::headless::soundCalls().size();
    playMusic(0);
    playMusic(0);
    EXPECT_EQ(kit::headless::soundCalls().size(), plays) << "no restart";
    EXPECT_TRUE(kit::soundPlaying(musicTracks[0])) << "not stopped";
    EXPECT_EQ(currentMusic, musicTracks[0]);

    // Switching tracks must stop the old one and start the new one looping.
    playMusic(1);
    EXPECT_FALSE(kit::soundPlaying(musicTracks[0]));
    EXPECT_TRUE(kit::soundPlaying(musicTracks[1]));
    EXPECT_EQ(kit::headless::soundCalls().back().mode, kit::PlayMode::Loop);
}

TEST_F(SoundCatalog, MissingFilesGiveMinusOneAndSilence) {
    loadMusic();
    loadEffects();
    loadVoices();
    for (int h : musicTracks) EXPECT_EQ(h, -1);
    for (int h : effects) EXPECT_EQ(h, -1);
    for (int h : voiceClips) EXPECT_EQ(h, -1);
    for (int h : numberVoices) EXPECT_EQ(h, -1);
    // An image that is missing loads as -1 in the same way.
    EXPECT_EQ(kit::loadImage("Graph/none.png"), -1);

    // Nothing was written, so every handle is -1, and each of these calls, sayNumber included,
    // must make no sound call.
    playMusic(3);
    playEffect(2);
    playVoice(5);
    playVoiceAndWait(9);
    sayNumber(729);
    kit::drawImage(0, 0, -1, true);
    EXPECT_TRUE(kit::headless::soundCalls().empty());
    EXPECT_TRUE(kit::headless::frameDraws().empty());
    // A missing track still becomes the current one, so it is not "restarted" either.
    EXPECT_EQ(currentMusic, -1);
}

TEST_F(SoundCatalog, IndicesOutsideTheTablesPlayNothing) {
    for (int i = 0; i < assets::kVoiceClipCount; ++i) writeFile(assets::voiceClipFile(i), "ogg");
    for (const char* path : assets::kEffectFiles) writeFile(path, "wav");
    for (const char* path : assets::kMusicFiles) writeFile(path, "ogg");
    loadMusic();
    loadEffects();
    loadVoices();
    // The files all exist, so only the range check on the index can keep these calls silent: each
    // list holds a negative index and indices too large for its table.
    for (int bad : {-1, 15, 1000}) playMusic(bad);
    for (int bad : {-1, 5, 1000}) playEffect(bad);
    for (int bad : {-1, 41, 1000}) {
        playVoice(bad);
        playVoiceAndWait(bad);
    }
    EXPECT_TRUE(kit::headless::soundCalls().empty());
}

TEST_F(SoundCatalog, SayNumberPlaysEachClipToItsEndInOrder) {
    for (int i = 0; i < assets::kNumberVoiceCount; ++i)
        writeFile(assets::numberVoiceFile(i), "ogg");
    for (const char* path : assets::kUnitVoiceFiles) writeFile(path, "ogg");
    loadVoices();
    std::vector<std::string> lines;
    setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    sayNumber(729);
    const auto& calls = kit::headless::soundCalls();
    // 729 reads as 7, Hundred, 2, Ten, 9: five clips.
    ASSERT_EQ(calls.size(), 5u);
    // The Hundred clip plays unitVoices[0], while Ten plays numberVoices[10], the slot after the
    // nine digits.
    const int expected[] = {numberVoices[7], unitVoices[0], numberVoices[2], numberVoices[10],
                            numberVoices[9]};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].handle, expected[i]) << "clip " << i;
        // PlayMode::Wait makes each clip finish before the next one starts, so the number is heard
        // in order.
        EXPECT_EQ(calls[i].mode, kit::PlayMode::Wait);
    }
    // sayNumber writes a single trace line for the whole number, not one line per clip.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"e\":\"say\",\"n\":729,\"clips\":[7,100,2,10,9]"), std::string::npos)
        << lines[0];
}

TEST_F(SoundCatalog, ANegativeValueIsMinusThenItsMagnitude) {
    std::vector<std::string> lines;
    setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    // No voices are loaded here, so only the trace lines show what would be spoken.
    speakValue(-12);
    // There are two lines: the Minus clip, then the say line for the magnitude.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"clip\":" + std::to_string(voice::Minus)), std::string::npos)
        << lines[0];
    // The trailing comma keeps the check from matching a longer number such as 120.
    EXPECT_NE(lines[1].find("\"n\":12,"), std::string::npos) << lines[1];
}

}  // namespace

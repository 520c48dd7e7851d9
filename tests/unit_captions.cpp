// Captions of what the game says and the sound keys M and C, on the headless kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "core/asset_ids.h"
#include "core/sound_state.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "sound/captions.h"
#include "sound/sound.h"
#include "tests/test_paths.h"
#include "tests/test_support.h"

namespace {

using Kind = kit::headless::DrawCall::Kind;

// A mono 8-bit WAV header and silence: length = bytes / byte rate.
std::string wavOfMs(int ms) {
    const std::uint32_t rate = 8000, bytes = rate * ms / 1000;
    std::string b = "RIFF";
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 255));
    };
    u32(36 + bytes);
    b += "WAVEfmt ";
    u32(16);
    u32(0x00010001);
    u32(rate);
    u32(rate);
    u32(0x00080001);
    b += "data";
    u32(bytes);
    b.append(bytes, '\x80');
    return b;
}

class Captions : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProcessState();
        kit::headless::resetAll();
        dir = makeTempDir("captions");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        setTraceSink(nullptr);
        kit::headless::resetAll();
        resetProcessState();
    }
    // One frame of the game loop's own part: keys, a clear, the overlay, a present.
    void frame() {
        kit::processMessages();
        readSoundKeys();
        kit::clearScreen();
        drawSoundOverlay();
        kit::present();
    }
    static std::vector<kit::headless::DrawCall> drawsOf(Kind kind) {
        std::vector<kit::headless::DrawCall> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kind) out.push_back(d);
        }
        return out;
    }
    // The band: one fill where the screen keeps it free and the caption's text in it.
    static std::string bandText() {
        const CaptionBand band = captionBand(currentScene);
        const auto fills = drawsOf(Kind::Fill);
        const auto texts = drawsOf(Kind::Text);
        for (const auto& f : fills) {
            if (f.x != band.left || f.y != band.top || f.x2 != band.right || f.y2 != band.bottom)
                continue;
            for (const auto& t : texts) {
                if (t.y >= band.top && t.y < band.bottom && t.x >= band.left && t.x < band.right)
                    return t.text;
            }
        }
        return "";
    }
    // The band drawn last in this frame: over a held frame, the one of the
    // clip speaking now (the held picture brings the band it had).
    static std::string lastBandText() {
        const CaptionBand band = captionBand(currentScene);
        std::string text;
        for (const auto& t : drawsOf(Kind::Text)) {
            if (t.y >= band.top && t.y < band.bottom && t.x >= band.left && t.x < band.right)
                text = t.text;
        }
        return text;
    }
    std::vector<std::string> traced(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& l : trace) {
            if (l.find("\"e\":\"" + event + "\"") != std::string::npos) out.push_back(l);
        }
        return out;
    }
    std::string dir;
    std::filesystem::path previous;
    std::vector<std::string> trace;
};

TEST_F(Captions, EveryVoiceClipHasACaption) {
    for (int i = 0; i < assets::kVoiceClipCount; ++i) {
        EXPECT_STRNE(voiceCaption(i), "") << "clip " << i;
    }
    EXPECT_STREQ(voiceCaption(voice::Equals), "イコール");
    EXPECT_STREQ(voiceCaption(-1), "");
    EXPECT_STREQ(voiceCaption(assets::kVoiceClipCount), "");
}

// The cry after an announced value follows a healing as well as an attack:
// its words fit both (a child who heals must not hear "9のダメージ！"), and
// the asset kit speaks what the caption says.
TEST_F(Captions, TheCriesAfterAValueFitAHealingToo) {
    std::map<std::string, std::string> spoken;
    std::ifstream list(testpaths::sourceDir() + "/tools/assets/voices.tsv");
    ASSERT_TRUE(list) << "the asset kit's list of lines";
    for (std::string line; std::getline(list, line);) {
        const auto tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        const auto end = line.find('\t', tab + 1);
        spoken[line.substr(0, tab)] =
            line.substr(tab + 1, end == std::string::npos ? end : end - tab - 1);
    }
    for (int clip = voice::FirstCry; clip <= voice::FirstCry + voice::CryChoices; ++clip) {
        SCOPED_TRACE("clip " + std::to_string(clip));
        const std::string caption = voiceCaption(clip);
        for (const char* damage : {"ダメージ", "だめーじ", "いたい", "くらえ"}) {
            EXPECT_EQ(caption.find(damage), std::string::npos) << caption;
            EXPECT_EQ(spoken["voice" + std::to_string(clip)].find(damage), std::string::npos);
        }
        EXPECT_EQ(spoken["voice" + std::to_string(clip)], caption) << "the kit says the caption";
    }
}

TEST_F(Captions, OffByDefaultWithSoundOnWithoutAndTheChoiceWins) {
    chooseCaptions();
    EXPECT_FALSE(captionsOn) << "the headless kit counts as a machine with sound";
    captionsChosen = 1;
    chooseCaptions();
    EXPECT_TRUE(captionsOn);
    playVoiceAndWait(voice::Equals);  // no clip file: nothing is said, nothing shown
    EXPECT_TRUE(traced("caption").empty());
}

TEST_F(Captions, ABlockingClipOrANumberIsCaptionedInTheFrameItIsSaid) {
    writeFile(assets::voiceClipFile(voice::Equals), wavOfMs(400));
    for (int i = 0; i < assets::kNumberVoiceCount; ++i)
        writeFile(assets::numberVoiceFile(i), wavOfMs(300));
    for (const char* path : assets::kUnitVoiceFiles) writeFile(path, wavOfMs(300));
    loadVoices();

    playVoiceAndWait(voice::Equals);
    sayNumber(729);
    EXPECT_TRUE(traced("caption").empty()) << "captions are off";
    EXPECT_EQ(bandText(), "");

    captionsOn = true;
    currentScene = SceneComBattle;
    playVoiceAndWait(voice::Equals);
    EXPECT_EQ(bandText(), "イコール");
    kit::clearScreen();
    sayNumber(729);
    EXPECT_EQ(bandText(), "729");
    const auto captions = traced("caption");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_NE(captions[0].find("\"text\":\"イコール\""), std::string::npos) << captions[0];
    EXPECT_NE(captions[1].find("\"text\":\"729\""), std::string::npos) << captions[1];
    // The clip is over when the call returns: the next frame carries no band.
    frame();
    frame();
    EXPECT_EQ(bandText(), "");
}

TEST_F(Captions, TheBandOfABlockingClipGoesOverTheFrameThePlayerSees) {
    writeFile(assets::voiceClipFile(voice::Equals), wavOfMs(400));
    loadVoices();
    captionsOn = true;
    kit::clearScreen();
    kit::drawText(100, 150, "8 + 9 =", 0xFFFFFF);
    kit::present();
    kit::clearScreen();
    kit::drawText(100, 150, "8 + 9 = 0", 0xFFFFFF);  // drawn, not yet presented
    playVoiceAndWait(voice::Equals);
    std::vector<std::string> texts;
    for (const auto& d : drawsOf(Kind::Text)) texts.push_back(d.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"8 + 9 =", "イコール"}));
}

// M or C pressed while a clip blocks the game acts at once: the sound changes,
// and the held frame shows the badge with the clip's band, or without it, for
// the rest of the announcement. The press acts once, not again when the game's
// next frame reads the keys.
TEST_F(Captions, ASoundKeyPressedWhileAClipSpeaksActsAtOnceAndOnce) {
    struct Case {
        bool captionsBefore;
        kit::Key key;
        std::vector<std::string> held;  // the texts on the held frame
        SoundMode sound;
    };
    const Case cases[] = {
        {true, kit::Key::C, {"8 + 9 =", "字幕：オフ", "じまく"}, SoundMode::All},
        {false, kit::Key::C, {"8 + 9 =", "イコール", "字幕：オン", "じまく"}, SoundMode::All},
        {true, kit::Key::M, {"8 + 9 =", "イコール", "音：声なし"}, SoundMode::NoVoices},
    };
    writeFile(assets::voiceClipFile(voice::Equals), wavOfMs(400));
    loadVoices();
    // Each clip puts the board on the screen first, as a battle does.
    speechStage = [] {
        kit::clearScreen();
        kit::drawText(100, 150, "8 + 9 =", 0xFFFFFF);
        kit::showDrawn();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held[1]);
        soundMode = SoundMode::All;
        captionsOn = c.captionsBefore;
        soundOverlay = SoundOverlay{};
        frame();
        kit::clearScreen();
        kit::drawText(100, 150, "8 + 9 =", 0xFFFFFF);
        kit::present();
        const std::size_t badges = traced("badge").size();
        std::vector<std::string> texts;
        kit::headless::setWaitHook([&](int) {
            kit::headless::setKey(c.key, true);
            readSoundKeysWhileWaiting();
            for (const auto& d : drawsOf(Kind::Text)) texts.push_back(d.text);
        });
        playVoiceAndWait(voice::Equals);
        kit::headless::setWaitHook(nullptr);
        EXPECT_EQ(texts, c.held);
        // The next clip of the same announcement keeps the badge (and the band, or none).
        playVoiceAndWait(voice::Equals);
        texts.clear();
        for (const auto& d : drawsOf(Kind::Text)) texts.push_back(d.text);
        EXPECT_EQ(texts, c.held);
        EXPECT_EQ(soundMode, c.sound);
        EXPECT_EQ(captionsOn, c.captionsBefore != (c.key == kit::Key::C));
        frame();  // still held down in the next frame: no second change
        kit::headless::setKey(c.key, false);
        frame();
        EXPECT_EQ(soundMode, c.sound);
        EXPECT_EQ(captionsOn, c.captionsBefore != (c.key == kit::Key::C));
        EXPECT_EQ(traced("badge").size(), badges + 1);
    }
}

TEST_F(Captions, ABackgroundClipIsCaptionedForAsManyFramesAsItLasts) {
    writeFile(assets::voiceClipFile(voice::Healed), wavOfMs(500));
    loadVoices();
    captionsOn = true;
    playVoice(voice::Healed);
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (bandText() == voiceCaption(voice::Healed)) ++shown;
    }
    EXPECT_EQ(shown, 30) << "half a second at 60 frames a second";
}

// Clips begun in one frame are all heard: each caption shows, in the order
// its clip began, for as long as that clip plays (before, only the last one
// began showed). A clip that blocks the game meanwhile joins the band, and
// the background clips' time runs on during it.
TEST_F(Captions, EveryClipBegunTogetherIsCaptionedInOrderWhileItPlays) {
    writeFile(assets::voiceClipFile(voice::FirstOuch), wavOfMs(500));
    writeFile(assets::voiceClipFile(voice::TurnOver), wavOfMs(800));
    writeFile(assets::voiceClipFile(voice::YourTurn), wavOfMs(1000));
    writeFile(assets::voiceClipFile(voice::Pinch), wavOfMs(200));
    loadVoices();
    captionsOn = true;
    currentScene = SceneComBattle;
    const std::string ouch = voiceCaption(voice::FirstOuch);
    const std::string over = voiceCaption(voice::TurnOver);
    const std::string yours = voiceCaption(voice::YourTurn);
    const std::string pinch = voiceCaption(voice::Pinch);
    playVoice(voice::FirstOuch);
    // The pinch warning blocks the game for 200 ms (12 frames) a frame later.
    frame();
    playVoiceAndWait(voice::Pinch);
    EXPECT_EQ(lastBandText(), ouch + "　" + pinch) << "the cry still heard, then the warning";
    playVoice(voice::TurnOver);
    playVoice(voice::YourTurn);
    struct Span {
        int firstFrame, lastFrame;  // frames counted from the one after the three began
        std::string band;
    };
    // The cry's 30 frames ran one frame and the 12 of the warning before the
    // other two began: 17 are left; the other two have 48 and 60.
    const Span spans[] = {
        {1, 17, ouch + "　" + over + "　" + yours},
        {18, 48, over + "　" + yours},
        {49, 60, yours},
        {61, 70, ""},
    };
    for (const Span& span : spans) {
        for (int f = span.firstFrame; f <= span.lastFrame; ++f) {
            frame();
            ASSERT_EQ(bandText(), span.band) << "frame " << f;
        }
    }
    EXPECT_EQ(traced("caption").size(), 4u) << "each caption traced once";
}

TEST_F(Captions, MCyclesTheSoundAndCTogglesCaptionsOncePerPressWithABadge) {
    struct Step {
        kit::Key key;
        SoundMode sound;
        bool captions;
        const char* badge;
    };
    const Step steps[] = {
        {kit::Key::M, SoundMode::NoVoices, false, "音：声なし"},
        {kit::Key::M, SoundMode::Off, false, "音：なし"},
        {kit::Key::C, SoundMode::Off, true, "字幕：オン"},
        {kit::Key::M, SoundMode::All, true, "音：すべて"},
        {kit::Key::C, SoundMode::All, false, "字幕：オフ"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.badge);
        kit::headless::setKey(s.key, true);
        for (int i = 0; i < 5; ++i) frame();  // held: acts once
        kit::headless::setKey(s.key, false);
        frame();
        EXPECT_EQ(soundMode, s.sound);
        EXPECT_EQ(captionsOn, s.captions);
        if (s.key == kit::Key::C) {
            EXPECT_EQ(captionsChosen, s.captions ? 1 : 0);
        }
        bool badge = false;
        for (const auto& d : drawsOf(Kind::Text)) badge = badge || d.text == s.badge;
        EXPECT_TRUE(badge) << "the badge shows the new state";
        bool reading = false;
        for (const auto& d : drawsOf(Kind::Text)) reading = reading || d.text == "じまく";
        EXPECT_EQ(reading, s.key == kit::Key::C) << "字幕 carries its reading";
        EXPECT_NE(traced("badge").back().find(s.badge), std::string::npos);
    }
    EXPECT_EQ(traced("badge").size(), std::size(steps));
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(drawsOf(Kind::Fill).empty()) << "the badge is gone after about 1.5 s";
}

}  // namespace

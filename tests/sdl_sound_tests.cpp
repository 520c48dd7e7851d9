// Sound through the SDL kit on SDL's dummy audio driver (which plays in real
// time into nothing), and the silent game when no audio device opens.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/internal.h"
#include "tests/clip_bytes.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a quiet tone lasting the given seconds.
void writeWav(const std::string& path, double seconds) {
    const int rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(v & 255);
        b.push_back(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.1))));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// A clip of a minute, waited for with a close request queued: the wait ends at once.
void expectACloseEndsTheWait(int clip) {
    ASSERT_GE(clip, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    kit::playSound(clip, kit::PlayMode::Wait);  // would take a minute otherwise
    EXPECT_TRUE(kit::windowClosed());
}

// Clips whose headers claim more than ten minutes (an eight-hour silent Ogg
// is a couple of megabytes and would decode to gigabytes) are refused when
// loaded, before anything is decoded, with an audio device or without.
void expectLongClipsRefused(const std::string& path) {
    using clip_bytes::ogg;
    using clip_bytes::wav;
    struct Case {
        const char* what;
        clip_bytes::Bytes bytes;
    };
    const Case cases[] = {
        {"an Ogg of ten minutes and a second", ogg(44100, 44100ull * 601)},
        {"an Ogg of eight hours", ogg(8000, 8000ull * 8 * 3600)},
        {"a WAV of ten minutes and a second", wav(100, 60100)},
    };
    for (const Case& c : cases) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        EXPECT_EQ(kit::loadSound(path.c_str()), -1) << c.what;
    }
    EXPECT_EQ(kit::sdl::loadsOutstanding(), 0) << "nothing was queued for decoding";
}

class SdlSound : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL's silent driver unless the run asks for another one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        dir_ = fs::temp_directory_path() /
               ("numcard_sdl_sound_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        kit::shutdown();
        fs::remove_all(dir_);
    }
    std::string wav(const std::string& name, double seconds) {
        const std::string path = (dir_ / name).string();
        writeWav(path, seconds);
        return path;
    }
    fs::path dir_;
};

// The cases that need sound to play.
class SdlSoundPlaying : public SdlSound {
  protected:
    void SetUp() override {
        SdlSound::SetUp();
        if (!kit::sdl::audioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
};

TEST_F(SdlSound, MissingFilesGiveMinusOneAndInvalidHandlesDoNothing) {
    std::FILE* junk = std::fopen((dir_ / "junk.ogg").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("no sound in here", junk);
    std::fclose(junk);
    EXPECT_EQ(kit::loadSound((dir_ / "missing.wav").c_str()), -1);
    EXPECT_EQ(kit::loadMusic((dir_ / "missing.ogg").c_str()), -1);
    EXPECT_EQ(kit::loadSound((dir_ / "junk.ogg").c_str()), -1);
    EXPECT_EQ(kit::loadSound(nullptr), -1);
    for (int handle : {-1, 0, 99999}) {
        SCOPED_TRACE(handle);
        kit::setVolume(handle, 200);
        for (kit::PlayMode mode :
             {kit::PlayMode::Wait, kit::PlayMode::Background, kit::PlayMode::Loop}) {
            kit::playSound(handle, mode);
            EXPECT_FALSE(kit::soundPlaying(handle));
        }
        kit::stopSound(handle);
    }
}

TEST_F(SdlSoundPlaying, ClipsPlayTogetherBeyondTheFirstChannelsAndStopOneByOne) {
    constexpr double kSeconds = 12.0;
    const std::string path = wav("clip.wav", kSeconds);
    std::vector<int> clips;
    for (int i = 0; i < 40; ++i) clips.push_back(kit::loadSound(path.c_str()));
    for (int handle : clips) ASSERT_GE(handle, 0);
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        kit::playSound(clips[i], i % 2 == 0 ? kit::PlayMode::Background : kit::PlayMode::Loop);
    }
    // A clip played once (even index) may have ended by the time it is looked
    // at when the machine is very slow (a sanitizer on a loaded machine); the
    // looping ones never end.
    const auto stillPlays = [&](std::size_t i) {
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - started;
        return i % 2 == 1 || since.count() < kSeconds - 1.0;
    };
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (stillPlays(i)) {
            EXPECT_TRUE(kit::soundPlaying(clips[i])) << i;
        }
    }
    kit::stopSound(clips[3]);
    EXPECT_FALSE(kit::soundPlaying(clips[3]));
    EXPECT_TRUE(kit::soundPlaying(clips[5]));
    // Playing a clip again while it plays restarts it and leaves the others alone.
    kit::playSound(clips[5], kit::PlayMode::Loop);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (i != 3 && stillPlays(i)) {
            EXPECT_TRUE(kit::soundPlaying(clips[i])) << i;
        }
    }
    for (int handle : clips) kit::stopSound(handle);
    for (int handle : clips) EXPECT_FALSE(kit::soundPlaying(handle));
}

TEST_F(SdlSoundPlaying, WaitingReturnsWhenTheClipHasEndedAndEscapeDoesNotCutItShort) {
    const int clip = kit::loadSound(wav("short.wav", 0.2).c_str());
    ASSERT_GE(clip, 0);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.state = SDL_PRESSED;
    escape.key.keysym.sym = SDLK_ESCAPE;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&escape), 1);
    kit::playSound(clip, kit::PlayMode::Wait);
    EXPECT_FALSE(kit::soundPlaying(clip));
    EXPECT_FALSE(kit::windowClosed());
}

TEST_F(SdlSoundPlaying, WaitingReturnsWhenTheWindowIsClosed) {
    expectACloseEndsTheWait(kit::loadSound(wav("long.wav", 60.0).c_str()));
}

TEST_F(SdlSoundPlaying, AClipKnowsItsLengthAndMusicHasNone) {
    const int clip = kit::loadSound(wav("half.wav", 0.5).c_str());
    const int music = kit::loadMusic(wav("music.wav", 0.5).c_str());
    ASSERT_GE(clip, 0);
    ASSERT_GE(music, 0);
    EXPECT_NEAR(kit::soundLength(clip), 500, 5);
    EXPECT_EQ(kit::soundLength(music), -1);
    EXPECT_EQ(kit::soundLength(-1), -1);
    EXPECT_TRUE(kit::audioAvailable());
}

TEST_F(SdlSoundPlaying, AReleasedClipGivesItsSamplesBackAndComesBackWhenPreparedOrPlayed) {
    const int clip = kit::loadSound(wav("voice.wav", 2.0).c_str());
    const int music = kit::loadMusic(wav("music.wav", 0.5).c_str());
    ASSERT_GE(clip, 0);
    ASSERT_GE(music, 0);
    kit::setVolume(clip, 100);
    kit::playSound(clip, kit::PlayMode::Background);
    const long long held = kit::sdl::heldClipBytes();
    ASSERT_GT(held, 0);
    // Released while it plays: it stops, and its samples are gone.
    kit::releaseSound(clip);
    kit::releaseSound(clip);  // twice is once
    EXPECT_FALSE(kit::soundPlaying(clip));
    EXPECT_EQ(kit::sdl::heldClipBytes(), 0);
    kit::stopSound(clip);
    EXPECT_EQ(kit::sdl::heldClipBytes(), 0) << "stopping a released clip decodes nothing";
    // Prepared: decoded again on a worker, the handle unchanged.
    kit::prepareSound(clip);
    for (int i = 0; i < 2000 && kit::sdl::heldClipBytes() < held; ++i) SDL_Delay(1);
    EXPECT_EQ(kit::sdl::heldClipBytes(), held);
    // Released and played at once: decoded there and then.
    kit::releaseSound(clip);
    kit::playSound(clip, kit::PlayMode::Background);
    EXPECT_TRUE(kit::soundPlaying(clip));
    EXPECT_NEAR(kit::soundLength(clip), 2000, 5);
    // Music and unknown handles are left alone.
    kit::releaseSound(music);
    kit::playSound(music, kit::PlayMode::Loop);
    EXPECT_TRUE(kit::soundPlaying(music));
    for (int handle : {-1, 99999}) {
        kit::releaseSound(handle);
        kit::prepareSound(handle);
    }
}

TEST_F(SdlSoundPlaying, AClipLongerThanTenMinutesIsRefusedBeforeDecoding) {
    expectLongClipsRefused((dir_ / "long.ogg").string());
    const int clip = kit::loadSound(wav("short.wav", 0.3).c_str());
    ASSERT_GE(clip, 0) << "a short clip still loads";
    EXPECT_NEAR(kit::soundLength(clip), 300, 2);
}

TEST_F(SdlSoundPlaying, MusicIsOneStreamAtATime) {
    const int first = kit::loadMusic(wav("first.wav", 3.0).c_str());
    const int second = kit::loadMusic(wav("second.wav", 3.0).c_str());
    const int clip = kit::loadSound(wav("clip.wav", 3.0).c_str());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(clip, 0);
    kit::setVolume(first, 128);
    kit::playSound(first, kit::PlayMode::Loop);
    kit::playSound(clip, kit::PlayMode::Background);
    EXPECT_TRUE(kit::soundPlaying(first));
    EXPECT_TRUE(kit::soundPlaying(clip));
    kit::playSound(second, kit::PlayMode::Background);
    EXPECT_FALSE(kit::soundPlaying(first));
    EXPECT_TRUE(kit::soundPlaying(second));
    EXPECT_TRUE(kit::soundPlaying(clip)) << "music took a clip's channel";
    kit::stopSound(first);  // not the one playing: nothing happens
    EXPECT_TRUE(kit::soundPlaying(second));
    kit::stopSound(second);
    EXPECT_FALSE(kit::soundPlaying(second));
}

// A page opens its device once the title's first frame is shown: clips loaded
// before then keep their length and become real clips, and music asked for
// meanwhile starts once the device is there.
TEST_F(SdlSoundPlaying, ADeviceOpenedAfterTheFirstFrameTakesInWhatWasLoadedBefore) {
    kit::sdl::closeAudio();
    kit::sdl::openAudioLater();
    const int clip = kit::loadSound(wav("clip.wav", 0.6).c_str());
    const int music = kit::loadMusic(wav("music.wav", 3.0).c_str());
    ASSERT_GE(clip, 0);
    ASSERT_GE(music, 0) << "music may be loaded before the device opens";
    EXPECT_FALSE(kit::sdl::audioOpen());
    const int lengthBefore = kit::soundLength(clip);
    EXPECT_NEAR(lengthBefore, 600, 30);
    kit::playSound(music, kit::PlayMode::Loop);
    EXPECT_TRUE(kit::soundPlaying(music)) << "asked for: it waits for the device";

    kit::present();  // the first frame shown: the device opens
    ASSERT_TRUE(kit::sdl::audioOpen());
    EXPECT_TRUE(kit::soundPlaying(music));
    EXPECT_TRUE(Mix_PlayingMusic()) << "the track waiting for the device started";
    EXPECT_NEAR(kit::soundLength(clip), lengthBefore, 30);
    kit::playSound(clip, kit::PlayMode::Background);
    EXPECT_TRUE(kit::soundPlaying(clip));
    EXPECT_GE(Mix_Playing(-1), 1) << "the clip plays on a mixer channel, not silently";
}

// Starts the kit with an audio driver that does not exist: no device opens.
class SdlSilent : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        const std::string saved = driver != nullptr ? driver : "";
        setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
        const int started = kit::initialise();
        if (driver != nullptr) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        ASSERT_EQ(started, 0) << "no sound must not stop the game";
        path_ = fs::temp_directory_path() /
                ("numcard_sdl_silent_" + std::to_string(::getpid()) + ".wav");
    }
    void TearDown() override {
        kit::shutdown();
        fs::remove(path_);
    }
    fs::path path_;
};

// Milliseconds a call takes.
template <typename F>
Uint64 millisecondsOf(F&& call) {
    const Uint64 start = SDL_GetTicks64();
    call();
    return SDL_GetTicks64() - start;
}

TEST_F(SdlSilent, AClipStillTakesItsTimeSoAnnouncementsKeepThePace) {
    EXPECT_FALSE(kit::sdl::audioOpen());
    EXPECT_FALSE(kit::audioAvailable());
    writeWav(path_.string(), 0.3);
    const int clip = kit::loadSound(path_.c_str());
    ASSERT_GE(clip, 0) << "a clip loads without a device, for its length";
    EXPECT_EQ(kit::loadMusic(path_.c_str()), -1) << "music needs a device";
    EXPECT_EQ(kit::soundLength(clip), 300);

    kit::setVolume(clip, 0);  // muted: the same wait
    EXPECT_GE(millisecondsOf([&] { kit::playSound(clip, kit::PlayMode::Wait); }), 290u);
    EXPECT_FALSE(kit::soundPlaying(clip));

    kit::playSound(clip, kit::PlayMode::Background);
    EXPECT_TRUE(kit::soundPlaying(clip)) << "a background clip lasts too";
    kit::stopSound(clip);
    EXPECT_FALSE(kit::soundPlaying(clip));
    kit::playSound(clip, kit::PlayMode::Loop);
    SDL_Delay(350);
    EXPECT_TRUE(kit::soundPlaying(clip)) << "a loop plays until stopped";
    kit::stopSound(clip);
    EXPECT_FALSE(kit::soundPlaying(clip));
}

TEST_F(SdlSilent, AClipLongerThanTenMinutesIsRefused) {
    expectLongClipsRefused(path_.string());
}

TEST_F(SdlSilent, ClosingTheWindowEndsTheWait) {
    writeWav(path_.string(), 60.0);
    expectACloseEndsTheWait(kit::loadSound(path_.c_str()));
}

void pushKeyTap(SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        SDL_PushEvent(&e);
    }
}

// The game's call while a clip blocks it reads M and C, as its sound keys do:
// how many times each went down.
struct SeenWhileWaiting {
    int m = 0, c = 0;
    bool mDown = false, cDown = false;
    int tapCAgainAt = -1;  // taps C once more after this many C presses, once C is up
} seen;

void readMAndCWhileWaiting() {
    const bool m = kit::keyDown(kit::Key::M), c = kit::keyDown(kit::Key::C);
    seen.m += m && !seen.mDown;
    seen.c += c && !seen.cDown;
    seen.mDown = m;
    seen.cDown = c;
    if (seen.c == seen.tapCAgainAt && !c) {  // let go, as a finger does between presses
        seen.tapCAgainAt = -1;
        pushKeyTap(SDL_SCANCODE_C);
    }
}

struct CallWhileWaiting {
    CallWhileWaiting() {
        seen = {};
        kit::setWhileWaiting(readMAndCWhileWaiting);
    }
    ~CallWhileWaiting() { kit::setWhileWaiting(nullptr); }
};

// A key or click tapped while a clip blocks the game reads as down in the
// next frame, for that frame only, as it would after a fade; but M and C,
// which the game's call during the wait reads, are that call's at once.
TEST_F(SdlSilent, ATapDuringAnAnnouncementReachesTheNextFrame) {
    writeWav(path_.string(), 0.2);
    const int clip = kit::loadSound(path_.c_str());
    ASSERT_GE(clip, 0);
    ASSERT_EQ(kit::processMessages(), 0);
    struct Tap {
        SDL_Scancode scancode;
        kit::Key key;
    };
    for (const Tap tap :
         {Tap{SDL_SCANCODE_ESCAPE, kit::Key::Escape}, Tap{SDL_SCANCODE_SPACE, kit::Key::Space},
          Tap{SDL_SCANCODE_M, kit::Key::M}, Tap{SDL_SCANCODE_C, kit::Key::C}}) {
        SCOPED_TRACE(SDL_GetScancodeName(tap.scancode));
        const CallWhileWaiting call;
        pushKeyTap(tap.scancode);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_RIGHT;
        click.button.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&click), 1);
        click.type = SDL_MOUSEBUTTONUP;
        click.button.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&click), 1);

        kit::playSound(clip, kit::PlayMode::Wait);  // the taps happen during the wait
        const bool soundKey = tap.key == kit::Key::M || tap.key == kit::Key::C;
        EXPECT_EQ(seen.m, tap.key == kit::Key::M ? 1 : 0);
        EXPECT_EQ(seen.c, tap.key == kit::Key::C ? 1 : 0);
        EXPECT_FALSE(kit::keyDown(tap.key)) << "outside the call it waits for the next frame";
        ASSERT_EQ(kit::processMessages(), 0);
        EXPECT_EQ(kit::keyDown(tap.key), !soundKey) << "the call took M and C";
        EXPECT_TRUE(kit::mouseButtons() & kit::kMouseRight);
        ASSERT_EQ(kit::processMessages(), 0);
        EXPECT_FALSE(kit::keyDown(tap.key)) << "for one frame only";
        EXPECT_FALSE(kit::mouseButtons() & kit::kMouseRight);
    }
}

// Two presses of C during one long announcement are two, and a tap the frame
// already read (just before the clip) is not read again during it.
TEST_F(SdlSilent, EachTapDuringAnAnnouncementIsSeenOnce) {
    writeWav(path_.string(), 0.3);
    const int clip = kit::loadSound(path_.c_str());
    ASSERT_GE(clip, 0);
    const CallWhileWaiting call;
    pushKeyTap(SDL_SCANCODE_M);
    ASSERT_EQ(kit::processMessages(), 0);
    ASSERT_TRUE(kit::keyDown(kit::Key::M)) << "the frame's own tap";
    pushKeyTap(SDL_SCANCODE_C);
    seen.tapCAgainAt = 1;
    kit::playSound(clip, kit::PlayMode::Wait);
    EXPECT_EQ(seen.c, 2);
    EXPECT_EQ(seen.m, 0);
    ASSERT_EQ(kit::processMessages(), 0);
    EXPECT_FALSE(kit::keyDown(kit::Key::C));
    EXPECT_FALSE(kit::keyDown(kit::Key::M));
}

}  // namespace

// Animated GIF pictures: the first frame until played, frames advancing with
// presented frames, no restart while running, resting on the last frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/common/gif.h"
#include "kit/kit.h"
#include "kit/sdl/internal.h"
#include "tests/gif_writer.h"
#include "tests/test_paths.h"

namespace {

namespace fs = std::filesystem;

using test_gif::GifWriter;

const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
constexpr std::uint32_t kBackground = 0x203040;

class SdlAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        path_ = (fs::temp_directory_path() /
                 ("numcard_sdl_anim_" + std::to_string(::getpid()) + ".gif"))
                    .string();
    }
    void TearDown() override {
        kit::shutdown();
        fs::remove(path_);
    }
    // The pixel at (1, 1) after drawing the picture there over the background.
    std::uint32_t shown(int handle, bool transparent = false, int x = 1) {
        kit::sdl::setDrawColour(kBackground);
        SDL_RenderClear(kit::sdl::renderer());
        kit::drawImage(0, 0, handle, transparent);
        std::uint32_t px = 0;
        const SDL_Rect one{x, 1, 1, 1};
        EXPECT_EQ(
            SDL_RenderReadPixels(kit::sdl::renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
        return px & 0xFFFFFF;
    }
    void presentFrames(int n) {
        for (int i = 0; i < n; ++i) kit::present();
    }
    std::string path_;
};

// The textures of an animation are made a frame at a time in the presents'
// few milliseconds, never all of one picture in one step: with no time to
// spare, each present makes one frame's texture, and the picture stays
// pending until its last frame has one.
TEST_F(SdlAnimation, AnAnimationsTexturesAreMadeAFrameAtATime) {
    constexpr int kFrames = 12;
    GifWriter gif(4, 4, kPalette);
    for (int f = 0; f < kFrames; ++f) gif.frame(std::vector<int>(16, f % 4), 10);
    ASSERT_TRUE(gif.save(path_));
    const int handle = kit::loadImage(path_.c_str());
    ASSERT_GE(handle, 0);
    kit::sdl::Picture* p = kit::sdl::picture(handle);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(kit::sdl::pictureReady(*p));
    ASSERT_EQ(p->frames.size(), static_cast<std::size_t>(kFrames));
    auto textured = [p] {
        return std::count_if(p->frames.begin(), p->frames.end(),
                             [](const kit::sdl::PictureFrame& f) { return f.keyed != nullptr; });
    };
    for (int step = 1; step <= kFrames; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(kit::sdl::picturesPending(), 1);
        kit::sdl::makeReadyTextures(0.0);
        EXPECT_EQ(textured(), step);
    }
    EXPECT_EQ(kit::sdl::picturesPending(), 0);
    kit::sdl::makeReadyTextures(0.0);
    EXPECT_EQ(textured(), kFrames);
    // Every frame shows as it did when made at once.
    kit::playAnimation(handle);
    EXPECT_EQ(shown(handle), 0xFF0000u);
}

TEST_F(SdlAnimation, PlaysOnceFromTheFirstFrameAndRestsOnTheLast) {
    // Three frames of 1/10 s each: six presented frames apiece at 60 a second.
    GifWriter gif(4, 4, kPalette);
    for (int colour = 0; colour < 3; ++colour) gif.frame(std::vector<int>(16, colour), 10);
    ASSERT_TRUE(gif.save(path_));
    const int handle = kit::loadImage(path_.c_str());
    ASSERT_GE(handle, 0);
    int w = 0, h = 0;
    ASSERT_EQ(kit::imageSize(handle, w, h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);

    struct Step {
        const char* what;
        bool play;
        int framesBefore;
        std::uint32_t want;
    };
    const Step steps[] = {
        {"not started: the first frame", false, 0, 0xFF0000},
        {"not started, time passing", false, 10, 0xFF0000},
        {"started", true, 0, 0xFF0000},
        {"just before the second frame", false, 5, 0xFF0000},
        {"the second frame", false, 1, 0x00FF00},
        {"started again while running: no restart", true, 0, 0x00FF00},
        {"the third frame", false, 6, 0x0000FF},
        {"finished: rests on the last frame", false, 20, 0x0000FF},
        {"started again after finishing", true, 0, 0xFF0000},
        {"running again", false, 6, 0x00FF00},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        presentFrames(s.framesBefore);
        if (s.play) kit::playAnimation(handle);
        EXPECT_EQ(shown(handle), s.want);
    }
}

TEST_F(SdlAnimation, GifTransparencyAndTheGreenKeyBothApplyWhenDrawnTransparent) {
    // Left half palette index 3 (marked transparent), then green, then red.
    GifWriter gif(4, 4, kPalette);
    std::vector<int> pixels;
    for (int y = 0; y < 4; ++y) pixels.insert(pixels.end(), {3, 3, 1, 0});
    gif.frame(pixels, 10, 3);
    ASSERT_TRUE(gif.save(path_));
    const int handle = kit::loadImage(path_.c_str());
    ASSERT_GE(handle, 0);
    kit::playAnimation(handle);  // one frame: nothing to play
    EXPECT_EQ(shown(handle, true, 0), kBackground);
    EXPECT_EQ(shown(handle, true, 2), kBackground);
    EXPECT_EQ(shown(handle, true, 3), 0xFF0000u);
    EXPECT_EQ(shown(handle, false, 2), 0x00FF00u);
    EXPECT_EQ(shown(handle, false, 3), 0xFF0000u);
}

// The kit's decoder composes frames as SDL_image's animation loader did
// before it (disposal, transparency, delays), on the asset kit's animations
// and on made ones that use every disposal. Only intact files are compared:
// SDL_image's loader crashes on some damaged ones.
TEST(GifDecoder, ComposesFramesAsSdlImageDid) {
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (const char* name :
         {"Button/Button06.gif", "Button/sw01.gif", "Button/sw02.gif", "Button/draw01.gif",
          "Card/Plus01.gif", "Card/Minus01.gif", "Card/Cross01.gif", "Card/Divide01.gif"}) {
        std::ifstream in(testpaths::dataDir() + "/Graph/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        cases.push_back({name, bytes.str()});
    }
    for (int firstKey : {-1, 2}) {
        GifWriter gif(4, 4, kPalette);
        test_gif::FrameSpec spec;
        spec.transparent = firstKey;
        gif.frame({0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 2, 0}, spec);
        struct Step {
            int x, y, w, h, disposal, transparent, colour, delayCs;
        };
        const Step steps[] = {
            {1, 1, 2, 2, 2, -1, 3, 1},   // to background
            {0, 0, 2, 2, 3, -1, 1, 0},   // to previous
            {2, 0, 2, 3, 1, 3, 3, 7},    // kept, all of it transparent
            {0, 2, 3, 2, 0, 0, 2, 20},   // unspecified
            {1, 0, 1, 4, 3, -1, 0, 5},   // to previous again
            {0, 0, 4, 4, 2, 1, 1, 30},   // the whole canvas, to background
            {3, 3, 1, 1, 1, -1, 2, 10},  // a last pixel over the cleared canvas
        };
        for (const Step& st : steps) {
            test_gif::FrameSpec f;
            f.x = st.x;
            f.y = st.y;
            f.w = st.w;
            f.h = st.h;
            f.disposal = st.disposal;
            f.transparent = st.transparent;
            f.delayCs = st.delayCs;
            std::vector<int> pixels(static_cast<std::size_t>(st.w * st.h), st.colour);
            pixels[0] = (st.colour + 1) % 4;
            gif.frame(pixels, f);
        }
        cases.push_back(
            {firstKey < 0 ? "made, opaque first frame" : "made, keyed first frame", gif.bytes()});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 100u);
        kit::gif::Animation mine;
        ASSERT_TRUE(kit::gif::decode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                     c.bytes.size(), mine));
        IMG_Animation* theirs = IMG_LoadAnimation_RW(
            SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
        ASSERT_NE(theirs, nullptr) << IMG_GetError();
        ASSERT_GT(theirs->count, 1);
        ASSERT_EQ(static_cast<int>(mine.frames.size()), theirs->count);
        EXPECT_EQ(mine.width, theirs->w);
        EXPECT_EQ(mine.height, theirs->h);
        for (int i = 0; i < theirs->count; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(mine.frames[i].delayMs, theirs->delays[i] > 10 ? theirs->delays[i] : 100);
            SDL_Surface* argb =
                SDL_ConvertSurfaceFormat(theirs->frames[i], SDL_PIXELFORMAT_ARGB8888, 0);
            ASSERT_NE(argb, nullptr);
            int differing = 0;
            for (int y = 0; y < argb->h; ++y) {
                for (int x = 0; x < argb->w; ++x) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                    differing += row[x] != mine.frames[i].pixels[y * mine.width + x];
                }
            }
            EXPECT_EQ(differing, 0);
            SDL_FreeSurface(argb);
        }
        IMG_FreeAnimation(theirs);
    }
}

}  // namespace

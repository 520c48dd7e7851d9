// Animated GIF pictures: the first frame until played, frames advancing with
// presented frames, no restart while running, resting on the last frame.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_sdl_internal.h"

namespace {

namespace fs = std::filesystem;

// A tiny GIF writer: 4-colour palette, every pixel a literal LZW code with a
// clear code every two pixels, so the code width never grows past 3 bits.
class GifWriter {
  public:
    GifWriter(int w, int h, const std::uint32_t palette[4]) : w_(w), h_(h) {
        put("GIF89a");
        word(w);
        word(h);
        bytes_.push_back(0x91);  // global palette of 4 entries
        bytes_.push_back(0);
        bytes_.push_back(0);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back((palette[i] >> 16) & 255);
            bytes_.push_back((palette[i] >> 8) & 255);
            bytes_.push_back(palette[i] & 255);
        }
    }
    // One frame of palette indices, shown for delayCs hundredths of a second.
    void frame(const std::vector<int>& indices, int delayCs, int transparentIndex = -1) {
        bytes_.insert(bytes_.end(), {0x21, 0xF9, 0x04});
        bytes_.push_back(0x04 | (transparentIndex >= 0 ? 1 : 0));  // keep the frame under
        word(delayCs);
        bytes_.push_back(transparentIndex >= 0 ? transparentIndex : 0);
        bytes_.push_back(0);
        bytes_.push_back(0x2C);
        word(0);
        word(0);
        word(w_);
        word(h_);
        bytes_.push_back(0);
        bytes_.push_back(2);  // minimum code size
        std::vector<std::uint8_t> data;
        unsigned bits = 0, count = 0;
        auto code = [&](unsigned c) {
            bits |= c << count;
            count += 3;
            while (count >= 8) {
                data.push_back(bits & 255);
                bits >>= 8;
                count -= 8;
            }
        };
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i % 2 == 0) code(4);  // clear
            code(indices[i]);
        }
        code(5);  // end of information
        if (count > 0) data.push_back(bits & 255);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            bytes_.push_back(static_cast<std::uint8_t>(n));
            bytes_.insert(bytes_.end(), data.begin() + at, data.begin() + at + n);
        }
        bytes_.push_back(0);
    }
    void save(const std::string& path) {
        bytes_.push_back(0x3B);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes_.data(), 1, bytes_.size(), f);
        std::fclose(f);
    }

  private:
    void put(const char* s) {
        for (; *s != '\0'; ++s) bytes_.push_back(static_cast<std::uint8_t>(*s));
    }
    void word(int v) {
        bytes_.push_back(v & 255);
        bytes_.push_back((v >> 8) & 255);
    }
    int w_, h_;
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t kPalette[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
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

TEST_F(SdlAnimation, PlaysOnceFromTheFirstFrameAndRestsOnTheLast) {
    // Three frames of 1/10 s each: six presented frames apiece at 60 a second.
    GifWriter gif(4, 4, kPalette);
    for (int colour = 0; colour < 3; ++colour) gif.frame(std::vector<int>(16, colour), 10);
    gif.save(path_);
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
    gif.save(path_);
    const int handle = kit::loadImage(path_.c_str());
    ASSERT_GE(handle, 0);
    kit::playAnimation(handle);  // one frame: nothing to play
    EXPECT_EQ(shown(handle, true, 0), kBackground);
    EXPECT_EQ(shown(handle, true, 2), kBackground);
    EXPECT_EQ(shown(handle, true, 3), 0xFF0000u);
    EXPECT_EQ(shown(handle, false, 2), 0x00FF00u);
    EXPECT_EQ(shown(handle, false, 3), 0xFF0000u);
}

}  // namespace

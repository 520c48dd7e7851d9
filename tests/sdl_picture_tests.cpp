// Pictures through the SDL kit on the dummy video driver: files made here,
// drawn into the canvas, pixels read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/internal.h"

namespace {

namespace fs = std::filesystem;
using Pixel = Uint32;  // 0xRRGGBB as read back

// Not black and not any colour the test pictures use, so a pixel left untouched by a draw is told
// apart from a drawn one.
constexpr Pixel kBackground = 0x203040;

// Each test gets the kit initialised, a canvas cleared to kBackground, and its own directory named
// by process id and test name, so concurrent runs write no shared files.
class SdlPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        dir_ = fs::temp_directory_path() /
               ("numcard_sdl_pictures_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name before creating the directory afresh.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fill(kBackground);
    }
    void TearDown() override {
        // Puts brightness back to full before shutting down, since
        // BrightnessMultipliesLaterDrawingUntilChanged changes it.
        kit::setBrightness(255, 255, 255);
        kit::shutdown();
        fs::remove_all(dir_);
    }

    // Saves a w x h ARGB picture whose pixel (x, y) is pixel(x, y) (0xAARRGGBB).
    std::string savePng(const std::string& name, int w, int h,
                        const std::function<Uint32(int, int)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            // Rows are addressed through the surface's pitch, because a row may hold more bytes
            // than w * 4.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
        }
        const std::string path = (dir_ / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    // Clears the whole canvas through the kit's own draw colour, the same path the game uses.
    void fill(Pixel c) {
        kit::sdl::setDrawColour(c);
        SDL_RenderClear(kit::sdl::renderer());
    }

    std::vector<Pixel> canvas() {
        std::vector<Pixel> px(kit::kScreenWidth * kit::kScreenHeight);
        // The pitch is kScreenWidth * 4 because each ARGB8888 pixel is four bytes.
        EXPECT_EQ(SDL_RenderReadPixels(kit::sdl::renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       px.data(), kit::kScreenWidth * 4),
                  0)
            << SDL_GetError();
        // Dropping alpha leaves 0xRRGGBB, so comparisons against Pixel constants ignore whatever
        // alpha the renderer reports.
        for (Pixel& p : px) p &= 0xFFFFFF;
        return px;
    }
    // Reads the whole canvas on every call, which is cheap enough for the handful of samples each
    // test takes.
    Pixel at(int x, int y) { return canvas()[y * kit::kScreenWidth + x]; }

    fs::path dir_;
};

// A picture whose every pixel differs, so any misplaced pixel shows.
Uint32 gradient(int x, int y) {
    // Red is x * 13 + 7 and green is y * 11 + 5. For example, (2, 3) gives 0xFF21265A. The values
    // stay distinct and below 256 for x up to 19 and y up to 22, which covers every picture built
    // from this function here.
    return 0xFF000000u | static_cast<Uint32>(x * 13 + 7) << 16 |
           static_cast<Uint32>(y * 11 + 5) << 8 | 0x5A;
}

// The largest single-channel difference. For example, 0x808080 against 0x7F8081 gives 1.
int channelGap(Pixel a, Pixel b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) -
                                     static_cast<int>((b >> shift) & 255)));
    }
    return gap;
}

TEST_F(SdlPictures, CellsAreCutRowByRowWithTheirOwnPixels) {
    // 3 columns x 2 rows of 5 x 4 cells; cell i starts at ((i % 3) * 5, (i / 3) * 4).
    const std::string path = savePng("cells.png", 15, 8, gradient);
    int handles[5];
    // Asks for 5 of the grid's 6 cells. Cell 4 is column 1, row 1, so it is cut from the source at
    // (5, 4).
    ASSERT_EQ(kit::loadImageCells(path.c_str(), 5, 3, 2, 5, 4, handles), 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        int w = 0, h = 0;
        ASSERT_EQ(kit::imageSize(handles[i], w, h), 0);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 4);
        fill(kBackground);
        kit::drawImage(100, 200, handles[i], false);
        const std::vector<Pixel> px = canvas();
        // The loops run one pixel past each side of the cell, so a cell drawn larger or shifted by
        // one pixel shows against the background.
        for (int y = -1; y <= 4; ++y) {
            for (int x = -1; x <= 5; ++x) {
                const bool inside = x >= 0 && x < 5 && y >= 0 && y < 4;
                const Pixel want =
                    inside ? gradient((i % 3) * 5 + x, (i / 3) * 4 + y) & 0xFFFFFF : kBackground;
                ASSERT_EQ(px[(200 + y) * kit::kScreenWidth + 100 + x], want)
                    << "at " << x << "," << y;
            }
        }
    }
}

// The picture is 20 x 10. Two rows of 6 make 12 > 10, two columns of 11 make 22 > 20, and 5 cells
// exceed a 2 x 2 grid.
TEST_F(SdlPictures, CellRequestsThatDoNotFitFailWithEveryHandleInvalid) {
    const std::string path = savePng("strip.png", 20, 10, gradient);
    struct Case {
        const char* what;
        int count, columns, rows, cellW, cellH;
    };
    const Case cases[] = {
        {"more cells than the grid holds", 5, 2, 2, 10, 5},
        {"cells wider than the picture", 2, 2, 1, 11, 10},
        {"cells taller than the picture", 4, 2, 2, 10, 6},
        {"zero cell width", 1, 1, 1, 0, 10},
        {"zero columns", 1, 0, 1, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots start at 7, so each -1 checked below must have been written by the failing call.
        int handles[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(kit::loadImageCells(path.c_str(), c.count, c.columns, c.rows, c.cellW, c.cellH,
                                      handles),
                  -1);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(handles[i], -1);
    }
    int handles[2] = {7, 7};
    EXPECT_EQ(kit::loadImageCells((dir_ / "missing.png").c_str(), 2, 2, 1, 10, 10, handles), -1);
    EXPECT_EQ(handles[0], -1);
    EXPECT_EQ(handles[1], -1);
}

// Only exact 0x00FF00 is keyed out. The next three pixels each differ from pure green by one in a
// single channel, and magenta checks a colour far from the key.
TEST_F(SdlPictures, GreenKeyMakesExactlyPureGreenTransparentAndOpaqueDrawingIgnoresIt) {
    const Uint32 row[] = {0xFF00FF00, 0xFF00FE00, 0xFF01FF00, 0xFF00FF01, 0xFFFF00FF};
    const std::string path = savePng("key.png", 5, 1, [&](int x, int) { return row[x]; });
    const int handle = kit::loadImage(path.c_str());
    ASSERT_GE(handle, 0);
    struct Case {
        bool transparent;
        Pixel want[5];
    };
    const Case cases[] = {
        {true, {kBackground, 0x00FE00, 0x01FF00, 0x00FF01, 0xFF00FF}},
        {false, {0x00FF00, 0x00FE00, 0x01FF00, 0x00FF01, 0xFF00FF}},
        {true, {kBackground, 0x00FE00, 0x01FF00, 0x00FF01, 0xFF00FF}},  // both kept, no mix-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transparent ? "transparent" : "opaque");
        fill(kBackground);
        kit::drawImage(10, 10, handle, c.transparent);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(at(10 + x, 10), c.want[x]) << "pixel " << x;
    }
}

// Scaled and rotated draws blend neighbouring pixels. If the keyed green or the transparent black
// took part in the blend, edge pixels would come out tinted against the white canvas; every pixel
// must stay within 2 of white.
TEST_F(SdlPictures, ScaledTransparentPicturesHaveNoDarkOrGreenFringe) {
    // White inside, keyed green or fully transparent black around it.
    struct Case {
        const char* what;
        Uint32 outside;
    };
    for (const Case& c : {Case{"green key", 0xFF00FF00}, Case{"alpha", 0x00000000}}) {
        SCOPED_TRACE(c.what);
        const std::string path = savePng("fringe.png", 6, 6, [&](int x, int y) {
            return x >= 2 && x < 4 && y >= 2 && y < 4 ? 0xFFFFFFFFu : c.outside;
        });
        const int handle = kit::loadImage(path.c_str());
        ASSERT_GE(handle, 0);
        fill(0xFFFFFF);
        // The 6 x 6 picture is stretched to 48 x 48, eight times its size.
        kit::drawStretched(100, 100, 148, 148, handle, true);
        // At scale 7.5 the picture is 45 pixels wide around (300, 124), which stays inside the
        // area checked below.
        kit::drawRotated(300, 124, 7.5, 0.0, handle, true);
        const std::vector<Pixel> px = canvas();
        for (int y = 90; y < 160; ++y) {
            for (int x = 90; x < 360; ++x) {
                ASSERT_LE(channelGap(px[y * kit::kScreenWidth + x], 0xFFFFFF), 2)
                    << "at " << x << "," << y << ": " << std::hex << px[y * kit::kScreenWidth + x];
            }
        }
    }
}

// The alpha row holds 0, 0x80 and 0xFF. Drawn transparent over black, these give black, about
// 0x808080 and white.
TEST_F(SdlPictures, AlphaIsHonouredOnlyWhenDrawnTransparent) {
    const Uint32 row[] = {0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFF};
    const std::string path = savePng("alpha.png", 3, 1, [&](int x, int) { return row[x]; });
    const int handle = kit::loadImage(path.c_str());
    ASSERT_GE(handle, 0);
    fill(0x000000);
    kit::drawImage(0, 0, handle, true);
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_LE(channelGap(at(1, 0), 0x808080), 2) << std::hex << at(1, 0);
    EXPECT_EQ(at(2, 0), 0xFFFFFFu);
    fill(0x000000);
    // Drawn opaque, alpha is ignored, so all three pixels come out white.
    kit::drawImage(0, 0, handle, false);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(at(x, 0), 0xFFFFFFu) << "pixel " << x;
}

// The picture's origin lands at (x - sx, y - sy) on the canvas. A pixel shows only where it lies
// both inside the w x h rectangle at (x, y) and inside the picture.
TEST_F(SdlPictures, ClippedDrawingShowsThePlacedPictureOnlyInsideItsRectangle) {
    constexpr int kW = 12, kH = 9;
    const std::string path = savePng("clip.png", kW, kH, gradient);
    const int handle = kit::loadImage(path.c_str());
    ASSERT_GE(handle, 0);
    struct Case {
        int x, y, sx, sy, w, h;
        bool mirrored;
    };
    const Case cases[] = {
        {50, 60, 0, 0, kW, kH, false},    // the whole picture
        {50, 60, 3, 2, 4, 5, false},      // a window into the middle
        {50, 60, 3, 2, 4, 5, true},       // the same, mirrored
        {50, 60, -4, -3, 30, 30, false},  // a window larger than the picture
        {50, 60, 8, 6, 10, 10, true},     // running off the picture's corner
        {50, 60, 20, 0, 5, 5, false},     // entirely beside the picture
        {50, 60, 0, 0, 0, 5, false},      // zero width
        {50, 60, 0, 0, 5, -1, false},     // negative height
        {0, 0, 5, 5, 3, 3, false},        // at the canvas edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "clip " << c.x << "," << c.y << " from " << c.sx << "," << c.sy << " size "
                     << c.w << "x" << c.h << (c.mirrored ? " mirrored" : ""));
        fill(kBackground);
        kit::drawClipped(c.x, c.y, c.sx, c.sy, c.w, c.h, handle, false, c.mirrored);
        const std::vector<Pixel> px = canvas();
        // Every canvas pixel near the rectangle: the picture's pixel there, or untouched.
        for (int y = c.y - 12; y < c.y + 42; ++y) {
            for (int x = c.x - 16; x < c.x + 46; ++x) {
                // Only the case at the canvas edge reaches negative coordinates, and these are
                // skipped.
                if (x < 0 || y < 0) continue;
                // For example, in the middle window, canvas (50, 60) maps to picture (3, 2).
                // Mirrored, it reads gradient(12 - 1 - 3, 2), which is gradient(8, 2).
                const int ix = x - (c.x - c.sx), iy = y - (c.y - c.sy);
                const bool shown = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h &&
                                   ix >= 0 && ix < kW && iy >= 0 && iy < kH;
                const Pixel want =
                    shown ? gradient(c.mirrored ? kW - 1 - ix : ix, iy) & 0xFFFFFF : kBackground;
                ASSERT_EQ(px[y * kit::kScreenWidth + x], want) << "at " << x << "," << y;
            }
        }
    }
}

// Four solid 8 x 8 quadrants: red, green, blue, white (reading order).
Uint32 quadrants(int x, int y) {
    const Uint32 colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // The index is (y / 8) * 2 + x / 8. For example, (12, 3) gives 1, which is green.
    return colours[(y / 8) * 2 + x / 8];
}
constexpr Pixel kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// The 64 x 32 rectangle makes each quadrant 32 x 16, so the quadrant centres sit at x 116 and 148,
// y 108 and 124. Swapping the x or y ends mirrors the picture along that axis.
TEST_F(SdlPictures, StretchedDrawingFillsItsRectangleAndFlipsWhenInverted) {
    const int handle = kit::loadImage(savePng("quad.png", 16, 16, quadrants).c_str());
    ASSERT_GE(handle, 0);
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    // The rectangle 100..164 x 100..132 in every case; quadrant centres are sampled.
    const Case cases[] = {
        {"upright", 100, 100, 164, 132, kRed, kGreen, kBlue, kWhite},
        {"x inverted", 164, 100, 100, 132, kGreen, kRed, kWhite, kBlue},
        {"y inverted", 100, 132, 164, 100, kBlue, kWhite, kRed, kGreen},
        {"both inverted", 164, 132, 100, 100, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(kBackground);
        kit::drawStretched(c.x1, c.y1, c.x2, c.y2, handle, false);
        EXPECT_EQ(at(116, 108), c.topLeft);
        EXPECT_EQ(at(148, 108), c.topRight);
        EXPECT_EQ(at(116, 124), c.bottomLeft);
        EXPECT_EQ(at(148, 124), c.bottomRight);
        // Background at x 99, x 164 and y 132 shows that the rectangle starts at its low corner
        // and stops just before its far edges.
        EXPECT_EQ(at(99, 108), kBackground);
        EXPECT_EQ(at(164, 124), kBackground);
        EXPECT_EQ(at(116, 132), kBackground);
    }
    // A rectangle with zero width or zero height must leave every canvas pixel as it was.
    for (const Case& flat : {Case{"zero width", 100, 100, 100, 132, 0, 0, 0, 0},
                             Case{"zero height", 100, 100, 164, 100, 0, 0, 0, 0}}) {
        SCOPED_TRACE(flat.what);
        fill(kBackground);
        kit::drawStretched(flat.x1, flat.y1, flat.x2, flat.y2, handle, false);
        const std::vector<Pixel> px = canvas();
        for (Pixel p : px) ASSERT_EQ(p, kBackground);
    }
}

// The 16 x 16 picture is centred on (300, 200). A quadrant's centre lies 4 * scale from that point
// and the picture's edge lies 8 * scale from it, so a pixel one past the edge must be background.
// A quarter turn clockwise brings the bottom-left blue quadrant to the top left.
TEST_F(SdlPictures, RotatedDrawingIsCentredScaledTurnedAndMirrored) {
    const int handle = kit::loadImage(savePng("quad.png", 16, 16, quadrants).c_str());
    ASSERT_GE(handle, 0);
    struct Case {
        const char* what;
        double scale, angle;
        bool mirrored;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {"plain", 1.0, 0.0, false, kRed, kGreen, kBlue, kWhite},
        {"mirrored", 1.0, 0.0, true, kGreen, kRed, kWhite, kBlue},
        {"half a turn", 1.0, pi, false, kWhite, kBlue, kGreen, kRed},
        {"quarter turn clockwise", 1.0, pi / 2, false, kBlue, kRed, kWhite, kGreen},
        {"double size", 2.0, 0.0, false, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(kBackground);
        kit::drawRotated(300, 200, c.scale, c.angle, handle, false, c.mirrored);
        const int q = static_cast<int>(4 * c.scale);  // a quadrant centre's offset
        const int half = static_cast<int>(8 * c.scale);
        EXPECT_EQ(at(300 - q, 200 - q), c.topLeft);
        EXPECT_EQ(at(300 + q, 200 - q), c.topRight);
        EXPECT_EQ(at(300 - q, 200 + q), c.bottomLeft);
        EXPECT_EQ(at(300 + q, 200 + q), c.bottomRight);
        EXPECT_EQ(at(300 - half - 1, 200), kBackground);
        EXPECT_EQ(at(300 + half + 1, 200), kBackground);
        EXPECT_EQ(at(300, 200 - half - 1), kBackground);
        EXPECT_EQ(at(300, 200 + half + 1), kBackground);
    }
}

// Brightness multiplies each channel of later draws, in both drawImage and drawRotated. White at
// (128, 255, 0) gives 0x80FF00, within 1 for rounding. The step that sets nothing keeps the
// earlier value, and 300 and -5 clamp to 255 and 0.
TEST_F(SdlPictures, BrightnessMultipliesLaterDrawingUntilChanged) {
    const int handle =
        kit::loadImage(savePng("white.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; }).c_str());
    ASSERT_GE(handle, 0);
    struct Step {
        bool set;
        int r, g, b;
        Pixel want;
    };
    const Step steps[] = {
        {true, 128, 255, 0, 0x80FF00},
        {false, 0, 0, 0, 0x80FF00},  // stays
        {true, 0, 0, 0, 0x000000},
        {true, 300, -5, 255, 0xFF00FF},  // out-of-range values are clamped
        {true, 255, 255, 255, 0xFFFFFF},
    };
    for (const Step& s : steps) {
        if (s.set) kit::setBrightness(s.r, s.g, s.b);
        fill(kBackground);
        kit::drawImage(0, 0, handle, true);
        kit::drawRotated(20, 20, 1.0, 0.0, handle, false);
        EXPECT_LE(channelGap(at(1, 1), s.want), 1) << std::hex << at(1, 1) << " want " << s.want;
        EXPECT_LE(channelGap(at(20, 20), s.want), 1) << std::hex << at(20, 20);
    }
}

TEST_F(SdlPictures, MissingFilesGiveMinusOneAndInvalidHandlesDoNothing) {
    // A file that exists but holds text rather than picture data must fail to decode, just as a
    // missing file does.
    std::FILE* junk = std::fopen((dir_ / "junk.png").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a picture at all", junk);
    std::fclose(junk);
    EXPECT_EQ(kit::loadImage((dir_ / "missing.png").c_str()), -1);
    EXPECT_EQ(kit::loadImage((dir_ / "junk.png").c_str()), -1);
    EXPECT_EQ(kit::loadImage(nullptr), -1);
    const int real = kit::loadImage(savePng("real.png", 2, 2, gradient).c_str());
    ASSERT_GE(real, 0);
    // The three handles are below range, one past the only picture the fixture has loaded, and far
    // beyond any table. imageSize must answer -1, and every draw call must leave the canvas
    // untouched.
    for (int handle : {-1, real + 1, 1 << 30}) {
        SCOPED_TRACE("handle " + std::to_string(handle));
        int w = 123, h = 456;
        EXPECT_EQ(kit::imageSize(handle, w, h), -1);
        fill(kBackground);
        kit::playAnimation(handle);
        kit::drawImage(0, 0, handle, true);
        kit::drawRotated(10, 10, 1.0, 0.5, handle, true, true);
        kit::drawStretched(0, 0, 800, 600, handle, false);
        kit::drawClipped(0, 0, 0, 0, 800, 600, handle, false, true);
        for (Pixel p : canvas()) ASSERT_EQ(p, kBackground);
    }
}

}  // namespace

// The built asset kit against the list the game loads from (assets::allAssets):
// every file is there, pictures have the geometry the drawing code relies on, and
// pictures drawn with transparency have clean edges.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/asset_manifest.h"
#include "tests/test_paths.h"

namespace {

using assets::AssetEntry;
using assets::AssetKind;

std::string dataPath(const std::string& relative) {
    return testpaths::dataDir() + "/" + relative;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a picture as 8-bit RGBA so pixels can be read the same way for every file.
Surface loadRgba(const std::string& relative) {
    Surface raw(IMG_Load(dataPath(relative).c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Pixel {
    uint8_t r, g, b, a;
};
Pixel at(const SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool isPicture(const AssetEntry& e) {
    return e.kind == AssetKind::Picture || e.kind == AssetKind::Strip;
}

class AssetKit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(AssetKit, EveryFileTheGameLoadsExists) {
    ASSERT_FALSE(assets::allAssets().empty());
    for (const AssetEntry& e : assets::allAssets()) {
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::is_regular_file(dataPath(e.path), ec)) << e.path;
        EXPECT_GT(std::filesystem::file_size(dataPath(e.path), ec), 0u) << e.path;
    }
}

TEST_F(AssetKit, PicturesHaveTheSizeTheScreensAreLaidOutFor) {
    for (const AssetEntry& e : assets::allAssets()) {
        if (!isPicture(e)) continue;
        SCOPED_TRACE(e.path);
        Surface s = loadRgba(e.path);
        ASSERT_TRUE(s) << IMG_GetError();
        // A strip is cut into cells of a fixed size, so its whole size follows from them.
        const int w = e.kind == AssetKind::Strip ? e.width * e.columns : e.width;
        const int h = e.kind == AssetKind::Strip ? e.height * e.rows : e.height;
        if (w > 0) {
            EXPECT_EQ(s->w, w);
        }
        if (h > 0) {
            EXPECT_EQ(s->h, h);
        }
    }
}

TEST_F(AssetKit, HoverAnimationsAreAnimatedAndMatchTheirStillPicture) {
    for (const AssetEntry& e : assets::allAssets()) {
        if (e.kind != AssetKind::Animation) continue;
        SCOPED_TRACE(e.path);
        IMG_Animation* anim = IMG_LoadAnimation(dataPath(e.path).c_str());
        ASSERT_NE(anim, nullptr) << IMG_GetError();
        EXPECT_EQ(anim->w, e.width);
        EXPECT_EQ(anim->h, e.height);
        EXPECT_GE(anim->count, 2) << "a hover picture that does not move";
        for (int i = 0; i < anim->count; ++i) EXPECT_GT(anim->delays[i], 0);
        IMG_FreeAnimation(anim);
    }
}

TEST_F(AssetKit, OpaquePicturesHaveNoTransparentPixel) {
    for (const AssetEntry& e : assets::allAssets()) {
        if (!isPicture(e) || e.transparent) continue;
        SCOPED_TRACE(e.path);
        Surface s = loadRgba(e.path);
        ASSERT_TRUE(s);
        int seeThrough = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) seeThrough += at(s.get(), x, y).a != 255;
        EXPECT_EQ(seeThrough, 0);
    }
}

// A colour key only works if no pixel is almost, but not exactly, the key colour:
// such pixels (a blended fringe) show as a green halo in the game.
TEST_F(AssetKit, TransparentPicturesHaveCleanEdges) {
    for (const AssetEntry& e : assets::allAssets()) {
        if (!isPicture(e) || !e.transparent) continue;
        SCOPED_TRACE(e.path);
        Surface s = loadRgba(e.path);
        ASSERT_TRUE(s);
        int fringe = 0, clear = 0, keyed = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Pixel p = at(s.get(), x, y);
                const bool key = p.r == 0 && p.g == 255 && p.b == 0;
                const bool nearKey = p.r <= 60 && p.g >= 190 && p.b <= 60;
                keyed += key && p.a == 255;
                fringe += nearKey && !key && p.a > 0;
                clear += p.a == 0;
            }
        EXPECT_EQ(fringe, 0) << "pixels close to the transparent green";
        EXPECT_GT(clear + keyed, 0) << "drawn with transparency but nothing is transparent";
    }
}

TEST_F(AssetKit, EveryCellOfTheEffectStripsTheGameShowsHasSomethingInIt) {
    struct Used {
        const char* path;
        int cells;
    };
    // The attack effect shows 13 of its 15 cells; the recover effect may show all 20.
    for (const Used& u : {Used{assets::kAttackStrip, 13}, Used{assets::kRecoverStrip, 20}}) {
        SCOPED_TRACE(u.path);
        const AssetEntry* entry = nullptr;
        for (const AssetEntry& e : assets::allAssets())
            if (e.path == u.path) entry = &e;
        ASSERT_NE(entry, nullptr);
        Surface s = loadRgba(u.path);
        ASSERT_TRUE(s);
        for (int c = 0; c < u.cells; ++c) {
            const int x0 = (c % entry->columns) * entry->width,
                      y0 = (c / entry->columns) * entry->height;
            int visible = 0;
            for (int y = y0; y < y0 + entry->height && y < s->h; ++y)
                for (int x = x0; x < x0 + entry->width && x < s->w; ++x)
                    visible += at(s.get(), x, y).a > 32;
            EXPECT_GT(visible, 20) << "cell " << c << " is empty";
        }
    }
}

TEST_F(AssetKit, TheOpenIrisUncoversTheWholeWindowAndHidesTheRest) {
    Surface s = loadRgba(assets::kIris);
    ASSERT_TRUE(s);
    // At rest the iris is stretched from (-800, -600) to (1600, 1200): window pixel
    // (x, y) shows iris pixel ((x + 800) / 3, (y + 600) / 3) of an 800 x 600 picture.
    const double sx = s->w / 2400.0, sy = s->h / 1800.0;
    for (int y : {0, 300, 599})
        for (int x : {0, 400, 799}) {
            const int ix = int((x + 800) * sx), iy = int((y + 600) * sy);
            EXPECT_EQ(at(s.get(), ix, iy).a, 0)
                << "window pixel " << x << "," << y << " is covered";
        }
    for (auto [x, y] : {std::pair{0, 0}, std::pair{s->w - 1, 0}, std::pair{0, s->h - 1},
                        std::pair{s->w - 1, s->h - 1}}) {
        Pixel p = at(s.get(), x, y);
        EXPECT_EQ(p.a, 255);
        EXPECT_LT(p.r + p.g + p.b, 30) << "the iris is black around its hole";
    }
}

TEST_F(AssetKit, TheTitleStripRepeatsAfterItsScroll) {
    // The title scrolls 800 pixels and jumps back: both halves must be the same picture.
    Surface s = loadRgba(assets::kFrontPictures[0]);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 1600);
    int differing = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < 800; ++x) {
            Pixel a = at(s.get(), x, y), b = at(s.get(), x + 800, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
    // And the seam inside the strip (x 799 to 800) is no sharper than its neighbours.
    long seam = 0, inside = 0;
    for (int y = 0; y < s->h; ++y) {
        Pixel a = at(s.get(), 799, y), b = at(s.get(), 800, y), c = at(s.get(), 400, y),
              d = at(s.get(), 401, y);
        seam += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        inside += std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b);
    }
    EXPECT_LE(seam, inside * 3 + 600);
}

TEST_F(AssetKit, TheTitleStillShowsTheTitleBackgroundAtRest) {
    // The closing iris swaps the live title for the still: away from the logo and the
    // prompt, the still must be the background as it stands before it scrolls.
    Surface still = loadRgba(assets::kTitleShot);
    Surface strip = loadRgba(assets::kFrontPictures[0]);
    ASSERT_TRUE(still);
    ASSERT_TRUE(strip);
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
        if (y >= 60 && y < 490) continue;  // the logo and the prompt
        for (int x = 0; x < 800; ++x) {
            Pixel a = at(still.get(), x, y), b = at(strip.get(), x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(AssetKit, TheFontOpensAndHasTheGameCharacters) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(dataPath(assets::kFontFile).c_str(), 40);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Kana, kanji, the full-width operators and the long vowel mark of the game's texts.
    const char32_t needed[] = {U'あ', U'ア', U'ー', U'～', U'！', U'＋', U'－', U'×', U'÷', U'＝',
                               U'決', U'定', U'勝', U'負', U'攻', U'回', U'復', U'0', U'9', U'T'};
    for (char32_t ch : needed)
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(ch))) << "U+" << std::hex << unsigned(ch);
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace

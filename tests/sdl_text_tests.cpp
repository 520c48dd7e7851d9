// Text through the SDL kit: the Japanese fallback face, placement, the
// rendered-string cache and the private font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/internal.h"

namespace {

// Checks the kit's text drawing by reading the renderer's pixels back or by counting how many
// strings get rendered. Each test starts the kit, sets size 40 and clears the canvas to black. It
// then draws through kit calls and checks either where the ink landed, using canvas and inked, or
// how far textRenderCount moved. canvas masks off alpha so that every black pixel reads as zero,
// and inked depends on that. TearDown shuts the kit down again so that the next test starts from a
// fresh state.
class SdlText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        kit::setFontSize(40);
        clear();
    }
    void TearDown() override { kit::shutdown(); }

    // A black background, so that any pixel read back as non-zero counts as ink.
    void clear() {
        kit::sdl::setDrawColour(0);
        SDL_RenderClear(kit::sdl::renderer());
    }
    std::vector<Uint32> canvas() {
        std::vector<Uint32> px(kit::kScreenWidth * kit::kScreenHeight);
        // The pitch is the width times four because each ARGB8888 pixel takes four bytes.
        EXPECT_EQ(SDL_RenderReadPixels(kit::sdl::renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       px.data(), kit::kScreenWidth * 4),
                  0);
        // Opaque black would otherwise read as 0xFF000000; masking the alpha makes it compare
        // equal to zero.
        for (Uint32& p : px) p &= 0xFFFFFF;
        return px;
    }
    // The bounding box of every pixel that is not black.
    SDL_Rect inked() {
        const std::vector<Uint32> px = canvas();
        // The box starts inverted. If nothing is inked, x1 stays -1 and the width comes out as
        // -kScreenWidth, so a check of ink.w > 0 catches an empty canvas.
        int x0 = kit::kScreenWidth, y0 = kit::kScreenHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kit::kScreenHeight; ++y) {
            for (int x = 0; x < kit::kScreenWidth; ++x) {
                if (px[y * kit::kScreenWidth + x] == 0) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(SdlText, WithoutAPrivateFontAJapaneseFaceIsFound) {
    const kit::sdl::FontFace face = kit::sdl::currentFace();
    ASSERT_FALSE(face.path.empty()) << "fontconfig offered no Japanese font";
    TTF_Font* font = kit::sdl::currentFont();
    ASSERT_NE(font, nullptr) << face.path;
    // Covers hiragana, katakana, kanji, a full-width plus and the division sign, all of which the
    // fallback face must supply.
    for (Uint32 ch : {U'あ', U'ル', U'決', U'＋', U'÷'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << face.path << " lacks U+" << std::hex << ch;
    }
}

TEST_F(SdlText, TextSitsBelowAndRightOfItsTopLeftCorner) {
    struct Case {
        const char* text;
        int size, x, y;
    };
    const Case cases[] = {
        {"るみべっく", 24, 100, 100}, {"ゲームスタート", 40, 10, 300}, {"決 定", 60, 400, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clear();
        kit::setFontSize(c.size);
        kit::drawText(c.x, c.y, c.text, kit::colour(255, 255, 255));
        const SDL_Rect ink = inked();
        ASSERT_GT(ink.w, 0) << "nothing drawn";
        EXPECT_GE(ink.x, c.x);
        EXPECT_GE(ink.y, c.y);
        // The ink must begin within half the size of the corner. For size 24 at (100,100), ink.x
        // and ink.y must lie in the range [100, 112).
        EXPECT_LT(ink.x, c.x + c.size / 2);
        EXPECT_LT(ink.y, c.y + c.size / 2);
        // Glyphs about as tall as the size asks for.
        EXPECT_GT(ink.h, c.size / 2);
        // For size 40 the height must fall strictly between 20 and 60.
        EXPECT_LT(ink.h, c.size * 3 / 2);
    }
}

TEST_F(SdlText, NumbersAreDrawnAsTheirDecimalText) {
    // Covers zero, a negative number and the largest int. Matching the pixels exactly against
    // drawText of std::to_string proves that drawNumber draws the same decimal text.
    for (int value : {0, 7, -42, 2147483647}) {
        SCOPED_TRACE(value);
        clear();
        kit::drawNumber(50, 50, value, kit::colour(200, 0, 0));
        const std::vector<Uint32> asNumber = canvas();
        clear();
        kit::drawText(50, 50, std::to_string(value).c_str(), kit::colour(200, 0, 0));
        EXPECT_TRUE(asNumber == canvas());
    }
}

TEST_F(SdlText, AnUnchangedStringIsRenderedOnce) {
    struct Draw {
        const char* text;
        int size;
        kit::Colour colour;
        bool rendersAgain;
    };
    // Text, size and colour each select a cache entry. The last row's size-24 string was already
    // rendered in the fourth row, so it renders nothing new.
    const Draw draws[] = {
        {"デッキセット", 40, 0xC80000, true},  {"デッキセット", 40, 0xC80000, false},
        {"デッキセット", 40, 0x000000, true},                                   // another colour
        {"デッキセット", 24, 0xC80000, true},                                   // another size
        {"デッキセット", 40, 0xC80000, false}, {"デッキ", 40, 0xC80000, true},  // another text
        {"デッキセット", 24, 0xC80000, false},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(::testing::Message() << d.text << " " << d.size << " " << d.colour);
        kit::setFontSize(d.size);
        const long long before = kit::sdl::textRenderCount();
        kit::drawText(0, 0, d.text, d.colour);
        EXPECT_EQ(kit::sdl::textRenderCount() - before, d.rendersAgain ? 1 : 0);
    }
    // An empty string and a null pointer both draw nothing and render nothing.
    const long long before = kit::sdl::textRenderCount();
    kit::drawText(0, 0, "", 0xFFFFFF);
    kit::drawText(0, 0, nullptr, 0xFFFFFF);
    EXPECT_EQ(kit::sdl::textRenderCount(), before);
}

TEST_F(SdlText, TheCacheStaysBoundedAndForgetsTheLeastRecentlyUsed) {
    kit::drawText(0, 0, "いつも", 0xFFFFFF);
    kit::drawText(0, 0, "いちど", 0xFFFFFF);
    // The 2000 distinct numbers push the cache past its bound. "いつも" is redrawn on every round, so
    // it stays the most recent entry, while "いちど", drawn only once, becomes the oldest and must be
    // evicted.
    for (int i = 0; i < 2000; ++i) {
        kit::drawNumber(0, 0, i, 0xFFFFFF);
        kit::drawText(0, 0, "いつも", 0xFFFFFF);  // kept in use all along
    }
    EXPECT_LT(kit::sdl::textCacheSize(), 2000);
    long long before = kit::sdl::textRenderCount();
    kit::drawText(0, 0, "いつも", 0xFFFFFF);
    EXPECT_EQ(kit::sdl::textRenderCount(), before) << "a string in use was forgotten";
    kit::drawText(0, 0, "いちど", 0xFFFFFF);
    EXPECT_EQ(kit::sdl::textRenderCount(), before + 1) << "an old string was never forgotten";
}

TEST_F(SdlText, APrivateFontBecomesTheFaceUntilRemoved) {
    const kit::sdl::FontFace fallback = kit::sdl::findFallbackFace();
    ASSERT_FALSE(fallback.path.empty());
    // Adding a missing path or null fails. Removing a path that was never added still reports
    // true.
    EXPECT_FALSE(kit::addPrivateFont("/nonexistent/JKG-L_2.ttf"));
    EXPECT_FALSE(kit::addPrivateFont(nullptr));
    EXPECT_TRUE(kit::removePrivateFont("/nonexistent/JKG-L_2.ttf"));  // never added

    // Any TrueType file will do as the private font; the fallback is one.
    kit::drawText(0, 0, "フォント", 0xFFFFFF);
    ASSERT_TRUE(kit::addPrivateFont(fallback.path.c_str()));
    EXPECT_EQ(kit::sdl::currentFace().path, fallback.path);
    // The private face always uses index 0 of its file, whatever index the fallback uses.
    EXPECT_EQ(kit::sdl::currentFace().index, 0);
    const long long before = kit::sdl::textRenderCount();
    kit::drawText(0, 0, "フォント", 0xFFFFFF);
    // The same string renders again, so cached text is tied to the face as well as to text, size
    // and colour.
    EXPECT_EQ(kit::sdl::textRenderCount(), before + 1) << "text of the old face was reused";
    // Removing some other path leaves the private face in place.
    EXPECT_TRUE(kit::removePrivateFont("/some/other.ttf"));
    EXPECT_EQ(kit::sdl::currentFace().path, fallback.path);
    EXPECT_TRUE(kit::removePrivateFont(fallback.path.c_str()));
    EXPECT_EQ(kit::sdl::currentFace().index, fallback.index);
    clear();
    kit::drawText(10, 10, "フォント", 0xFFFFFF);
    EXPECT_GT(inked().w, 0);
}

TEST_F(SdlText, APrivateFontIsReadOnceSoItsFileMayVanish) {
    const kit::sdl::FontFace fallback = kit::sdl::findFallbackFace();
    ASSERT_FALSE(fallback.path.empty());
    namespace fs = std::filesystem;
    const fs::path copy =
        fs::temp_directory_path() / ("numcard_private_font_" + std::to_string(::getpid()) + ".ttf");
    fs::copy_file(fallback.path, copy, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(kit::addPrivateFont(copy.c_str()));
    // The file is deleted right after adding. Sizes first opened afterwards must still draw, so
    // the font data has to be kept in memory rather than reopened from the path.
    fs::remove(copy);
    // Sizes never opened before the file went still show text.
    for (int size : {17, 33, 58}) {
        SCOPED_TRACE(size);
        kit::setFontSize(size);
        clear();
        kit::drawText(10, 10, "フォント", 0xFFFFFF);
        EXPECT_GT(inked().w, 0);
    }
    EXPECT_TRUE(kit::removePrivateFont(copy.c_str()));
}

TEST_F(SdlText, TheSizeStaysUntilChanged) {
    kit::setFontSize(60);
    EXPECT_EQ(kit::fontSize(), 60);
    kit::drawText(0, 0, "あ", 0xFFFFFF);
    EXPECT_EQ(kit::fontSize(), 60);
    kit::setFontSize(24);
    EXPECT_EQ(kit::fontSize(), 24);
    clear();
    kit::drawText(0, 0, "あ", 0xFFFFFF);
    const int small = inked().h;
    kit::setFontSize(60);
    clear();
    kit::drawText(0, 0, "あ", 0xFFFFFF);
    // With the size back at 60, the glyph must be more than twice the height it had at 24.
    EXPECT_GT(inked().h, small * 2);
}

}  // namespace

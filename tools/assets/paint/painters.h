// The painters of the asset kit, one group of pictures each. Every painter writes
// its files under the output root (paint::outPath) at the paths the game loads.
#pragma once

#include <string>
#include <vector>

#include "paint/canvas.h"

namespace paint {

// The kit's shared palette: bright, friendly colours and one dark outline colour.
namespace pal {
constexpr Rgb ink = hex(0x2b2d42);
constexpr Rgb cream = hex(0xfff8e7);
constexpr Rgb sky = hex(0x6ec6ff);
constexpr Rgb sun = hex(0xffd54f);
constexpr Rgb coral = hex(0xff7a6b);
constexpr Rgb mint = hex(0x5fe0a0);
constexpr Rgb lavender = hex(0xb39ddb);
constexpr Rgb orange = hex(0xffab40);
constexpr Rgb pink = hex(0xff8fc0);
constexpr Rgb white = hex(0xffffff);
}  // namespace pal

// Animated hover pictures: frames painted here, joined into a looping GIF by ImageMagick.
void writeGif(const std::string& relativePath, std::vector<Canvas>& frames, int delayCs);
void setWorkDir(const std::string& dir);

void paintBackgrounds();    // title strip, menu, deck editor, battles, win, lose
void paintFrontPictures();  // bubble, mascot, logo, iris, title still
void paintMenuButtons();    // menu, opponent, Enter and reset buttons
void paintBattleButtons();  // confirm, switches, turn badges, banners, hit-point bar
void paintCards();          // number cards, back, used mark, operator cards
void paintPortraits();      // hero and the six rivals in three poses, portrait frame
void paintEffects();        // attack and recover strips
void paintIcons();          // window and desktop icons
void paintEndRoll(const std::string& creditsFile);

// Shared by the title strip and the title still.
void drawTitleTile(cairo_t* cr);  // one 800 x 600 period of the title background
void drawLogo(cairo_t* cr);       // the 600 x 200 logo at the origin
void drawMascot(cairo_t* cr);     // the 500 x 600 floating character at the origin
void drawCardBack(cairo_t* cr);   // a 100 x 150 card back at the origin

}  // namespace paint

// Furigana: small kana centred over a run of characters, for the kanji a
// young player may not read yet. The game's font is monospaced, so a run of
// full-width characters is as wide as its count times the size.
#pragma once

#include <string>

#include "kit/kit.h"

struct RubyBase {
    int x, y;   // where the base text's first character of the run is drawn
    int size;   // the base text's font size
    int chars;  // full-width characters in the run
};

// The left edge and top of the ruby drawn at rubySize over base.
int rubyLeft(const RubyBase& base, const char* ruby, int rubySize);
int rubyTop(const RubyBase& base, int rubySize);

// Draws the ruby over the run, leaving the font size as it was.
void drawRuby(const RubyBase& base, const char* ruby, int rubySize, kit::Colour c);

// Text with its readings written in: "{相手|あいて}の ばん" is drawn as
// "相手の ばん" with あいて over 相手. The base text is drawn at the size set
// now; the readings at rubySize, or at half of it when 0.
void drawRubyText(int x, int y, const char* marked, kit::Colour c, int rubySize = 0);
// The base text alone ("相手の ばん").
std::string rubyPlain(const char* marked);
// How wide text is in the game's font at size: a half-width character takes
// half the size, any other the whole size.
int monoTextWidth(const std::string& text, int size);

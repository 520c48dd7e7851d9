/*
 * Draws text with small readings above chosen base characters. Marked text such as "a{b|c}d" is
 * split into pieces by eachPiece. rubyPlain keeps only the bases. drawRubyText draws that plain
 * text in one call, then walks the pieces again, summing monospace widths to centre each reading
 * over its base. rubyLeft, rubyTop and drawRuby place a single reading over a base given as a
 * RubyBase.
 */
#include "core/ruby.h"

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx); for example, the 6 bytes of
// "かな" count as 2.
int codePoints(const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// One piece of marked text: plain text, or a base with its reading.
struct RubyPiece {
    std::string base;
    std::string reading;  // empty for plain text
};

// Splits "a{b|c}d" into "a", "b" over "c", "d". A brace without its bar or
// closing brace is taken as plain text.
template <typename Each>
void eachPiece(const char* marked, Each each) {
    std::string plain;
    const char* p = marked;
    while (*p != '\0') {
        if (*p == '{') {
            const char* bar = p + 1;
            while (*bar != '\0' && *bar != '|' && *bar != '}') ++bar;
            const char* close = bar;
            while (*close != '\0' && *close != '}') ++close;
            // Take "{b}": bar stops at '}', not '|', so only the '{' is copied as plain text and
            // scanning resumes at 'b'.
            if (*bar == '|' && *close == '}') {
                if (!plain.empty()) each(RubyPiece{plain, {}});
                plain.clear();
                each(RubyPiece{std::string(p + 1, bar), std::string(bar + 1, close)});
                p = close + 1;
                continue;
            }
        }
        plain += *p++;
    }
    if (!plain.empty()) each(RubyPiece{plain, {}});
}

}  // namespace

int rubyLeft(const RubyBase& base, const char* ruby, int rubySize) {
    // Centres the reading over its base. A 2-character base at size 24 spans 48; a 2-character
    // reading at size 12 spans 24, so it starts (48 - 24) / 2 = 12 pixels in.
    return base.x + (base.chars * base.size - codePoints(ruby) * rubySize) / 2;
}

int rubyTop(const RubyBase& base, int rubySize) {
    // Puts a 2-pixel gap between the reading's bottom and the base's top.
    return base.y - rubySize - 2;
}

void drawRuby(const RubyBase& base, const char* ruby, int rubySize, kit::Colour c) {
    // The caller's font size is saved and restored afterwards.
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(rubySize);
    kit::drawText(rubyLeft(base, ruby, rubySize), rubyTop(base, rubySize), ruby, c);
    kit::setFontSize(sizeBelow);
}

int monoTextWidth(const std::string& text, int size) {
    int halves = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // An ASCII byte is half width and a multibyte lead byte is full width; continuation bytes
        // add nothing. For example, "a漢" at size 20 gives 3 halves, which is 30 pixels.
        if (c < 0x80)
            halves += 1;
        else if ((c & 0xC0) != 0x80)
            halves += 2;
    }
    return halves * size / 2;
}

std::string rubyPlain(const char* marked) {
    std::string out;
    eachPiece(marked, [&out](const RubyPiece& piece) { out += piece.base; });
    return out;
}

void drawRubyText(int x, int y, const char* marked, kit::Colour c, int rubySize) {
    const int size = kit::fontSize();
    // A reading defaults to half the current font size.
    if (rubySize <= 0) rubySize = size / 2;
    kit::drawText(x, y, rubyPlain(marked).c_str(), c);
    int left = x;
    eachPiece(marked, [&](const RubyPiece& piece) {
        const int width = monoTextWidth(piece.base, size);
        if (!piece.reading.empty()) {
            const int rubyWidth = monoTextWidth(piece.reading, rubySize);
            kit::setFontSize(rubySize);
            // The reading is centred on its base's width, so a wider reading starts left of the
            // base.
            kit::drawText(left + (width - rubyWidth) / 2, y - rubySize - 2, piece.reading.c_str(),
                          c);
            kit::setFontSize(size);
        }
        left += width;
    });
}

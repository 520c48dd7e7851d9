#include "core/ruby.h"

namespace {

int codePoints(const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

int rubyLeft(const RubyBase& base, const char* ruby, int rubySize) {
    return base.x + (base.chars * base.size - codePoints(ruby) * rubySize) / 2;
}

int rubyTop(const RubyBase& base, int rubySize) {
    return base.y - rubySize - 2;
}

void drawRuby(const RubyBase& base, const char* ruby, int rubySize, kit::Colour c) {
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(rubySize);
    kit::drawText(rubyLeft(base, ruby, rubySize), rubyTop(base, rubySize), ruby, c);
    kit::setFontSize(sizeBelow);
}

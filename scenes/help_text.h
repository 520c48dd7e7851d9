// What the help pages say, and where. The game's font is monospaced: a
// half-width character takes half the size, any other the whole size.
#pragma once

#include <vector>

constexpr int kHelpMarginX = 36;
constexpr int kHelpTitleSize = 32;
constexpr int kHelpTitleY = 22;
constexpr int kHelpTextSize = 22;
constexpr int kHelpFirstLineY = 82;
constexpr int kHelpLinePitch = 29;
constexpr int kHelpRubyLinePitch = 34;
constexpr int kHelpRubySize = 10;
constexpr int kHelpFooterSize = 20;
constexpr int kHelpFooterY = 560;

struct HelpLine {
    const char* text;
    bool heading;  // a rule's first line, in yellow chalk
    // Furigana over the name that follows the line's leading full-width space.
    const char* ruby = nullptr;
    int rubyChars = 0;
};

struct HelpPage {
    const char* title;
    std::vector<HelpLine> lines;
    const char* footer;
    int linePitch = kHelpLinePitch;  // more where a line carries furigana
};

// Page 1 or 2 (anything else reads as 1).
const HelpPage& helpPage(int page);

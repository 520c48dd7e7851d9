// The windowed size a game opens at, shared by both kits: width and height are
// one setting, so a pair that is not a sensible window is replaced as a whole.
#pragma once

namespace kit {

constexpr int kSmallestWindowWidth = 400;
constexpr int kSmallestWindowHeight = 300;
constexpr int kLargestWindowSide = 16384;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The size asked for when both sides are at least 400 x 300 and fit the
// display (displayW/displayH 0: not known, then only 16384 bounds them);
// else 800 x 600, made smaller, in proportion, to fit a smaller display.
WindowSize sensibleWindowSize(int width, int height, int displayW, int displayH);

}  // namespace kit

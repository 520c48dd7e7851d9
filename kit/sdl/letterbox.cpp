// The 800 x 600 picture scaled into a window of any size, and mouse positions
// mapped back, so the game only ever sees its own 800 x 600 pixels.
#include <algorithm>
#include <cmath>

#include "kit/sdl/internal.h"

namespace kit::sdl {

LetterBox letterBox(int outW, int outH) {
    LetterBox box;
    if (outW <= 0 || outH <= 0) return box;
    // Compare w * 600 against h * 800 in integers so 4:3 windows fill exactly.
    if (static_cast<long long>(outW) * kScreenHeight <=
        static_cast<long long>(outH) * kScreenWidth) {
        box.w = outW;
        box.h = static_cast<int>(static_cast<long long>(outW) * kScreenHeight / kScreenWidth);
    } else {
        box.h = outH;
        box.w = static_cast<int>(static_cast<long long>(outH) * kScreenWidth / kScreenHeight);
    }
    box.w = std::max(box.w, 1);
    box.h = std::max(box.h, 1);
    box.x = (outW - box.w) / 2;
    box.y = (outH - box.h) / 2;
    return box;
}

void outputToLogical(const LetterBox& box, double px, double py, int& x, int& y) {
    const double lx = (px - box.x) * kScreenWidth / box.w;
    const double ly = (py - box.y) * kScreenHeight / box.h;
    // Outside the picture (on the bars or off the window) the nearest edge
    // pixel is reported, as the mouse would be when pushed against the edge.
    x = std::clamp(static_cast<int>(std::floor(lx)), 0, kScreenWidth - 1);
    y = std::clamp(static_cast<int>(std::floor(ly)), 0, kScreenHeight - 1);
}

}  // namespace kit::sdl

#include "kit/common/window_size.h"

#include <algorithm>

#include "kit/kit.h"

namespace kit {

WindowSize sensibleWindowSize(int width, int height, int displayW, int displayH) {
    const int mostW = displayW > 0 ? std::min(displayW, kLargestWindowSide) : kLargestWindowSide;
    const int mostH = displayH > 0 ? std::min(displayH, kLargestWindowSide) : kLargestWindowSide;
    if (width >= kSmallestWindowWidth && height >= kSmallestWindowHeight && width <= mostW &&
        height <= mostH) {
        return {width, height};
    }
    // The picture's own size, kept in its shape on a display smaller than it.
    const double shrink =
        std::min({1.0, double(mostW) / kScreenWidth, double(mostH) / kScreenHeight});
    return {std::max(1, static_cast<int>(kScreenWidth * shrink)),
            std::max(1, static_cast<int>(kScreenHeight * shrink))};
}

}  // namespace kit

// The iris: a circle that closes onto the centre of the screen, with a window
// rectangle that shrinks behind it. The title closes it, the main menu opens
// it, and the ending roll uses a closing as a timed pause.
#include "kit/kit.h"
#include "scenes/front_end.h"

void irisReset(GameContext& g) {
    g.irisLeft = -800.0f;
    g.irisRight = 1600.0f;
    g.irisTop = -600.0f;
    g.irisBottom = 1200.0f;
    g.irisWindowX = 0;
    g.irisWindowY = 0;
    g.irisWindowWidth = 800;
    g.irisWindowHeight = 600;
    g.irisFrames = 0;
    g.fadeToBattle = 0;
    g.endRollDone = 0;
    g.titleIrisActive = 0;
}

// Single-precision steps: 4.5 is exact, so the circle reaches its ends on
// whole frames (245 of them from fully open).
void irisCloseStep(GameContext& g) {
    g.irisLeft += 4.5f;
    g.irisRight -= 4.5f;
    g.irisTop += 3.7f;
    g.irisBottom -= 3.7f;
    // The window waits until the circle has covered the screen's corners.
    if (g.irisFrames > 92) {
        g.irisWindowX += 2;
        g.irisWindowY += 2;
        g.irisWindowWidth -= 4;
        g.irisWindowHeight -= 4;
    }
    g.irisFrames += 1;
}

void irisOpenStep(GameContext& g) {
    g.irisLeft -= 4.5f;
    g.irisRight += 4.5f;
    g.irisTop -= 3.7f;
    g.irisBottom += 3.7f;
    g.irisWindowX -= 2;
    g.irisWindowY -= 2;
    g.irisWindowWidth += 4;
    g.irisWindowHeight += 4;
}

bool irisClosed(const GameContext& g) { return g.irisWindowX >= 300 && g.irisLeft >= 300.0f; }

bool irisOpen(const GameContext& g) { return g.irisWindowX <= 0 && g.irisLeft <= -800.0f; }

void drawThroughIris(GameContext& g, int picture) {
    // The window may have grown far past the screen (the main menu keeps
    // opening it), so clip it to the screen before asking for the part.
    const long long left = g.irisWindowX > 0 ? g.irisWindowX : 0;
    const long long top = g.irisWindowY > 0 ? g.irisWindowY : 0;
    long long right = static_cast<long long>(g.irisWindowX) + g.irisWindowWidth;
    long long bottom = static_cast<long long>(g.irisWindowY) + g.irisWindowHeight;
    if (right > kit::kScreenWidth) right = kit::kScreenWidth;
    if (bottom > kit::kScreenHeight) bottom = kit::kScreenHeight;
    if (g.irisWindowWidth > 0 && g.irisWindowHeight > 0 && right > left && bottom > top) {
        const int x = static_cast<int>(left);
        const int y = static_cast<int>(top);
        kit::drawClipped(x, y, x, y, static_cast<int>(right - left), static_cast<int>(bottom - top),
                         picture, false);
    }
    kit::drawStretched(static_cast<int>(g.irisLeft), static_cast<int>(g.irisTop),
                       static_cast<int>(g.irisRight), static_cast<int>(g.irisBottom), g.irisImage,
                       true);
}

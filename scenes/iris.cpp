// The iris: a circle that closes onto the centre of the screen, with a window
// rectangle that shrinks behind it. The title closes it, the main menu opens
// it, and the ending roll uses a closing as a timed pause.
#include "kit/kit.h"
#include "scenes/front_end.h"

void irisOpenFully(FrontEnd& fe) {
    fe.irisLeft = -800.0f;
    fe.irisRight = 1600.0f;
    fe.irisTop = -600.0f;
    fe.irisBottom = 1200.0f;
    fe.irisWindowX = 0;
    fe.irisWindowY = 0;
    fe.irisWindowWidth = 800;
    fe.irisWindowHeight = 600;
    fe.irisFrames = 0;
}

void irisReset(FrontEnd& fe) {
    irisOpenFully(fe);
    fe.fadeToBattle = 0;
    fe.endRollDone = 0;
    fe.titleIrisActive = 0;
}

// Single-precision steps: 4.5 is exact, so the circle reaches its ends on
// whole frames (245 of them from fully open).
void irisCloseStep(FrontEnd& fe) {
    fe.irisLeft += 4.5f;
    fe.irisRight -= 4.5f;
    fe.irisTop += 3.7f;
    fe.irisBottom -= 3.7f;
    // The window waits until the circle has covered the screen's corners.
    if (fe.irisFrames > 92) {
        fe.irisWindowX += 2;
        fe.irisWindowY += 2;
        fe.irisWindowWidth -= 4;
        fe.irisWindowHeight -= 4;
    }
    fe.irisFrames += 1;
}

void irisOpenStep(FrontEnd& fe) {
    fe.irisLeft -= 4.5f;
    fe.irisRight += 4.5f;
    fe.irisTop -= 3.7f;
    fe.irisBottom += 3.7f;
    fe.irisWindowX -= 2;
    fe.irisWindowY -= 2;
    fe.irisWindowWidth += 4;
    fe.irisWindowHeight += 4;
}

bool irisClosed(const FrontEnd& fe) {
    return fe.irisWindowX >= 300 && fe.irisLeft >= 300.0f;
}

bool irisOpen(const FrontEnd& fe) {
    return fe.irisWindowX <= 0 && fe.irisLeft <= -800.0f;
}

void drawThroughIris(FrontEnd& fe, int picture) {
    // The window may have grown far past the screen (the main menu keeps
    // opening it), so clip it to the screen before asking for the part.
    const long long left = fe.irisWindowX > 0 ? fe.irisWindowX : 0;
    const long long top = fe.irisWindowY > 0 ? fe.irisWindowY : 0;
    long long right = static_cast<long long>(fe.irisWindowX) + fe.irisWindowWidth;
    long long bottom = static_cast<long long>(fe.irisWindowY) + fe.irisWindowHeight;
    if (right > kit::kScreenWidth) right = kit::kScreenWidth;
    if (bottom > kit::kScreenHeight) bottom = kit::kScreenHeight;
    if (fe.irisWindowWidth > 0 && fe.irisWindowHeight > 0 && right > left && bottom > top) {
        const int x = static_cast<int>(left);
        const int y = static_cast<int>(top);
        kit::drawClipped(x, y, x, y, static_cast<int>(right - left), static_cast<int>(bottom - top),
                         picture, false);
    }
    kit::drawStretched(static_cast<int>(fe.irisLeft), static_cast<int>(fe.irisTop),
                       static_cast<int>(fe.irisRight), static_cast<int>(fe.irisBottom),
                       fe.irisImage, true);
}

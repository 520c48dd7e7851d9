// The iris: a circle that closes onto the centre of the screen, with a window
// rectangle that shrinks behind it. The title closes it, the main menu opens
// it, and the ending roll uses a closing as a timed pause.
#include "kit/kit.h"
#include "scenes/front_end.h"

void irisOpenFully(FrontEnd& fe) {
    fe.handover.iris = Iris{};
}

void resetHandover(FrontEnd& fe) {
    fe.handover = Handover{};
}

// Single-precision steps: 4.5 is exact, so the circle reaches its ends on
// whole frames (245 of them from fully open).
void irisCloseStep(FrontEnd& fe) {
    Iris& iris = fe.handover.iris;
    iris.left += 4.5f;
    iris.right -= 4.5f;
    iris.top += 3.7f;
    iris.bottom -= 3.7f;
    // The window waits until the circle has covered the screen's corners.
    if (iris.frames > 92) {
        iris.windowX += 2;
        iris.windowY += 2;
        iris.windowWidth -= 4;
        iris.windowHeight -= 4;
    }
    iris.frames += 1;
}

void irisOpenStep(FrontEnd& fe) {
    Iris& iris = fe.handover.iris;
    iris.left -= 4.5f;
    iris.right += 4.5f;
    iris.top -= 3.7f;
    iris.bottom += 3.7f;
    iris.windowX -= 2;
    iris.windowY -= 2;
    iris.windowWidth += 4;
    iris.windowHeight += 4;
}

bool irisClosed(const FrontEnd& fe) {
    return fe.handover.iris.windowX >= 300 && fe.handover.iris.left >= 300.0f;
}

bool irisOpen(const FrontEnd& fe) {
    return fe.handover.iris.windowX <= 0 && fe.handover.iris.left <= -800.0f;
}

void drawThroughIris(FrontEnd& fe, int picture) {
    const Iris& iris = fe.handover.iris;
    // The window may have grown far past the screen (the main menu keeps
    // opening it), so clip it to the screen before asking for the part.
    const long long left = iris.windowX > 0 ? iris.windowX : 0;
    const long long top = iris.windowY > 0 ? iris.windowY : 0;
    long long right = static_cast<long long>(iris.windowX) + iris.windowWidth;
    long long bottom = static_cast<long long>(iris.windowY) + iris.windowHeight;
    if (right > kit::kScreenWidth) right = kit::kScreenWidth;
    if (bottom > kit::kScreenHeight) bottom = kit::kScreenHeight;
    if (iris.windowWidth > 0 && iris.windowHeight > 0 && right > left && bottom > top) {
        const int x = static_cast<int>(left);
        const int y = static_cast<int>(top);
        kit::drawClipped(x, y, x, y, static_cast<int>(right - left), static_cast<int>(bottom - top),
                         picture, false);
    }
    kit::drawStretched(static_cast<int>(iris.left), static_cast<int>(iris.top),
                       static_cast<int>(iris.right), static_cast<int>(iris.bottom), fe.images.iris,
                       true);
}

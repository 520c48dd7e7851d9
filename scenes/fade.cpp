// The blocking brightness fades: from the menu into a battle, and from a
// battle into the win or lose picture. Each step presents its own frame.
#include "core/asset_ids.h"
#include "kit/kit.h"
#include "scenes/front_end.h"

namespace {
int pictureAt(const FrontEnd& fe, int index) {
    return index >= 0 && index < picture::Count ? fe.images.pictures[index] : -1;
}

// One presented step; false once the window has been closed, which ends the
// fade at once so that closing the window ends the game promptly.
bool fadeStep(int brightness, int picture) {
    if (kit::windowClosed()) return false;
    kit::clearScreen();
    kit::setBrightness(brightness, brightness, brightness);
    kit::drawImage(0, 0, picture, false);
    kit::present();
    return !kit::windowClosed();
}

void fadeOut(int picture, bool& running) {
    for (int b = 255; running && b >= 5; b -= 5) running = fadeStep(b, picture);
}

void fadeIn(int picture, int step, int last, bool& running) {
    for (int b = 0; running && b <= last; b += step) running = fadeStep(b, picture);
}
}  // namespace

void runFade(FrontEnd& fe) {
    const int battleBackground = pictureAt(fe, fe.backdrop.backgroundIndex);
    bool running = true;
    if (fe.handover.fadeToBattle == 1) {
        fadeOut(pictureAt(fe, picture::MenuBackground), running);  // 51 frames
        fadeIn(battleBackground, 5, 250, running);                 // 51 frames
    } else {
        const int result = fe.result.kind == ResultWin    ? pictureAt(fe, picture::Win)
                           : fe.result.kind == ResultLose ? pictureAt(fe, picture::Lose)
                                                          : -1;
        fadeOut(battleBackground, running);  // 51 frames
        fadeIn(result, 1, 254, running);     // 255 frames
    }
    kit::setBrightness(255, 255, 255);
}

// Scene 12: the ending roll. It rises 2 pixels a frame (5 in fast mode,
// toggled by clicks) until its end position, then holds still while the iris
// closes as a timed pause, and returns to the title through the reset frame.
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kEndPosition = -5842;  // a 6442-pixel roll ends flush with the window's bottom
constexpr int kSlowSpeed = -2;
constexpr int kFastSpeed = -5;
}  // namespace

void drawEndRoll(GameContext& g) { kit::drawImage(g.endRollX, g.endRollY, g.endRollImage, false); }

SceneId updateEndRoll(GameContext& g) {
    g.endRollY += g.endRollSpeed;
    if (leftClicked()) g.endRollFast = g.endRollFast ? 0 : 1;
    g.endRollSpeed = g.endRollFast == 1 ? kFastSpeed : kSlowSpeed;
    if (g.endRollY <= kEndPosition) {
        g.endRollY = kEndPosition;
        g.endRollFast = 0;
        g.endRollDone = 1;
    }
    if (g.endRollDone == 1) {
        // The iris is not drawn here: its closing only times the pause.
        irisCloseStep(g);
        if (irisClosed(g)) {
            g.endRollY = 0;
            g.endRollSpeed = -1;
            g.titleSoundArmed = 1;
            g.titleReopening = 1;
            return SceneReset;
        }
    }
    return SceneEndRoll;
}

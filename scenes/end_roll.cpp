// Scene 12: the ending roll. It rises 2 pixels a frame (5 in fast mode,
// toggled by clicks) until its end position, then holds still while the iris
// closes from fully open as a timed pause (245 frames), and returns to the
// title through the reset frame.
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kEndPosition = -5842;  // a 6442-pixel roll ends flush with the window's bottom
constexpr int kSlowSpeed = -2;
constexpr int kFastSpeed = -5;
constexpr int kEndRollHintSize = 20;
constexpr int kEndRollHintPad = 6;
constexpr int kEndRollHintMargin = 10;
// Ten full-width characters and a space: 210 pixels at size 20. Bottom left:
// the bottom right corner is where the sound and captions badge shows, which
// covered half of the hint when M or C was pressed during the roll.
constexpr int kEndRollHintWidth = 210;
constexpr int kEndRollHintX = kEndRollHintMargin + kEndRollHintPad;
constexpr int kEndRollHintY =
    kit::kScreenHeight - kEndRollHintMargin - kEndRollHintPad - kEndRollHintSize;
}  // namespace

void drawEndRoll(FrontEnd& fe) {
    kit::drawImage(fe.endRoll.x, fe.endRoll.y, fe.images.endRoll, false);
    // While it rolls, a corner says that a click speeds it up (or slows it again).
    if (fe.handover.endRollDone == 0) {
        kit::fillRect(kEndRollHintX - kEndRollHintPad, kEndRollHintY - kEndRollHintPad,
                      kEndRollHintX + kEndRollHintWidth + kEndRollHintPad,
                      kEndRollHintY + kEndRollHintSize + kEndRollHintPad, kit::colour(0, 0, 0),
                      160);
        kit::setFontSize(kEndRollHintSize);
        kit::drawText(kEndRollHintX, kEndRollHintY, kEndRollHint, kit::colour(255, 255, 255));
        kit::setFontSize(kLabelTextSize);
    }
}

SceneId updateEndRoll(FrontEnd& fe) {
    fe.endRoll.y += fe.endRoll.speed;
    if (leftClicked()) fe.endRoll.fast = fe.endRoll.fast ? 0 : 1;
    fe.endRoll.speed = fe.endRoll.fast == 1 ? kFastSpeed : kSlowSpeed;
    if (fe.endRoll.y <= kEndPosition) {
        // The pause starts from a fully open iris: the main menu goes on
        // opening it past open, which would stretch the pause without bound.
        if (fe.handover.endRollDone == 0) irisOpenFully(fe);
        fe.endRoll.y = kEndPosition;
        fe.endRoll.fast = 0;
        fe.handover.endRollDone = 1;
    }
    if (fe.handover.endRollDone == 1) {
        // The iris is not drawn here: its closing only times the pause.
        irisCloseStep(fe);
        if (irisClosed(fe)) {
            fe.endRoll.y = 0;
            fe.endRoll.speed = -1;
            fe.handover.titleSoundArmed = 1;
            fe.handover.titleReopening = 1;
            return SceneReset;
        }
    }
    return SceneEndRoll;
}

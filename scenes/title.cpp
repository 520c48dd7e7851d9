// Scene 1: the title. A scrolling background, a pulsing logo and a blinking
// prompt; a click closes the iris onto a still of the title and leads to the
// main menu. On the way back from the ending roll it first reopens the iris.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kScrollLength = 800;  // the title strip repeats after 800 pixels
constexpr int kPromptSize = 60;

void drawLiveTitle(FrontEnd& fe) {
    fe.titleScrollX -= 1;
    if (fe.titleScrollX < -kScrollLength) fe.titleScrollX = 0;
    kit::drawImage(fe.titleScrollX, 0, fe.pictures[picture::TitleBackground], false);

    if (fe.logoScale > 1.2f || fe.logoScale < 0.9f) fe.logoScaleStep = -fe.logoScaleStep;
    fe.logoScale += fe.logoScaleStep;
    kit::drawRotated(400, 200, fe.logoScale, 0.0, fe.pictures[picture::Logo], true);

    // Shown 50 frames out of every 101.
    kit::setFontSize(kPromptSize);
    fe.blinkCounter += 1;
    if (fe.blinkCounter <= 50) {
        kit::drawText(50, 400, "マウスクリックでスタート", kPromptGold);
    } else if (fe.blinkCounter > 100) {
        fe.blinkCounter = 0;
    }
}
}  // namespace

void drawTitle(FrontEnd& fe) {
    if (fe.titleIrisActive == 1) {
        drawThroughIris(fe, fe.titleShotImage);
    } else {
        drawLiveTitle(fe);
    }
    // Holding Space here starts the next ending roll lower down.
    if (kit::keyDown(kit::Key::Space)) fe.endRollY += 1;
}

SceneId updateTitle(FrontEnd& fe) {
    if (fe.titleReopening == 1) {
        // Back from the ending roll: clicks wait until the iris is open again.
        irisOpenStep(fe);
        if (irisOpen(fe)) {
            fe.titleReopening = 0;
            irisReset(fe);
        }
        return SceneTitle;
    }
    if (leftClicked()) {
        fe.titleClosing = 1;
        fe.titleIrisActive = 1;
        if (fe.titleSoundArmed == 1) {
            playEffect(effect::Confirm);
            fe.titleSoundArmed = 0;  // later clicks of this visit are silent
        }
    }
    if (fe.titleClosing == 1) {
        irisCloseStep(fe);
        if (irisClosed(fe)) {
            playMusic(track::Menu);
            fe.titleClosing = 0;
            return SceneMenu;
        }
    }
    return SceneTitle;
}

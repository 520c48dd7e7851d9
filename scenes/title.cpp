// Scene 1: the title. A scrolling background, a pulsing logo and a blinking
// prompt; a click closes the iris onto a still of the title and leads to the
// main menu. On the way back from the ending roll it first reopens the iris.
#include "core/asset_ids.h"
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
constexpr int kScrollLength = 800;  // the title strip repeats after 800 pixels
constexpr int kPromptSize = 60;

void drawLiveTitle(FrontEnd& fe) {
    TitleScreen& t = fe.title;
    t.scrollX -= 1;
    if (t.scrollX < -kScrollLength) t.scrollX = 0;
    kit::drawImage(t.scrollX, 0, fe.images.pictures[picture::TitleBackground], false);

    if (t.logoScale > 1.2f || t.logoScale < 0.9f) t.logoScaleStep = -t.logoScaleStep;
    t.logoScale += t.logoScaleStep;
    kit::drawRotated(400, 200, t.logoScale, 0.0, fe.images.pictures[picture::Logo], true);

    // Shown 50 frames out of every 101.
    kit::setFontSize(kPromptSize);
    t.blinkCounter += 1;
    if (t.blinkCounter <= 50) {
        kit::drawText(50, 400, "マウスクリックでスタート", kPromptGold);
    } else if (t.blinkCounter > 100) {
        t.blinkCounter = 0;
    }
}
}  // namespace

void drawTitle(FrontEnd& fe) {
    if (fe.handover.titleIrisActive == 1) {
        drawThroughIris(fe, fe.images.titleShot);
    } else {
        drawLiveTitle(fe);
    }
    // Holding Space here starts the next ending roll lower down.
    if (kit::keyDown(kit::Key::Space)) fe.endRoll.y += 1;
}

SceneId updateTitle(FrontEnd& fe) {
    if (fe.handover.titleReopening == 1) {
        // Back from the ending roll: clicks wait until the iris is open again.
        irisOpenStep(fe);
        if (irisOpen(fe)) resetHandover(fe);  // which ends the reopening
        return SceneTitle;
    }
    if (leftClicked()) {
        fe.title.closing = 1;
        fe.handover.titleIrisActive = 1;
        if (fe.handover.titleSoundArmed == 1) {
            playEffect(effect::Confirm);
            fe.handover.titleSoundArmed = 0;  // later clicks of this visit are silent
        }
    }
    if (fe.title.closing == 1) {
        irisCloseStep(fe);
        if (irisClosed(fe)) {
            playMusic(track::Menu);
            fe.title.closing = 0;
            return SceneMenu;
        }
    }
    return SceneTitle;
}

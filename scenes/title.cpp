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

void drawLiveTitle(GameContext& g) {
    g.titleScrollX -= 1;
    if (g.titleScrollX < -kScrollLength) g.titleScrollX = 0;
    kit::drawImage(g.titleScrollX, 0, g.pictures[picture::TitleBackground], false);

    if (g.logoScale > 1.2f || g.logoScale < 0.9f) g.logoScaleStep = -g.logoScaleStep;
    g.logoScale += g.logoScaleStep;
    kit::drawRotated(400, 200, g.logoScale, 0.0, g.pictures[picture::Logo], true);

    // Shown 50 frames out of every 101.
    kit::setFontSize(kPromptSize);
    g.blinkCounter += 1;
    if (g.blinkCounter <= 50) {
        kit::drawText(50, 400, "マウスクリックでスタート", kPromptGold);
    } else if (g.blinkCounter > 100) {
        g.blinkCounter = 0;
    }
}
}  // namespace

void drawTitle(GameContext& g) {
    if (g.titleIrisActive == 1) {
        drawThroughIris(g, g.titleShotImage);
    } else {
        drawLiveTitle(g);
    }
    // Holding Space here starts the next ending roll lower down.
    if (kit::keyDown(kit::Key::Space)) g.endRollY += 1;
}

SceneId updateTitle(GameContext& g) {
    if (g.titleReopening == 1) {
        // Back from the ending roll: clicks wait until the iris is open again.
        irisOpenStep(g);
        if (irisOpen(g)) {
            g.titleReopening = 0;
            irisReset(g);
        }
        return SceneTitle;
    }
    if (leftClicked()) {
        g.titleClosing = 1;
        g.titleIrisActive = 1;
        if (g.titleSoundArmed == 1) {
            playEffect(effect::Confirm);
            g.titleSoundArmed = 0;  // later clicks of this visit are silent
        }
    }
    if (g.titleClosing == 1) {
        irisCloseStep(g);
        if (irisClosed(g)) {
            playMusic(track::Menu);
            g.titleClosing = 0;
            return SceneMenu;
        }
    }
    return SceneTitle;
}

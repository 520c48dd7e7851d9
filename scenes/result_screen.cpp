// Scene 11: the win or lose picture with a voice line every 101 frames; a
// click goes on to the ending roll.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kVoiceInterval = 100;  // a line when the timer passes this: every 101 frames
constexpr int kResultTextX = 15;
}  // namespace

void drawResultScreen(FrontEnd& fe) {
    // Every screen before the result leaves size 40 set; set it anyway so
    // the texts keep their size whatever the battle screen drew last.
    kit::setFontSize(kLabelTextSize);
    if (fe.result.kind == ResultWin) {
        drawThroughIris(fe, fe.images.pictures[picture::Win]);
        kit::drawText(kResultTextX, 50, "あなたの勝ち！", kit::colour(200, 100, 0));
    } else if (fe.result.kind == ResultLose) {
        drawThroughIris(fe, fe.images.pictures[picture::Lose]);
        kit::drawText(kResultTextX, 50, "あなたの負け", kit::colour(0, 100, 200));
    }
    // Under the headline, as far from the window's edge as it is.
    kit::drawText(kResultTextX, 325, "マウスクリックで", kPromptGold);
    kit::drawText(kResultTextX, 365, "タイトルに戻るよ～", kPromptGold);
}

SceneId updateResultScreen(FrontEnd& fe) {
    useEditedDeck = 0;  // an edited deck serves one battle only
    // The ending roll comes next: decode it in the background while the result shows.
    kit::prepareImage(fe.images.endRoll);
    fe.result.voiceTimer += 1;
    if (fe.result.voiceTimer > kVoiceInterval) {
        fe.result.voiceTimer = 0;
        if (fe.result.kind == ResultWin) {
            playVoiceAndWait(voice::FirstWinCheer + kit::random(voice::WinCheerChoices));
        } else {
            playVoiceAndWait(voice::FirstLoseCheer + kit::random(voice::LoseCheerChoices));
        }
    }
    if (leftClicked()) return SceneEndRoll;
    return SceneResult;
}

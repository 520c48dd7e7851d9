// Scene 11: the win or lose picture with a voice line every 101 frames; a
// click goes on to the ending roll.
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kPictureWin = 8;
constexpr int kPictureLose = 9;
constexpr int kVoiceInterval = 100;  // a line when the timer passes this: every 101 frames
}  // namespace

void drawResultScreen(GameContext& g) {
    // Every screen before the result leaves size 40 set; set it anyway so
    // the texts keep their size whatever the battle screen drew last.
    kit::setFontSize(kLabelTextSize);
    if (g.resultKind == 1) {
        drawThroughIris(g, g.pictures[kPictureWin]);
        kit::drawText(15, 50, "あなたの勝ち！", kit::colour(200, 100, 0));
    } else if (g.resultKind == 2) {
        drawThroughIris(g, g.pictures[kPictureLose]);
        kit::drawText(15, 50, "あなたの負け", kit::colour(0, 100, 200));
    }
    kit::drawText(5, 325, "マウスクリックで", kPromptGold);
    kit::drawText(0, 365, "タイトルに戻るよ～", kPromptGold);
}

SceneId updateResultScreen(GameContext& g) {
    useEditedDeck = 0;  // an edited deck serves one battle only
    g.resultVoiceTimer += 1;
    if (g.resultVoiceTimer > kVoiceInterval) {
        g.resultVoiceTimer = 0;
        if (g.resultKind == 1) {
            playVoiceAndWait(13 + kit::random(7));
        } else {
            playVoiceAndWait(20 + kit::random(10));
        }
    }
    if (leftClicked()) return SceneEndRoll;
    return SceneResult;
}

// Scene 5: the choice of computer opponent. Six buttons in two columns; the
// hovered one describes its personality in the bubble. A choice fades into
// the battle with a random battle track.
#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/ruby.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
constexpr int kOpponentCount = OpponentDeft;
// The button's frame is 56 pixels tall: too little for a name and its
// reading, so the reading sits just above the frame, over the name.
constexpr int kFrameTop = -28;
constexpr int kLabelRubySize = 14;

struct TextLine {
    const char* text;
    int x;
    int y;
};

struct OpponentEntry {
    const char* label;  // three full-width characters
    const char* reading;
    TextLine lines[4];
    int lineCount;
};

// In type order 1..6: column 1 holds types 1..3 from the top, column 2 types 4..6.
const OpponentEntry kOpponents[kOpponentCount] = {
    {"一　般", "いっぱん", {{"この相手は何も考えずに", 500, 100}, {"攻めてくるよ", 500, 125}}, 2},
    {"特　攻",
     "とっこう",
     {{"この相手は最初から", 525, 100},
      {"大きい数字を使って", 525, 125},
      {"攻めてくるよ", 525, 150}},
     3},
    {"強　固",
     "きょうこ",
     {{"この相手は攻撃には", 500, 100},
      {"小さい数字を使って", 500, 125},
      {"防御には大きい数字を", 500, 150},
      {"使ってくるよ", 500, 175}},
     4},
    {"超能力",
     "ちょうのうりょく",
     {{"この相手はこちらの手を", 500, 100}, {"読んで動いてくるよ", 500, 125}},
     2},
    {"不器用",
     "ぶきよう",
     {{"この相手は最初の方に", 490, 100},
      {"防御に大きい数字を使って", 490, 125},
      {"最後の方は攻撃に", 490, 150},
      {"大きい数字を使ってくるよ", 490, 175}},
     4},
    {"器　用",
     "きよう",
     {{"この相手は最初の方に", 490, 100},
      {"攻撃に大きい数字を使って", 490, 125},
      {"最後の方は防御に", 490, 150},
      {"大きい数字を使ってくるよ", 490, 175}},
     4},
};

int buttonX(int index) {
    return kOpponentColumnX[index / 3];
}
int buttonY(int index) {
    return kOpponentRowY[index % 3];
}

// Index 0..5 of the first button (in type order) under the mouse, or -1.
int hoveredOpponent() {
    for (int i = 0; i < kOpponentCount; ++i) {
        if (hit150x64(buttonX(i), buttonY(i), input.mouseX, input.mouseY)) return i;
    }
    return -1;
}
}  // namespace

void drawOpponentSelect(FrontEnd& fe) {
    drawMenuFrame(fe);
    for (int i = 0; i < kOpponentCount; ++i) {
        kit::drawRotated(buttonX(i), buttonY(i), 1.0, 0.0, fe.images.buttons[button::Opponent],
                         false);
    }

    kit::setFontSize(kBubbleTextSize);
    const int hovered = hoveredOpponent();
    if (hovered >= 0) {
        const OpponentEntry& entry = kOpponents[hovered];
        for (int k = 0; k < entry.lineCount; ++k) {
            kit::drawText(entry.lines[k].x, entry.lines[k].y, entry.lines[k].text, kBubbleRed);
        }
        kit::drawRotated(buttonX(hovered), buttonY(hovered), 1.0, 0.0,
                         fe.images.buttons[button::OpponentLit], false);
    } else {
        kit::drawText(500, 100, "対戦相手の", kBubbleRed);
        kit::drawText(500, 125, "タイプを選んでね！", kBubbleRed);
    }

    kit::setFontSize(kLabelTextSize);
    for (int i = 0; i < kOpponentCount; ++i) {
        kit::drawText(buttonX(i) - 60, buttonY(i) - 22, kOpponents[i].label, kBubbleRed);
        drawRuby({buttonX(i) - 60, buttonY(i) + kFrameTop, kLabelTextSize, 3},
                 kOpponents[i].reading, kLabelRubySize, kBubbleRed);
    }
}

SceneId updateOpponentSelect(FrontEnd& fe) {
    if (leftClicked()) {
        const int chosen = hoveredOpponent();
        if (chosen >= 0) {
            fe.opponent.chosen = 1;
            selectedOpponent = OpponentPlain + chosen;
            playEffect(effect::Confirm);
        }
    } else if (rightClicked()) {
        // Only tested without a left click, so a stray left click keeps the screen.
        playEffect(effect::Back);
        return SceneMode;
    }
    if (fe.opponent.chosen == 1) {
        fe.handover.fadeToBattle = 1;
        runFade(fe);
        fe.opponent.chosen = 0;
        playMusic(track::FirstBattle + kit::random(track::BattleChoices));
        return SceneComBattle;
    }
    return SceneOpponent;
}

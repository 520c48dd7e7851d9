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

// The descriptions carry the readings of their harder kanji, so they are a
// little smaller than the other bubbles' lines and further apart, and stand
// well inside the bubble (x 484..796, y 61..213).
constexpr int kDescriptionSize = 20;
constexpr int kDescriptionRubySize = 10;
constexpr int kDescriptionX = 512;
constexpr int kDescriptionTopY = 84;
constexpr int kDescriptionPitch = 32;

struct OpponentEntry {
    const char* label;  // three full-width characters
    const char* reading;
    const char* lines[4];
    int lineCount;
};

// In type order 1..6: column 1 holds types 1..3 from the top, column 2 types 4..6.
const OpponentEntry kOpponents[kOpponentCount] = {
    {"一　般", "いっぱん", {"この相手は何も考えずに", "{攻|せ}めてくるよ"}, 2},
    {"特　攻",
     "とっこう",
     {"この相手は{最初|さいしょ}から", "大きい数字を使って", "{攻|せ}めてくるよ"},
     3},
    {"強　固",
     "きょうこ",
     {"この相手は{攻撃|こうげき}には", "小さい数字を使って", "{防御|ぼうぎょ}には大きい数字を",
      "使ってくるよ"},
     4},
    {"超能力", "ちょうのうりょく", {"この相手はこちらの手を", "読んで動いてくるよ"}, 2},
    {"不器用",
     "ぶきよう",
     {"この相手は{最初|さいしょ}の方に", "{防御|ぼうぎょ}に大きい数字を使って",
      "{最後|さいご}の方は{攻撃|こうげき}に", "大きい数字を使ってくるよ"},
     4},
    {"器　用",
     "きよう",
     {"この相手は{最初|さいしょ}の方に", "{攻撃|こうげき}に大きい数字を使って",
      "{最後|さいご}の方は{防御|ぼうぎょ}に", "大きい数字を使ってくるよ"},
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

    const int hovered = hoveredOpponent();
    if (hovered >= 0) {
        const OpponentEntry& entry = kOpponents[hovered];
        kit::setFontSize(kDescriptionSize);
        for (int k = 0; k < entry.lineCount; ++k) {
            drawRubyText(kDescriptionX, kDescriptionTopY + kDescriptionPitch * k, entry.lines[k],
                         kBubbleRed, kDescriptionRubySize);
        }
        kit::drawRotated(buttonX(hovered), buttonY(hovered), 1.0, 0.0,
                         fe.images.buttons[button::OpponentLit], false);
    } else {
        kit::setFontSize(kBubbleTextSize);
        drawRubyText(500, 100, "{対戦|たいせん}相手の", kBubbleRed);
        drawRubyText(500, 138, "タイプを{選|えら}んでね！", kBubbleRed);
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

// Scene 11: the win or lose picture with a voice line every 101 frames; a
// click goes on to the ending roll.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/ruby.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {

constexpr int kVoiceInterval = 100;  // a line when the timer passes this: every 101 frames
constexpr int kResultTextX = 15;
constexpr int kPromptRubySize = 16;
// あいてを まっています: ten full-width characters and a space, 252 pixels at
// 24, centred in the 300-pixel button (at 28 it ran past the button's edge).
constexpr int kAgainWaitTextSize = 24;
constexpr int kAgainWaitTextWidth = 252;

// もういちど is offered after a network battle while the other player is
// there, and after a battle of two players at one screen.
bool againOffered(const FrontEnd& fe) {
    return (fe.result.network != 0 && !netSessionLost(netSession)) || fe.result.winner != 0;
}

bool againHovered() {
    return hit300x64(kAgainButton.x, kAgainButton.y, input.mouseX, input.mouseY);
}

void drawAgainButton(const FrontEnd& fe) {
    const bool lit = fe.result.againAsked == 0 && againHovered();
    // Its corners are see-through: the menus' buttons have square corners in
    // the menus' cream, which stood out as white squares on the result picture.
    kit::drawRotated(kAgainButton.x, kAgainButton.y, 1.0, 0.0, fe.images.againButton[lit ? 1 : 0],
                     true);
    if (fe.result.againAsked != 0) {
        kit::setFontSize(kAgainWaitTextSize);
        kit::drawText(kAgainButton.x - kAgainWaitTextWidth / 2,
                      kAgainButton.y - kAgainWaitTextSize / 2, "あいてを まっています", kBubbleRed);
        kit::setFontSize(kLabelTextSize);
    } else {
        kit::drawText(kAgainButton.x - 100, kAgainButton.y - 22, "もういちど", kBubbleRed);
    }
}

// The other player's choice, read one message a frame; what is left of the
// last battle's messages goes by unread.
void readPeerChoice(FrontEnd& fe) {
    if (fe.result.peerAgain != 0) return;
    if (pollNetMessage(netSession) == NetPollResult::Message &&
        netSession.lastNetMessage.kind == NetKind::PlayAgain) {
        fe.result.peerAgain = 1;
    }
}

// Both chose もういちど: a new battle over the same connection, the roles
// swapped so that whoever moved second moves first this time.
SceneId playAgain(FrontEnd& fe) {
    const bool oneScreen = fe.result.winner != 0;
    if (!oneScreen) netSession.isHost = netSession.isHost == 1 ? 0 : 1;
    fe.result = ResultScreen{};
    fe.handover.fadeToBattle = 1;
    runFade(fe);
    playMusic(track::FirstBattle + kit::random(track::BattleChoices));
    // At one screen the battle's reset swaps who moves first.
    return oneScreen ? SceneHotseat : SceneNetBattle;
}

// Leaving for the ending roll. A player who chose もういちど and leaves takes
// the choice back by closing the connection: every game, of any version,
// sees its peer gone and no longer offers the button, so the other player's
// もういちど cannot start a battle against a game on the title.
SceneId withdrawAgain(FrontEnd& fe) {
    if (fe.result.againAsked != 0) netSessionClose(netSession);
    return SceneEndRoll;
}

}  // namespace

void drawResultScreen(FrontEnd& fe) {
    // Every screen before the result leaves size 40 set; set it anyway so
    // the texts keep their size whatever the battle screen drew last.
    kit::setFontSize(kLabelTextSize);
    if (fe.result.winner != 0) {
        drawThroughIris(fe, fe.images.pictures[picture::Win]);
        kit::drawText(15, 50, fe.result.winner == 'A' ? "Aさんの かち！" : "Bさんの かち！",
                      kit::colour(200, 100, 0));
    } else if (fe.result.kind == ResultWin) {
        drawThroughIris(fe, fe.images.pictures[picture::Win]);
        kit::drawText(kResultTextX, 50, "あなたの勝ち！", kit::colour(200, 100, 0));
    } else if (fe.result.kind == ResultLose) {
        drawThroughIris(fe, fe.images.pictures[picture::Lose]);
        kit::drawText(kResultTextX, 50, "あなたの負け", kit::colour(0, 100, 200));
    }
    // Under the headline, as far from the window's edge as it is; the second
    // line leaves room above it for the reading of 戻.
    kit::drawText(kResultTextX, 315, "マウスクリックで", kPromptGold);
    drawRubyText(kResultTextX, 375, "タイトルに{戻|もど}るよ～", kPromptGold, kPromptRubySize);
    if (againOffered(fe)) drawAgainButton(fe);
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
    const bool left = leftClicked();
    // Both players are here: もういちど starts the next battle at once.
    if (fe.result.winner != 0 && left && againHovered()) {
        playEffect(effect::Confirm);
        return playAgain(fe);
    }
    if (fe.result.network != 0 && againOffered(fe)) {
        readPeerChoice(fe);
        if (left && fe.result.againAsked == 0 && againHovered()) {
            playEffect(effect::Confirm);
            sendNetMessage(netSession, NetKind::PlayAgain, 1);
            fe.result.againAsked = 1;
            return SceneResult;
        }
        if (fe.result.againAsked != 0 && fe.result.peerAgain != 0) return playAgain(fe);
        if (rightClicked() && fe.result.againAsked != 0) return withdrawAgain(fe);
    }
    if (left) return withdrawAgain(fe);
    return SceneResult;
}

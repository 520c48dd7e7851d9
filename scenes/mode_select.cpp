// Scene 4: the game mode, against the computer or against another player.
// Either choice also picks the battle background.
#include "core/asset_ids.h"
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
constexpr MenuButtonTexts kModeTexts = {
    "vsCOM",
    "コンピュータと{対戦|たいせん}します",
    "vsPLAYER",
    "他プレイヤーと{対戦|たいせん}します",
    "{対戦|たいせん}相手を{選|えら}んでね！",
};

// One of Battle01..Battle05.
int pickBattleBackground() {
    return picture::FirstBattleBackground + kit::random(picture::BattleBackgroundCount - 1);
}
}  // namespace

void drawModeSelect(FrontEnd& fe) {
    drawMenuFrame(fe);
    drawMenuButtons(fe, kModeTexts);
}

SceneId updateModeSelect(FrontEnd& fe) {
    if (upperMenuButtonHovered() && leftClicked()) fe.mode.comClicked = 1;
    if (lowerMenuButtonHovered() && leftClicked()) fe.mode.playerClicked = 1;

    SceneId next = SceneMode;
    // The flags are read in the same frame they are set; if both are set, the computer choice wins
    // and playerClicked stays 1.
    if (fe.mode.comClicked == 1) {
        playEffect(effect::Confirm);
        fe.mode.comClicked = 0;
        // The background index is set before prepareBattlePictures, which runs in both branches.
        fe.backdrop.backgroundIndex = pickBattleBackground();
        prepareBattlePictures(fe);
        next = SceneOpponent;
    } else if (fe.mode.playerClicked == 1) {
        playEffect(effect::Confirm);
        fe.mode.playerClicked = 0;
        fe.backdrop.backgroundIndex = pickBattleBackground();
        prepareBattlePictures(fe);
        // Only the two-player path starts a lobby visit; the lobby's right click returns to this
        // screen.
        beginLobbyVisit(fe);
        next = SceneRole;
    }
    // Tested last, so a right click overrides a choice made in the same frame, after the
    // background was already picked and prepared.
    if (rightClicked()) {
        playEffect(effect::Back);
        next = SceneMenu;
    }
    return next;
}

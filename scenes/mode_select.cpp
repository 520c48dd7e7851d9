// Scene 4: the game mode, against the computer or against another player.
// Either choice also picks the battle background.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr MenuButtonTexts kModeTexts = {
    "vsCOM",
    "コンピュータと対戦します",
    "vsPLAYER",
    "他プレイヤーと対戦します",
    "対戦相手を選んでね！",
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
    if (upperMenuButtonHovered(fe) && leftClicked()) fe.modeComClicked = 1;
    if (lowerMenuButtonHovered(fe) && leftClicked()) fe.modePlayerClicked = 1;

    SceneId next = SceneMode;
    if (fe.modeComClicked == 1) {
        playEffect(effect::Confirm);
        fe.modeComClicked = 0;
        fe.battleBackgroundIndex = pickBattleBackground();
        prepareBattlePictures(fe);
        next = SceneOpponent;
    } else if (fe.modePlayerClicked == 1) {
        playEffect(effect::Confirm);
        fe.modePlayerClicked = 0;
        fe.battleBackgroundIndex = pickBattleBackground();
        prepareBattlePictures(fe);
        beginLobbyVisit(fe);
        next = SceneRole;
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        next = SceneMenu;
    }
    return next;
}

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

void drawModeSelect(GameContext& g) {
    drawMenuFrame(g);
    drawMenuButtons(g, kModeTexts);
}

SceneId updateModeSelect(GameContext& g) {
    if (upperMenuButtonHovered(g) && leftClicked()) g.modeComClicked = 1;
    if (lowerMenuButtonHovered(g) && leftClicked()) g.modePlayerClicked = 1;

    SceneId next = SceneMode;
    if (g.modeComClicked == 1) {
        playEffect(effect::Confirm);
        g.modeComClicked = 0;
        g.battleBackgroundIndex = pickBattleBackground();
        next = SceneOpponent;
    } else if (g.modePlayerClicked == 1) {
        playEffect(effect::Confirm);
        g.modePlayerClicked = 0;
        g.battleBackgroundIndex = pickBattleBackground();
        next = SceneRole;
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        next = SceneMenu;
    }
    return next;
}

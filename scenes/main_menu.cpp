// Scene 2: the main menu. It opens the iris onto the menu background and
// takes no input until the iris is open.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr MenuButtonTexts kMainMenuTexts = {
    "デッキセット",
    "デッキを編集します",
    "ゲームスタート",
    "あんしんしてあそんでね！",
    "ゲームモードを選んでね！",
};
}  // namespace

void drawMainMenu(FrontEnd& fe) {
    // Opened in every frame, with no bound: while the menu stays up the iris
    // goes on growing past open, which lengthens the ending roll's pause.
    irisOpenStep(fe);
    drawThroughIris(fe, fe.pictures[picture::MenuBackground]);
    if (!irisOpen(fe)) return;
    drawBubbleAndCharacter(fe);
    drawMenuButtons(fe, kMainMenuTexts);
}

SceneId updateMainMenu(FrontEnd& fe) {
    if (!irisOpen(fe)) return SceneMenu;

    if (upperMenuButtonHovered(fe) && leftClicked()) fe.menuDeckClicked = 1;
    if (lowerMenuButtonHovered(fe) && leftClicked()) fe.menuStartClicked = 1;

    SceneId next = SceneMenu;
    if (fe.menuDeckClicked == 1) {
        playEffect(effect::Confirm);
        playMusic(track::DeckEditor);
        fe.menuDeckClicked = 0;
        next = SceneDeck;
    }
    if (fe.menuStartClicked == 1) {
        playEffect(effect::Confirm);
        fe.menuStartClicked = 0;
        next = SceneMode;
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        playMusic(track::Title);
        irisReset(fe);
        fe.titleSoundArmed = 1;
        next = SceneTitle;
    }
    return next;
}

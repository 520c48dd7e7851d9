// Scene 2: the main menu. It opens the iris onto the menu background and
// takes no input until the iris is open.
#include "core/asset_ids.h"
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
constexpr MenuButtonTexts kMainMenuTexts = {
    "デッキセット",
    "デッキを{編集|へんしゅう}します",
    "ゲームスタート",
    "あんしんしてあそんでね！",
    "ゲームモードを{選|えら}んでね！",
};
}  // namespace

void drawMainMenu(FrontEnd& fe) {
    // Opened in every frame, with no bound: while the menu stays up the iris
    // goes on growing past open, which lengthens the ending roll's pause.
    irisOpenStep(fe);
    drawThroughIris(fe, fe.images.pictures[picture::MenuBackground]);
    if (!irisOpen(fe)) return;
    drawBubbleAndCharacter(fe);
    drawMenuButtons(fe, kMainMenuTexts);
}

SceneId updateMainMenu(FrontEnd& fe) {
    if (!irisOpen(fe)) return SceneMenu;

    if (upperMenuButtonHovered() && leftClicked()) fe.menu.deckClicked = 1;
    if (lowerMenuButtonHovered() && leftClicked()) fe.menu.startClicked = 1;

    SceneId next = SceneMenu;
    if (fe.menu.deckClicked == 1) {
        playEffect(effect::Confirm);
        playMusic(track::DeckEditor);
        fe.menu.deckClicked = 0;
        next = SceneDeck;
    }
    if (fe.menu.startClicked == 1) {
        playEffect(effect::Confirm);
        fe.menu.startClicked = 0;
        next = SceneMode;
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        playMusic(track::Title);
        resetHandover(fe);  // the title's next click sounds again
        next = SceneTitle;
    }
    return next;
}

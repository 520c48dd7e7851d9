// Scene 2: the main menu. It opens the iris onto the menu background and
// takes no input until the iris is open.
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kPictureMenu = 1;

constexpr MenuButtonTexts kMainMenuTexts = {
    "デッキセット", "デッキを編集します", "ゲームスタート", "あんしんしてあそんでね！",
    "ゲームモードを選んでね！",
};
}  // namespace

void drawMainMenu(GameContext& g) {
    // Opened in every frame, with no bound: while the menu stays up the iris
    // goes on growing past open, which lengthens the ending roll's pause.
    irisOpenStep(g);
    drawThroughIris(g, g.pictures[kPictureMenu]);
    if (!irisOpen(g)) return;
    drawBubbleAndCharacter(g);
    drawMenuButtons(g, kMainMenuTexts);
}

SceneId updateMainMenu(GameContext& g) {
    if (!irisOpen(g)) return SceneMenu;

    if (upperMenuButtonHovered(g) && leftClicked()) g.menuDeckClicked = 1;
    if (lowerMenuButtonHovered(g) && leftClicked()) g.menuStartClicked = 1;

    SceneId next = SceneMenu;
    if (g.menuDeckClicked == 1) {
        playEffect(0);
        playMusic(2);
        g.menuDeckClicked = 0;
        next = SceneDeck;
    }
    if (g.menuStartClicked == 1) {
        playEffect(0);
        g.menuStartClicked = 0;
        next = SceneMode;
    }
    if (rightClicked()) {
        playEffect(1);
        playMusic(0);
        irisReset(g);
        g.titleSoundArmed = 1;
        next = SceneTitle;
    }
    return next;
}

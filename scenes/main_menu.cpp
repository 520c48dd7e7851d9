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

void drawMainMenu(GameContext& g) {
    // Opened in every frame, with no bound: while the menu stays up the iris
    // goes on growing past open, which lengthens the ending roll's pause.
    irisOpenStep(g);
    drawThroughIris(g, g.pictures[picture::MenuBackground]);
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
        playEffect(effect::Confirm);
        playMusic(track::DeckEditor);
        g.menuDeckClicked = 0;
        next = SceneDeck;
    }
    if (g.menuStartClicked == 1) {
        playEffect(effect::Confirm);
        g.menuStartClicked = 0;
        next = SceneMode;
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        playMusic(track::Title);
        irisReset(g);
        g.titleSoundArmed = 1;
        next = SceneTitle;
    }
    return next;
}

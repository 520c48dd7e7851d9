// The drawing and update steps of each front-end screen, and the pieces the
// screens share. front_end.cpp routes the dispatcher's calls to these.
#pragma once

#include "kit/kit.h"
#include "scenes/front_end.h"

// Colours of the front end's texts.
constexpr kit::Colour kBubbleRed = kit::colour(200, 0, 0);     // bubble texts and labels
constexpr kit::Colour kPromptGold = kit::colour(125, 100, 0);  // title and result prompts
// The ending roll's corner line while it rolls.
constexpr const char* kEndRollHint = "クリックで はやおくり";
// Every text of a screen keeps at least this far from the window's edges.
constexpr int kScreenTextMargin = 8;

constexpr int kBubbleTextSize = 24;
constexpr int kLabelTextSize = 40;

// The two-button screens (main menu, game mode).
struct MenuButtonTexts {
    const char* upperLabel;
    const char* upperHover;
    const char* lowerLabel;
    const char* lowerHover;
    const char* prompt;
};
bool upperMenuButtonHovered();
bool lowerMenuButtonHovered();
// The bubble and character of the menu frame, without its background.
void drawBubbleAndCharacter(FrontEnd& fe);
void drawMenuButtons(FrontEnd& fe, const MenuButtonTexts& texts);

void drawTitle(FrontEnd& fe);
SceneId updateTitle(FrontEnd& fe);

void drawMainMenu(FrontEnd& fe);
SceneId updateMainMenu(FrontEnd& fe);

void drawDeckEditor(FrontEnd& fe);
SceneId updateDeckEditor(FrontEnd& fe);

void drawModeSelect(FrontEnd& fe);
SceneId updateModeSelect(FrontEnd& fe);

void drawOpponentSelect(FrontEnd& fe);
SceneId updateOpponentSelect(FrontEnd& fe);

// Scenes 6 and 10: the background behind the battle, and the outcome test.
void drawBattleBackground(FrontEnd& fe);
// Starts decoding the chosen battle background and the result pictures.
void prepareBattlePictures(const FrontEnd& fe);
SceneId updateBattleOutcome(FrontEnd& fe, SceneId scene);

// Scenes 7, 8 and 9: the network lobby. beginLobbyVisit when the mode
// screen opens it: the last match's connection is closed.
void beginLobbyVisit(FrontEnd& fe);
void drawLobby(FrontEnd& fe, SceneId scene);
SceneId updateLobby(FrontEnd& fe, SceneId scene);

void drawResultScreen(FrontEnd& fe);
SceneId updateResultScreen(FrontEnd& fe);

void drawEndRoll(FrontEnd& fe);
SceneId updateEndRoll(FrontEnd& fe);

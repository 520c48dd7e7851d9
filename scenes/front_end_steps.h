// The drawing and update steps of each front-end screen, and the pieces the
// screens share. front_end.cpp routes the dispatcher's calls to these.
#pragma once

#include "app/game_context.h"
#include "kit/kit.h"

// Colours of the front end's texts.
constexpr kit::Colour kBubbleRed = kit::colour(200, 0, 0);    // bubble texts and labels
constexpr kit::Colour kPromptGold = kit::colour(125, 100, 0);  // title and result prompts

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
bool upperMenuButtonHovered(const GameContext& g);
bool lowerMenuButtonHovered(const GameContext& g);
// The bubble and character of the menu frame, without its background.
void drawBubbleAndCharacter(GameContext& g);
void drawMenuButtons(GameContext& g, const MenuButtonTexts& texts);

void drawTitle(GameContext& g);
SceneId updateTitle(GameContext& g);

void drawMainMenu(GameContext& g);
SceneId updateMainMenu(GameContext& g);

void drawDeckEditor(GameContext& g);
SceneId updateDeckEditor();

void drawModeSelect(GameContext& g);
SceneId updateModeSelect(GameContext& g);

void drawOpponentSelect(GameContext& g);
SceneId updateOpponentSelect(GameContext& g);

// Scenes 6 and 10: the background behind the battle, and the outcome test.
void drawBattleBackground(GameContext& g);
SceneId updateBattleOutcome(GameContext& g, SceneId scene);

// Scenes 7, 8 and 9: the network lobby.
void drawLobby(GameContext& g, SceneId scene);
SceneId updateLobby(GameContext& g, SceneId scene);

void drawResultScreen(GameContext& g);
SceneId updateResultScreen(GameContext& g);

void drawEndRoll(GameContext& g);
SceneId updateEndRoll(GameContext& g);

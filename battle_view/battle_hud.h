// The battle screen's fixed furniture: hit-point bars, the operator and action
// buttons, the status words, the turn banners and the turn badge.
#pragma once

#include "battle/com_battle.h"

// Life.png while 11..39 points, Life2.png (the warning colour) outside.
int lifeImageFor(int hp, const std::int32_t (&lifeImages)[2]);

void drawHpBars(const ComBattle& b);
// The four operators with their uses left; the hovered one plays its animation.
void drawOperatorButtons(const ComBattle& b);
// Confirm, the attack / recover switch with its uses left, and draw.
void drawActionButtons(const ComBattle& b);
// "ドロー" in draw mode, "回復" for either side's healing.
void drawStatusWords(const ComBattle& b);
// The banner of the side whose turn it is; during the computer's turn it also
// holds the player's input asleep and ends the computer's banner.
void drawTurnBanners(ComBattle& b);
// The badge of the side whose turn it is, or its flip after a change of turn.
void drawTurnBadge(ComBattle& b);

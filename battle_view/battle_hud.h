// The battle screen's fixed furniture: hit-point bars, the operator and action
// buttons, the status words, the turn banners and the turn badge.
#pragma once

#include "battle_view/battle_screen.h"

// Life.png while 11..39 points, Life2.png (the warning colour) outside.
int lifeImageFor(int hp, const std::int32_t (&lifeImages)[2]);

void drawHpBars(const BattleCore& b, const BattleImages& im);
// The four operators with their uses left; the hovered one plays its animation.
// With opponentStocks, each is followed by the opponent's same operator and
// its uses, small, in the row under the opponent's bar.
void drawOperatorButtons(const BattleCore& b, const BattleImages& im,
                         const std::int32_t* opponentStocks = nullptr);
// Confirm, the attack / recover switch with its uses left, and draw.
void drawActionButtons(const BattleCore& b, const BattleImages& im, const OpponentView& view);
// "ドロー" in draw mode, "回復" for either side's healing.
void drawStatusWords(const BattleCore& b);
// The banner of the side whose turn it is; during the opponent's turn it ends
// the opponent's banner and, where the view asks, holds the player's input asleep.
void drawTurnBanners(BattleCore& b, const BattleImages& im, const OpponentView& view);
// The badge of the side whose turn it is, or its flip after a change of turn.
void drawTurnBadge(BattleCore& b, const BattleImages& im);

// The expression lines of the battle screen: the player's attack and defence on
// the lower line, the opponent's defence or attack on the upper line, and the
// markers over hand cards already placed in the expression.
#pragma once

#include "battle/battle_core.h"
#include "kit/kit.h"

constexpr int kValueColumnX = 500;  // a line's value, after its "＝"
constexpr int kEqualsColumnX = 400;
constexpr int kStartValueColumnX = 100;  // the incoming value in front of a defence

// The glyph of an operator index 0..3 (plus, times, minus, divide) at (x, y);
// anything else draws nothing.
void drawOperatorGlyph(int x, int y, int operatorIndex);
// Whether a number slot holds a card picked from the hand (both coordinates set).
bool cardPlaced(const ScreenPoint& p);

// The player's attack: texts during the player's turn (and the "0" of an attack
// confirmed without a card at any time), then the used-card markers.
void drawAttackLine(const BattleCore& b, const BattleImages& im);
// The player's defence: texts during the opponent's turn only.
void drawDefenseLine(const BattleCore& b);
// "＝" on both lines, every frame.
void drawEqualsSigns(const BattleCore& b);
// The opponent's defence during the player's turn (with its second step when
// twoStepDefense), its attack otherwise.
void drawOpponentLine(const BattleCore& b, bool twoStepDefense);

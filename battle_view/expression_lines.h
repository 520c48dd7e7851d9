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

// How the opponent's line is read aloud, where the board shows it as read:
// the computer says its attack term by term (numbers, of which `attackNumbers`
// there are, and operators) and its defence (two steps when twoSteps); the
// other player's picks are shown and said as they arrive, so its line needs
// no such help (readAloud false).
struct OpponentReading {
    bool readAloud = false;
    int attackNumbers = 0;
    bool twoSteps = false;
};
// While an announcement holds the game, the board shows an expression as far
// as the voice has read it: begun is how many clips of this frame's
// announcement have started, the one starting now included, and announced the
// phase the frame began in (the rules' step has moved on when its clips play).
// Parts not read yet, and a value after "＝" before its reading, are taken off
// the copy of the battle drawn for the wait.
void showAsFarAsRead(BattleCore& still, int begun, BattlePhase announced,
                     const OpponentReading& opponent);

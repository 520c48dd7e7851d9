// The six computer personalities. The computer holds no real cards: it keeps a
// card count and operator stocks and draws every number of its expressions at
// random, from ranges that depend on its type (selectedOpponent) and the battle.
#pragma once

#include <cstdint>

#include "battle/com_battle.h"

// ---- the four decisions the turn machine asks for ----------------------------

// Maybe one more card: 2/3 of the time with an empty hand, 1/3 with 1..4 cards,
// never with 5 or more.
void comMayGainCard(ComBattle& b);

// Defends against playerResult: fills the defence fields, opponentDefendedEmpty and
// damageToOpponent. Spends no card or stock itself; the turn machine does.
void comDefend(ComBattle& b);

// The second number of a healing (and of type 1's attacks): 1..9, never equal
// to x when x is 7 or 8, and 1..8 after a 9.
int comSecondRecoveryNumber(int x);

// Builds the attack from the opponent line's handCount: numbers, operators (spending stock),
// comExprNumberCount, attackResult and the display flags; then spends the cards.
void comAttack(ComBattle& b);

// ---- the computer's arithmetic ------------------------------------------------

// The computer's attack: comExprNumberCount numbers of its attackNumbers with attackOperators.
std::int32_t evaluateComAttack(const ComBattle& b);

// The computer's defence against incoming: one step (incoming op n1) or, with
// two steps, incoming op n1 times n2.
std::int32_t evaluateComDefense(const ComBattle& b, std::int32_t incoming, bool twoSteps);

// ---- the rules behind them (for the turn machine's tests and the tests here) ---

// selectedOpponent as a type 1..6; anything else plays as type 1.
int comOpponentType();

// A number uniform over x+1..9 (9 when nothing lies above x).
int comNumberAbove(int x);
// Type 4's reading of a size a: 1..5 above 25, otherwise 6..9.
int comReaderPick(int a);
// First attack number of a type; h is playerHp, playerResult feeds type 4.
int comFirstAttackNumber(int type, int h, int playerResult);
// Next attack number after x.
int comNextAttackNumber(int type, int x, int h);
// Defence number of types 1, 2, 3, 5, 6 (type 4 reads the attack instead).
int comDefenseNumber(int type, int h);
// Defence operator of types 1, 2, 3, 5, 6 against an attack of v.
int comDefenseOperator(int v);

// Type 4's operator from the attack v and the player's points h; -1 = none.
int comReaderOperator(int v, int h);
// Type 4's second step: yes unless |v| is 0..9, 14 or 15.
bool comReaderTwoSteps(int v);
// Type 4's defence number for an attack of v.
int comReaderNumber(int v);

// Whether the computer takes the attack v undefended at P hit points. Type 4
// may also skip at exactly 25.
bool comSkipsDefense(int type, int v, int P);

// Whether an operator counts as having a use left (a stock below 0 does).
bool comHasStock(const ComBattle& b, int op);
// The attack's first and second operator; the chosen one's stock drops by 1.
// -1 when no operator has a use left, and the expression stops short.
int comChooseFirstOperator(ComBattle& b);
int comChooseSecondOperator(ComBattle& b, int first);

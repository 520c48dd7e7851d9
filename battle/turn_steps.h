// The pieces of the turn machine of a battle against the computer. The phase
// switch (comBattleUpdate) calls them; the tests call some of them directly.
#pragma once

#include "battle/com_battle.h"

// The clicks of one frame, read once at the top of the frame so that every
// rule of that frame sees the same press, however long its announcements take.
struct FrameClicks {
    bool left = false;
    bool right = false;
};

// ---- the expression the player builds ------------------------------------------

// Hand slot i (0..handCount-1) whose card box holds the mouse; -1 for none.
int handCardUnderMouse(const ComBattle& b, int halfW, int halfH);
// Operator button j (card-code order) under the mouse; -1 for none.
int operatorButtonUnderMouse(const ComBattle& b);
// Whether hand card i already sits in one of the first slotCount number slots.
bool cardInNumberSlots(const ComBattle& b, int handIndex, int slotCount);
// Whether the first count number slots all hold a card.
bool numberSlotsFilled(const ComBattle& b, int count);
// Puts hand card i into number slot (0-based) and speaks its value.
void placeNumber(ComBattle& b, int slot, int handIndex);
// Number slot (0-based) back to empty: no value, no card, no position.
void emptyNumberSlot(ComBattle& b, int slot);
// Operator j takes operator slot (0-based) as the order-th operator: one use
// leaves the draft and the operator is voiced.
void placeOperator(ComBattle& b, int j, int order);
// The operator placed as the order-th gets its use back (never above 3) and
// may be picked again.
void giveBackOperator(ComBattle& b, int order);
// The draft becomes the committed stock, and no operator holds a position.
void commitOperatorDraft(ComBattle& b);

// ---- the player's input phases ---------------------------------------------------

// Phase 1: picks of the attack (or healing) expression, asleep while
// inputCooldown has not dropped below 0.
void readAttackInput(ComBattle& b, FrameClicks clicks);
// Phase 1, after the attack input: the attack / recover switch and the draw button.
void readAttackButtons(ComBattle& b, FrameClicks clicks);
// Phase 9: operator and number pairs of the defence.
void readDefenseInput(ComBattle& b, FrameClicks clicks);

// ---- drawing cards -----------------------------------------------------------------

// Phase 14: one use of an operator for one card, then back to phase 1 or 9.
void runDrawMode(ComBattle& b, FrameClicks clicks);
// Serves pendingDraw (1 or 2 cards from the front of the pile) and clears it.
void drawStep(ComBattle& b);

// ---- hit points -----------------------------------------------------------------------

// One frame of the hit-point change of phase 6 (the player's attack or
// healing) or phase 12 (the computer's). Returns true on the frame the change
// ends; by then the finishing sounds, the announcements and battleResult are done.
bool stepHpChange(ComBattle& b, int phase);

// ---- the computer's side ----------------------------------------------------------

// Phase 4: the computer may gain a card, defends, and pays for the defence.
void comDefendPlayerAttack(ComBattle& b);
// Phase 5: the computer's defence read aloud, then its value.
void announceComDefense(ComBattle& b);
// Phase 7 (after the banner): heal when low, otherwise attack.
void comTakeTurn(ComBattle& b);
// Phase 8: the computer's expression term by term, then its value.
void announceComExpression(const ComBattle& b);

// ---- turn ends ------------------------------------------------------------------------

// The `turn` trace line of a turn start.
void traceTurnStart(const ComBattle& b);
// Takes the confirmed cards out of the hand, in slot order, onto the back of the pile.
void returnPlayedCards(ComBattle& b);
// Every slot of the expression empty and every operator free again.
void clearExpression(ComBattle& b);
// End of phase 6: the cards go back and the computer's turn starts (phase 7).
void endPlayerTurn(ComBattle& b);
// Phase 13: cards back, draws served, operators refilled, the player's turn (phase 1).
void endComTurn(ComBattle& b);
// Used-up operators of both sides: refilled when flagged, flagged when empty.
void refillOperators(ComBattle& b);

// The steps of the turn that every battle kind shares beyond the player's own
// input (player_steps.h): the hit-point change, the read-outs, the opponent's
// turn around what only its kind knows (the computer's mind or the other
// player's messages), the turn ends and the operators' refill. They take the
// battle core; each kind's turn machine calls them, and the tests call some of
// them directly.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"

// ---- hit points -----------------------------------------------------------------------

// One frame of the hit-point change of PhaseApplyAttack (the player's attack
// or healing) or PhaseApplyOpponentAttack (the opponent's). Returns true on
// the frame the change ends; by then the finishing sounds, the announcements
// and battleResult are done. A change that decides the battle ends one frame
// after its last point: that frame says the result.
bool stepHpChange(BattleCore& b, BattlePhase phase);
// Whether the attack being applied raises the points of the side it was
// aimed at (its value is negative): that side is healed, not hit, and looks
// and sounds healed.
bool playerPointsRise(const BattleCore& b);
bool opponentPointsRise(const BattleCore& b);

// ---- read-outs ------------------------------------------------------------------------

// "Equals", then the value.
void announceValue(BattleCore& b, std::int32_t value);
// One of the cries that follow an attack's or a healing's value.
void playAttackCry(BattleCore& b);

// ---- the opponent's turn ----------------------------------------------------------------

// PhaseAnnounceOpponentDefense, after the kind has read out the defence the
// opponent played: the value that lands on the opponent, then its hit points.
void announceOpponentDefense(BattleCore& b);
// PhaseOpponentAttacks: whether the opponent's banner has passed, so the
// opponent may act; from then on its portrait no longer shows the last hit.
bool opponentBannerPassed(BattleCore& b);
// PhaseOpponentAttacks, once the opponent's attack or healing and its value
// are known: shown, then announced in the next frame.
void opponentAttackKnown(BattleCore& b);
// PhaseAnnounceOpponentAttack, after the kind has read out the expression:
// the cry, then a healing goes straight to the opponent's points and an
// attack waits for the player's defence.
void announceOpponentAttack(BattleCore& b);

// ---- turn ends ------------------------------------------------------------------------

// The `turn` trace line of a turn start, cued.
void traceTurnStart(BattleCore& b);
// Takes the confirmed cards out of the hand, in slot order, onto the back of the pile.
void returnPlayedCards(BattleCore& b);
// Every slot of the expression empty and every operator free again.
void clearExpression(BattleCore& b);
// End of PhaseApplyAttack: the cards go back and the opponent's turn starts.
void endPlayerTurn(BattleCore& b);
// PhaseEndOpponentTurn: cards back, draws served, the player's operators
// refilled, the player's turn. The battle kind refills its opponent's stocks
// (refillStocks) in the same frame.
void endOpponentTurn(BattleCore& b);

// ---- operator refill --------------------------------------------------------------------

// The refill rule of every side, for one operator at the end of an opponent
// turn: flagged when used up, full at the next such end. Returns true when
// the operator was filled.
bool refillOperator(std::int32_t& stock, std::int32_t& refillPending);
// refillOperator for each of the four operators (by index or position, as
// the caller keeps them).
void refillStocks(std::int32_t (&stock)[kOperatorCount],
                  std::int32_t (&refillPending)[kOperatorCount]);
// The player's operators, the draft included.
void refillPlayerOperators(BattleRules& r);

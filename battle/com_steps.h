// The computer's side of the turn machine: its phases 4, 5, 7 and 8 around
// the shared steps (turn_steps.h), and the refill of its operator stocks.
// comBattleUpdate runs them; the tests call some of them directly.
#pragma once

#include "battle/com_battle.h"
#include "battle/player_steps.h"

// One frame of the battle against the computer: the computer's phases, then
// the shared ones (runOwnPhase) with what the player did. What is to be said
// is left in b.cues.
void comBattleUpdate(ComBattle& b, const PlayerCommand& command);
// The computer's phases 4, 5, 7 and 8, one step a frame.
void runComPhase(ComBattle& b);
// Phase 4: the computer may gain a card, defends, and pays for the defence.
void comDefendPlayerAttack(ComBattle& b);
// Phase 5: the computer's defence cued to be read aloud, when it played one.
void announceComDefense(ComBattle& b);
// Phase 7 (after the banner): heal when low, otherwise attack.
void comTakeTurn(ComBattle& b);
// Phase 8: the computer's expression term by term, then its value.
void announceComExpression(ComBattle& b);
// The computer's used-up operators: refilled when flagged, flagged when empty.
void refillComOperators(ComMind& mind);

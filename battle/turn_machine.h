// The turn machine of a battle: one phase step per frame. The phases of the
// player's own side are the same in every battle kind; only the opponent's
// phases (its defence, 4 and 5, and its attack, 7 and 8) belong to the kind.
// A battle kind's update runs its opponent's phases itself and hands every
// other phase to runOwnPhase.
#pragma once

#include "battle/battle_core.h"
#include "battle/player_steps.h"

// Whether the opponent acts in this phase (4, 5, 7, 8).
bool isOpponentPhase(BattlePhase phase);
// One frame of a phase of the player's own side: 0..3, 6 and 9..14.
// command is what the player did this frame; acts, when given, receives
// what it changed in the input phases. What is to be said is left in b.cues.
void runOwnPhase(BattleCore& b, const PlayerCommand& command, PlayerActs* acts = nullptr);

// The steps of a battle's turn machine, one per frame, and how a battle
// stands. Both battle kinds run the same fifteen steps; the numbers are what
// the trace and the tests see.
#pragma once

#include <cstdint>

enum BattlePhase : std::int32_t {
    PhaseStart = 0,        // opening hand, then the first attacker's phase
    PhaseAttackInput = 1,  // the player builds an attack or a healing
    PhaseEvaluateAttack = 2,
    PhaseAnnounceAttack = 3,
    PhaseOpponentDefends = 4,  // the opponent's own: its defence
    PhaseAnnounceOpponentDefense = 5,
    PhaseApplyAttack = 6,      // hit points, then the end of the player's turn
    PhaseOpponentAttacks = 7,  // the opponent's own: waits for its banner, then attacks
    PhaseAnnounceOpponentAttack = 8,
    PhaseDefenseInput = 9,  // the player answers the opponent's attack
    PhaseEvaluateDefense = 10,
    PhaseAnnounceDefense = 11,
    PhaseApplyOpponentAttack = 12,  // hit points of the opponent's attack or healing
    PhaseEndOpponentTurn = 13,
    PhaseDrawMode = 14,  // entered from attack or defence input
};
constexpr int kPhaseCount = 15;

// Where the draw mode goes back to (drawReturnPhase); 0 while not drawing.
enum DrawReturn : std::int32_t {
    DrawReturnNone = 0,
    DrawReturnAttack = 1,
    DrawReturnDefense = 2,
};

// How a battle stands, from the player's side (the battle records' battleResult).
enum BattleOutcome : std::int32_t {
    OutcomeRunning = 0,
    OutcomePlayerLost = 1,
    OutcomePlayerWon = 2,
};

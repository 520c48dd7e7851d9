// The turn machine: one phase step per frame.
//   player attacks:   1 input, 2 evaluate, 3 announce, 4 opponent defends,
//                     5 announce, 6 hit points and end of turn
//   opponent attacks: 7 decide, 8 announce, 9 defence input, 10 evaluate,
//                     11 announce, 12 hit points, 13 end of turn
//   14 draw mode, entered from 1 or 9; 0 the battle start.
#include "battle/turn_machine.h"

#include "battle/arithmetic.h"
#include "battle/deck.h"
#include "battle/turn_steps.h"

namespace {

void startBattle(BattleCore& b) {
    battleStart(b);
    // Whoever battleStart left in playerTurn gets the first phase. The trace is cued only after
    // the phase is set.
    b.rules.battlePhase = b.rules.playerTurn == 1 ? PhaseAttackInput : PhaseOpponentAttacks;
    b.rules.inputStep = 1;
    traceTurnStart(b);
}

void attackInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    b.rules.playerHitFlag = 0;
    // Buttons are read only if readAttackInput left the phase unchanged, so a frame that moves the
    // phase on cannot also take a button.
    readAttackInput(b, command, acts);
    if (b.rules.battlePhase == PhaseAttackInput) readAttackButtons(b, command, acts);
}

void announcePlayerResult(BattleCore& b) {
    BattleRules& r = b.rules;
    announceValue(b, r.playerResult);
    playAttackCry(b);
    // In recover mode the opponent's defence phases 4 and 5 are skipped and the value is applied
    // in phase 6.
    if (r.recoverMode == 1) {
        // Healing is not defended: the value goes straight to the player's points.
        r.attackValue = r.playerResult;
        r.damageToOpponent = r.playerResult;
        r.battlePhase = PhaseApplyAttack;
    } else {
        r.battlePhase = PhaseOpponentDefends;
    }
}

void defenseInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    readDefenseInput(b, command, acts);
    // If readDefenseInput already moved the phase on, the draw button is ignored this frame.
    // drawReturnPhase tells draw mode where to come back to.
    if (b.rules.battlePhase != PhaseDefenseInput) return;
    if (command.what == PlayerCommand::What::DrawButton) {
        b.rules.drawReturnPhase = DrawReturnDefense;
        b.rules.battlePhase = PhaseDrawMode;
    }
}

void evaluatePlayerDefense(BattleCore& b) {
    b.rules.damageToPlayer = evaluateDefense(b);
    // The shown copy starts equal to the damage; clearTurnValues zeroes both.
    b.rules.damageToPlayerShown = b.rules.damageToPlayer;
    b.rules.battlePhase = PhaseAnnounceDefense;
}

}  // namespace

bool isOpponentPhase(BattlePhase phase) {
    return phase == PhaseOpponentDefends || phase == PhaseAnnounceOpponentDefense ||
           phase == PhaseOpponentAttacks || phase == PhaseAnnounceOpponentAttack;
}

// Each case runs one step per frame. Most cases set battlePhase, so the next frame runs the next
// step.
void runOwnPhase(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    BattleRules& r = b.rules;
    switch (r.battlePhase) {
        case PhaseStart:
            startBattle(b);
            break;
        case PhaseAttackInput:
            attackInput(b, command, acts);
            break;
        case PhaseEvaluateAttack:
            r.playerResult = evaluateAttack(b);
            r.battlePhase = PhaseAnnounceAttack;
            break;
        case PhaseAnnounceAttack:
            announcePlayerResult(b);
            break;
        case PhaseApplyAttack:
            // The turn ends only on the frame the change finishes and the battle is still
            // undecided. A decided battle stays in this phase.
            if (stepHpChange(b, PhaseApplyAttack) && r.battleResult == OutcomeRunning) {
                endPlayerTurn(b);
            }
            break;
        case PhaseDefenseInput:
            defenseInput(b, command, acts);
            break;
        case PhaseEvaluateDefense:
            evaluatePlayerDefense(b);
            break;
        case PhaseAnnounceDefense:
            announceValue(b, r.damageToPlayer);
            r.battlePhase = PhaseApplyOpponentAttack;
            break;
        case PhaseApplyOpponentAttack:
            if (stepHpChange(b, PhaseApplyOpponentAttack) && r.battleResult == OutcomeRunning) {
                // endOpponentTurn does not reset hpAnimApplied, unlike endPlayerTurn, so it is
                // reset here. The turn end itself runs one frame later in phase 13.
                r.hpAnimApplied = 0;
                r.battlePhase = PhaseEndOpponentTurn;
            }
            break;
        case PhaseEndOpponentTurn:
            endOpponentTurn(b);
            break;
        case PhaseDrawMode:
            runDrawMode(b, command, acts);
            break;
        default:
            // For the opponent's phases 4, 5, 7 and 8 nothing happens here.
            break;  // the opponent's phases belong to the battle kind
    }
}

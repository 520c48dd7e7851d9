// The turn machine: one phase step per frame.
//   player attacks:   1 input, 2 evaluate, 3 announce, 4 opponent defends,
//                     5 announce, 6 hit points and end of turn
//   opponent attacks: 7 decide, 8 announce, 9 defence input, 10 evaluate,
//                     11 announce, 12 hit points, 13 end of turn
//   14 draw mode, entered from 1 or 9; 0 the battle start.
#include "battle/turn_machine.h"

#include "battle/arithmetic.h"
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"

namespace {

void startBattle(BattleCore& b) {
    battleStart(b);
    b.rules.battlePhase = b.rules.playerTurn == 1 ? PhaseAttackInput : PhaseOpponentAttacks;
    b.rules.inputStep = 1;
    traceTurnStart(b);
}

void attackInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    b.rules.playerHitFlag = 0;
    readAttackInput(b, clicks, acts);
    if (b.rules.battlePhase == PhaseAttackInput) readAttackButtons(b, clicks, acts);
}

void announcePlayerResult(BattleRules& r) {
    playVoiceAndWait(voice::Equals);
    speakValue(r.playerResult);
    playVoiceAndWait(voice::FirstDamage + kit::random(voice::DamageChoices));
    if (r.recoverMode == 1) {
        // Healing is not defended: the value goes straight to the player's points.
        r.attackValue = r.playerResult;
        r.damageToOpponent = r.playerResult;
        r.battlePhase = PhaseApplyAttack;
    } else {
        r.battlePhase = PhaseOpponentDefends;
    }
}

void defenseInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    readDefenseInput(b, clicks, acts);
    if (b.rules.battlePhase != PhaseDefenseInput || !clicks.left) return;
    const ScreenPoint& draw = b.layout.drawButton;
    if (hit50x100(draw.x, draw.y, input.mouseX, input.mouseY)) {
        b.rules.drawReturnPhase = DrawReturnDefense;
        b.rules.battlePhase = PhaseDrawMode;
    }
}

void evaluatePlayerDefense(BattleCore& b) {
    b.rules.damageToPlayer = evaluateDefense(b);
    b.rules.damageToPlayerShown = b.rules.damageToPlayer;
    b.rules.battlePhase = PhaseAnnounceDefense;
}

}  // namespace

bool isOpponentPhase(BattlePhase phase) {
    return phase == PhaseOpponentDefends || phase == PhaseAnnounceOpponentDefense ||
           phase == PhaseOpponentAttacks || phase == PhaseAnnounceOpponentAttack;
}

void runOwnPhase(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    BattleRules& r = b.rules;
    switch (r.battlePhase) {
        case PhaseStart:
            startBattle(b);
            break;
        case PhaseAttackInput:
            attackInput(b, clicks, acts);
            break;
        case PhaseEvaluateAttack:
            r.playerResult = evaluateAttack(b);
            r.battlePhase = PhaseAnnounceAttack;
            break;
        case PhaseAnnounceAttack:
            announcePlayerResult(r);
            break;
        case PhaseApplyAttack:
            if (stepHpChange(b, PhaseApplyAttack) && r.battleResult == OutcomeRunning) {
                endPlayerTurn(b);
            }
            break;
        case PhaseDefenseInput:
            defenseInput(b, clicks, acts);
            break;
        case PhaseEvaluateDefense:
            evaluatePlayerDefense(b);
            break;
        case PhaseAnnounceDefense:
            playVoiceAndWait(voice::Equals);
            speakValue(r.damageToPlayer);
            r.battlePhase = PhaseApplyOpponentAttack;
            break;
        case PhaseApplyOpponentAttack:
            if (stepHpChange(b, PhaseApplyOpponentAttack) && r.battleResult == OutcomeRunning) {
                r.hpAnimApplied = 0;
                r.battlePhase = PhaseEndOpponentTurn;
            }
            break;
        case PhaseEndOpponentTurn:
            endOpponentTurn(b);
            break;
        case PhaseDrawMode:
            runDrawMode(b, clicks, acts);
            break;
        default:
            break;  // the opponent's phases belong to the battle kind
    }
}

void comBattleUpdate(ComBattle& b) {
    // Read once, every frame, so the next frame compares against this one.
    const FrameClicks clicks{leftClicked(), rightClicked()};
    // The battle is decided: nothing moves any more.
    if (b.rules.battleResult != OutcomeRunning) return;
    if (isOpponentPhase(b.rules.battlePhase)) {
        runComPhase(b);
        return;
    }
    // The computer's stocks refill at the same turn end as the player's.
    if (b.rules.battlePhase == PhaseEndOpponentTurn) refillComOperators(b.mind);
    runOwnPhase(b, clicks);
}

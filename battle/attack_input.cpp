// PhaseAttackInput: the player builds an attack (or a healing) out of hand cards and
// operators: number, operator, number, ... up to five numbers.
#include "battle/player_steps.h"

namespace {

void confirmAttack(BattleCore& b, int k) {
    if (numberSlotsFilled(b, k)) {
        b.rules.exprNumberCount = k;
    } else if (k == 1) {
        // Confirming without a card attacks with 0 and spends no card.
        b.rules.exprNumberCount = 0;
        b.rules.exprNumbers[0] = 0;
    } else {
        return;
    }
    commitOperatorDraft(b);
    b.rules.battlePhase = PhaseEvaluateAttack;
}

using What = PlayerAct::What;

using Cmd = PlayerCommand::What;

void leftClickAttack(BattleCore& b, int k, const PlayerCommand& c, PlayerActs* acts) {
    if (c.what == Cmd::HandCard) {
        if (!cardInNumberSlots(b, c.index, k - 1) && placeNumber(b, k - 1, c.index, c.at)) {
            noteAct(acts, {What::Pick, PickKind::AttackNumber, k, b.rules.exprNumbers[k - 1]});
        }
    } else if (c.what == Cmd::Operator && c.index >= 0 && c.index < kOperatorCount) {
        const int j = c.index;
        // An operator needs a number before it and a card left for the number after it.
        if (k <= kMaxAttackNumbers - 1 && b.rules.handCount > k &&
            b.rules.exprSlotCards[k - 1].filled == 1 && b.rules.operatorStockDraft[j] > 0 &&
            b.rules.operators[j].available == 1) {
            placeOperator(b, j, k);
            noteAct(acts, {What::Pick, PickKind::AttackOperator, k,
                           operatorIndexForCode(b.rules.operators[j].code)});
        }
    } else if (c.what == Cmd::Confirm) {
        confirmAttack(b, k);
    }
}

void rightClickAttack(BattleCore& b, int k, PlayerActs* acts) {
    if (k == 1) {
        if (b.rules.exprSlotCards[0].filled == 1)
            noteAct(acts, {What::Undo, PickKind::AttackNumber, 1});
        emptyNumberSlot(b, 0);
        return;
    }
    // Undo the last operator together with the number that followed it.
    giveBackOperator(b, k - 1);
    b.rules.exprOperators[k - 2] = -1;
    emptyNumberSlot(b, k - 1);
    b.rules.inputStep = k - 1;
    noteAct(acts, {What::Undo, PickKind::AttackOperator, k - 1});
}

bool validStep(int k) {
    return k >= 1 && k <= kMaxAttackNumbers;
}

}  // namespace

void readAttackInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    // Held at its reload value through the opponent's turn; never let it run below -1.
    if (b.rules.inputCooldown >= 0) b.rules.inputCooldown -= 1;
    if (b.rules.inputCooldown >= 0) return;
    if (!validStep(b.rules.inputStep)) return;
    if (command.left()) leftClickAttack(b, b.rules.inputStep, command, acts);
    if (command.right()) rightClickAttack(b, b.rules.inputStep, acts);
}

void readAttackButtons(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    if (command.what == Cmd::RecoverSwitch) {
        if (b.rules.recoverMode == 0 && b.rules.playerRecoverUses > 0) {
            b.rules.recoverMode = 1;
            noteAct(acts, {What::RecoverSwitch, PickKind::AttackNumber, 0, 1});
        } else if (b.rules.recoverMode == 1) {
            b.rules.recoverMode = 0;
            noteAct(acts, {What::RecoverSwitch, PickKind::AttackNumber, 0, 0});
        }
    } else if (command.what == Cmd::DrawButton) {
        b.rules.drawReturnPhase = DrawReturnAttack;
        b.rules.battlePhase = PhaseDrawMode;
    }
}

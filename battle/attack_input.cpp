// PhaseAttackInput: the player builds an attack (or a healing) out of hand cards and
// operators: number, operator, number, ... up to five numbers.
#include "battle/player_steps.h"
#include "core/input.h"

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

void leftClickAttack(BattleCore& b, int k, PlayerActs* acts) {
    const int card = handCardUnderMouse(b, 50, 75);
    if (card >= 0) {
        if (!cardInNumberSlots(b, card, k - 1) && placeNumber(b, k - 1, card)) {
            noteAct(acts, {What::Pick, PickKind::AttackNumber, k, b.rules.exprNumbers[k - 1]});
        }
        return;
    }
    const int j = operatorButtonUnderMouse(b);
    if (j >= 0) {
        // An operator needs a number before it and a card left for the number after it.
        if (k <= kMaxAttackNumbers - 1 && b.rules.handCount > k &&
            b.rules.exprSlotCards[k - 1].filled == 1 && b.rules.operatorStockDraft[j] > 0 &&
            b.rules.operators[j].available == 1) {
            placeOperator(b, j, k);
            noteAct(acts, {What::Pick, PickKind::AttackOperator, k,
                           operatorIndexForCode(b.rules.operators[j].code)});
        }
        return;
    }
    if (hit150x64(b.layout.decideButton.x, b.layout.decideButton.y, input.mouseX, input.mouseY)) {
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

void readAttackInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    // Held at its reload value through the opponent's turn; never let it run below -1.
    if (b.rules.inputCooldown >= 0) b.rules.inputCooldown -= 1;
    if (b.rules.inputCooldown >= 0) return;
    if (clicks.left && validStep(b.rules.inputStep)) leftClickAttack(b, b.rules.inputStep, acts);
    if (b.rules.battlePhase != PhaseAttackInput) return;
    if (clicks.right && validStep(b.rules.inputStep)) rightClickAttack(b, b.rules.inputStep, acts);
}

void readAttackButtons(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    if (!clicks.left) return;
    const int x = input.mouseX, y = input.mouseY;
    if (hit50x100(b.layout.recoverButton.x, b.layout.recoverButton.y, x, y)) {
        if (b.rules.recoverMode == 0 && b.rules.playerRecoverUses > 0) {
            b.rules.recoverMode = 1;
            noteAct(acts, {What::RecoverSwitch, PickKind::AttackNumber, 0, 1});
        } else if (b.rules.recoverMode == 1) {
            b.rules.recoverMode = 0;
            noteAct(acts, {What::RecoverSwitch, PickKind::AttackNumber, 0, 0});
        }
    } else if (hit50x100(b.layout.drawButton.x, b.layout.drawButton.y, x, y)) {
        b.rules.drawReturnPhase = DrawReturnAttack;
        b.rules.battlePhase = PhaseDrawMode;
    }
}

// Phase 1: the player builds an attack (or a healing) out of hand cards and
// operators: number, operator, number, ... up to five numbers.
#include "core/input.h"
#include "battle/turn_steps.h"

namespace {

void confirmAttack(ComBattle& b, int k) {
    if (numberSlotsFilled(b, k)) {
        b.exprNumberCount = k;
    } else if (k == 1) {
        // Confirming without a card attacks with 0 and spends no card.
        b.exprNumberCount = 0;
        b.exprNumbers[0] = 0;
    } else {
        return;
    }
    commitOperatorDraft(b);
    b.battlePhase = 2;
}

void leftClickAttack(ComBattle& b, int k) {
    // The second number is picked with a smaller box around the card's centre.
    const int card = k == 2 ? handCardUnderMouse(b, 25, 25) : handCardUnderMouse(b, 50, 75);
    if (card >= 0) {
        if (!cardInNumberSlots(b, card, k - 1)) placeNumber(b, k - 1, card);
        return;
    }
    const int j = operatorButtonUnderMouse(b);
    if (j >= 0) {
        // An operator needs a number before it and a card left for the number after it.
        if (k <= kMaxAttackNumbers - 1 && b.handCount > k && b.exprSlotCards[k - 1].filled == 1 &&
            b.operatorStockDraft[j] > 0 && b.operators[j].available == 1) {
            placeOperator(b, j, k);
            b.inputStep = k + 1;
        }
        return;
    }
    if (hit150x64(b.decideButton.x, b.decideButton.y, input.mouseX, input.mouseY)) {
        confirmAttack(b, k);
    }
}

void rightClickAttack(ComBattle& b, int k) {
    if (k == 1) {
        emptyNumberSlot(b, 0);
        return;
    }
    // Undo the last operator together with the number that followed it.
    giveBackOperator(b, k - 1);
    b.exprOperators[k - 2] = -1;
    emptyNumberSlot(b, k - 1);
    b.inputStep = k - 1;
}

bool validStep(int k) {
    return k >= 1 && k <= kMaxAttackNumbers;
}

}  // namespace

void readAttackInput(ComBattle& b, FrameClicks clicks) {
    // Held at 140 through the computer's turn; never let it run below -1.
    if (b.inputCooldown >= 0) b.inputCooldown -= 1;
    if (b.inputCooldown >= 0) return;
    if (clicks.left && validStep(b.inputStep)) leftClickAttack(b, b.inputStep);
    if (b.battlePhase != 1) return;
    if (clicks.right && validStep(b.inputStep)) rightClickAttack(b, b.inputStep);
}

void readAttackButtons(ComBattle& b, FrameClicks clicks) {
    if (!clicks.left) return;
    const int x = input.mouseX, y = input.mouseY;
    if (hit50x100(b.recoverButton.x, b.recoverButton.y, x, y)) {
        if (b.recoverMode == 0 && b.playerRecoverUses > 0) {
            b.recoverMode = 1;
        } else if (b.recoverMode == 1) {
            b.recoverMode = 0;
        }
    } else if (hit50x100(b.drawButton.x, b.drawButton.y, x, y)) {
        b.drawReturnPhase = 1;
        b.battlePhase = 14;
    }
}

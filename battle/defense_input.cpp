// Phase 9: the player answers the computer's attack. The defence starts from
// the incoming value and goes on operator, number, operator, number, ...
#include "core/input.h"
#include "battle/turn_steps.h"

namespace {

void confirmDefense(ComBattle& b, int k) {
    if (k == 1) {
        // Taking the hit undefended: the player draws 2 at the end of the turn.
        b.exprNumberCount = 0;
        b.playerDefendedEmpty = 1;
    } else if (numberSlotsFilled(b, k - 1)) {
        b.exprNumberCount = k - 1;
        b.playerDefendedEmpty = 0;
    } else {
        return;  // an operator still waits for its number
    }
    // With nothing placed the draft is exactly what the player owns; committing
    // it also covers a draw-mode trade made while an operator was placed and
    // later taken back.
    commitOperatorDraft(b);
    b.battlePhase = 10;
}

void leftClickDefense(ComBattle& b, int k) {
    const int j = operatorButtonUnderMouse(b);
    if (j >= 0) {
        // The next operator only after the previous one has its number, and
        // only with a card left to follow it.
        if (k <= kMaxDefenseNumbers && b.defenseOperatorCount == k - 1 && b.handCount >= k &&
            (k == 1 || b.exprSlotCards[k - 2].filled == 1) && b.operatorStockDraft[j] > 0 &&
            b.operators[j].available == 1) {
            b.defenseOperatorCount = k;
            placeOperator(b, j, k);
            b.inputStep = k + 1;
        }
        return;
    }
    const int card = handCardUnderMouse(b, 50, 75);
    if (card >= 0) {
        if (k >= 2 && b.exprOperators[k - 2] != -1 && !cardInNumberSlots(b, card, k - 2)) {
            placeNumber(b, k - 2, card);
        }
        return;
    }
    if (hit150x64(b.decideButton.x, b.decideButton.y, input.mouseX, input.mouseY)) {
        confirmDefense(b, k);
    }
}

void rightClickDefense(ComBattle& b, int k) {
    if (k == 1) {
        b.defenseOperatorCount = 0;
        return;
    }
    // Undo the last operator and the number after it.
    giveBackOperator(b, k - 1);
    b.exprOperators[k - 2] = -1;
    emptyNumberSlot(b, k - 2);
    b.defenseOperatorCount = k - 2;
    b.inputStep = k - 1;
}

bool validStep(int k) {
    return k >= 1 && k <= kMaxDefenseNumbers + 1;
}

}  // namespace

void readDefenseInput(ComBattle& b, FrameClicks clicks) {
    if (clicks.left && validStep(b.inputStep)) leftClickDefense(b, b.inputStep);
    if (b.battlePhase != 9) return;
    if (clicks.right && validStep(b.inputStep)) rightClickDefense(b, b.inputStep);
}

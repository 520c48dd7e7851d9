// PhaseDefenseInput: the player answers the opponent's attack. The defence starts from
// the incoming value and goes on operator, number, operator, number, ...
#include "battle/player_steps.h"
#include "core/input.h"

namespace {

void confirmDefense(BattleCore& b, int k) {
    if (k == 1) {
        // Taking the hit undefended: the player draws 2 at the end of the turn.
        b.rules.exprNumberCount = 0;
        b.rules.playerDefendedEmpty = 1;
    } else if (numberSlotsFilled(b, k - 1)) {
        b.rules.exprNumberCount = k - 1;
        b.rules.playerDefendedEmpty = 0;
    } else {
        return;  // an operator still waits for its number
    }
    // With nothing placed the draft is exactly what the player owns; committing
    // it also covers a draw-mode trade made while an operator was placed and
    // later taken back.
    commitOperatorDraft(b);
    b.rules.battlePhase = PhaseEvaluateDefense;
}

using What = PlayerAct::What;

void leftClickDefense(BattleCore& b, int k, PlayerActs* acts) {
    const int j = operatorButtonUnderMouse(b);
    if (j >= 0) {
        // The next operator only after the previous one has its number, and
        // only with a card left to follow it.
        if (k <= kMaxDefenseNumbers && b.rules.defenseOperatorCount == k - 1 &&
            b.rules.handCount >= k && (k == 1 || b.rules.exprSlotCards[k - 2].filled == 1) &&
            b.rules.operatorStockDraft[j] > 0 && b.rules.operators[j].available == 1) {
            b.rules.defenseOperatorCount = k;
            placeOperator(b, j, k);
            noteAct(acts, {What::Pick, PickKind::DefenseOperator, k,
                           operatorIndexForCode(b.rules.operators[j].code)});
        }
        return;
    }
    const int card = handCardUnderMouse(b, 50, 75);
    if (card >= 0) {
        if (k >= 2 && b.rules.exprOperators[k - 2] != -1 && !cardInNumberSlots(b, card, k - 2) &&
            placeNumber(b, k - 2, card)) {
            noteAct(acts, {What::Pick, PickKind::DefenseNumber, k - 1, b.rules.exprNumbers[k - 2]});
        }
        return;
    }
    if (hit150x64(b.layout.decideButton.x, b.layout.decideButton.y, input.mouseX, input.mouseY)) {
        confirmDefense(b, k);
    }
}

void rightClickDefense(BattleCore& b, int k, PlayerActs* acts) {
    if (k == 1) {
        b.rules.defenseOperatorCount = 0;
        return;
    }
    // Undo the last operator and the number after it.
    giveBackOperator(b, k - 1);
    b.rules.exprOperators[k - 2] = -1;
    emptyNumberSlot(b, k - 2);
    b.rules.defenseOperatorCount = k - 2;
    b.rules.inputStep = k - 1;
    noteAct(acts, {What::Undo, PickKind::DefenseOperator, k - 1});
}

bool validStep(int k) {
    return k >= 1 && k <= kMaxDefenseNumbers + 1;
}

}  // namespace

void readDefenseInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts) {
    if (clicks.left && validStep(b.rules.inputStep)) leftClickDefense(b, b.rules.inputStep, acts);
    if (b.rules.battlePhase != PhaseDefenseInput) return;
    if (clicks.right && validStep(b.rules.inputStep)) rightClickDefense(b, b.rules.inputStep, acts);
}

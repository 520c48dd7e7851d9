// PhaseDefenseInput: the player answers the opponent's attack. The defence starts from
// the incoming value and goes on operator, number, operator, number, ...
#include "battle/player_steps.h"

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

using Cmd = PlayerCommand::What;

void leftClickDefense(BattleCore& b, int k, const PlayerCommand& c, PlayerActs* acts) {
    if (c.what == Cmd::Operator && c.index >= 0 && c.index < kOperatorCount) {
        const int j = c.index;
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
    } else if (c.what == Cmd::HandCard) {
        if (k >= 2 && b.rules.exprOperators[k - 2] != -1 && !cardInNumberSlots(b, c.index, k - 2) &&
            placeNumber(b, k - 2, c.index, c.at)) {
            noteAct(acts, {What::Pick, PickKind::DefenseNumber, k - 1, b.rules.exprNumbers[k - 2]});
        }
    } else if (c.what == Cmd::Confirm) {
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

void readDefenseInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    if (!validStep(b.rules.inputStep)) return;
    if (command.left()) leftClickDefense(b, b.rules.inputStep, command, acts);
    if (command.right()) rightClickDefense(b, b.rules.inputStep, acts);
}

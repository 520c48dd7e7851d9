// Drawing cards: the draw mode, where one use of an operator buys one card,
// and the draw step that moves cards from the front of the pile into the hand.
#include "battle/player_steps.h"

namespace {

// The pile should never run dry while the hand has room, but a draw must not
// take a card that is not there.
bool moveFrontCardToHand(BattleCore& b) {
    if (b.drawPile.empty()) return false;
    b.playerHand.push_back(b.drawPile.front());
    b.drawPile.pop_front();
    return true;
}

void drawOneCard(BattleCore& b) {
    if (!moveFrontCardToHand(b)) return;
    b.rules.handCount += 1;
    b.rules.lastDrawCount = 1;
}

void drawTwoCards(BattleCore& b) {
    if (!moveFrontCardToHand(b)) return;
    const int first = b.playerHand.back();
    if (!moveFrontCardToHand(b)) {
        b.rules.handCount += 1;
        b.rules.lastDrawCount = 1;
        return;
    }
    b.anims.drawAnim.drawnValues[0] = first;
    b.anims.drawAnim.drawnValues[1] = b.playerHand.back();
    b.rules.handCount += 2;
    b.rules.lastDrawCount = 2;
}

void leaveDrawMode(BattleCore& b) {
    b.rules.battlePhase =
        b.rules.drawReturnPhase == DrawReturnDefense ? PhaseDefenseInput : PhaseAttackInput;
    b.rules.drawReturnPhase = DrawReturnNone;
}

}  // namespace

void drawStep(BattleCore& b) {
    if (b.rules.pendingDraw == 1) {
        if (b.rules.handCount < kHandLimit) drawOneCard(b);
    } else if (b.rules.pendingDraw == 2) {
        // Two cards only fit into five or fewer; a sixth card takes just one.
        if (b.rules.handCount < kHandLimit - 1) {
            drawTwoCards(b);
        } else if (b.rules.handCount == kHandLimit - 1) {
            drawOneCard(b);
        }
    } else {
        b.rules.lastDrawCount = 0;
    }
    b.rules.pendingDraw = 0;
}

void runDrawMode(BattleCore& b, const PlayerCommand& command, PlayerActs* acts) {
    // With a full hand a left click does nothing and the mode stays.
    if (command.left() && b.rules.handCount < kHandLimit) {
        const int j = command.what == PlayerCommand::What::Operator ? command.index : -1;
        if (j >= 0 && j < kOperatorCount && b.rules.operatorStockDraft[j] > 0) {
            b.rules.operatorStockDraft[j] -= 1;
            b.rules.pendingDraw = 1;
            noteAct(acts, {PlayerAct::What::PaidDraw, PickKind::AttackNumber, 0, j});
        }
        // The trade is final at once; the expression keeps its operators and
        // their positions, so an undo still finds them.
        for (int k = 0; k < kOperatorCount; ++k)
            b.rules.operators[k].stock = b.rules.operatorStockDraft[k];
        leaveDrawMode(b);
    } else if (command.right()) {
        leaveDrawMode(b);
    }
    drawStep(b);
}

// Drawing cards: the draw mode, where one use of an operator buys one card,
// and the draw step that moves cards from the front of the pile into the hand.
#include "battle/turn_steps.h"

namespace {

// The pile should never run dry while the hand has room, but a draw must not
// take a card that is not there.
bool moveFrontCardToHand() {
    if (drawPile.empty()) return false;
    playerHand.push_back(drawPile.front());
    drawPile.pop_front();
    return true;
}

void drawOneCard(ComBattle& b) {
    if (!moveFrontCardToHand()) return;
    b.handCount += 1;
    b.lastDrawCount = 1;
}

void drawTwoCards(ComBattle& b) {
    if (!moveFrontCardToHand()) return;
    const int first = playerHand.back();
    if (!moveFrontCardToHand()) {
        b.handCount += 1;
        b.lastDrawCount = 1;
        return;
    }
    b.drawAnim.drawnValues[0] = first;
    b.drawAnim.drawnValues[1] = playerHand.back();
    b.handCount += 2;
    b.lastDrawCount = 2;
}

void leaveDrawMode(ComBattle& b) {
    b.battlePhase = b.drawReturnPhase == 2 ? 9 : 1;
    b.drawReturnPhase = 0;
}

}  // namespace

void drawStep(ComBattle& b) {
    if (b.pendingDraw == 1) {
        if (b.handCount < kHandLimit) drawOneCard(b);
    } else if (b.pendingDraw == 2) {
        // Two cards only fit into five or fewer; a sixth card takes just one.
        if (b.handCount < kHandLimit - 1) {
            drawTwoCards(b);
        } else if (b.handCount == kHandLimit - 1) {
            drawOneCard(b);
        }
    } else {
        b.lastDrawCount = 0;
    }
    b.pendingDraw = 0;
}

void runDrawMode(ComBattle& b, FrameClicks clicks) {
    // With a full hand a left click does nothing and the mode stays.
    if (clicks.left && b.handCount < kHandLimit) {
        const int j = operatorButtonUnderMouse(b);
        if (j >= 0 && b.operatorStockDraft[j] > 0) {
            b.operatorStockDraft[j] -= 1;
            b.pendingDraw = 1;
        }
        // The trade is final at once; the expression keeps its operators and
        // their positions, so an undo still finds them.
        for (int k = 0; k < kOperatorCount; ++k) b.operators[k].stock = b.operatorStockDraft[k];
        leaveDrawMode(b);
    } else if (clicks.right) {
        leaveDrawMode(b);
    }
    drawStep(b);
}

// The ends of the two turns: played cards back to the pile, the expression
// cleared, operators refilled, and the record set up for the next attacker.
#include <algorithm>
#include <vector>

#include "core/trace.h"
#include "battle/turn_steps.h"

namespace {

template <typename T, std::size_t N>
void fillAll(T (&array)[N], T value) {
    std::fill(std::begin(array), std::end(array), value);
}

// What both turn starts clear on the computer's side and in the results.
void clearTurnValues(ComBattle& b) {
    b.exprNumberCount = 0;
    b.defenseOperatorCount = 0;
    b.comShownResult = 0;
    b.damageToPlayerShown = 0;
    b.damageToPlayer = 0;
    b.attackValue = 0;
    b.damageToCom = 0;
    b.playerResult = 0;
    fillAll(b.comOperators, 0);
    fillAll(b.comDefenseOperators, 0);
    fillAll(b.comNumbers, -1);
    fillAll(b.comDefenseNumbers, 0);
    fillAll(b.comAttackShown, std::uint8_t{0});
    fillAll(b.comDefenseShown, std::uint8_t{0});
    b.comDefendedEmpty = 0;
    b.drawAnim.badgeFlipping = 1;
    b.inputStep = 1;
}

}  // namespace

void traceTurnStart(const ComBattle& b) {
    if (!traceEnabled()) return;
    traceEvent("turn", {{"n", b.turnNumber},
                        {"attacker", b.playerTurn == 1 ? "player" : "opponent"},
                        {"player", b.playerHp},
                        {"opponent", b.comHp},
                        {"hand", b.handCount},
                        {"pile", static_cast<int>(drawPile.size())},
                        {"cards", std::vector<int>(playerHand.begin(), playerHand.end())}});
}

void returnPlayedCards(ComBattle& b) {
    const int count = std::clamp(b.exprNumberCount, 0, kMaxAttackNumbers);
    int removed = 0;
    for (int s = 0; s < count; ++s) {
        if (b.exprSlotCards[s].filled != 1) continue;
        // Equal cards are interchangeable: the first of that value goes.
        const int value = b.exprNumbers[s];
        const auto it = std::find(playerHand.begin(), playerHand.end(), value);
        if (it == playerHand.end()) continue;
        playerHand.erase(it);
        drawPile.push_back(value);
        ++removed;
    }
    b.handCount -= removed;
}

void clearExpression(ComBattle& b) {
    fillAll(b.exprNumbers, -1);
    fillAll(b.exprOperators, -1);
    fillAll(b.exprSlotCards, ExprSlotCard{});
    fillAll(b.exprCardPos, ScreenPoint{});
    for (OperatorSlot& op : b.operators) {
        op.available = 1;
        op.order = 0;
    }
}

void refillOperators(ComBattle& b) {
    // Flagged at the end of one computer turn, full at the end of the next.
    for (int j = 0; j < kOperatorCount; ++j) {
        OperatorSlot& op = b.operators[j];
        if (op.refillPending == 1) {
            op.refillPending = 0;
            op.stock = kStartStock;
            b.operatorStockDraft[j] = kStartStock;
        }
        if (op.stock == 0) op.refillPending = 1;

        if (b.comRefillPending[j] == 1) {
            b.comRefillPending[j] = 0;
            b.comOperatorStock[j] = kStartStock;
        }
        if (b.comOperatorStock[j] == 0) b.comRefillPending[j] = 1;
    }
}

void endPlayerTurn(ComBattle& b) {
    returnPlayedCards(b);
    clearExpression(b);
    b.hpAnimFrame = 0;
    b.hpAnimApplied = 0;
    b.hpAnimDone = 0;
    b.recoverMode = 0;
    clearTurnValues(b);
    b.playerTurn = 0;
    b.bannerAnim.comBannerActive = 1;  // the computer waits for its banner
    b.battlePhase = 7;
    traceTurnStart(b);
}

void endComTurn(ComBattle& b) {
    returnPlayedCards(b);
    drawStep(b);
    clearExpression(b);
    refillOperators(b);
    b.comRecovering = 0;
    b.playerDefendedEmpty = 0;
    clearTurnValues(b);
    b.turnNumber += 1;
    b.playerTurn = 1;
    b.battlePhase = 1;
    traceTurnStart(b);
}

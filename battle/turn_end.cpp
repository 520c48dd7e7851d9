// The ends of the two turns: played cards back to the pile, the expression
// cleared, operators refilled, and the record set up for the next attacker.
#include <algorithm>
#include <utility>
#include <vector>

#include "battle/player_steps.h"
#include "battle/turn_steps.h"

namespace {

// Sets every element of a fixed-size array to value. The length comes from the array's type, so
// the fill covers exactly the array.
template <typename T, std::size_t N>
void fillAll(T (&array)[N], T value) {
    std::fill(std::begin(array), std::end(array), value);
}

// What both turn starts clear on the opponent's line and in the results.
void clearTurnValues(BattleCore& b) {
    // Both turn ends call this after clearExpression. The opponent's attack numbers go to -1,
    // while its other operator, number and shown arrays go to 0.
    b.rules.exprNumberCount = 0;
    b.rules.defenseOperatorCount = 0;
    b.opponent.shownResult = 0;
    b.rules.damageToPlayerShown = 0;
    b.rules.damageToPlayer = 0;
    b.rules.attackValue = 0;
    b.rules.damageToOpponent = 0;
    b.rules.playerResult = 0;
    fillAll(b.opponent.attackOperators, 0);
    fillAll(b.opponent.defenseOperators, 0);
    fillAll(b.opponent.attackNumbers, -1);
    fillAll(b.opponent.defenseNumbers, 0);
    fillAll(b.opponent.attackShown, std::uint8_t{0});
    fillAll(b.opponent.defenseShown, std::uint8_t{0});
    b.rules.opponentDefendedEmpty = 0;
    b.anims.drawAnim.badgeFlipping = 1;
    // Input starts again at its first step for whoever acts next.
    b.rules.inputStep = 1;
}

}  // namespace

void traceTurnStart(BattleCore& b) {
    // The trace holds turn number, 1 or 0 for whose turn it is, both hit points, hand count and
    // pile size, then every hand card, so its length is six plus the hand size.
    std::vector<int> numbers{b.rules.turnNumber, b.rules.playerTurn == 1 ? 1 : 0,
                             b.rules.playerHp,   b.rules.opponentHp,
                             b.rules.handCount,  static_cast<int>(b.drawPile.size())};
    numbers.insert(numbers.end(), b.playerHand.begin(), b.playerHand.end());
    b.cues.note(Cue::What::TurnStart, std::move(numbers));
}

void returnPlayedCards(BattleCore& b) {
    // The clamp keeps the slot index inside the arrays even if the count is negative or too large.
    const int count = std::clamp(b.rules.exprNumberCount, 0, kMaxAttackNumbers);
    int removed = 0;
    for (int s = 0; s < count; ++s) {
        if (b.rules.exprSlotCards[s].filled != 1) continue;
        // Equal cards are interchangeable: the first of that value goes.
        const int value = b.rules.exprNumbers[s];
        const auto it = std::find(b.playerHand.begin(), b.playerHand.end(), value);
        // A value no longer in the hand is skipped and not counted, so handCount drops only by the
        // cards actually moved. Example: slots 3 and 3 with hand {3,5,3} leave hand {5}, push 3,3
        // onto the pile and lower handCount by 2.
        if (it == b.playerHand.end()) continue;
        b.playerHand.erase(it);
        b.drawPile.push_back(value);
        ++removed;
    }
    b.rules.handCount -= removed;
}

void clearExpression(BattleCore& b) {
    fillAll(b.rules.exprNumbers, -1);
    fillAll(b.rules.exprOperators, -1);
    fillAll(b.rules.exprSlotCards, ExprSlotCard{});
    fillAll(b.rules.exprCardPos, ScreenPoint{});
    // Only availability and order are reset; the operators' stock is left as it is.
    for (OperatorSlot& op : b.rules.operators) {
        op.available = 1;
        op.order = 0;
    }
}

// Trace: the stock reaches 0 and a turn end sets pending and returns false; the next turn end
// refills it and returns true. The fill test comes before the zero test, so a freshly filled stock
// is not flagged again in the same call.
bool refillOperator(std::int32_t& stock, std::int32_t& refillPending) {
    // Flagged at the end of one opponent turn, full at the end of the next.
    const bool filled = refillPending == 1;
    if (filled) {
        refillPending = 0;
        stock = kStartStock;
    }
    if (stock == 0) refillPending = 1;
    return filled;
}

void refillStocks(std::int32_t (&stock)[kOperatorCount],
                  std::int32_t (&refillPending)[kOperatorCount]) {
    for (int j = 0; j < kOperatorCount; ++j) refillOperator(stock[j], refillPending[j]);
}

void refillPlayerOperators(BattleRules& r) {
    for (int j = 0; j < kOperatorCount; ++j) {
        OperatorSlot& op = r.operators[j];
        // The draft is overwritten only for operators that were actually refilled.
        if (refillOperator(op.stock, op.refillPending)) r.operatorStockDraft[j] = kStartStock;
    }
}

void endPlayerTurn(BattleCore& b) {
    // Cards must go back before clearExpression, because returnPlayedCards reads the slot numbers
    // and filled flags that clearing wipes.
    returnPlayedCards(b);
    clearExpression(b);
    b.rules.hpAnimFrame = 0;
    b.rules.hpAnimApplied = 0;
    b.rules.recoverMode = 0;
    clearTurnValues(b);
    b.rules.playerTurn = 0;
    b.anims.bannerAnim.opponentBannerActive = 1;  // the opponent waits for its banner
    b.rules.battlePhase = PhaseOpponentAttacks;
    traceTurnStart(b);
}

void endOpponentTurn(BattleCore& b) {
    returnPlayedCards(b);
    // drawStep runs while the expression still holds the played slots, between returning the cards
    // and clearing.
    drawStep(b);
    clearExpression(b);
    refillPlayerOperators(b.rules);
    b.rules.opponentRecovering = 0;
    b.rules.playerDefendedEmpty = 0;
    clearTurnValues(b);
    // Only the opponent's turn end advances the number, so one turn number covers the player's
    // turn and the opponent's turn that follows.
    b.rules.turnNumber += 1;
    b.rules.playerTurn = 1;
    b.rules.battlePhase = PhaseAttackInput;
    traceTurnStart(b);
}

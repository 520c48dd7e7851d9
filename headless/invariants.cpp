#include "headless/invariants.h"

#include <algorithm>
#include <vector>

namespace {

std::string describe(const char* what, long long value) {
    return std::string(what) + " (" + std::to_string(value) + ")";
}

std::string comBattleBreach(const ComBattle& b) {
    if (b.rules.battleResult == OutcomeRunning &&
        (b.rules.battlePhase < PhaseStart || b.rules.battlePhase >= kPhaseCount)) {
        return describe("battle phase outside 0..14", b.rules.battlePhase);
    }
    if (b.rules.playerHp < 0 || b.rules.playerHp > 50)
        return describe("player hit points outside 0..50", b.rules.playerHp);
    // A positive attack may take the computer one point below zero before it stops.
    if (b.rules.opponentHp < -1 || b.rules.opponentHp > 50)
        return describe("computer hit points outside -1..50", b.rules.opponentHp);
    for (int k = 0; k < kOperatorCount; ++k) {
        if (b.rules.operators[k].stock < 0 || b.rules.operators[k].stock > kStartStock) {
            return describe("operator stock outside 0..3", b.rules.operators[k].stock);
        }
        if (b.rules.operatorStockDraft[k] < 0 || b.rules.operatorStockDraft[k] > kStartStock) {
            return describe("operator draft stock outside 0..3", b.rules.operatorStockDraft[k]);
        }
    }
    if (b.rules.battlePhase == PhaseStart)
        return {};  // the opening hand is dealt on the first battle frame
    const long long hand = static_cast<long long>(playerHand.size());
    if (hand > kHandLimit) return describe("hand holds more than 7 cards", hand);
    if (b.rules.handCount < 0 || b.rules.handCount > kHandLimit)
        return describe("handCount outside 0..7", b.rules.handCount);
    if (hand != b.rules.handCount)
        return describe("handCount differs from the hand", b.rules.handCount);

    // Every card of the deck is in the hand or the pile, exactly once.
    const int deckSize = b.rules.deckCount > 0 ? b.rules.deckCount : kDeckSize;
    std::vector<int> deck(b.rules.deck, b.rules.deck + std::min(deckSize, kDeckSize));
    std::vector<int> cards(playerHand.begin(), playerHand.end());
    cards.insert(cards.end(), drawPile.begin(), drawPile.end());
    std::sort(deck.begin(), deck.end());
    std::sort(cards.begin(), cards.end());
    if (cards != deck) {
        return describe("cards not conserved between hand and pile: hand + pile holds",
                        static_cast<long long>(cards.size()));
    }
    return {};
}

}  // namespace

std::string findInvariantBreach(const GameContext& g) {
    if (currentScene == SceneComBattle) return comBattleBreach(g.com);
    return {};
}

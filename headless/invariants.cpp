#include "headless/invariants.h"

#include <algorithm>
#include <vector>

namespace {

std::string describe(const char* what, long long value) {
    return std::string(what) + " (" + std::to_string(value) + ")";
}

std::string comBattleBreach(const ComBattle& b) {
    if (b.battleResult == 0 && (b.battlePhase < 0 || b.battlePhase > 14)) {
        return describe("battle phase outside 0..14", b.battlePhase);
    }
    if (b.playerHp < 0 || b.playerHp > 50) return describe("player hit points outside 0..50", b.playerHp);
    // A positive attack may take the computer one point below zero before it stops.
    if (b.comHp < -1 || b.comHp > 50) return describe("computer hit points outside -1..50", b.comHp);
    for (int k = 0; k < kOperatorCount; ++k) {
        if (b.operators[k].stock < 0 || b.operators[k].stock > kStartStock) {
            return describe("operator stock outside 0..3", b.operators[k].stock);
        }
        if (b.operatorStockDraft[k] < 0 || b.operatorStockDraft[k] > kStartStock) {
            return describe("operator draft stock outside 0..3", b.operatorStockDraft[k]);
        }
    }
    if (b.battlePhase == 0) return {};  // the opening hand is dealt on the first battle frame
    const long long hand = static_cast<long long>(playerHand.size());
    if (hand > kHandLimit) return describe("hand holds more than 7 cards", hand);
    if (b.handCount < 0 || b.handCount > kHandLimit) return describe("handCount outside 0..7", b.handCount);
    if (hand != b.handCount) return describe("handCount differs from the hand", b.handCount);

    // Every card of the deck is in the hand or the pile, exactly once.
    const int deckSize = b.deckCount > 0 ? b.deckCount : kDeckSize;
    std::vector<int> deck(b.deck, b.deck + std::min(deckSize, kDeckSize));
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

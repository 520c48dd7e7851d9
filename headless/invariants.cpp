#include "headless/invariants.h"

#include <algorithm>
#include <vector>

namespace {

std::string describe(const char* what, long long value) {
    return std::string(what) + " (" + std::to_string(value) + ")";
}

// The player's side of either battle kind; opponentLow is how far below 0
// the opponent's points may go before the change stops.
std::string playerSideBreach(const BattleCore& b, int opponentLow, const char* opponentName) {
    if (b.rules.battleResult == OutcomeRunning &&
        (b.rules.battlePhase < PhaseStart || b.rules.battlePhase >= kPhaseCount)) {
        return describe("battle phase outside 0..14", b.rules.battlePhase);
    }
    if (b.rules.playerHp < 0 || b.rules.playerHp > 50)
        return describe("player hit points outside 0..50", b.rules.playerHp);
    if (b.rules.opponentHp < opponentLow || b.rules.opponentHp > 50)
        return describe(opponentName, b.rules.opponentHp);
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
    const long long hand = static_cast<long long>(b.rules.playerHand.size());
    if (hand > kHandLimit) return describe("hand holds more than 7 cards", hand);
    if (b.rules.handCount < 0 || b.rules.handCount > kHandLimit)
        return describe("handCount outside 0..7", b.rules.handCount);
    if (hand != b.rules.handCount)
        return describe("handCount differs from the hand", b.rules.handCount);

    // Every card of the deck is in the hand or the pile, exactly once.
    const int deckSize = b.rules.deckCount > 0 ? b.rules.deckCount : kDeckSize;
    std::vector<int> deck(b.rules.deck.begin(),
                          b.rules.deck.begin() + std::min(deckSize, kDeckSize));
    std::vector<int> cards(b.rules.playerHand.begin(), b.rules.playerHand.end());
    cards.insert(cards.end(), b.rules.drawPile.begin(), b.rules.drawPile.end());
    std::sort(deck.begin(), deck.end());
    std::sort(cards.begin(), cards.end());
    if (cards != deck) {
        return describe("cards not conserved between hand and pile: hand + pile holds",
                        static_cast<long long>(cards.size()));
    }
    return {};
}

std::string comBattleBreach(const ComBattle& b) {
    // A positive attack may take the computer one point below zero before it stops.
    return playerSideBreach(b, -1, "computer hit points outside -1..50");
}

}  // namespace

// The mirror of the other player is kept from its messages: whatever they
// say, its hand and stocks stay in range.
std::string findNetBattleBreach(const NetBattle& b) {
    const std::string own = playerSideBreach(b, 0, "peer hit points outside 0..50");
    if (!own.empty()) return own;
    if (b.opponent.handCount < 0 || b.opponent.handCount > kHandLimit)
        return describe("peerHandCount outside 0..7", b.opponent.handCount);
    for (int k = 0; k < kOperatorCount; ++k) {
        const int stock = b.peer.peerOperatorStock[k];
        if (stock < 0 || stock > kStartStock)
            return describe("peerOperatorStock outside 0..3", stock);
    }
    return {};
}

namespace {

// Both players' records at one screen: each as a network battle's, and the
// two mirrored at every turn start both have passed.
std::string hotseatBreach(const HotseatRecord& r) {
    for (int side = 0; side < 2; ++side) {
        const std::string breach = findNetBattleBreach(r.sides[side]);
        if (!breach.empty()) return std::string(side == HotseatA ? "A: " : "B: ") + breach;
    }
    return hotseatMirrorBreach(r);
}

}  // namespace

std::string findInvariantBreach(const GameContext& g) {
    if (currentScene == SceneHotseat) return hotseatBreach(g.hotseat.rec);
    if (currentScene == SceneComBattle) return comBattleBreach(g.com);
    if (currentScene == SceneNetBattle) return findNetBattleBreach(g.net);
    return {};
}

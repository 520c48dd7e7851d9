#include "battle/deck.h"

#include <algorithm>
#include <vector>

#include "kit/kit.h"

namespace {

// Fewer cards than a full hand could leave the pile empty when a card is drawn.
constexpr int kMinEditedDeck = kHandLimit;

int countPlayableCards(const std::int32_t (&cards)[kDeckSize]) {
    return static_cast<int>(std::count_if(std::begin(cards), std::end(cards),
                                          [](std::int32_t v) { return isCardValue(v); }));
}

}  // namespace

std::int32_t deckCards[kDeckSize] = {};
std::uint8_t useEditedDeck = 0;

void shuffleAndDeal(BattleCore& b, int count) {
    count = std::clamp(count, 0, kDeckSize);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(count), 0);
    b.rules.dealFlags = flags.data();
    for (int dealt = 0; dealt < count; ++dealt) {
        // Drawing again over the positions already dealt keeps every order equally likely.
        int p = kit::random(count - 1);
        while (b.rules.dealFlags[p] != 0) p = kit::random(count - 1);
        b.rules.dealFlags[p] = 1;
        b.rules.drawPile.push_back(b.rules.deck[p]);
    }
    b.rules.dealFlags = nullptr;
}

void takeEditedDeck(BattleCore& b) {
    if (countPlayableCards(deckCards) < kMinEditedDeck) return;  // keep the default deal
    std::copy(std::begin(deckCards), std::end(deckCards), std::begin(b.rules.deckList));
    b.rules.drawPile.clear();
    b.rules.deckCount = 0;
    // Packed from position 0 so the shuffle over deckCount positions sees exactly
    // these cards, whatever gaps or stray values the hand-over might hold.
    for (std::int32_t value : b.rules.deckList) {
        if (isCardValue(value)) b.rules.deck[b.rules.deckCount++] = value;
    }
    shuffleAndDeal(b, b.rules.deckCount);
}

void battleStart(BattleCore& b) {
    if (useEditedDeck == 1) takeEditedDeck(b);
    for (int j = 0; j < kOperatorCount; ++j)
        b.rules.operatorStockDraft[j] = b.rules.operators[j].stock;
    b.rules.playerHand.clear();
    const int wanted = std::clamp(b.rules.handCount, 0, kHandLimit);
    for (int i = 0; i < wanted && !b.rules.drawPile.empty(); ++i) {
        b.rules.playerHand.push_back(b.rules.drawPile.front());
        b.rules.drawPile.pop_front();
    }
    b.rules.handCount = static_cast<std::int32_t>(b.rules.playerHand.size());
}

void releaseCards(BattleCore& b) {
    std::vector<std::int32_t>().swap(b.rules.playerHand);
    std::deque<std::int32_t>().swap(b.rules.drawPile);
}

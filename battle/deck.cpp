#include <algorithm>
#include <vector>

#include "battle/com_battle.h"
#include "kit/kit.h"

namespace {

constexpr bool recordStartsWithDefaultDeck() {
    const ComBattle b{};
    for (int i = 0; i < kDeckSize; ++i) {
        if (b.deck[i] != kDefaultDeck[i]) return false;
    }
    return true;
}
static_assert(recordStartsWithDefaultDeck(), "ComBattle::deck must start as kDefaultDeck");

// Fewer cards than a full hand could leave the pile empty when a card is drawn.
constexpr int kMinEditedDeck = kHandLimit;

int countPlayableCards(const std::int32_t (&cards)[kDeckSize]) {
    return static_cast<int>(std::count_if(std::begin(cards), std::end(cards),
                                          [](std::int32_t v) { return isCardValue(v); }));
}

}  // namespace

void shuffleAndDeal(ComBattle& b, int count) {
    count = std::clamp(count, 0, kDeckSize);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(count), 0);
    b.dealFlags = flags.data();
    for (int dealt = 0; dealt < count; ++dealt) {
        // Drawing again over the positions already dealt keeps every order equally likely.
        int p = kit::random(count - 1);
        while (b.dealFlags[p] != 0) p = kit::random(count - 1);
        b.dealFlags[p] = 1;
        drawPile.push_back(b.deck[p]);
    }
    b.dealFlags = nullptr;
}

void takeEditedDeck(ComBattle& b) {
    if (countPlayableCards(deckCards) < kMinEditedDeck) return;  // keep the default deal
    std::copy(std::begin(deckCards), std::end(deckCards), std::begin(b.deckList));
    drawPile.clear();
    b.deckCount = 0;
    // Packed from position 0 so the shuffle over deckCount positions sees exactly
    // these cards, whatever gaps or stray values the hand-over might hold.
    for (std::int32_t value : b.deckList) {
        if (isCardValue(value)) b.deck[b.deckCount++] = value;
    }
    shuffleAndDeal(b, b.deckCount);
}

void comBattleStart(ComBattle& b) {
    if (useEditedDeck == 1) takeEditedDeck(b);
    for (int j = 0; j < kOperatorCount; ++j) b.operatorStockDraft[j] = b.operators[j].stock;
    playerHand.clear();
    const int wanted = std::clamp(b.handCount, 0, kHandLimit);
    for (int i = 0; i < wanted && !drawPile.empty(); ++i) {
        playerHand.push_back(drawPile.front());
        drawPile.pop_front();
    }
    b.handCount = static_cast<std::int32_t>(playerHand.size());
}

// The deck editor's process-wide record: how many copies of each number card
// the deck being edited holds, and the layout and pictures of scene 3.
#pragma once

#include <array>

#include "core/default_deck.h"
#include "scenes/front_end.h"

constexpr int kCardKinds = 10;  // number cards 0..9
constexpr int kMaxCopies = 3;   // of one value
constexpr int kMinConfirmedDeck = 22;

struct DeckEditor {
    std::array<int, kCardKinds> cardCounts = kDefaultDeckCopies;
    // The default composition, 25 cards; never changed.
    std::array<int, kCardKinds> defaultCardCounts = kDefaultDeckCopies;
    int deckTotal = 0;  // sum of cardCounts, capped at 25, recomputed every editor frame
    int cardImages[kCardKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int enterImage = -1;
    int enterHoverImage = -1;
    int resetImage = -1;
    int resetHoverImage = -1;
    IntPoint cardSlots[kCardKinds] = {};
    int countOffset = 60;
    IntPoint enterCentre{700, 500};
    // Enter was clicked with a deck of a size it refuses; the editor says why
    // until the size is allowed again.
    bool refused = false;
};

// The line the editor shows after a refused Enter.
constexpr const char* kDeckRefusedHint = "22〜25まいに しないと けってい できないよ";

extern DeckEditor deckEditor;

// The reset button sits 125 pixels above Enter.
IntPoint resetCentre(const DeckEditor& e);
// Fills deckCards from the counts: values in ascending order, then -1.
void writeConfirmedDeck(const DeckEditor& e);

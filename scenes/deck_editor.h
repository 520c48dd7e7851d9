// The deck editor's records: how many copies of each number card the deck
// being edited holds (a part of the front end's record), and the pictures of
// scene 3. Its layout is in scenes/front_end_layout.h.
#pragma once

#include <array>

#include "battle/deck_cards.h"

constexpr int kCardKinds = 10;  // number cards 0..9
constexpr int kMaxCopies = 3;   // of one value
constexpr int kMinConfirmedDeck = 22;

struct DeckEditor {
    std::array<int, kCardKinds> cardCounts = kDefaultDeckCopies;
    int deckTotal = 0;  // sum of cardCounts, capped at 25, recomputed every editor frame
    // Enter was clicked with a deck of a size it refuses; the editor says why
    // until the size is allowed again.
    bool refused = false;
    // A copy the deck could not take: that card shakes for these frames.
    int shakeCard = -1;
    int shakeFrames = 0;
    // Why the last copy was refused, said until the next click on a card.
    enum class Refusal { None, DeckFull, CardFull } addRefused = Refusal::None;
};

// Loaded at start-up and kept for the whole run.
struct DeckEditorPictures {
    int cards[kCardKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int enter = -1;
    int enterHover = -1;
    int reset = -1;
    int resetHover = -1;
};

// The sizes Enter takes, shown beside the count all the time.
constexpr const char* kDeckSizeRange = "（22〜25まい）";
// How long a card that cannot take another copy shakes, and how far.
constexpr int kDeckShakeFrames = 12;
constexpr int kDeckShakeAmplitude = 6;

// The line the editor shows after a refused Enter.
constexpr const char* kDeckRefusedHint = "22〜25まいに しないと けってい できないよ";
// The lines after a refused copy: the deck holds 25 at most, a value 3.
constexpr const char* kDeckFullHint = "25まいで いっぱい：へらしてから ふやしてね";
constexpr const char* kCardFullHint = "おなじ 数字は 3まいまで だよ";

// Fills deckCards from the counts: values in ascending order, then -1.
void writeConfirmedDeck(const DeckEditor& e);

// The battle against the computer: the shared battle core, the computer's mind
// and the pictures, plus the player's hand and the draw pile.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "battle/battle_core.h"

// The computer's own mind: what it holds and has decided, beside the line
// the screen shows.
struct ComMind {
    std::int32_t comExprNumberCount = 0;
    std::int32_t comOperatorStock[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                     kStartStock};
    std::int32_t comRefillPending[kOperatorCount] = {};
    std::uint8_t comBigDivideUsed = 0;
};

// The shared parts, the computer's mind, and the pictures (which no reset touches).
struct ComBattle : BattleCore {
    ComMind mind;
    BattleImages images;
};

// The battle owns these two; comBattleRelease empties them and frees their storage.
extern std::vector<std::int32_t> playerHand;
extern std::deque<std::int32_t> drawPile;

// ---- lifecycle ----------------------------------------------------------------

// Once at start-up, before the images: every field at its reset value, empty containers.
void comBattleConstruct(ComBattle& b);
// Once at start-up: every picture of the battle, the colours and the effect strips.
void comBattleLoadImages(ComBattle& b);
// Before every battle: every field back to its reset value (pictures kept), the
// default deck restored, and the 25 cards shuffled into a fresh draw pile.
void comBattleReset(ComBattle& b);
// On the result screen, every frame; repeating it is harmless.
void comBattleRelease(ComBattle& b);

// ---- deck ---------------------------------------------------------------------

// Appends the first count deck positions to the back of drawPile in a uniformly
// random order (count is limited to 0..kDeckSize).
void shuffleAndDeal(BattleCore& b, int count);
// Replaces the reset's deal with the deck confirmed in the editor (deckCards).
void takeEditedDeck(BattleCore& b);
// Battle start: the edited deck when useEditedDeck is 1, the operators' stocks
// into the draft, and the opening hand of handCount cards from the pile.
void battleStart(BattleCore& b);

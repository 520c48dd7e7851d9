// The battle against the computer: the shared battle core, the computer's mind
// and the pictures, plus the player's hand and the draw pile.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"
#include "battle/effect_strips.h"

// The computer's own mind: what it holds and has decided, beside the line
// the screen shows.
struct ComMind {
    std::int32_t comExprNumberCount = 0;
    std::int32_t comOperatorStock[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                     kStartStock};
    std::int32_t comRefillPending[kOperatorCount] = {};
    std::uint8_t comBigDivideUsed = 0;
    // 1 while the current defence has a second operator and number (type 4
    // only); decided anew at every defence.
    std::uint8_t comDefenseTwoSteps = 0;
};

// The shared parts, the computer's mind, and the pictures and effect strips
// (which no reset touches).
struct ComBattle : BattleCore {
    ComMind mind;
    BattleImages images;
    EffectStrips strips;
};

// ---- lifecycle ----------------------------------------------------------------

// Once at start-up, before the images: every field at its reset value, empty hand and pile.
void comBattleConstruct(ComBattle& b);
// Once at start-up: every picture of the battle, the colours and the effect strips.
void comBattleLoadImages(ComBattle& b);
// Before every battle: every field back to its reset value (pictures kept), the
// default deck restored, and the 25 cards shuffled into a fresh draw pile.
void comBattleReset(ComBattle& b);
// On the result screen, every frame; repeating it is harmless.
void comBattleRelease(ComBattle& b);

// ---- deck ---------------------------------------------------------------------

// Appends the first count deck positions to the back of the pile in a uniformly
// random order (count is limited to 0..kDeckSize).
void shuffleAndDeal(BattleCore& b, int count);
// Replaces the reset's deal with the deck confirmed in the editor (deckCards).
void takeEditedDeck(BattleCore& b);
// Empties the hand and the pile and gives their storage back.
void releaseCards(BattleCore& b);
// Battle start: the edited deck when useEditedDeck is 1, the operators' stocks
// into the draft, and the opening hand of handCount cards from the pile.
void battleStart(BattleCore& b);

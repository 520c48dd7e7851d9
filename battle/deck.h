// The player's deck in a battle: the shuffle and deal, the edited deck taken
// in place of the default one, the battle start's opening hand, and the cards
// given back on the result screen.
#pragma once

#include "battle/battle_core.h"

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

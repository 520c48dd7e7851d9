#include "battle/com_battle.h"

#include "battle/deck.h"

void comBattleConstruct(ComBattle& b) {
    b = ComBattle{};
    comBattleRelease(b);
}

void comBattleReset(ComBattle& b) {
    // The pictures are outside the parts a battle changes, so a fresh core
    // and mind are the whole reset; the fresh core also brings the default
    // deck back, so an edited deck taken by the last battle cannot leak in,
    // and starts with an empty hand and pile.
    static_cast<BattleCore&>(b) = BattleCore{};
    b.mind = ComMind{};
    shuffleAndDeal(b, kDeckSize);
}

void comBattleRelease(ComBattle& b) {
    releaseCards(b);
}

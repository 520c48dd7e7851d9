#include "battle/com_battle.h"

#include "battle/effect_strips.h"

std::vector<std::int32_t> playerHand;
std::deque<std::int32_t> drawPile;

void comBattleConstruct(ComBattle& b) {
    b = ComBattle{};
    comBattleRelease(b);
}

void comBattleLoadImages(ComBattle& b) {
    loadBattleImages(b.images);
    loadEffectStrips(comEffectStrips);
}

void comBattleReset(ComBattle& b) {
    // The pictures are outside the parts a battle changes, so a fresh core
    // and mind are the whole reset; the fresh core also brings the default
    // deck back, so an edited deck taken by the last battle cannot leak in.
    static_cast<BattleCore&>(b) = BattleCore{};
    b.mind = ComMind{};
    // Scene 11 has normally emptied both already; a reset always starts clean.
    playerHand.clear();
    drawPile.clear();
    shuffleAndDeal(b, kDeckSize);
}

void comBattleRelease(ComBattle&) {
    std::vector<std::int32_t>().swap(playerHand);
    std::deque<std::int32_t>().swap(drawPile);
}

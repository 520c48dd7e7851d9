// Loading the battle's pictures and effect strips, once at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/battle_core.h"
#include "battle/com_battle.h"
#include "battle/effect_strips.h"

// Loads every picture and colour of the battle screen.
void loadBattleImages(BattleImages& images);
// The large pictures shown only during a battle: the turn plates and every pose.
std::vector<std::int32_t> battleOnlyImages(const BattleImages& images);
// Cuts both strips into their cells and starts both counters at 0. The
// counters are never reset afterwards: an effect carries on where it stopped.
void loadEffectStrips(EffectStrips& strips);
// Once at start-up: every picture of the battle, the colours and the effect strips.
void comBattleLoadImages(ComBattle& b);

// The player bot's decisions inside a battle, against the computer or another player.
#pragma once

#include <cstdint>

#include "battle/com_battle.h"
#include "battle/net_battle_record.h"

struct BotClick {
    int button = 0;
    int x = 0;
    int y = 0;
};

void botBattleInit(std::uint32_t seed);
void botBattleNewGame();
// One click to make this frame, if any.
bool botBattleDecide(const ComBattle& b, BotClick& out);
// The same decisions against another player; a lost connection is left at once.
bool botBattleDecide(const NetBattle& b, BotClick& out);

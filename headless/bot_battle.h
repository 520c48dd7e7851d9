// The player bot's decisions inside a battle against the computer.
#pragma once

#include <cstdint>

#include "battle/com_battle.h"
#include "net/net_battle.h"

struct BotClick {
    int button = 0;
    int x = 0;
    int y = 0;
};

void botBattleInit(std::uint32_t seed);
void botBattleNewGame();
// One click to make this frame, if any.
bool botBattleDecide(const ComBattle& b, BotClick& out);
// The same against another player.
bool botBattleDecide(const NetBattle& b, BotClick& out);

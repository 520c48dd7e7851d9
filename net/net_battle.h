// The battle against another player. The network game is not playable yet:
// the record holds what the rest of the game already touches.
#pragma once

#include <cstdint>
#include <vector>

#include "core/asset_ids.h"

struct NetBattle {
    std::int32_t battleResult = OutcomeRunning;
    std::vector<std::int32_t> dealtNumbers;
};

void netBattleConstruct(NetBattle& b);
void netBattleLoadImages(NetBattle& b);
void netBattleReset(NetBattle& b);
void netBattleReleaseDealt(NetBattle& b);
void drawNetBattle(NetBattle& b);
void netBattleUpdate(NetBattle& b);

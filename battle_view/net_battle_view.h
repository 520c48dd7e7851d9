// Drawing one frame of a battle against another player, stepping its animations.
#pragma once

#include "battle/net_battle_record.h"

void drawNetBattle(NetBattle& b);
// The notice over the battle screen once the connection is gone.
void drawConnectionLostNotice();

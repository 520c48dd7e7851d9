// Drawing one frame of a battle against the computer, stepping its animations,
// and running its rules with the player's press.
#pragma once

#include "battle/com_battle.h"

void drawComBattle(ComBattle& b);
// One frame of the battle's rules with this frame's press, then what they
// want said, played: the computer battle's turn as the dispatcher runs it.
void comBattleFrame(ComBattle& b);

// The turn machine of a battle against the computer: one step per frame.
#pragma once

#include "battle/com_battle.h"

void comBattleUpdate(ComBattle& b);

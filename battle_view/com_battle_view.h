// Drawing one frame of a battle against the computer, stepping its animations.
#pragma once

#include "battle/com_battle.h"

void drawComBattle(ComBattle& b);

// One-line hints where the battle waits for the player with nothing else
// saying what it waits for.
#pragma once

#include "battle/battle_core.h"

// The hint this frame calls for, or nullptr.
const char* battleHint(const BattleCore& b);

// The hint, in a line of its own between the two expression lines.
void drawBattleHint(const BattleCore& b);

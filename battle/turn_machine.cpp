// Placeholder until the turn machine lands: the battle stands still.
#include "battle/turn_machine.h"

void comBattleUpdate(ComBattle&) {}

// Placeholder until the battle screen lands.
#include "battle_view/com_battle_view.h"

void drawComBattle(ComBattle&) {}

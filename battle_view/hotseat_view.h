// Two players at one screen: the acting player's battle, or the hand-over
// screen that covers the board while the next player takes the mouse.
#pragma once

#include "battle/hotseat_record.h"

void drawHotseat(HotseatRecord& r);

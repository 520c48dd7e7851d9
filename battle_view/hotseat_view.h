// Two players at one screen: the acting player's battle, or the hand-over
// screen that covers the board while the next player takes the mouse.
#pragma once

#include "battle/hotseat_record.h"
#include "battle_view/battle_screen.h"

void drawHotseat(HotseatRecord& r);
// One side's board as the acting player sees it (b is that side's record or
// a still copy of it): the network battle's board with the players' names in
// the banners and on the turn badge.
void drawHotseatBoard(const HotseatRecord& r, NetBattle& b);
// Whose turn the hand-over screen announces, in the players' own words.
const char* hotseatHandoverLine(const HotseatRecord& r);
// The turn banners of the acting side's board: the players by name (Aさん,
// Bさん), not あなた and あいて, since both sit at this screen.
BannerTexts hotseatBanners(const HotseatRecord& r);

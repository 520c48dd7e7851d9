// Mouse input shared by every screen: the snapshot refreshed once per
// front-end update, the click edge tests and the strict box hit tests.
#pragma once

#include "core/game_globals.h"  // the snapshot itself: input

// Prologue of every front-end update: mouse position and the click baseline.
void refreshInput();

// A new press of the left (right) button in this frame. Reads the live
// button word; all tests of one frame compare against the same baseline.
bool leftClicked();
bool rightClicked();

// Strict box tests around a centre: a point on the edge is outside.
bool hitBox(int cx, int cy, int halfW, int halfH, int x, int y);
bool hit256x64(int cx, int cy, int x, int y);
bool hit300x64(int cx, int cy, int x, int y);
bool hit150x64(int cx, int cy, int x, int y);
bool hit100x150(int cx, int cy, int x, int y);
bool hit50x50(int cx, int cy, int x, int y);
bool hit50x100(int cx, int cy, int x, int y);

// Mouse input shared by every screen: the presses the kit kept, handed out
// one a frame; the click tests; the strict box hit tests.
//
// A click is a press: where and when the button went down. Each press acts
// once, in the frame that takes it, and only on the screen that was showing
// when it was made: a press made during a clip or a fade waits for the next
// frame of its screen, one made before a screen was showing never reaches it.
#pragma once

#include "core/game_globals.h"  // the snapshot itself: input

// The top of every frame: takes the kit's presses and picks the one this
// frame acts on. Every part of the frame (the battle, the front end) then
// sees the same press.
void takeFrameInput();
// Prologue of every front-end update: the pointer's place (or this frame's
// press's) and, when the frame's top did not take it (tests running one
// screen), this frame's press.
void refreshInput();
// The screen changes: presses made before the next presented frame never
// reach the new one.
void screenChanged();

// Whether this frame's press is of the left (right) button. Holding a button
// is one press; pressing the other while one is held is a press of that one.
// Both buttons pressed while the same frame was on the screen act together.
bool leftClicked();
bool rightClicked();
// Where this frame's left press went down; false without one.
bool leftPressAt(int& x, int& y);

// Strict box tests around a centre: a point on the edge is outside.
bool hitBox(int cx, int cy, int halfW, int halfH, int x, int y);
bool hit256x64(int cx, int cy, int x, int y);
bool hit300x64(int cx, int cy, int x, int y);
bool hit150x64(int cx, int cy, int x, int y);
bool hit100x150(int cx, int cy, int x, int y);
bool hit50x50(int cx, int cy, int x, int y);
bool hit50x100(int cx, int cy, int x, int y);

// Mouse input shared by every screen: the snapshot refreshed once per
// front-end update, the click edge tests and the strict box hit tests.
#pragma once

struct InputSnapshot {
    int mouseX = 0;
    int mouseY = 0;
    int lastButtons = 0;  // button word as last read by a click test
    int prevButtons = 0;  // lastButtons at the start of this frame's update
};

extern InputSnapshot input;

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

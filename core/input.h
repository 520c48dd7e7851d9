// Mouse input shared by every screen: the presses the kit kept, handed out
// one a frame; the click tests; the strict box hit tests.
//
// A click is a press: where and when the button went down. Each press acts
// once, in the frame that takes it, and only on the screen that was showing
// when it was made: a press made during a clip or a fade waits for the next
// frame of its screen, one made before a screen was showing never reaches it.
#pragma once

#include <vector>

// The mouse: where it is and the press this frame acts on (process-wide,
// defined with the rest of the process state in core/game_globals.cpp).
struct PendingPress {
    int button = 0;  // 1 left, 2 right (kit::kMouseLeft, kit::kMouseRight)
    int x = 0, y = 0;
    long long frame = 0;  // the frame on the screen when it was made
};
struct InputSnapshot {
    int mouseX = 0;  // the pointer, or where this frame's press went down
    int mouseY = 0;
    int clickButton = 0;  // this frame's press: 1 left, 2 right, 0 none
    int clickX = 0;       // where it went down
    int clickY = 0;
    // The first frame the current screen is shown in: a press made before it
    // never acts on that screen.
    long long screenSince = 0;
    bool frameTaken = false;  // this frame's press is taken (the top of the frame)
    // Presses not yet acted on, oldest first: one a frame, so those made
    // while a clip or a fade held the game act in order afterwards.
    std::vector<PendingPress> pending;
};
extern InputSnapshot input;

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

// The help pages on F1: the rules on two pages over whatever screen is up.
// While they are open the game below is paused and sees none of the input
// that turns or closes them.
#pragma once

#include "scenes/front_end.h"

struct HelpOverlay {
    bool open = false;
    int page = 1;  // 1 or 2
    // The press that opened, turned or closed the help is still held: it
    // belongs to the help, and the game must not read its release either.
    bool waitRelease = false;
    bool closing = false;
    bool f1WasDown = false;
};

constexpr int kHelpPages = 2;

// Once a frame, before the game's own step. true when the help owns this
// frame (it has drawn itself; the game below neither draws nor updates).
// Opens on a new F1 press; a click or key on page 1 turns to page 2 (a right
// click, Escape or F1 close at once), any click or key on page 2 closes.
bool helpStep(HelpOverlay& h, const FrontEnd& fe);

void drawHelpPage(int page, const FrontEnd& fe);

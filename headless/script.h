// The input script of numcard-headless: one event a line, '#' starts a comment.
// Each line is FRAME (decimal digits) and one of:
//   move X Y                 the mouse moves
//   press left|right         a button goes down
//   release left|right       and up
//   click left|right X Y     move, press, and release in the next frame
//   key escape|space|f1|m|c down|up
//   enter N                  the next number entry's whole answer, ended by Enter
//   entry TEXT               TEXT (digits and dots) typed into the entries, then Enter;
//                            each "." ends an address box, the rest goes to the next
//   entry-type TEXT          TEXT typed without Enter
//   entry-enter              Enter
//   entry-back               Backspace (in an empty box: back to the box before)
//   entry-cancel             a right click or Escape during an entry
//   close                    the window closes
#pragma once

#include <string>
#include <vector>

#include "kit/headless/headless.h"

// Reads a script; on a malformed line returns false with error naming the line.
bool parseScript(const std::string& text, std::vector<kit::headless::InputEvent>& events,
                 std::string& error);
bool loadScriptFile(const std::string& path, std::vector<kit::headless::InputEvent>& events,
                    std::string& error);

// A script line as a message shows it: at most 80 characters, control
// characters escaped as \xNN, "..." when cut.
std::string quoteScriptLine(const std::string& line);

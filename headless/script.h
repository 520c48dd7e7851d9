// The input script of numcard-headless: one event a line, '#' starts a comment.
#pragma once

#include <string>
#include <vector>

#include "kit/kit_headless.h"

// Reads a script; on a malformed line returns false with error naming the line.
bool parseScript(const std::string& text, std::vector<kit::headless::InputEvent>& events,
                 std::string& error);
bool loadScriptFile(const std::string& path, std::vector<kit::headless::InputEvent>& events,
                    std::string& error);

// A script line as a message shows it: at most 80 characters, control
// characters escaped as \xNN, "..." when cut.
std::string quoteScriptLine(const std::string& line);

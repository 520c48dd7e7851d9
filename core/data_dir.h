// Where the game's pictures, sounds and font live. The game makes that
// directory its working directory, so every asset path is relative to it.
#pragma once

#include <string>

// NUMCARD_DATA if set, else data/ beside the executable, else the installed
// data directory. Empty when none of them exists.
std::string findDataDirectory();

// Changes into dir; false (with the working directory unchanged) on failure.
bool enterDataDirectory(const std::string& dir);

// Where the game's pictures, sounds and font live. The game makes that
// directory its working directory, so every asset path is relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DataDirectorySearch {
    std::string dir;  // empty: none of the places holds a data directory
    // What the player should be told, in order: a NUMCARD_DATA that names no
    // directory, and, when nothing was found, where the game looked.
    std::vector<std::string> notices;
};

// NUMCARD_DATA if it names a directory, else data/ beside the executable, else
// dataFromExecutable taken from the executable's directory (an install to any
// prefix: ../share/numcard, or ../share/games/numcard in Debian's layout for
// games), else the directory the build was configured to install to. Never
// the working directory the game happened to be started in.
DataDirectorySearch searchDataDirectory(const char* environment,
                                        const std::filesystem::path& executableDir,
                                        const std::filesystem::path& dataFromExecutable,
                                        const std::filesystem::path& configuredDir);

// The search above for this process: its NUMCARD_DATA and executable.
DataDirectorySearch findDataDirectory();

// Changes into dir; false (with the working directory unchanged) on failure.
bool enterDataDirectory(const std::string& dir);

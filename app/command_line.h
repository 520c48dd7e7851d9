// numcard's command line: the game takes no options but --help and --version.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    std::string text;  // what to print: the usage, the version, or why the line is refused
    int exitCode = 0;  // for every action but Play
};

// args without the program's name.
CommandLine readCommandLine(const std::vector<std::string>& args);

// The one line printed when no window can be opened (why: the window system's reason).
std::string noWindowLine(const std::string& why);

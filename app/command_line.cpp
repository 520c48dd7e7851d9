/*
 * Turns the arguments after the program's name into one CommandLine: play, print the usage, print
 * the version, or refuse. Only the first argument is looked at, since every branch inside the loop
 * returns. noWindowLine builds the line printed when the window cannot open.
 */
#include "app/command_line.h"

#include "net/message.h"

#ifndef NUMCARD_VERSION
// Used only when the build gives no release number; --version then prints numcard 0.0.0.
#define NUMCARD_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kUsage =
    "usage: numcard [--help | --version]\n"
    "\n"
    "るみべっく: カードと きごうで けいさんして たたかう ゲーム\n"
    "An arithmetic card battle for one player against the computer, or for two players:\n"
    "at one screen (ふたりで あそぶ), or over the network.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version (and the network protocol's) and exit\n"
    "\n"
    "In the game: F1 rules, M sound, C captions, F11 or Alt+Enter full screen, Escape quit\n"
    "(in a battle Escape asks first: やめる？).\n"
    "Settings: $XDG_CONFIG_HOME/numcard/settings.ini; data: $NUMCARD_DATA if set.\n";

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            return {CommandLine::Action::Help, kUsage, 0};
        }
        if (a == "--version") {
            // The release, and the greeting's version that decides whom it can play over
            // the network (the lobby names the peer's in バージョンが ちがいます).
            return {CommandLine::Action::Version,
                    std::string("numcard ") + NUMCARD_VERSION + "\nnetwork protocol " +
                        std::to_string(kNetProtocolVersion) + "\n",
                    0};
        }
        // Any other first argument is refused with exit code 2, even if --help follows it: "-x
        // --help" is refused on -x.
        return {CommandLine::Action::Refuse,
                "numcard: しらない オプションです / unknown option: " + a + " (try --help)\n", 2};
    }
    // No arguments reach here: Action::Play, empty text and exit code 0.
    return line;
}

std::string noWindowLine(const std::string& why) {
    std::string line = "numcard: ウィンドウを ひらけません / cannot open a window";
    // An empty reason leaves the line ending at "window" with no colon.
    if (!why.empty()) line += ": " + why;
    return line + "\n";
}

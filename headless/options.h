// Command line of numcard-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/kit.h"

struct HeadlessOptions {
    std::string dataDir;  // empty: the built asset kit
    std::uint32_t seed = 1;
    long long frames = -1;  // -1: no limit
    std::string scriptPath;
    std::string tracePath;       // "-" = standard output
    std::string drawDigestPath;  // one line per frame whose draws changed
    std::string settingsPath;    // empty: the player's settings stay untouched
    std::string bot;             // "", "random" or "player"
    int opponent = 0;            // OpponentNone: a random type
    int games = -1;              // -1: no limit
    std::string netMode;         // "", "host" or "guest"
    // --net host: the address the bot types in the lobby.
    kit::NetAddress hostAddress{0, 0, 0, 0};
    int port = 3000;       // the game itself always uses 3000
    bool hotseat = false;  // --hotseat: two players at this one screen
    bool check = false;
    bool help = false;  // --help: print the usage and run nothing
};

// Parses argv; on bad usage returns nothing and sets error to a one-line reason.
std::optional<HeadlessOptions> parseHeadlessOptions(int argc, char** argv, std::string& error);

// What --help prints: every option, one a line.
const char* headlessUsage();

// The reason a run would never end by itself (no --frames, no --games and no
// close or Escape in its script), or empty. A script that cannot be read is
// left to the runner to report.
std::string missingEndCondition(const HeadlessOptions& o);

// A frame number, in scripts and --frames alike: decimal digits only (no sign,
// no spaces), at most kMaxFrame.
constexpr long long kMaxFrame = 1LL << 50;
bool parseFrameNumber(const std::string& text, long long& frame);

// A dotted IPv4 address, strictly: four decimal numbers 0..255 without signs,
// spaces or leading zeros ("127.0.0.1").
std::optional<kit::NetAddress> parseDottedAddress(const std::string& text);

// Command line of numcard-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HeadlessOptions {
    std::string dataDir;  // empty: the built asset kit
    std::uint32_t seed = 1;
    long long frames = -1;  // -1: no limit
    std::string scriptPath;
    std::string tracePath;       // "-" = standard output
    std::string drawDigestPath;  // one line per frame whose draws changed
    std::string bot;             // "", "random" or "player"
    int opponent = 0;            // OpponentNone: a random type
    int games = -1;              // -1: no limit
    std::string netMode;         // "", "host" or "guest"
    std::string netAddress;
    int port = 3000;
    bool check = false;
};

// Parses argv; on bad usage returns nothing and sets error to a one-line reason.
std::optional<HeadlessOptions> parseHeadlessOptions(int argc, char** argv, std::string& error);

// numcard-headless: the game without a window, for tests, benchmarks and bots.
#include <cstdio>

#include "headless/options.h"
#include "headless/runner.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseHeadlessOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "numcard-headless: %s\n", error.c_str());
        return ExitUsage;
    }
    return runHeadless(*options);
}

// numcard-headless: the game without a window, for tests, benchmarks and bots.
#include <cstdio>

#include "headless/options.h"
#include "headless/runner.h"

// Parses the options, prints the usage for --help, refuses a run that could never end, and
// otherwise hands over to runHeadless; every usage problem exits with ExitUsage before anything
// starts.
int main(int argc, char** argv) {
    std::string error;
    const auto options = parseHeadlessOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "numcard-headless: %s\n", error.c_str());
        return ExitUsage;
    }
    if (options->help) {
        std::fputs(headlessUsage(), stdout);
        return ExitNormal;
    }
    if (const std::string why = missingEndCondition(*options); !why.empty()) {
        std::fprintf(stderr, "numcard-headless: %s\n", why.c_str());
        return ExitUsage;
    }
    return runHeadless(*options);
}

// One seeded generator for every random choice of the game, shared by both kits.
#include <random>

#include "kit/kit.h"

namespace kit {
namespace {
std::uint32_t gSeed = 5489u;
std::mt19937 gEngine(gSeed);
}  // namespace

void seedRandom(std::uint32_t seed) {
    gSeed = seed;
    gEngine.seed(seed);
}

std::uint32_t randomSeed() {
    return gSeed;
}

int random(int n) {
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> pick(0, n);
    return pick(gEngine);
}

}  // namespace kit

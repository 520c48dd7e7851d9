#include <random>

#include "headless/bots.h"
#include "kit/kit_headless.h"

namespace {
// The bot's own generator, so its choices do not shift the game's random numbers.
std::mt19937 gBotRandom;
int gButtons = 0;

int pick(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(gBotRandom);
}
}  // namespace

void botRandomInit(std::uint32_t seed) {
    gBotRandom.seed(seed ^ 0x9e3779b9u);
    gButtons = 0;
}

void botRandomStep() {
    using namespace kit::headless;
    if (pick(0, 3) == 0) setMouse(pick(-20, 820), pick(-20, 620));
    const int roll = pick(0, 19);
    if (roll < 3)
        gButtons ^= kit::kMouseLeft;
    else if (roll == 3)
        gButtons ^= kit::kMouseRight;
    setButtons(gButtons);
    setKey(kit::Key::Space, pick(0, 9) == 0);
    // Any modal number entry gets an answer sooner or later.
    if (pick(0, 29) == 0) queueEntry(pick(0, 999));
}

#include <random>

#include "headless/bots.h"
#include "kit/headless/headless.h"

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
    // Any modal entry gets an answer sooner or later; now and then a key that
    // corrects the address or leaves it instead (one draw, as before).
    if (pick(0, 29) == 0) {
        static const char* const kKeys[] = {".", "\b", "\x1b", "\n"};
        const int value = pick(0, 999);
        if (value >= 996)
            queueEntryKeys(kKeys[value - 996]);
        else
            queueEntry(value);
    }
}

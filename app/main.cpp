// numcard: the arithmetic card battle, in a window.
#include <cstdio>
#include <memory>
#include <random>

#include "app/game.h"
#include "core/data_dir.h"
#include "kit/kit.h"

int main() {
    const std::string dataDir = findDataDirectory();
    if (!enterDataDirectory(dataDir)) {
        std::fprintf(stderr, "numcard: no data directory found (set NUMCARD_DATA)\n");
    }
    kit::seedRandom(std::random_device{}());
    auto game = std::make_unique<GameContext>();
    return runGame(*game);
}

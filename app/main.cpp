// numcard: the arithmetic card battle, in a window.
#include <memory>
#include <random>

#include "app/game.h"
#include "core/data_dir.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "kit/kit.h"

int main() {
    const DataDirectorySearch data = findDataDirectory();
    for (const std::string& notice : data.notices) kit::messageBox(notice.c_str(), "numcard");
    // Without its data the game would load from wherever it was started: stop instead.
    if (!enterDataDirectory(data.dir)) {
        if (!data.dir.empty())
            kit::messageBox(("cannot enter the data directory " + data.dir).c_str(), "numcard");
        return 1;
    }
    kit::seedRandom(std::random_device{}());
    settingsFile = defaultSettingsPath();
    auto game = std::make_unique<GameContext>();
    return runGame(*game);
}

// numcard: the arithmetic card battle, in a window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game.h"
#include "core/data_dir.h"
#include "core/game_globals.h"
#include "core/settings.h"
#include "core/tell_player.h"
#include "core/trace.h"
#include "kit/kit.h"

int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.action != CommandLine::Action::Play) {
        std::fputs(line.text.c_str(), line.action == CommandLine::Action::Refuse ? stderr : stdout);
        return line.exitCode;
    }
    const DataDirectorySearch data = findDataDirectory();
    for (const std::string& notice : data.notices) kit::messageBox(notice.c_str(), "numcard");
    // Without its data the game would load from wherever it was started: stop instead.
    if (!enterDataDirectory(data.dir)) {
        if (!data.dir.empty())
            tellPlayer("ゲームの データの フォルダに はいれません",
                       "cannot enter the data directory " + data.dir);
        return 1;
    }
    // NUMCARD_TRACE=1: the same JSON-lines trace as the headless runner, on
    // standard output (the browser's page sets it for an address with ?trace=1).
    if (const char* trace = std::getenv("NUMCARD_TRACE");
        trace != nullptr && std::strcmp(trace, "1") == 0) {
        setTraceSink([](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        });
    }
    kit::seedRandom(std::random_device{}());
    settingsFile = defaultSettingsPath();
    auto game = std::make_unique<GameContext>();
    const int result = runGame(*game);
    if (result == kNoWindow) {
        std::fputs(noWindowLine(kit::lastError()).c_str(), stderr);
        return 1;
    }
    return result;
}

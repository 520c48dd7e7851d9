// The numcard program itself, run as a player's desktop would: --help and
// --version answer without opening a window; with no display it says why on
// one line, exits 1 and writes no settings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/test_paths.h"
#include "tests/test_support.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs numcard with no display and no sound device at all, on an empty data
// directory (found, so the window is what it stops at); a time limit ends it.
// display, when not empty, is set as DISPLAY.
GameRun runGame(const std::string& args, const std::string& configHome,
                const std::string& display = "") {
    const std::string dir = makeTempDir("game_program");
    std::filesystem::create_directory(dir + "/data");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                (display.empty() ? std::string() : "DISPLAY=" + display + " ") +
                                "NUMCARD_DATA=" + dir + "/data XDG_CONFIG_HOME=" + configHome +
                                " timeout 20 " + testpaths::gameProgram() + " " + args + " >" +
                                dir + "/out 2>" + dir + "/err </dev/null";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = fileText(dir + "/out");
    run.err = fileText(dir + "/err");
    std::filesystem::remove_all(dir);
    return run;
}

TEST(GameProgram, HelpAndVersionAnswerAndEndWithoutAWindow) {
    const std::string config = makeTempDir("game_program_config");
    const GameRun help = runGame("--help", config);
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("usage: numcard"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const GameRun version = runGame("--version", config);
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind("numcard ", 0), 0u) << version.out;
    const GameRun unknown = runGame("--bogus", config);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--bogus"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(config));
    std::filesystem::remove_all(config);
}

TEST(GameProgram, WithNoDisplayItSaysWhyOnOneLineExitsOneAndWritesNothing) {
    const std::string config = makeTempDir("game_program_config");
    const GameRun run = runGame("", config);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("ウィンドウを ひらけません"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot open a window"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(config)) << "settings were written";
    std::filesystem::remove_all(config);
}

// A display named but not there (a server gone, a typo) is named in the
// message: "not set" sent the player looking for a variable that was set.
TEST(GameProgram, ADisplayThatCannotBeOpenedIsNamed) {
    // A display number no X server here listens on: no socket of its own.
    int number = 87;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string display = ":" + std::to_string(number);
    const std::string config = makeTempDir("game_program_config");
    const GameRun run = runGame("", config, display);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot open a window"), std::string::npos) << run.err;
    // The game's own line (SDL may say things of its own before it).
    const std::size_t start = run.err.find("numcard:");
    ASSERT_NE(start, std::string::npos) << run.err;
    const std::string line = run.err.substr(start, run.err.find('\n', start) - start);
    EXPECT_NE(line.find("DISPLAY=" + display), std::string::npos) << line;
    EXPECT_EQ(line.find("not set"), std::string::npos) << line;
    std::filesystem::remove_all(config);
}

}  // namespace

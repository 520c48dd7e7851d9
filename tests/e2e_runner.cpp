// numcard-headless as a program: its contract, exit codes and trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "tests/test_paths.h"
#include "tests/test_support.h"

namespace {

// With nothing in the data directory the run still switches to scene 1 in frame 0; after five
// frames (0 to 4) the last trace line is "end" with code 0, stamped with frame 5.
TEST(HeadlessRunner, AnEmptyDataDirectoryRunsTheTitleAndEndsNormally) {
    const std::string empty = makeTempDir("empty");
    const HeadlessRun run = runHeadlessProgram({"--data", empty, "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const TraceLine* scene = run.find("scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->frame, 0);
    EXPECT_EQ(jsonInt(scene->json, "to"), 1);
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().event, "end");
    EXPECT_EQ(jsonInt(run.trace.back().json, "code"), 0);
    EXPECT_EQ(run.trace.back().frame, 5);
    // Without the font file the player is told, and the game goes on.
    EXPECT_NE(run.find("message", "フォント読込失敗"), nullptr);
}

TEST(HeadlessRunner, EscapeInTheFirstFrameEndsBeforeAnyPresent) {
    const std::string empty = makeTempDir("empty");
    // The second argument is the script, one "frame event" line each. An Escape press in frame 0
    // ends the run before any scene is dispatched, so no "scene" line appears and "end" carries
    // frame 0.
    const HeadlessRun run = runHeadlessProgram({"--data", empty}, "0 key escape down\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.find("scene"), nullptr) << "nothing was dispatched";
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().event, "end");
    EXPECT_EQ(run.trace.back().frame, 0);
}

TEST(HeadlessRunner, EscapeLaterEndsAtTheTopOfThatFrame) {
    const std::string empty = makeTempDir("empty");
    // The run stops at the top of frame 7, so the "end" line carries the frame the Escape was
    // scripted for.
    const HeadlessRun run = runHeadlessProgram({"--data", empty}, "7 key escape down\n");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().frame, 7) << "frames 0..6 were presented";
}

TEST(HeadlessRunner, BadUsageEndsWithCodeOneAndAReason) {
    const std::string empty = makeTempDir("empty");
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string reason;
    };
    // Each case pairs a bad run with a word its stderr must contain: an unknown option, a data
    // directory that does not exist, a script file that does not exist, and a script whose second
    // line uses a verb the reader does not know.
    const Case cases[] = {
        {{"--data", empty, "--bogus"}, "", "--bogus"},
        {{"--data", empty + "/missing", "--frames", "5"}, "", "missing"},
        {{"--data", empty, "--script", empty + "/none.txt"}, "", "none.txt"},
        {{"--data", empty}, "0 move 1 2\n1 clack left 3 4\n", "line 2"},
    };
    for (const Case& c : cases) {
        const HeadlessRun run = runHeadlessProgram(c.args, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
        EXPECT_EQ(run.find("scene"), nullptr) << "refused before the first frame";
    }
}

TEST(HeadlessRunner, ARunThatWouldNeverEndIsRefusedInOneLine) {
    const std::string empty = makeTempDir("empty");
    struct Case {
        std::vector<std::string> args;
        std::string script;
    };
    // None of these runs gives --frames, and no script line is an Escape press or a close. Those
    // are the events the other tests show ending a run, and an Escape release does not count. Each
    // run must be turned away at the start.
    const Case cases[] = {
        {{"--data", empty}, ""},
        {{"--data", empty, "--bot", "random", "--check"}, ""},
        {{"--data", empty, "--bot", "player", "--net", "guest", "--port", "1"}, ""},
        {{"--data", empty}, "3 click left 400 300\n9 key escape up\n"},
    };
    for (const Case& c : cases) {
        const HeadlessRun run = runHeadlessProgram(c.args, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.stderrText.find("never end"), std::string::npos) << run.stderrText;
        // Exactly one newline on stderr means the refusal is a single line.
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1)
            << run.stderrText;
        EXPECT_TRUE(run.trace.empty()) << "refused before the run started";
    }
}

TEST(HeadlessRunner, HelpPrintsTheUsageAndEndsNormally) {
    // The quotes keep a path with spaces as one shell word. "2>&1" folds stderr into the pipe, so
    // the usage text is caught whichever stream it goes to.
    const std::string command = std::string("'") + testpaths::headlessProgram() + "' --help 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // pclose returns a wait status, not an exit code. That is why the status is checked with
    // WIFEXITED before WEXITSTATUS is read.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    // rfind with position 0 only matches at the start, so the output must begin with the usage
    // line.
    EXPECT_EQ(out.rfind("usage: numcard-headless", 0), 0u) << out;
    for (const char* option : {"--frames", "--games", "--script", "--bot", "--net", "--help"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
}

TEST(HeadlessRunner, AScriptPlaysAlongsideABot) {
    // The bot idles its first frames on the title, so the scripted click is
    // the one heard there (in frame 2, the first the title is on the screen:
    // a press before it never reaches it); the scripted Escape then ends the
    // bot's game.
    const std::string empty = makeTempDir("empty");
    // The fixed seed makes the bot's choices the same on every run, so the frame numbers below
    // stay fixed.
    const HeadlessRun run = runHeadlessProgram({"--data", empty, "--seed", "3", "--bot", "player"},
                                               "2 click left 400 300\n300 key escape down\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const TraceLine* menu = run.find("scene", "\"to\":2");
    ASSERT_NE(menu, nullptr);
    // The change to scene 2 comes 244 frames after the click in frame 2, which puts it in frame
    // 246.
    EXPECT_EQ(menu->frame, 2 + 244) << "the title's iris closed from the scripted click";
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().event, "end");
    EXPECT_EQ(run.trace.back().frame, 300);
}

TEST(HeadlessRunner, ClosingTheWindowEndsTheRun) {
    const std::string empty = makeTempDir("empty");
    // A scripted close in frame 3 ends the run with code 0, just as an Escape does.
    const HeadlessRun run = runHeadlessProgram({"--data", empty}, "3 close\n");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().frame, 3);
}

}  // namespace

// numcard-headless against hostile start-up input: a NUMCARD_DATA that is a
// file, a script that is a folder or holds control characters, a trace that
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/test_paths.h"
#include "tests/test_support.h"

namespace {

// Once NUMCARD_DATA is refused, the lookup must still reach data/ beside the runner. Without that
// asset kit there is nothing to find, and the test could not tell a lookup that goes on from one
// that stops.
TEST(HeadlessHygiene, ANumcardDataThatIsAFileIsReportedOnceAndTheLookupGoesOn) {
    if (!std::filesystem::is_directory(
            std::filesystem::path(testpaths::headlessProgram()).parent_path() / "data"))
        GTEST_SKIP() << "built without the asset kit beside the runner";
    const std::string dir = makeTempDir("hygiene_env");
    const std::string file = dir + "/not-a-directory";
    // An existing regular file, so the variable names something real that is not a directory.
    writeFile(file, "x");
    // No --data: the runner looks as the game does, and finds data/ beside itself.
    const HeadlessRun run = runHeadlessProgram({"--frames", "3"}, "", {"NUMCARD_DATA=" + file});
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const auto messages = run.events("message");
    // Exactly one message: the bad variable is reported once, and no other message, such as a font
    // failure, joins it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].json.find("NUMCARD_DATA is not a directory"), std::string::npos);
    EXPECT_EQ(run.find("message", "フォント読込失敗"), nullptr) << "the real font was found";
    EXPECT_NE(run.find("scene"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHygiene, BadStartUpInputIsRefusedWithAOneLineReason) {
    const std::string empty = makeTempDir("hygiene_usage");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
        int exitCode;
        std::string reason;
    };
    // Each usage fault exits 1, and only the unwritable trace exits 3. /dev/full opens but fails
    // every write, so that failure comes while writing rather than at the open.
    const Case cases[] = {
        {"a script that is a folder",
         {"--data", empty, "--script", empty},
         "",
         1,
         "not a regular file"},
        {"an empty --data", {"--data", ""}, "", 1, "--data"},
        {"a signed frame count", {"--data", empty, "--frames", "+5"}, "", 1, "--frames"},
        {"a signed frame in a script", {"--data", empty}, "+5 close\n", 1, "line 1"},
        {"a trace that cannot be written",
         {"--data", empty, "--frames", "3", "--trace", "/dev/full"},
         "",
         3,
         "cannot write the trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HeadlessRun run = runHeadlessProgram(c.args, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
        // Whatever the fault, stderr holds exactly one newline-terminated line.
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1)
            << run.stderrText;
    }
    std::filesystem::remove_all(empty);
}

TEST(HeadlessHygiene, AMalformedLineNeverReachesTheTerminalRaw) {
    const std::string empty = makeTempDir("hygiene_raw");
    // The refused line carries an OSC escape ending in BEL, then a 500-character tail, so the
    // error that quotes it must both escape control bytes and shorten it.
    const HeadlessRun run =
        runHeadlessProgram({"--data", empty}, "1 clack \x1b]0;owned\x07" + std::string(500, 'z'));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.stderrText.find('\x1b'), std::string::npos) << "the escape is shown as \\x1B";
    EXPECT_NE(run.stderrText.find("\\x1B]0;owned\\x07"), std::string::npos) << run.stderrText;
    // Stderr stays under 200 bytes although the quoted line alone is over 500, so the echo is cut
    // short.
    EXPECT_LT(run.stderrText.size(), 200u);
    std::filesystem::remove_all(empty);
}

}  // namespace

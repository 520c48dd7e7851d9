// numcard's own command line: --help and --version answer and end the run,
// anything else is refused; the no-window line says why in both languages.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "net/message.h"

namespace {

using Action = CommandLine::Action;

// Checks that readCommandLine turns an argument list into an action, an exit code and a text. No
// arguments plays with code 0; --help or -h and --version answer with text ending in a newline and
// code 0, and --version placed ahead of --help wins. An unknown option is refused with code 2 and
// a message naming it. noWindowLine builds the single line shown when no window can open, in
// Japanese and English together, and it carries the reason passed in.
TEST(CommandLine, EachLineGetsItsActionTextAndExitCode) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        int exitCode;
        std::string inText;
    };
    const Case cases[] = {
        {{}, Action::Play, 0, ""},
        {{"--help"}, Action::Help, 0, "usage: numcard"},
        {{"-h"}, Action::Help, 0, "--version"},
        {{"--help"}, Action::Help, 0, "two players:\nat one screen"},
        {{"--help"}, Action::Help, 0, "Escape asks first"},
        {{"--version"}, Action::Version, 0, "numcard 0."},
        {{"--version"},
         Action::Version,
         0,
         "\nnetwork protocol " + std::to_string(kNetProtocolVersion) + "\n"},
        {{"--version", "--help"}, Action::Version, 0, "numcard "},
        {{"--fullscreen"}, Action::Refuse, 2, "unknown option: --fullscreen"},
        {{"play"}, Action::Refuse, 2, "しらない オプション"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const CommandLine line = readCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.exitCode, c.exitCode);
        EXPECT_NE(line.text.find(c.inText), std::string::npos) << line.text;
        if (c.action != Action::Play) {
            EXPECT_EQ(line.text.back(), '\n');
        }
    }
}

TEST(CommandLine, TheNoWindowLineIsOneLineInJapaneseAndEnglish) {
    for (const std::string why : {"", "No available video device"}) {
        const std::string line = noWindowLine(why);
        // The first newline must be the last character, so the message stays one line whichever
        // reason is passed.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_NE(line.find("ウィンドウを ひらけません"), std::string::npos);
        EXPECT_NE(line.find("cannot open a window"), std::string::npos);
        EXPECT_NE(line.find(why), std::string::npos);
    }
}

}  // namespace

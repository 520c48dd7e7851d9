// Hostile input to the start-up: the data directory lookup, script lines,
// command-line numbers and the asset kit's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_dir.h"
#include "headless/options.h"
#include "headless/script.h"
#include "kit/common/files.h"
#include "tests/test_paths.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, TheLookupFallsBackInOrderAndSaysWhatWentWrong) {
    const fs::path root = makeTempDir("data_lookup");
    // An install: bin/numcard and share/numcard under one prefix.
    const fs::path installed = root / "prefix" / "share" / "numcard";
    // prefix/bin plus the default "../share/numcard" reaches installed.
    const fs::path installedBin = root / "prefix" / "bin";
    // A build: the executable with data/ beside it.
    const fs::path build = root / "build";
    // Passed as the configured directory only in the cases that expect it to be found.
    const fs::path configured = root / "configured";
    // Debian's layout for games: games/numcard and share/games/numcard.
    const fs::path gamesData = root / "games-prefix" / "share" / "games" / "numcard";
    // games-prefix/games plus "../share/games/numcard" reaches gamesData, but only when a case
    // passes that relative path.
    const fs::path gamesBin = root / "games-prefix" / "games";
    // Every place a case should find is created as a real directory; nowhere and missing never
    // exist.
    for (const fs::path& d :
         {installed, installedBin, build / "data", configured, gamesData, gamesBin})
        fs::create_directories(d);
    const std::string aFile = (root / "file").string();
    // A regular file, so a NUMCARD_DATA that names it exists but is not a directory.
    writeFile(aFile, "not a directory");
    const fs::path nowhere = root / "nowhere";

    struct Case {
        const char* what;
        const char* environment;
        fs::path executableDir;
        fs::path configuredDir;
        std::string expected;                  // empty: nothing found
        std::vector<std::string> noticeParts;  // one notice each, in order
        // The path from the executable's directory to an install's data; only the games case
        // overrides it.
        fs::path dataFromBin = "../share/numcard";
    };
    // The same path as configured, so the first case finds it through the environment while
    // configuredDir is nowhere.
    const std::string env = (root / "configured").string();
    const std::string missing = (root / "missing").string();
    // The last case gives the search order: NUMCARD_DATA, then data/ beside the executable, then
    // the executable directory plus dataFromBin, listed normalised as nowhere/share/numcard, then
    // the configured directory. An empty or null NUMCARD_DATA is skipped without a notice.
    const Case cases[] = {
        {"NUMCARD_DATA names a directory", env.c_str(), build, nowhere, env, {}},
        {"NUMCARD_DATA empty counts as unset", "", build, nowhere, (build / "data").string(), {}},
        {"NUMCARD_DATA a file: told once, data/ beside the executable used",
         aFile.c_str(),
         build,
         nowhere,
         (build / "data").string(),
         {"NUMCARD_DATA is not a directory: " + aFile}},
        {"NUMCARD_DATA missing: the install relative to the executable",
         missing.c_str(),
         installedBin,
         nowhere,
         installed.string(),
         {"NUMCARD_DATA is not a directory"}},
        {"an install to any prefix", nullptr, installedBin, nowhere, installed.string(), {}},
        {"the configured prefix last", nullptr, nowhere, configured, configured.string(), {}},
        {"Debian's games layout moved to another prefix",
         nullptr,
         gamesBin,
         nowhere,
         gamesData.string(),
         {},
         "../share/games/numcard"},
        {"the games layout is not guessed: the configured place",
         nullptr,
         gamesBin,
         configured,
         configured.string(),
         {}},
        {"nothing: the player is told where the game looked",
         aFile.c_str(),
         nowhere / "bin",
         nowhere / "configured",
         "",
         {"NUMCARD_DATA is not a directory",
          "looked in:\n" + aFile + "\n" + (nowhere / "bin" / "data").string() + "\n" +
              (nowhere / "share" / "numcard").string() + "\n" + (nowhere / "configured").string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns the directory found, empty when none is, and the notices gathered on the way.
        const DataDirectorySearch found =
            searchDataDirectory(c.environment, c.executableDir, c.dataFromBin, c.configuredDir);
        EXPECT_EQ(found.dir, c.expected);
        // One notice per problem, in order: the bad NUMCARD_DATA comes before the list of places
        // looked in.
        ASSERT_EQ(found.notices.size(), c.noticeParts.size());
        for (std::size_t i = 0; i < c.noticeParts.size(); ++i) {
            // Each notice must contain its part; other text may surround it.
            EXPECT_NE(found.notices[i].find(c.noticeParts[i]), std::string::npos)
                << found.notices[i];
            // A Japanese line first, over the English one.
            const std::string& notice = found.notices[i];
            // The first line must hold a byte of 0x80 or above, so it is not pure ASCII; a newline
            // must follow before the English line.
            const std::string first = notice.substr(0, notice.find('\n'));
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](char ch) {
                return static_cast<unsigned char>(ch) >= 0x80;
            })) << notice;
            EXPECT_NE(notice.find('\n'), std::string::npos) << notice;
        }
    }
    fs::remove_all(root);
}

TEST(Hygiene, FramesTakeDigitsOnlyInScriptsAndOnTheCommandLine) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // Only plain decimal digits pass: no sign, no hex, no exponent. The largest accepted value is
    // 2^50 = 1125899906842624, one more is refused, and a 20-digit value must be refused rather
    // than wrap.
    const Case cases[] = {
        {"0", true},
        {"5", true},
        {"1125899906842624", true},
        {"+5", false},
        {"-0", false},
        {"0x5", false},
        {"5e2", false},
        {"1125899906842625", false},
        {"99999999999999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // The value is not checked here, only whether the text is accepted.
        long long frame = -1;
        EXPECT_EQ(parseFrameNumber(c.text, frame), c.accepted);

        std::vector<kit::headless::InputEvent> events;
        std::string error;
        // The same text as a script line's frame word, followed by "close", so scripts keep the
        // same rule.
        EXPECT_EQ(parseScript(c.text + " close\n", events, error), c.accepted) << error;

        // argv points into the strings held by words, which outlive the call and give the char* an
        // argv needs.
        std::vector<std::string> words = {"numcard-headless", "--frames", c.text};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        EXPECT_EQ(
            parseHeadlessOptions(static_cast<int>(argv.size()), argv.data(), error).has_value(),
            c.accepted)
            << error;
    }
    // Spaces separate a script's words; a number given alone takes none.
    long long frame = -1;
    // No trimming: a space on either side fails, and an empty string is not read as 0.
    for (const char* spaced : {" 5", "5 ", ""}) EXPECT_FALSE(parseFrameNumber(spaced, frame));
}

TEST(Hygiene, AnEmptyDataOptionIsBadUsage) {
    std::string error;
    // Just the option and an empty value; the error must name --data.
    std::vector<std::string> words = {"numcard-headless", "--data", ""};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    EXPECT_FALSE(parseHeadlessOptions(3, argv.data(), error).has_value());
    EXPECT_NE(error.find("--data"), std::string::npos) << error;
}

TEST(Hygiene, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    std::vector<kit::headless::InputEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseScript("\xEF\xBB\xBF"
                    "3 close\n",
                    events, error))
        << error;
    // The one line yields one event at frame 3.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, 3);
    // Only at the very start: elsewhere it is as malformed as any other bytes.
    EXPECT_FALSE(
        parseScript("1 close\n\xEF\xBB\xBF"
                    "3 close\n",
                    events, error));
}

TEST(Hygiene, AMalformedLineIsShownShortAndWithControlsEscaped) {
    const std::string longTail(200, 'z');
    struct Case {
        std::string line;
        std::string shown;
    };
    // The error quotes the line, writes control bytes and DEL as \x with two uppercase hex digits,
    // and cuts at 80 bytes with "...". "1 " plus 200 z becomes "1 " plus 78 z, 80 bytes in all.
    // Seventy-nine x followed by a 3-byte character would cross byte 80, so the whole character is
    // dropped and 79 bytes are shown.
    const Case cases[] = {
        {"1 clack", "'1 clack'"},
        {"1 clack \x1b[2J\x07", "'1 clack \\x1B[2J\\x07'"},
        {"1 clack\x7f", "'1 clack\\x7F'"},
        {"1 " + longTail, "'1 " + std::string(78, 'z') + "...'"},
        // A cut never splits a character: the 80th byte starts "あ" (3 bytes).
        {std::string(79, 'x') + "あ", "'" + std::string(79, 'x') + "...'"},
    };
    for (const Case& c : cases) {
        std::vector<kit::headless::InputEvent> events;
        std::string error;
        EXPECT_FALSE(parseScript("0 close\n" + c.line + "\n", events, error));
        EXPECT_EQ(error, "script line 2 is malformed: " + c.shown);
    }
}

TEST(Hygiene, EveryRealAssetIsWithinItsKindsLimit) {
    // With no data directory the test is skipped, not failed.
    if (!fs::is_directory(testpaths::dataDir())) GTEST_SKIP() << "built without the asset kit";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testpaths::dataDir())) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        // Pictures are the default kind for .png and .gif; files with any other extension are not
        // checked.
        kit::AssetKind kind = kit::AssetKind::Picture;
        if (ext == ".ttf")
            kind = kit::AssetKind::Font;
        else if (ext == ".ogg" || ext == ".wav")
            kind = kit::AssetKind::Sound;  // tracks too: they must fit the tighter bound
        else if (ext != ".png" && ext != ".gif")
            continue;
        EXPECT_TRUE(kit::assetFileOpenable(entry.path().c_str(), kind)) << entry.path();
        ++checked;
    }
    // A data directory holding no checkable file must not pass silently.
    EXPECT_GT(checked, 0) << "the built asset kit holds the game's files";
}

}  // namespace

// Captions, the sound keys and the remembered settings through numcard-headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/asset_manifest.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte, so the tests can compare exact contents, including a file that
// must be left untouched.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A press in one frame and its release in the next. For example, tap(2, "m") gives "2 key m
// down\n3 key m up\n".
std::string tap(int frame, const char* key) {
    return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 1) + " key " +
           key + " up\n";
}

// A data directory holding only the voices, as short WAV files: the battle
// runs without pictures, and every clip is there to be said.
std::string voicesOnly() {
    const std::string dir = makeTempDir("captions_voices");
    std::string wav = "RIFF";
    // Appends v as four little-endian bytes, the byte order WAV headers use.
    auto u32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 255));
    };
    // The RIFF size counts everything after itself: 36 header bytes plus 800 data bytes, 836 in
    // all.
    u32(36 + 800);
    wav += "WAVEfmt ";
    // These five values make up the fmt chunk. The chunk size is 16. Next comes PCM format 1 with
    // 1 channel, packed into one word. Then 8000 samples and 8000 bytes per second. Last, block
    // align 1 with 8 bits per sample, also packed into one word.
    for (std::uint32_t v : {16u, 0x00010001u, 8000u, 8000u, 0x00080001u}) u32(v);
    wav += "data";
    u32(800);
    // 0x80 is the midpoint of unsigned 8-bit samples, so the clip is 0.1 s of silence at 8000
    // bytes a second.
    wav.append(800, '\x80');
    for (int i = 0; i < assets::kVoiceClipCount; ++i)
        writeFile(dir + "/" + assets::voiceClipFile(i), wav);
    for (int i = 0; i < assets::kNumberVoiceCount; ++i)
        writeFile(dir + "/" + assets::numberVoiceFile(i), wav);
    for (const char* path : assets::kUnitVoiceFiles) writeFile(dir + "/" + path, wav);
    return dir;
}

TEST(Captions, OffInHeadlessRunsUntilCAndThenEverySpokenNumberIsCaptioned) {
    const std::string data = voicesOnly();
    const std::vector<std::string> battle = {"--data", data,      "--bot", "player", "--opponent",
                                             "1",      "--games", "1",     "--seed", "5"};
    // The run without a script shows the default: no captions are traced, but numbers are still
    // said. This gives the baseline the captioned run is compared against.
    const HeadlessRun silent = runHeadlessProgram(battle);
    ASSERT_EQ(silent.exitCode, 0) << silent.stderrText;
    EXPECT_TRUE(silent.events("caption").empty()) << "a machine with sound shows none";
    ASSERT_FALSE(silent.events("say").empty());

    // Tapping C in frame 2 turns captions on. Every later comparison expects this run to play the
    // same game as the silent one.
    const HeadlessRun run = runHeadlessProgram(battle, tap(2, "c"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.find("badge", "字幕：オン"), nullptr);
    // Captions change nothing the game does: the same turns, the same sounds.
    EXPECT_EQ(run.events("say").size(), silent.events("say").size());
    EXPECT_EQ(run.events("hp").size(), silent.events("hp").size());
    const auto captions = run.events("caption");
    // Each spoken number needs a caption in the same frame whose text is that number in decimal.
    // The "||" keeps the flag true once a match is found.
    for (const TraceLine& say : run.events("say")) {
        const std::string n = std::to_string(jsonInt(say.json, "n"));
        bool captioned = false;
        for (const TraceLine& c : captions) {
            captioned = captioned || (c.frame == say.frame && jsonText(c.json, "text") == n);
        }
        EXPECT_TRUE(captioned) << say.json;
    }
    EXPECT_NE(run.find("caption", "\"text\":\"イコール\""), nullptr);
    const auto voices = run.events("voice");
    // Each "voice" clip and each "say" number gets one caption, so the counts must add up exactly.
    EXPECT_EQ(captions.size(), voices.size() + run.events("say").size())
        << "one caption for each clip and each number";
    fs::remove_all(data);
}

TEST(Settings, SurviveARestartAndAGarbledFileGivesTheDefaults) {
    const fs::path dir = makeTempDir("settings_e2e");
    const std::string empty = makeTempDir("settings_e2e_data");
    const fs::path file = dir / "numcard" / "settings.ini";
    // The player's own settings are never touched by a run that names none.
    const std::vector<std::string> home = {"HOME=" + (dir / "home").string(),
                                           "XDG_CONFIG_HOME=" + (dir / "xdg").string()};
    // HOME and XDG_CONFIG_HOME point at directories that do not exist yet. A run without
    // --settings that presses M must not create either of them.
    const HeadlessRun plain =
        runHeadlessProgram({"--data", empty, "--frames", "20"}, tap(2, "m"), home);
    ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
    EXPECT_FALSE(fs::exists(dir / "home")) << "nothing written";
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "nothing written";

    const std::vector<std::string> args = {"--data", empty,        "--frames",
                                           "20",     "--settings", file.string()};
    // The first run presses M once (all sound becomes no voices) and C once (captions on). Both
    // changes must be written to the named file.
    const HeadlessRun first = runHeadlessProgram(args, tap(2, "m") + tap(5, "c"));
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_NE(first.find("badge", "音：声なし"), nullptr);
    const std::string saved = readAll(file);
    EXPECT_NE(saved.find("sound=no-voices"), std::string::npos) << saved;
    EXPECT_NE(saved.find("captions=1"), std::string::npos) << saved;

    // The next start goes on from there: M now turns everything off, C captions off.
    const HeadlessRun second = runHeadlessProgram(args, tap(2, "m") + tap(5, "c"));
    // Starting from the saved state, the same taps now move sound from no voices to none and
    // captions from on to off.
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_NE(second.find("badge", "音：なし"), nullptr);
    EXPECT_NE(second.find("badge", "字幕：オフ"), nullptr);

    const char junk[] = "sound=\xff\xfe\x00loud\nwidth=-1\n\x01\x02\x03";
    // "sizeof junk - 1" drops only the terminator. It keeps the embedded zero byte, which a
    // C-string constructor would stop at.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(junk, sizeof junk - 1);
    const HeadlessRun garbled = runHeadlessProgram(args, tap(2, "m"));
    ASSERT_EQ(garbled.exitCode, 0) << garbled.stderrText;
    // One M press from the defaults gives no voices. Seeing that badge shows the garbled file was
    // read as all sound.
    EXPECT_NE(garbled.find("badge", "音：声なし"), nullptr) << "started from all sound";
    fs::remove_all(dir);
    fs::remove_all(empty);
}

// --settings naming something that is not a settings file: the run plays
// from the defaults and leaves it as it was, saying so on stderr. A file the
// run leaves unchanged is not written at all, comments and all.
TEST(Settings, ARunWritesOnlyASettingsFileAndOnlyWhenSomethingChanged) {
    const fs::path dir = makeTempDir("settings_e2e_places");
    const std::string empty = makeTempDir("settings_e2e_places_data");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::vector<std::string> refused = {"fifo"};
    // mknod fakenull c 1 3: the same device as /dev/null, where the system lets us.
    if (::mknod((dir / "fakenull").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        refused.push_back("fakenull");
    }
    // A valid first line followed by 70000 bytes of padding. The run must refuse it and start from
    // all sound, not apply sound=off.
    const std::string huge = "sound=off\n" + std::string(70000, '#');
    std::ofstream(dir / "huge.ini", std::ios::binary) << huge;
    refused.push_back("huge.ini");
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const fs::path path = dir / name;
        // The file type is recorded before the run, so the check after it can tell whether the
        // fifo or device node was replaced by a regular file.
        const fs::file_type before = fs::status(path).type();
        const HeadlessRun run = runHeadlessProgram(
            {"--data", empty, "--frames", "20", "--settings", path.string()}, tap(2, "m"));
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_NE(run.find("badge", "音：声なし"), nullptr) << "started from all sound";
        EXPECT_EQ(fs::status(path).type(), before);
        EXPECT_NE(run.stderrText.find("settings not saved"), std::string::npos) << run.stderrText;
    }
    EXPECT_EQ(readAll(dir / "huge.ini"), huge);

    const fs::path mine = dir / "mine.ini";
    // A hand-written file with a comment line and a volume=11 line. The run taps no keys, so
    // nothing changes.
    const std::string text = "# by hand\nsound=off\nvolume=11\n";
    std::ofstream(mine, std::ios::binary) << text;
    const auto written = fs::last_write_time(mine);
    const HeadlessRun still =
        runHeadlessProgram({"--data", empty, "--frames", "20", "--settings", mine.string()});
    EXPECT_EQ(still.exitCode, 0) << still.stderrText;
    EXPECT_EQ(readAll(mine), text);
    // The unchanged write time shows the file was not rewritten at all, not merely rewritten with
    // the same text.
    EXPECT_EQ(fs::last_write_time(mine), written);
    fs::remove_all(dir);
    fs::remove_all(empty);
}

}  // namespace

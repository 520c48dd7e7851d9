// The player's settings file: a round trip, garbled files giving the defaults
// key by key, the atomic save and where the file lives.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/state_reset.h"
#include "core/settings.h"
#include "kit/headless/headless.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

bool operator==(const PlayerSettings& a, const PlayerSettings& b) {
    return a.fullScreen == b.fullScreen && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.sound == b.sound && a.captions == b.captions &&
           a.addressKnown == b.addressKnown && a.address == b.address;
}

std::string describe(const PlayerSettings& s) {
    return formatSettings(s);
}

TEST(Settings, WhatIsSavedIsWhatIsLoaded) {
    const fs::path dir = makeTempDir("settings_round_trip");
    const std::string path = (dir / "deep" / "numcard" / "settings.ini").string();
    PlayerSettings cases[5];
    cases[4].addressKnown = true;
    cases[4].address = {192, 168, 0, 25};
    cases[1].fullScreen = true;
    cases[1].sound = SoundMode::Off;
    cases[1].captions = 1;
    cases[2].windowWidth = 1280;
    cases[2].windowHeight = 960;
    cases[2].sound = SoundMode::NoVoices;
    cases[2].captions = 0;
    cases[3].windowWidth = 100;
    cases[3].windowHeight = 16384;
    for (const PlayerSettings& s : cases) {
        ASSERT_TRUE(saveSettings(path, s)) << "the folders are made when missing";
        const PlayerSettings back = loadSettings(path);
        EXPECT_TRUE(back == s) << describe(s) << "came back as\n" << describe(back);
    }
    // Saving replaced the file each time and left no temporary file behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    fs::remove_all(dir);
}

TEST(Settings, AGarbledFileGivesTheDefaultsKeyByKey) {
    PlayerSettings wide;
    wide.windowWidth = 1024;
    PlayerSettings quiet;
    quiet.sound = SoundMode::Off;
    PlayerSettings typed;
    typed.addressKnown = true;
    typed.address = {127, 0, 0, 7};
    const PlayerSettings defaults;
    struct Case {
        const char* what;
        std::string text;
        PlayerSettings expected;
    };
    const Case cases[] = {
        {"empty", "", defaults},
        {"binary junk", std::string("\x00\xff\xfe\x01=\x02\n\x7f\x80", 9), defaults},
        {"lines without =", "fullscreen\nwidth 1024\n[numcard]\n", defaults},
        {"absurd numbers", "width=99999999999999999999\nheight=-5\nwidth=0x400\n", defaults},
        {"sizes out of range", "width=50\nheight=20000\n", defaults},
        {"a number with junk after it", "width=1024px\n", defaults},
        {"unknown values", "fullscreen=maybe\nsound=loud\ncaptions=2\n", defaults},
        {"unknown keys", "colour=blue\n=1\nwidth=\n", defaults},
        {"good keys beside bad ones", "height=abc\nwidth = 1024\r\nsound=loud\n", wide},
        {"the last good value wins", "sound=all\nsound=off\nsound=???\n", quiet},
        {"comments", "# width=1024\n; sound=off\n", defaults},
        {"addresses that are not four numbers 0..255",
         "address=1.2.3\naddress=1.2.3.4.5\naddress=1.2.3.256\naddress=1..3.4\n"
         "address=1.2.3.-4\naddress=a.b.c.d\naddress=1.2.3.4 x\naddress=0001.2.3.4\n",
         defaults},
        {"an address", "address=127.0.0.7\n", typed},
        {"a bad address after a good one keeps the good", "address=127.0.0.7\naddress=127.0.0\n",
         typed},
    };
    for (const Case& c : cases) {
        const PlayerSettings got = parseSettings(c.text);
        EXPECT_TRUE(got == c.expected) << c.what << ":\n" << describe(got);
    }
}

TEST(Settings, AMissingUnreadableOrHugeFileGivesTheDefaults) {
    const fs::path dir = makeTempDir("settings_missing");
    const PlayerSettings defaults;
    EXPECT_TRUE(loadSettings((dir / "none.ini").string()) == defaults);
    EXPECT_TRUE(loadSettings(dir.string()) == defaults) << "a folder";
    EXPECT_TRUE(loadSettings("") == defaults);
    const std::string huge = (dir / "huge.ini").string();
    writeFile(huge, "width=1024\n" + std::string(200000, '#'));
    EXPECT_TRUE(loadSettings(huge) == defaults) << "not a settings file";
    // A file in the way of the folder: saving fails and nothing is written.
    writeFile((dir / "blocked").string(), "a file");
    EXPECT_FALSE(saveSettings((dir / "blocked" / "settings.ini").string(), defaults));
    EXPECT_FALSE(saveSettings("", defaults));
    fs::remove_all(dir);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A device, a FIFO, a folder, a link out of its folder or to something that
// is not a regular file: saving refuses them and leaves them as they were
// (as root, --settings /dev/null would otherwise have replaced /dev/null).
// A link to a regular file beside it is written through and stays a link.
TEST(Settings, OnlyARegularFileOrNothingIsWrittenOver) {
    const fs::path dir = makeTempDir("settings_places");
    const fs::path other = makeTempDir("settings_places_elsewhere");
    const std::string text = "# mine\nsound=off\n";
    writeFile((other / "real.ini").string(), text);
    writeFile((dir / "real.ini").string(), text);
    writeFile((dir / "sub" / "deeper.ini").string(), text);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(other / "real.ini", dir / "link_out");
    fs::create_symlink(dir / "fifo", dir / "link_to_fifo");
    fs::create_symlink(dir / "nothing.ini", dir / "dangling");
    fs::create_symlink("real.ini", dir / "link_beside");
    fs::create_symlink(dir / "sub" / "deeper.ini", dir / "link_below");
    // A character device like /dev/null, where the system lets us make one.
    const bool device = ::mknod((dir / "fakenull").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    PlayerSettings wide;
    wide.windowWidth = 1024;
    struct Case {
        const char* name;
        bool saved;
        fs::file_type type;     // what the name is afterwards (links are not followed)
        const char* writtenTo;  // the file that takes the new value, if saved
    };
    const Case cases[] = {
        {"fifo", false, fs::file_type::fifo, nullptr},
        {"fakenull", false, fs::file_type::character, nullptr},
        {"folder", false, fs::file_type::directory, nullptr},
        {"link_out", false, fs::file_type::symlink, nullptr},
        {"link_to_fifo", false, fs::file_type::symlink, nullptr},
        {"dangling", false, fs::file_type::symlink, nullptr},
        {"link_beside", true, fs::file_type::symlink, "real.ini"},
        {"link_below", true, fs::file_type::symlink, "sub/deeper.ini"},
        {"new.ini", true, fs::file_type::regular, "new.ini"},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "fakenull" && !device) continue;
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        EXPECT_EQ(saveSettings(path, wide), c.saved);
        EXPECT_EQ(fs::symlink_status(path).type(), c.type);
        if (c.writtenTo != nullptr) {
            const std::string now = readAll((dir / c.writtenTo).string());
            EXPECT_EQ(loadSettings(path).windowWidth, 1024);
            if (c.type == fs::file_type::symlink) {
                EXPECT_NE(now.find("# mine"), std::string::npos) << "written through:\n" << now;
            }
        }
    }
    EXPECT_EQ(readAll((other / "real.ini").string()), text) << "the file out of the folder";
    EXPECT_FALSE(fs::exists(dir / "nothing.ini")) << "a dangling link makes no file";
    fs::remove_all(dir);
    fs::remove_all(other);
}

// Saving the values a file already holds writes nothing; saving others
// changes only the lines that count, keeping comments, unknown keys,
// sections and line ends. A file over 64 KiB is not ours: it stays whole.
TEST(Settings, SavingChangesOnlyWhatChangedAndNeverAnOversizedFile) {
    const fs::path dir = makeTempDir("settings_merge");
    const std::string path = (dir / "settings.ini").string();
    const std::string text =
        "# kept by hand\r\n[numcard]\r\nwidth=900\r\ncolour=blue\r\n; sound=off\r\n"
        "width=abc\r\nsound=no-voices\r\n[other]\r\nname=x";
    writeFile(path, text);
    const PlayerSettings held = loadSettings(path);
    EXPECT_EQ(held.windowWidth, 900);
    const auto before = fs::last_write_time(path);
    EXPECT_TRUE(saveSettings(path, held));
    EXPECT_EQ(readAll(path), text) << "nothing changed: nothing written";
    EXPECT_EQ(fs::last_write_time(path), before);

    PlayerSettings changed = held;
    changed.windowWidth = 1280;
    changed.captions = 0;
    EXPECT_TRUE(saveSettings(path, changed));
    EXPECT_EQ(readAll(path),
              "# kept by hand\r\n[numcard]\r\nwidth=900\r\ncolour=blue\r\n; sound=off\r\n"
              "width=1280\r\nsound=no-voices\r\n[other]\r\nname=x\n"
              "fullscreen=0\nheight=600\ncaptions=0\n");
    EXPECT_TRUE(loadSettings(path) == changed);

    const std::string huge = "width=1024\n" + std::string(70000, '#');
    writeFile(path, huge);
    EXPECT_FALSE(saveSettings(path, changed));
    EXPECT_EQ(readAll(path), huge) << "an oversized file is refused, not reset";
    fs::remove_all(dir);
}

// What run writes on stderr, read through a pipe.
std::string stderrOf(const std::function<void()>& run) {
    int ends[2];
    if (::pipe(ends) != 0) return "";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    return text;
}

// A game killed between writing its temporary file and renaming it leaves the
// file behind: the next save removes it, and only it. Files a save did not
// name, a folder of that name and a temporary file written just now (another
// game saving at this moment) stay.
TEST(Settings, ATemporaryFileLeftByAKilledGameIsRemovedAtTheNextSave) {
    const fs::path dir = makeTempDir("settings_leftovers");
    const std::string path = (dir / "settings.ini").string();
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        const char* name;
        bool removed;
        bool fresh = false;  // written just now
    };
    const Case cases[] = {
        {"settings.ini.tmp3141592653", true},
        {"settings.ini.tmp7", true},
        {"settings.ini.tmp2718", false, true},
        {"settings.ini.tmp", false},
        {"settings.ini.tmp12x", false},
        {"settings.ini.bak", false},
        {"other.ini.tmp12", false},
    };
    for (const Case& c : cases) {
        writeFile((dir / c.name).string(), "width=1024\n");
        if (!c.fresh) fs::last_write_time(dir / c.name, hourAgo);
    }
    fs::create_directory(dir / "settings.ini.tmp99");
    fs::last_write_time(dir / "settings.ini.tmp99", hourAgo);

    // The values the file holds already: nothing is written, the leftovers go all the same.
    writeFile(path, formatSettings(PlayerSettings{}));
    EXPECT_TRUE(saveSettings(path, PlayerSettings{}));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / "settings.ini.tmp99"));
    EXPECT_TRUE(loadSettings(path) == PlayerSettings{});
    fs::remove_all(dir);
}

// A save that cannot be made (no folder can be made for it, a disc with no
// room: a file size limit of 0 stands for one here) fails, says why on
// stderr in one line, leaves the old file whole and no temporary file behind.
TEST(Settings, ASaveThatFailsIsSaidOnStderrAndLeavesTheOldFile) {
    const fs::path dir = makeTempDir("settings_failing");
    writeFile((dir / "blocker").string(), "not a folder\n");
    const std::string held = "width=900\n";
    writeFile((dir / "settings.ini").string(), held);
    PlayerSettings wide;
    wide.windowWidth = 1024;
    struct Case {
        const char* what;
        std::string path;
        bool noRoom;
    };
    const Case cases[] = {
        {"a folder that cannot be made", (dir / "blocker" / "settings.ini").string(), false},
        {"a full disc", (dir / "settings.ini").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        bool saved = true;
        // Into a pipe: a captured file would meet the size limit too.
        const std::string err = stderrOf([&] {
            rlimit none = before;
            none.rlim_cur = 0;
            if (c.noRoom) ::setrlimit(RLIMIT_FSIZE, &none);
            saved = saveSettings(c.path, wide);
            ::setrlimit(RLIMIT_FSIZE, &before);
        });
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(saved);
        EXPECT_NE(err.find("settings not saved to " + c.path), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(readAll((dir / "settings.ini").string()), held);
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    fs::remove_all(dir);
}

// Whatever a file holds, putting settings into it gives those settings back.
TEST(Settings, AMergedFileReadsAsTheSettingsPutIn) {
    PlayerSettings chosen;
    chosen.fullScreen = true;
    chosen.windowHeight = 720;
    chosen.sound = SoundMode::NoVoices;
    chosen.captions = 1;
    PlayerSettings unchosen;  // captions never chosen
    unchosen.windowWidth = 1000;
    const char* texts[] = {
        "",
        "captions=1\ncaptions=2\n",
        "captions = on\n# captions=0\n",
        "width=\nwidth=1\nwidth=500\nwidth=500px",
        "\n\n\r\n=\n==\n[numcard]",
        "fullscreen=1\r",
        "sound=off\nsound=loud\nheight=100\nheight=99",
    };
    for (const char* text : texts) {
        for (const PlayerSettings& s : {chosen, unchosen}) {
            const std::string merged = mergeSettings(text, s);
            EXPECT_TRUE(parseSettings(merged) == s) << "from:\n" << text << "\ngot:\n" << merged;
        }
    }
}

// Sets or clears an environment variable for the test's scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Settings, TheFileFollowsTheXdgRule) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/numcard/settings.ini"},
        {"relative/cfg", "/home/p", "/home/p/.config/numcard/settings.ini"},
        {"", "/home/p", "/home/p/.config/numcard/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/numcard/settings.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultSettingsPath(), c.path)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(Settings, TheGameTakesAndKeepsThemOnlyWhenItHasAFile) {
    resetProcessState();
    kit::headless::resetAll();
    const fs::path dir = makeTempDir("settings_game");
    const std::string path = (dir / "settings.ini").string();
    writeFile(path,
              "fullscreen=1\nwidth=1000\nheight=700\nsound=no-voices\ncaptions=1\n"
              "address=127.0.0.9\n");

    takeStoredSettings();  // no file named: nothing is read
    EXPECT_EQ(soundMode, SoundMode::All);
    EXPECT_EQ(captionsChosen, -1);
    kit::NetAddress address{};
    EXPECT_FALSE(rememberedHostAddress(address));
    rememberSettings();  // nor written

    settingsFile = path;
    takeStoredSettings();
    EXPECT_EQ(soundMode, SoundMode::NoVoices);
    EXPECT_EQ(captionsChosen, 1);
    const kit::WindowSettings window = kit::windowSettings();
    EXPECT_TRUE(window.fullScreen);
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 700);
    ASSERT_TRUE(rememberedHostAddress(address)) << "the HOST's last address, after a restart";
    EXPECT_EQ(address, (kit::NetAddress{127, 0, 0, 9}));

    soundMode = SoundMode::Off;
    keepHostAddress({192, 168, 1, 20});
    kit::setWindowSettings({false, 640, 480});
    rememberSettings();
    const PlayerSettings kept = loadSettings(path);
    EXPECT_EQ(kept.sound, SoundMode::Off);
    EXPECT_FALSE(kept.fullScreen);
    EXPECT_EQ(kept.windowWidth, 640);
    EXPECT_EQ(kept.windowHeight, 480);
    EXPECT_EQ(kept.captions, 1);
    EXPECT_TRUE(kept.addressKnown);
    EXPECT_EQ(kept.address, (kit::NetAddress{192, 168, 1, 20}));
    resetProcessState();
    kit::headless::resetAll();
    fs::remove_all(dir);
}

}  // namespace

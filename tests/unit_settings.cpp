// The player's settings file: a round trip, garbled files giving the defaults
// key by key, the atomic save and where the file lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/process_state.h"
#include "core/settings.h"
#include "kit/kit_headless.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

bool operator==(const PlayerSettings& a, const PlayerSettings& b) {
    return a.fullScreen == b.fullScreen && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.sound == b.sound && a.captions == b.captions;
}

std::string describe(const PlayerSettings& s) {
    return formatSettings(s);
}

TEST(Settings, WhatIsSavedIsWhatIsLoaded) {
    const fs::path dir = makeTempDir("settings_round_trip");
    const std::string path = (dir / "deep" / "numcard" / "settings.ini").string();
    PlayerSettings cases[4];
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
    writeFile(path, "fullscreen=1\nwidth=1000\nheight=700\nsound=no-voices\ncaptions=1\n");

    takeStoredSettings();  // no file named: nothing is read
    EXPECT_EQ(soundMode, SoundMode::All);
    EXPECT_EQ(captionsChosen, -1);
    rememberSettings();  // nor written

    settingsFile = path;
    takeStoredSettings();
    EXPECT_EQ(soundMode, SoundMode::NoVoices);
    EXPECT_EQ(captionsChosen, 1);
    const kit::WindowSettings window = kit::windowSettings();
    EXPECT_TRUE(window.fullScreen);
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 700);

    soundMode = SoundMode::Off;
    kit::setWindowSettings({false, 640, 480});
    rememberSettings();
    const PlayerSettings kept = loadSettings(path);
    EXPECT_EQ(kept.sound, SoundMode::Off);
    EXPECT_FALSE(kept.fullScreen);
    EXPECT_EQ(kept.windowWidth, 640);
    EXPECT_EQ(kept.windowHeight, 480);
    EXPECT_EQ(kept.captions, 1);
    resetProcessState();
    kit::headless::resetAll();
    fs::remove_all(dir);
}

}  // namespace

// The player's settings kept between runs: full screen, the window's size,
// the sound state and captions, in an INI-like file of key=value lines.
#pragma once

#include <cstdint>
#include <string>

#include "core/sound_state.h"
#include "kit/kit.h"

// Where the player's settings live; empty (headless runs, tests) keeps them
// neither read nor written. Process-wide (core/game_globals.cpp).
extern std::string settingsFile;
// The HOST's last typed address (four numbers), kept in the settings.
extern bool hostAddressKnown;
extern std::uint8_t hostAddress[4];

struct PlayerSettings {
    bool fullScreen = false;
    int windowWidth = 800;
    int windowHeight = 600;
    SoundMode sound = SoundMode::All;
    // -1: never chosen, so captions follow whether there is an audio device.
    int captions = -1;
    // The last address the HOST typed, offered again after a restart.
    bool addressKnown = false;
    kit::NetAddress address{0, 0, 0, 0};
};

// The settings a file's text gives; every key that is missing, garbled or out
// of range keeps its default, the others are taken.
PlayerSettings parseSettings(const std::string& text);
// A new file's text.
std::string formatSettings(const PlayerSettings& settings);
// A file's text with the settings put in: each key's line that counts takes
// the new value, missing keys are added at the end, and every other line
// (comments, unknown keys, sections) stays as it was.
// parseSettings(mergeSettings(text, s)) gives s back, whatever text was.
std::string mergeSettings(const std::string& text, const PlayerSettings& settings);

// settings.ini in the system's folder for them (platform::settingsDirectory:
// on Linux $XDG_CONFIG_HOME/numcard, or ~/.config/numcard when that is not set
// to an absolute path); empty when the system has no such folder.
std::string defaultSettingsPath();
// A missing, unreadable or oversized (over 64 KiB) file gives the defaults.
PlayerSettings loadSettings(const std::string& path);
// Saves the settings into the file at path when they differ from what it
// holds (a missing file is written). Only a regular file is replaced, or a
// regular file in path's folder that path is a symbolic link to (the link
// stays); a device, FIFO or folder, a link elsewhere and a file over 64 KiB
// are left untouched, and stderr says why. Writes a temporary file beside
// the file and renames it over it, so a crash or a full disc never leaves
// half a file; a temporary file a killed game left there (over a minute old)
// is removed. A save that fails (a folder that cannot be written, a full
// disc) says why on stderr. The folder is made when missing.
bool saveSettings(const std::string& path, const PlayerSettings& settings);

// At start-up, before the window opens: takes the settings kept in
// settingsFile (nothing when it is empty) into the kit and the sound state.
void takeStoredSettings();
// Saves the window, sound state, captions and the HOST's last address as
// they are now to settingsFile (nothing when it is empty).
void rememberSettings();
// The HOST's last address: what the settings gave at start-up, or what the
// player typed since (kept by rememberSettings). false when there is none.
bool rememberedHostAddress(kit::NetAddress& out);
void keepHostAddress(const kit::NetAddress& address);

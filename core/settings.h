// The player's settings kept between runs: full screen, the window's size,
// the sound state and captions, in an INI-like file of key=value lines.
#pragma once

#include <string>

#include "core/process_state.h"

struct PlayerSettings {
    bool fullScreen = false;
    int windowWidth = 800;
    int windowHeight = 600;
    SoundMode sound = SoundMode::All;
    // -1: never chosen, so captions follow whether there is an audio device.
    int captions = -1;
};

// The settings a file's text gives; every key that is missing, garbled or out
// of range keeps its default, the others are taken.
PlayerSettings parseSettings(const std::string& text);
std::string formatSettings(const PlayerSettings& settings);

// settings.ini in the system's folder for them (platform::settingsDirectory:
// on Linux $XDG_CONFIG_HOME/numcard, or ~/.config/numcard when that is not set
// to an absolute path); empty when the system has no such folder.
std::string defaultSettingsPath();
// A missing, unreadable or oversized file gives the defaults.
PlayerSettings loadSettings(const std::string& path);
// Writes a temporary file beside path and renames it over path, so a crash
// or a full disc never leaves half a file. The folder is made when missing.
bool saveSettings(const std::string& path, const PlayerSettings& settings);

// At start-up, before the window opens: takes the settings kept in
// settingsFile (nothing when it is empty) into the kit and the sound state.
void takeStoredSettings();
// Saves the window, sound state and captions as they are now to settingsFile
// (nothing when it is empty).
void rememberSettings();

// The sound keys' state: what the key M lets be heard, whether captions are
// shown (the key C), and the caption and badge on the screen. Process-wide
// (core/game_globals.cpp); the settings file remembers the first two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the sound key M cycles: everything, everything but the voices, nothing.
// Muted clips still take their time, so the game keeps its pace.
enum class SoundMode : std::uint8_t { All, NoVoices, Off };
extern SoundMode soundMode;
// Captions of spoken clips (the key C); captionsChosen is -1 until the player
// chose, and captions then follow whether there is an audio device.
extern bool captionsOn;
extern int captionsChosen;
// A background clip's caption, shown until a frame.
struct TimedCaption {
    std::string text;
    long long until = 0;  // first frame without it
};
// The captions on screen and the sound keys' badge, each shown until a frame.
struct SoundOverlay {
    // The background clips still playing, in the order they began: all of
    // them are heard, so all of them are shown.
    std::vector<TimedCaption> playing;
    std::string heldCaption;  // what the clip blocking the game says
    std::string badge;
    long long badgeUntil = 0;
    bool mHeld = false, cHeld = false;  // a held key acts once
    // Whether sound could be heard when last looked at (-1: not yet looked).
    int audioSeen = -1;
};
extern SoundOverlay soundOverlay;

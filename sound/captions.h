// Captions of what the game says, and the sound keys: M cycles the sound
// (all, no voices, none), C turns captions on and off; a small badge tells
// the new state for a moment.
#pragma once

#include <string>

#include "core/scene.h"

// What a voice clip says, as a caption ("" for an index outside the table).
const char* voiceCaption(int clip);

// Shows a caption for as long as a clip of lengthMs plays in the background,
// after the captions of the background clips still playing.
void captionForClip(const std::string& text, int lengthMs);
// A clip of lengthMs has blocked the game: the background clips went on meanwhile.
void captionsWaited(int lengthMs);
// Shows a caption at once, while a clip blocks the game: it is drawn over
// the last presented frame, which the kit shows during the wait.
void captionNow(const std::string& text);

// Reads M and C once per frame; a key held down acts once.
void readSoundKeys();
// The same while a clip blocks the game (kit::setWhileWaiting): the sound
// changes at once, and the held picture shows the change when it can.
void readSoundKeysWhileWaiting();
// Sets captions on or off from the player's choice, or the audio device.
void chooseCaptions();
// The caption band and the badge, over whatever the frame drew.
void drawSoundOverlay();

// Where the caption band lies on a screen. In a battle it runs between the
// two expression lines, left of the attack and draw switches; elsewhere along
// the bottom edge, left of the badge's corner.
struct CaptionBand {
    int left, top, right, bottom;
};
CaptionBand captionBand(SceneId scene);

// The sound catalog: every music track, effect and voice clip, loaded once at
// start-up into fixed tables and addressed by index everywhere else.
#pragma once

#include <vector>

#include "core/asset_manifest.h"
#include "core/cues.h"
#include "core/game_globals.h"

// The sound catalog's handles, loaded once at start-up (loadMusic and the rest, below), and the
// handle of the playing track (-1 at start).
extern int musicTracks[assets::kMusicCount];
extern int effects[assets::kEffectCount];
extern int numberVoices[assets::kNumberVoiceCount];
extern int unitVoices[assets::kUnitVoiceCount];
extern int voiceClips[assets::kVoiceClipCount];
extern int currentMusic;
// Skips the waiting announcements entirely (benchmarks).
extern bool announcementsSkipped;
// Puts what is about to be said on the screen before a blocking clip starts
// (the game draws its frame again from the record as it stands and shows
// it); nullptr shows nothing new.
extern void (*speechStage)();

void loadMusic();
void loadEffects();
void loadVoices();
// Voices are spoken only in a game: decoded from the mode screen on, given
// back at the reset before the title.
void prepareVoices();
void releaseVoices();
// Sets every clip's volume from soundMode: a muted clip plays at volume 0,
// so it takes its time as before.
void applySoundMode();

// Starts a track as a background loop; the playing track is not restarted.
void playMusic(int track);
void playEffect(int id);
void playVoice(int clip);         // background
void playVoiceAndWait(int clip);  // returns when the clip has ended
// Reads n aloud, each clip played to its end before the next.
void sayNumber(int n);
// A signed value: "minus" (voice::Minus) before the magnitude of a negative one.
void speakValue(int value);
// Plays and notes a step's cues in their order, each clip to be waited for
// to its end before the next.
void playCues(const Cues& cues);
// Takes what a step left and plays it.
inline void playCues(Cues&& cues) {
    const Cues taken = std::move(cues);
    cues.items.clear();
    playCues(taken);
}

// A clip of the number reading: a digit or ten (0..10) or a unit word.
enum class NumberClip : int {
    Ten = 10,
    Hundred = 100,
    Thousand = 1000,
    TenThousand = 10000,
    HundredMillion = 100000000
};
// The clips that read n (n < 0 reads its magnitude). Entries 0..10 are
// numberVoices, larger entries are the unit words 100, 1000, 10000 and
// 100000000. A unit whose clip failed to load (when unitLoaded is given) is
// replaced by reading that part digit by digit.
std::vector<int> numberClips(long long n, const bool unitLoaded[assets::kUnitVoiceCount] = nullptr);

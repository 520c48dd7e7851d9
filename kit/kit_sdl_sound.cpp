// Sound through SDL_mixer: short clips decoded once into chunks that play on
// any free channel, music streamed as the one music track. Without an audio
// device the game runs silently: loads give -1 and waits return at once.
#include <SDL_mixer.h>

#include <algorithm>

#include "kit/kit_common_files.h"
#include "kit/kit_sdl_internal.h"

namespace kit {
namespace {

// Mixing starts with this many channels. playClip doubles the count when all are busy, up to
// kMaxChannels.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

// A loaded sound has exactly one of chunk and music set. volume is on the game's 0–255 scale.
struct Sound {
    Mix_Chunk* chunk = nullptr;  // a clip, or
    Mix_Music* music = nullptr;  // a music track
    int volume = 255;
    int channel = -1;  // where the clip played last
};

struct SoundState {
    bool open = false;
    std::vector<Sound> sounds;
    int playingMusic = -1;  // the handle Mix_PlayMusic was given last
};
SoundState gSound;

// Returns nullptr for out-of-range handles and for entries holding neither a chunk nor music.
Sound* sound(int handle) {
    if (handle < 0 || handle >= static_cast<int>(gSound.sounds.size())) return nullptr;
    Sound& s = gSound.sounds[handle];
    return s.chunk != nullptr || s.music != nullptr ? &s : nullptr;
}

// Maps 0–255 onto 0–MIX_MAX_VOLUME, rounding. With MIX_MAX_VOLUME at 128, 255 gives 128, 1 gives 1
// and 0 gives 0.
int mixerVolume(int volume) {
    return (volume * MIX_MAX_VOLUME + 127) / 255;
}

int addSound(const Sound& s) {
    gSound.sounds.push_back(s);
    return static_cast<int>(gSound.sounds.size()) - 1;
}

bool clipPlaying(const Sound& s) {
    // The chunk check matters because a channel freed by this clip may since have been taken by
    // another clip.
    return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

void playClip(Sound& s, int loops) {
    // Playing a clip again restarts it where it plays; otherwise any free channel.
    const int wanted = clipPlaying(s) ? s.channel : -1;
    int channel = Mix_PlayChannel(wanted, s.chunk, loops);
    // When every channel is busy, the count is doubled (for example 32 to 64) and the play is
    // tried once more. If it still fails, channel is stored as -1 and the clip reads as not
    // playing.
    if (channel < 0 && wanted < 0) {
        const int have = Mix_AllocateChannels(-1);
        if (have < kMaxChannels) {
            Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
            channel = Mix_PlayChannel(-1, s.chunk, loops);
        }
    }
    s.channel = channel;
}

}  // namespace

namespace sdl {

bool openAudio() {
    // Calling it again once open changes nothing. On failure, everything initialised so far is
    // undone, so a later call starts from scratch.
    if (gSound.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    gSound.open = true;
    return true;
}

bool audioOpen() {
    return gSound.open;
}

void releaseSounds() {
    if (gSound.open) {
        // Everything is halted before freeing, so the mixer never reads a freed chunk or music.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Sound& s : gSound.sounds) {
        if (s.chunk != nullptr) Mix_FreeChunk(s.chunk);
        if (s.music != nullptr) Mix_FreeMusic(s.music);
    }
    gSound.sounds.clear();
    gSound.playingMusic = -1;
}

void closeAudio() {
    if (!gSound.open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gSound.open = false;
}

}  // namespace sdl

int loadSound(const char* path) {
    // Gives -1 without an audio device, or when the file is missing, is not a regular file or
    // exceeds the sound size limit.
    if (!gSound.open || !assetFileOpenable(path, AssetKind::Sound)) return -1;
    Sound s;
    s.chunk = Mix_LoadWAV(path);
    return s.chunk != nullptr ? addSound(s) : -1;
}

int loadMusic(const char* path) {
    if (!gSound.open || !assetFileOpenable(path, AssetKind::Music)) return -1;
    Sound s;
    s.music = Mix_LoadMUS(path);
    return s.music != nullptr ? addSound(s) : -1;
}

void setVolume(int handle, int volume) {
    Sound* s = sound(handle);
    if (s == nullptr) return;
    s->volume = std::clamp(volume, 0, 255);
    if (s->chunk != nullptr) Mix_VolumeChunk(s->chunk, mixerVolume(s->volume));
    // SDL_mixer has one music volume. It is set only when this track is the one playing; otherwise
    // playSound sets it when the track starts.
    if (s->music != nullptr && gSound.playingMusic == handle) {
        Mix_VolumeMusic(mixerVolume(s->volume));
    }
}

void playSound(int handle, PlayMode mode) {
    Sound* s = sound(handle);
    if (s == nullptr || !gSound.open) return;
    const int loops = mode == PlayMode::Loop ? -1 : 0;
    if (s->chunk != nullptr) {
        playClip(*s, loops);
    } else {
        Mix_VolumeMusic(mixerVolume(s->volume));
        // If Mix_PlayMusic fails, no track is counted as playing.
        gSound.playingMusic = Mix_PlayMusic(s->music, loops) == 0 ? handle : -1;
    }
    if (mode != PlayMode::Wait) return;
    // The game stands still until the clip ends; the window stays alive.
    while (soundPlaying(handle) && !windowClosed()) {
        sdl::pumpWindowEvents();
        sdl::refreshWindowIfNeeded();
        netPoll();
        SDL_Delay(4);
    }
}

void stopSound(int handle) {
    Sound* s = sound(handle);
    if (s == nullptr || !gSound.open) return;
    if (s->chunk != nullptr) {
        if (clipPlaying(*s)) Mix_HaltChannel(s->channel);
    } else if (gSound.playingMusic == handle) {
        Mix_HaltMusic();
        gSound.playingMusic = -1;
    }
}

bool soundPlaying(int handle) {
    const Sound* s = sound(handle);
    if (s == nullptr || !gSound.open) return false;
    if (s->chunk != nullptr) return clipPlaying(*s);
    return gSound.playingMusic == handle && Mix_PlayingMusic();
}

}  // namespace kit

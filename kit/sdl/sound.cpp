// Sound through SDL_mixer: short clips decoded once into chunks that play on
// any free channel, music streamed as the one music track (each track opened
// when it is first played). Without an audio
// device the game runs silently, but a clip still lasts as long as it would
// play (its length read from the file's header), so announcements keep time.
// Clips decode on the loader's workers; the first use of a clip still being
// decoded waits for that clip alone.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "kit/common/clip_length.h"
#include "kit/common/files.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit {
namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

// A clip being decoded by a worker.
struct ClipLoad {
    std::string path;
    Mix_Chunk* chunk = nullptr;
    sdl::LoadHandle job;
    ~ClipLoad() {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

struct Sound {
    Mix_Chunk* chunk = nullptr;         // a clip, or
    Mix_Music* music = nullptr;         // a music track, opened when first played, or
    std::shared_ptr<ClipLoad> pending;  // a clip not yet taken in, or
    bool isMusic = false;               // a music track not yet played, or
    bool released = false;              // a clip given back until played or prepared, or
    int silentMs = -1;                  // a clip's length when there is no device to play it
    std::string path;                   // a clip's file, to decode it again after a release
    std::string laterPath;              // a clip loaded before the device opened (openAudioLater)
    int volume = 255;
    int channel = -1;      // where the clip played last
    Uint64 silentEnd = 0;  // a silent clip "plays" until this tick
};

struct SoundState {
    bool open = false;
    bool openLater = false;  // the device opens after the first frame is shown
    std::vector<Sound> sounds;
    int playingMusic = -1;  // the handle Mix_PlayMusic was given last
    // A track asked for while its file was still on its way, and how it loops.
    int waitingMusic = -1;
    bool waitingLoops = false;
};
SoundState gSound;

int mixerVolume(int volume);

// The record behind a handle, its clip perhaps still decoding.
Sound* record(int handle) {
    if (handle < 0 || handle >= static_cast<int>(gSound.sounds.size())) return nullptr;
    Sound& s = gSound.sounds[handle];
    return s.chunk != nullptr || s.isMusic || s.pending != nullptr || s.released || s.silentMs >= 0
               ? &s
               : nullptr;
}

// Starts decoding a clip on the loader's workers.
void queueClip(Sound& s) {
    s.released = false;
    s.pending = std::make_shared<ClipLoad>();
    s.pending->path = s.path;
    std::weak_ptr<ClipLoad> weak = s.pending;
    s.pending->job = sdl::startLoad([weak] {
        auto load = weak.lock();
        std::vector<unsigned char> bytes;
        // The file may have changed since it was loaded: its length is checked again.
        if (load == nullptr || !readAssetFile(load->path.c_str(), AssetKind::Sound, bytes) ||
            clipLengthMs(bytes.data(), bytes.size()) < 0) {
            return;
        }
        if (SDL_RWops* rw = sdl::abandonableReader(bytes.data(), bytes.size())) {
            load->chunk = Mix_LoadWAV_RW(rw, 1);
        }
        if (load->chunk != nullptr && sdl::loadsAbandoned()) {  // perhaps cut short
            Mix_FreeChunk(load->chunk);
            load->chunk = nullptr;
        }
    });
}

// The sound behind a handle, ready to play; nullptr when it could not be decoded.
Sound* sound(int handle) {
    Sound* s = record(handle);
    if (s != nullptr && s->released) queueClip(*s);  // and taken in here at once
    if (s == nullptr || s->pending == nullptr) return s;
    std::shared_ptr<ClipLoad> load = std::move(s->pending);
    sdl::finishLoad(load->job);
    s->chunk = std::exchange(load->chunk, nullptr);
    if (s->chunk == nullptr) return nullptr;
    Mix_VolumeChunk(s->chunk, mixerVolume(s->volume));
    return s;
}

// The same, but nullptr for a clip given back: a released clip plays
// nothing, so stopping it or asking whether it plays decodes nothing.
Sound* soundIfHeld(int handle) {
    const Sound* held = record(handle);
    return held == nullptr || held->released ? nullptr : sound(handle);
}

int mixerVolume(int volume) {
    return (volume * MIX_MAX_VOLUME + 127) / 255;
}

int addSound(const Sound& s) {
    gSound.sounds.push_back(s);
    return static_cast<int>(gSound.sounds.size()) - 1;
}

bool clipPlaying(const Sound& s) {
    return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

void playClip(Sound& s, int loops) {
    // Playing a clip again restarts it where it plays; otherwise any free channel.
    const int wanted = clipPlaying(s) ? s.channel : -1;
    int channel = Mix_PlayChannel(wanted, s.chunk, loops);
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

void openAudioLater() {
    if (!gSound.open) gSound.openLater = true;
}

void openAudioIfDue() {
    if (!gSound.openLater) return;
    gSound.openLater = false;
    if (!openAudio()) return;  // no device after all: the clips stay silent ones
    for (Sound& s : gSound.sounds) {
        if (s.laterPath.empty()) continue;
        s.silentMs = -1;
        s.silentEnd = 0;
        s.path = std::exchange(s.laterPath, {});
        queueClip(s);
    }
}

void releaseSounds() {
    if (gSound.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Sound& s : gSound.sounds) {
        if (s.pending != nullptr) sdl::cancelLoad(s.pending->job);
        if (s.chunk != nullptr) Mix_FreeChunk(s.chunk);
        if (s.music != nullptr) Mix_FreeMusic(s.music);
    }
    gSound.sounds.clear();
    gSound.playingMusic = -1;
    gSound.waitingMusic = -1;
}

void startArrivedMusic() {
    const int handle = gSound.waitingMusic;
    const Sound* s = record(handle);
    if (s == nullptr || !gSound.open || platform::fileComing(s->path.c_str())) return;
    gSound.waitingMusic = -1;
    playSound(handle, gSound.waitingLoops ? PlayMode::Loop : PlayMode::Background);
}

long long heldClipBytes() {
    long long bytes = 0;
    for (const Sound& s : gSound.sounds) {
        if (s.chunk != nullptr) bytes += s.chunk->alen;
        // Decoded by a worker and not yet played.
        if (s.pending != nullptr && sdl::loadDone(s.pending->job) && s.pending->chunk != nullptr) {
            bytes += s.pending->chunk->alen;
        }
    }
    return bytes;
}

void closeAudio() {
    if (!gSound.open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gSound.open = false;
    gSound.openLater = false;
}

}  // namespace sdl

int loadSound(const char* path) {
    // Only a WAV or an Ogg stream whose header gives a sane length (at most
    // ten minutes) is a clip, with a device or without: a longer one would be
    // decoded whole into memory.
    platform::waitForFile(path);
    const int lengthMs = clipLengthMs(path);
    if (lengthMs < 0) return -1;
    Sound s;
    if (!gSound.open) {
        s.silentMs = lengthMs;
        if (gSound.openLater) s.laterPath = path;
        return addSound(s);
    }
    s.path = path;
    queueClip(s);
    return addSound(s);
}

void releaseSound(int handle) {
    Sound* s = record(handle);
    if (s == nullptr || s->isMusic || s->path.empty() || s->released) return;
    if (s->pending != nullptr) {
        sdl::cancelLoad(s->pending->job);  // a decode under way finishes and is dropped
        s->pending.reset();
    }
    if (s->chunk != nullptr) {
        Mix_FreeChunk(s->chunk);  // stops it where it plays
        s->chunk = nullptr;
    }
    s->channel = -1;
    s->released = true;
}

void prepareSound(int handle) {
    Sound* s = record(handle);
    if (s == nullptr || !s->released) return;
    queueClip(*s);
    sdl::hurryLoad(s->pending->job);
}

int loadMusic(const char* path) {
    if (!(gSound.open || gSound.openLater) ||
        !(assetFileOpenable(path, AssetKind::Music) || platform::fileComing(path))) {
        return -1;
    }
    // Opened when first played: a dozen tracks read at start-up for one title tune.
    Sound s;
    s.isMusic = true;
    s.path = path;
    return addSound(s);
}

void setVolume(int handle, int volume) {
    Sound* s = record(handle);  // a clip still decoding takes its volume when it is ready
    if (s == nullptr) return;
    s->volume = std::clamp(volume, 0, 255);
    if (s->chunk != nullptr) Mix_VolumeChunk(s->chunk, mixerVolume(s->volume));
    if (s->music != nullptr && gSound.playingMusic == handle) {
        Mix_VolumeMusic(mixerVolume(s->volume));
    }
}

void playSound(int handle, PlayMode mode) {
    Sound* s = sound(handle);
    if (s == nullptr) return;
    const int loops = mode == PlayMode::Loop ? -1 : 0;
    if (s->silentMs >= 0) {
        s->silentEnd = mode == PlayMode::Loop ? std::numeric_limits<Uint64>::max()
                                              : SDL_GetTicks64() + s->silentMs;
    } else if (s->chunk != nullptr) {
        playClip(*s, loops);
    } else if (s->music == nullptr && (!gSound.open || platform::fileComing(s->path.c_str()))) {
        // Still on its way (or the device not yet open): the track starts when it
        // arrives, and plays till then.
        if (gSound.open) Mix_HaltMusic();
        gSound.playingMusic = -1;
        gSound.waitingMusic = handle;
        gSound.waitingLoops = loops != 0;
    } else {
        gSound.waitingMusic = -1;
        if (s->music == nullptr) s->music = Mix_LoadMUS(s->path.c_str());
        Mix_VolumeMusic(mixerVolume(s->volume));
        gSound.playingMusic =
            s->music != nullptr && Mix_PlayMusic(s->music, loops) == 0 ? handle : -1;
    }
    if (mode != PlayMode::Wait) return;
    // The game stands still until the clip ends; the window stays alive (and
    // shows a held frame with what was drawn over it), and keys and clicks
    // tapped meanwhile wait for the game's next frame; the game's whileWaiting
    // call may act on some of them at once (the sound keys).
    // Where sound is not heard yet (a page before the first click) nothing
    // plays the clip to its end: the game waits its length instead.
    const Uint64 heardOrNot =
        SDL_GetTicks64() + static_cast<Uint64>(std::max(soundLength(handle), 0));
    while (soundPlaying(handle) && (audioAvailable() || SDL_GetTicks64() < heardOrNot) &&
           !windowClosed()) {
        sdl::pumpWindowEventsKeepingTaps();
        sdl::callWhileWaiting();
        sdl::refreshWindowIfNeeded();
        netPoll();
        SDL_Delay(4);
    }
}

void stopSound(int handle) {
    Sound* s = soundIfHeld(handle);
    if (s == nullptr) return;
    if (s->silentMs >= 0) {
        s->silentEnd = 0;
    } else if (s->chunk != nullptr) {
        if (clipPlaying(*s)) Mix_HaltChannel(s->channel);
    } else if (gSound.playingMusic == handle) {
        Mix_HaltMusic();
        gSound.playingMusic = -1;
    }
    if (gSound.waitingMusic == handle) gSound.waitingMusic = -1;
}

bool soundPlaying(int handle) {
    const Sound* s = soundIfHeld(handle);
    if (s == nullptr) return false;
    if (s->silentMs >= 0) return SDL_GetTicks64() < s->silentEnd;
    if (s->chunk != nullptr) return clipPlaying(*s);
    if (gSound.waitingMusic == handle) return true;
    return gSound.playingMusic == handle && Mix_PlayingMusic();
}

bool audioAvailable() {
    return gSound.open && platform::soundRunning();
}

int soundLength(int handle) {
    const Sound* s = sound(handle);
    if (s == nullptr || s->isMusic) return -1;
    if (s->silentMs >= 0) return s->silentMs;
    // Mixer chunks hold samples at the device's format: bytes / (frame size * rate).
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return -1;
    const long long frameBytes = static_cast<long long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes <= 0) return -1;
    return static_cast<int>(s->chunk->alen / frameBytes * 1000 / rate);
}

}  // namespace kit

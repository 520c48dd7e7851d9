/*
 * Loads the sound catalog into fixed handle tables, sets their volumes from the sound mode, and
 * plays music, effects, voice clips and spoken numbers through the kit. Each play function checks
 * the index against its table and traces the event before handing the handle on. Voice playback
 * also feeds the captions: background clips through captionForClip, blocking ones through
 * stageAndCaption before the clip and captionsWaited after it. sayNumber turns a number into clip
 * indices with numberClips, maps them to handles and plays them one after another. playCues
 * dispatches a step's cues to these functions in their order.
 */
#include "sound/sound.h"

#include <algorithm>
#include <cstdlib>

#include "core/asset_ids.h"
#include "core/sound_state.h"
#include "core/trace.h"
#include "kit/kit.h"
#include "sound/captions.h"

// The catalog's handles, -1 until loaded.
int musicTracks[assets::kMusicCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int effects[assets::kEffectCount] = {-1, -1, -1, -1, -1};
int numberVoices[assets::kNumberVoiceCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int unitVoices[assets::kUnitVoiceCount] = {-1, -1, -1, -1};
int voiceClips[assets::kVoiceClipCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int currentMusic = -1;
bool announcementsSkipped = false;
void (*speechStage)() = nullptr;

namespace {
// Music and effects play below the voices' 255, and applySoundMode uses these two values as the
// volumes of an audible clip.
constexpr int kMusicAndEffectVolume = 204;
constexpr int kVoiceVolume = 255;

// N is deduced from the array, so each check follows its table's declared count; negative indices
// and N or above are rejected.
template <int N>
bool inTable(const int (&)[N], int index) {
    return index >= 0 && index < N;
}
}  // namespace

void loadMusic() {
    for (int i = 0; i < assets::kMusicCount; ++i) {
        musicTracks[i] = kit::loadMusic(assets::kMusicFiles[i]);
        kit::setVolume(musicTracks[i], kMusicAndEffectVolume);
    }
}

void loadEffects() {
    for (int i = 0; i < assets::kEffectCount; ++i) {
        effects[i] = kit::loadSound(assets::kEffectFiles[i]);
        kit::setVolume(effects[i], kMusicAndEffectVolume);
    }
}

// Voices get no volume here; only applySoundMode sets it.
void loadVoices() {
    for (int i = 0; i < assets::kNumberVoiceCount; ++i) {
        numberVoices[i] = kit::loadSound(assets::numberVoiceFile(i).c_str());
    }
    for (int i = 0; i < assets::kUnitVoiceCount; ++i) {
        unitVoices[i] = kit::loadSound(assets::kUnitVoiceFiles[i]);
    }
    for (int i = 0; i < assets::kVoiceClipCount; ++i) {
        voiceClips[i] = kit::loadSound(assets::voiceClipFile(i).c_str());
    }
}

// The voices speak only in a game: decoded from the mode screen to the next reset.
void prepareVoices() {
    for (int h : numberVoices) kit::prepareSound(h);
    for (int h : unitVoices) kit::prepareSound(h);
    for (int h : voiceClips) kit::prepareSound(h);
}

void releaseVoices() {
    for (int h : numberVoices) kit::releaseSound(h);
    for (int h : unitVoices) kit::releaseSound(h);
    for (int h : voiceClips) kit::releaseSound(h);
}

void applySoundMode() {
    // Only Off silences music and effects, while any mode other than All silences the voices.
    const int music = soundMode == SoundMode::Off ? 0 : kMusicAndEffectVolume;
    const int voices = soundMode == SoundMode::All ? kVoiceVolume : 0;
    for (int h : musicTracks) kit::setVolume(h, music);
    for (int h : effects) kit::setVolume(h, music);
    for (int h : numberVoices) kit::setVolume(h, voices);
    for (int h : unitVoices) kit::setVolume(h, voices);
    for (int h : voiceClips) kit::setVolume(h, voices);
}

void playMusic(int track) {
    if (!inTable(musicTracks, track)) return;
    // Handles are compared, not indices: at start both can be -1, so asking for a track whose load
    // failed returns with nothing changed.
    if (musicTracks[track] == currentMusic) return;  // keeps playing, no restart
    kit::stopSound(currentMusic);
    kit::playSound(musicTracks[track], kit::PlayMode::Loop);
    currentMusic = musicTracks[track];
    traceEvent("music", {{"track", track}});
}

void playEffect(int id) {
    if (!inTable(effects, id)) return;
    kit::playSound(effects[id], kit::PlayMode::Background);
    traceEvent("effect", {{"id", id}});
}

void playVoice(int clip) {
    if (!inTable(voiceClips, clip)) return;
    kit::playSound(voiceClips[clip], kit::PlayMode::Background);
    traceEvent("voice", {{"clip", clip}, {"wait", false}});
    // The clip is handed to the kit even when unloaded, but it is captioned only with a real
    // handle, since its length comes from that handle.
    if (voiceClips[clip] != -1) {
        captionForClip(voiceCaption(clip), kit::soundLength(voiceClips[clip]));
    }
}

namespace {

// Before a blocking clip: what it speaks of goes on the screen, then its caption.
void stageAndCaption(const std::string& caption) {
    if (speechStage != nullptr) speechStage();
    captionNow(caption);
}

}  // namespace

void playVoiceAndWait(int clip) {
    if (!inTable(voiceClips, clip)) return;
    traceEvent("voice", {{"clip", clip}, {"wait", true}});
    // The trace comes before the skip, so benchmark runs still record every announcement.
    if (announcementsSkipped) return;
    // The caption goes up before play starts, because the game draws no new frame while the clip
    // blocks.
    if (voiceClips[clip] != -1) stageAndCaption(voiceCaption(clip));
    kit::playSound(voiceClips[clip], kit::PlayMode::Wait);
    // The background captions' timers move on by the time the game was blocked.
    captionsWaited(kit::soundLength(voiceClips[clip]));
}

namespace {

// Gives a unit word's index in unitVoices and unitLoaded (hundred 0 to hundred million 3); -1
// means a digit or ten, read from numberVoices.
int unitIndex(int clip) {
    switch (clip) {
        case static_cast<int>(NumberClip::Hundred):
            return 0;
        case static_cast<int>(NumberClip::Thousand):
            return 1;
        case static_cast<int>(NumberClip::TenThousand):
            return 2;
        case static_cast<int>(NumberClip::HundredMillion):
            return 3;
        default:
            return -1;
    }
}

// Fallback reading with no unit words, for example 305 gives 3, 0, 5.
void digitsOneByOne(long long n, std::vector<int>& out) {
    const std::string digits = std::to_string(n);
    for (char d : digits) out.push_back(d - '0');
}

// Reads 0..9999 the Japanese way: 千, 百 and 十 without a leading one.
// Missing unit clips fall back to reading the group digit by digit.
void readGroup(int n, const bool unitLoaded[], std::vector<int>& out) {
    // For example, 2305 splits into 2, 3, 0, 5 and reads 2, 1000, 3, 100, 5; 1110 reads 1000, 100,
    // 10, with no leading ones.
    const int thousands = n / 1000, hundreds = n / 100 % 10, tens = n / 10 % 10, ones = n % 10;
    const bool haveHundred = unitLoaded[0], haveThousand = unitLoaded[1];
    // Ten is not checked here, because it is entry 10 of numberVoices rather than a unit word.
    if ((thousands > 0 && !haveThousand) || (hundreds > 0 && !haveHundred)) {
        digitsOneByOne(n, out);
        return;
    }
    if (thousands > 0) {
        if (thousands > 1) out.push_back(thousands);
        out.push_back(static_cast<int>(NumberClip::Thousand));
    }
    if (hundreds > 0) {
        if (hundreds > 1) out.push_back(hundreds);
        out.push_back(static_cast<int>(NumberClip::Hundred));
    }
    if (tens > 0) {
        if (tens > 1) out.push_back(tens);
        out.push_back(static_cast<int>(NumberClip::Ten));
    }
    if (ones > 0) out.push_back(ones);
}

}  // namespace

std::vector<int> numberClips(long long n, const bool unitLoaded[assets::kUnitVoiceCount]) {
    static const bool allLoaded[assets::kUnitVoiceCount] = {true, true, true, true};
    // With no flags given, every unit word is taken as loaded.
    if (unitLoaded == nullptr) unitLoaded = allLoaded;
    // Only the magnitude is read; speakValue says the minus on its own.
    if (n < 0) n = -n;
    std::vector<int> out;
    if (n == 0) {
        out.push_back(0);
        return out;
    }
    // For example, 123456789 splits into oku 1, man 2345 and rest 6789, giving 1, 100000000, 2,
    // 1000, 3, 100, 4, 10, 5, 10000, 6, 1000, 7, 100, 8, 10, 9.
    const long long oku = n / 100000000, man = n / 10000 % 10000, rest = n % 10000;
    const bool haveMan = unitLoaded[2], haveOku = unitLoaded[3];
    // One missing unit word switches the whole number to digits, so 50000 without the 万 clip reads
    // 5, 0, 0, 0, 0.
    if ((oku > 0 && !haveOku) || (man > 0 && !haveMan)) {
        digitsOneByOne(n, out);
        return out;
    }
    if (oku > 0) {
        if (oku >= 10000) {  // beyond 兆: never reached by 32-bit values
            digitsOneByOne(n, out);
            return out;
        }
        readGroup(static_cast<int>(oku), unitLoaded, out);
        out.push_back(static_cast<int>(NumberClip::HundredMillion));
    }
    if (man > 0) {
        readGroup(static_cast<int>(man), unitLoaded, out);
        out.push_back(static_cast<int>(NumberClip::TenThousand));
    }
    if (rest > 0) readGroup(static_cast<int>(rest), unitLoaded, out);
    return out;
}

void sayNumber(int n) {
    bool unitLoaded[assets::kUnitVoiceCount];
    // A unit word counts as loaded when its handle is not -1; readGroup and numberClips fall back
    // to digits for the others.
    for (int i = 0; i < assets::kUnitVoiceCount; ++i) unitLoaded[i] = unitVoices[i] != -1;
    const std::vector<int> clips = numberClips(n, unitLoaded);
    traceEvent("say", {{"n", n}, {"clips", clips}});
    if (announcementsSkipped) return;
    std::vector<int> handles;
    for (int clip : clips) {
        const int unit = unitIndex(clip);
        handles.push_back(
            unit >= 0 ? unitVoices[unit]
                      : (clip >= 0 && clip < assets::kNumberVoiceCount ? numberVoices[clip] : -1));
    }
    // A number with none of its clips is not said, so not captioned either.
    if (std::any_of(handles.begin(), handles.end(), [](int h) { return h != -1; })) {
        // The caption shows the number in digits, drawn before the first clip blocks.
        stageAndCaption(std::to_string(n));
    }
    for (int handle : handles) {
        kit::playSound(handle, kit::PlayMode::Wait);
        captionsWaited(kit::soundLength(handle));
        // Stops between clips once the window is closed, instead of playing out the rest.
        if (kit::windowClosed()) return;
    }
}

void speakValue(int value) {
    if (value < 0) {
        playVoiceAndWait(voice::Minus);
        // The magnitude is worked out in long long, because negating INT_MIN overflows int;
        // -2147483648 becomes 2147483648, which is clamped to 2147483647 before it is said.
        sayNumber(-static_cast<long long>(value) > 0x7fffffff ? 0x7fffffff : -value);
    } else {
        sayNumber(value);
    }
}

void playCues(const Cues& cues) {
    for (const Cue& c : cues.items) {
        switch (c.what) {
            case Cue::What::Number:
                sayNumber(c.value);
                break;
            case Cue::What::Value:
                speakValue(c.value);
                break;
            case Cue::What::VoiceWait:
                playVoiceAndWait(c.value);
                break;
            case Cue::What::Voice:
                playVoice(c.value);
                break;
            case Cue::What::Effect:
                playEffect(c.value);
                break;
            case Cue::What::HitPoints:
                // Hit points are only traced, never spoken, and only when both values are present.
                if (c.numbers.size() >= 2)
                    traceEvent("hp", {{"player", c.numbers[0]}, {"opponent", c.numbers[1]}});
                break;
            case Cue::What::TurnStart:
                // The layout is: turn number, attacker (1 for the player), the player's and the
                // opponent's values, hand, pile, then the cards. Checking traceEnabled first means
                // the card list is not copied when tracing is off.
                if (c.numbers.size() >= 6 && traceEnabled()) {
                    traceEvent(
                        "turn",
                        {{"n", c.numbers[0]},
                         {"attacker", c.numbers[1] == 1 ? "player" : "opponent"},
                         {"player", c.numbers[2]},
                         {"opponent", c.numbers[3]},
                         {"hand", c.numbers[4]},
                         {"pile", c.numbers[5]},
                         {"cards", std::vector<int>(c.numbers.begin() + 6, c.numbers.end())}});
                }
                break;
        }
    }
}

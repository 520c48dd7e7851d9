#include "sound/captions.h"

#include <iterator>

#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/ruby.h"
#include "core/settings.h"
#include "core/trace.h"
#include "kit/kit.h"
#include "sound/sound.h"

namespace {

// What each voice says, written as a reader expects it (the asset kit's list
// spells the lines the way the speech synthesiser reads them): kanji a
// third-grader has learnt, kana for the others (回復, 勝利, 終了).
const char* const kVoiceCaptions[] = {
    "たす",
    "かける",
    "ひく",
    "わる",
    "いたっ！",
    "うわっ！",
    "きゃあっ！",
    "くうっ、いたい！",
    "まだまだ！",
    "イコール",
    "きまり！",  // 10..12 follow an attack's value and a healing's alike
    "いくよ！",
    "それっ！",
    "やったね！",
    "きみの勝ちだよ！",
    "すごい、すごい！",
    "計算ばっちり！",
    "おめでとう！",
    "さすがだね！",
    "しょうり！",
    "また遊ぼうね！",
    "ざんねん…",
    "次は勝てるよ！",
    "負けちゃった…",
    "どんまい！",
    "もう一回やろう！",
    "おしかったね",
    "くやしい！",
    "計算の練習だ！",
    "あきらめないで！",
    "次はがんばろう！",
    "きみの番だよ！",
    "ターン しゅうりょう！",
    "ピンチだよ！",
    "マイナス",
    "相手の番だよ",
    "かいふく！",
    "あれっ、マイナスだ！",
    "あれれ、ゼロだ",
    "あっ、かいふくした！",
    "かいふく されちゃった！",
};
static_assert(std::size(kVoiceCaptions) == assets::kVoiceClipCount, "one caption per voice clip");

constexpr int kFramesPerSecond = 60;
constexpr int kBadgeFrames = 90;  // about a second and a half
constexpr int kCaptionFontSize = 18;
constexpr kit::Colour kCaptionBack = kit::colour(16, 16, 32);
constexpr kit::Colour kCaptionText = kit::colour(255, 255, 255);
constexpr kit::Colour kBadgeText = kit::colour(255, 240, 160);
// The badge sits in the bottom right corner: background on every screen but
// a battle hand of six or seven cards, whose last card's foot it hides for a moment.
// Its top leaves room for the furigana over 字幕.
constexpr int kBadgeLeft = 680, kBadgeTop = 558, kBadgeRight = 796, kBadgeBottom = 596;
constexpr int kBadgeTextTop = 574;
constexpr int kBadgeRubySize = 11;
constexpr const char* kCaptionsWord = "字幕";
// Between two captions heard at once.
constexpr const char* kCaptionGap = "　";
constexpr int kBattleBandLeft = 168;

long long frameNow() {
    return kit::presentedFrames();
}

bool badgeShowing() {
    return frameNow() < soundOverlay.badgeUntil;
}

// Presented frames are kept while the band or the badge may have to go over
// the picture on screen during a blocking clip (a copy a frame otherwise saved).
void keepFramesForTheOverlay() {
    kit::keepLastFrame(captionsOn || badgeShowing());
}

void showBadge(const char* text) {
    soundOverlay.badge = text;
    soundOverlay.badgeUntil = frameNow() + kBadgeFrames;
    keepFramesForTheOverlay();
    traceEvent("badge", {{"text", text}});
}

// Draws text in the game's font at the caption size, leaving the size as it was.
void drawSmallText(int x, int y, const std::string& text, kit::Colour c) {
    const int size = kit::fontSize();
    kit::setFontSize(kCaptionFontSize);
    kit::drawText(x, y, text.c_str(), c);
    kit::setFontSize(size);
}

// The captions of the background clips still playing, in the order they
// began, then the caption of a clip blocking the game (held, when given).
std::string captionsNow(const std::string& held) {
    std::string text;
    const long long now = frameNow();
    for (const TimedCaption& c : soundOverlay.playing) {
        if (c.until <= now) continue;
        if (!text.empty()) text += kCaptionGap;
        text += c.text;
    }
    if (!held.empty()) {
        if (!text.empty()) text += kCaptionGap;
        text += held;
    }
    return text;
}

void forgetEndedCaptions() {
    const long long now = frameNow();
    std::erase_if(soundOverlay.playing, [now](const TimedCaption& c) { return c.until <= now; });
}

void drawCaptionBand(const std::string& text) {
    const CaptionBand band = captionBand(currentScene);
    kit::fillRect(band.left, band.top, band.right, band.bottom, kCaptionBack, 255);
    drawSmallText(band.left + 12, band.top + 3, text, kCaptionText);
}

void drawBadgeIfDue() {
    if (!badgeShowing()) return;
    kit::fillRect(kBadgeLeft, kBadgeTop, kBadgeRight, kBadgeBottom, kCaptionBack, 220);
    drawSmallText(kBadgeLeft + 8, kBadgeTextTop, soundOverlay.badge, kBadgeText);
    // The captions' badge begins with 字幕.
    if (soundOverlay.badge.rfind(kCaptionsWord, 0) == 0)
        drawRuby({kBadgeLeft + 8, kBadgeTextTop, kCaptionFontSize, 2}, "じまく", kBadgeRubySize,
                 kBadgeText);
}

// What goes over the held frame while a clip blocks the game: the band of
// the clip playing and the badge of a key pressed meanwhile. Nothing when the
// frame on screen was not kept.
void drawOverHeldFrame() {
    if (!kit::holdLastFrame()) return;
    if (captionsOn && !soundOverlay.heldCaption.empty())
        drawCaptionBand(captionsNow(soundOverlay.heldCaption));
    drawBadgeIfDue();
}

}  // namespace

CaptionBand captionBand(SceneId scene) {
    // A battle leaves 238..264 free between the opponent's line (and the turn
    // banner above it) and the player's line; the switches start at x 645, and
    // the player's mode tags (回復, ドロー) take x 19..159 at its left.
    if (scene == SceneComBattle || scene == SceneNetBattle || scene == SceneHotseat)
        return {kBattleBandLeft, 238, 640, 264};
    return {0, 572, kBadgeLeft - 4, 598};
}

const char* voiceCaption(int clip) {
    return clip >= 0 && clip < static_cast<int>(std::size(kVoiceCaptions)) ? kVoiceCaptions[clip]
                                                                           : "";
}

namespace {
long long framesOf(int lengthMs) {
    return lengthMs > 0 ? (static_cast<long long>(lengthMs) * kFramesPerSecond + 999) / 1000 : 1;
}
}  // namespace

void captionForClip(const std::string& text, int lengthMs) {
    if (!captionsOn || text.empty()) return;
    traceEvent("caption", {{"text", text}});
    forgetEndedCaptions();
    soundOverlay.playing.push_back({text, frameNow() + framesOf(lengthMs)});
}

void captionsWaited(int lengthMs) {
    // No frame is presented while a clip blocks the game, yet the background
    // clips play on: what they have left is shorter by the wait.
    if (lengthMs <= 0) return;
    const long long waited = framesOf(lengthMs);
    for (TimedCaption& c : soundOverlay.playing) c.until -= waited;
    forgetEndedCaptions();
}

void captionNow(const std::string& text) {
    // Kept even with captions off: C pressed during the clip brings its band.
    soundOverlay.heldCaption = text;
    const bool band = captionsOn && !text.empty();
    if (band) traceEvent("caption", {{"text", text}});
    // While the clip blocks the game the player keeps seeing the last frame,
    // so the band (and a badge) go over that one; the next frame is drawn after the clip.
    if (band || badgeShowing()) drawOverHeldFrame();
}

void chooseCaptions() {
    const bool audio = kit::audioAvailable();
    soundOverlay.audioSeen = audio ? 1 : 0;
    captionsOn = captionsChosen >= 0 ? captionsChosen == 1 : !audio;
    keepFramesForTheOverlay();
}

void readSoundKeys() {
    // Captions the player has not chosen follow the sound when it comes or
    // goes: a page's sound starts with the first click, and its captions then go.
    const bool audio = kit::audioAvailable();
    if (captionsChosen < 0 && soundOverlay.audioSeen >= 0 && audio != (soundOverlay.audioSeen == 1))
        chooseCaptions();
    soundOverlay.audioSeen = audio ? 1 : 0;
    const bool m = kit::keyDown(kit::Key::M), c = kit::keyDown(kit::Key::C);
    if (m && !soundOverlay.mHeld) {
        soundMode = soundMode == SoundMode::All        ? SoundMode::NoVoices
                    : soundMode == SoundMode::NoVoices ? SoundMode::Off
                                                       : SoundMode::All;
        applySoundMode();
        showBadge(soundMode == SoundMode::All        ? "音：すべて"
                  : soundMode == SoundMode::NoVoices ? "音：声なし"
                                                     : "音：なし");
        rememberSettings();
    }
    if (c && !soundOverlay.cHeld) {
        captionsOn = !captionsOn;
        captionsChosen = captionsOn ? 1 : 0;
        if (!captionsOn) soundOverlay.playing.clear();
        showBadge(captionsOn ? "字幕：オン" : "字幕：オフ");
        rememberSettings();
    }
    soundOverlay.mHeld = m;
    soundOverlay.cHeld = c;
}

void readSoundKeysWhileWaiting() {
    const SoundMode mode = soundMode;
    const bool captions = captionsOn;
    readSoundKeys();
    if (soundMode == mode && captionsOn == captions) return;
    // The sound changes at once. The picture shows the badge (and the band,
    // or none) now if the frame on screen was kept; otherwise from the next frame.
    drawOverHeldFrame();
}

void drawSoundOverlay() {
    if (captionsOn) {
        forgetEndedCaptions();
        if (!soundOverlay.playing.empty()) drawCaptionBand(captionsNow(""));
    }
    drawBadgeIfDue();
    keepFramesForTheOverlay();
}

// Every file the game loads, in one place. The loaders take their paths from
// here, and the asset-kit tests walk the same list, so a path cannot drift
// between the game and the kit that is built for it.
#pragma once

#include <string>
#include <vector>

namespace assets {

// ---- front end ------------------------------------------------------------
extern const char* const kFrontPictures[13];  // title bg .. logo, by index
extern const char* const kMenuButtons[6];     // Button01..04, ButtonType, ButtonType2
extern const char* const kEndRoll;
extern const char* const kTitleShot;
extern const char* const kIris;

// ---- deck editor ----------------------------------------------------------
extern const char* const kCardFaces[10];   // No0..No9, shared with the battle
extern const char* const kEnterButton[2];  // normal, hovered
// The role screen's button for two players at one screen: normal, hovered.
extern const char* const kHotseatButton[2];
// もういちど on the result screen: the lower menu button with see-through corners.
extern const char* const kAgainButton[2];
extern const char* const kResetButton[2];

// ---- battle -----------------------------------------------------------------
extern const char* const kOperatorCards[4];  // plus, minus, times, divide
extern const char* const kOperatorAnims[4];
extern const char* const kTurnBadges[2];
extern const char* const kDecideButton[2];
extern const char* const kUsedCard;
extern const char* const kAttackSwitch[2];
extern const char* const kRecoverSwitch[2];
extern const char* const kDrawSwitch[2];
extern const char* const kHeroPoses[3];
extern const char* const kOpponentPoses[18];  // (type - 1) * 3 + pose - 1
extern const char* const kPortraitFrame;
extern const char* const kLifeBars[2];
extern const char* const kHpFrame;
extern const char* const kHpBack;
extern const char* const kCardBack;
extern const char* const kTurnFrames[2];
extern const char* const kAttackStrip;
extern const char* const kRecoverStrip;

// ---- application ------------------------------------------------------------
extern const char* const kWindowIcon;
extern const char* const kDesktopIcon;
extern const char* const kFontFile;

// ---- sound ------------------------------------------------------------------
constexpr int kMusicCount = 15;
constexpr int kEffectCount = 5;
constexpr int kNumberVoiceCount = 11;  // num0..num10
constexpr int kVoiceClipCount = 41;    // voice0..voice40
extern const char* const kMusicFiles[kMusicCount];
extern const char* const kEffectFiles[kEffectCount];
// Unit words read after a digit group: hundred, thousand, ten thousand, hundred million.
constexpr int kUnitVoiceCount = 4;
extern const char* const kUnitVoiceFiles[kUnitVoiceCount];
std::string numberVoiceFile(int i);  // "Audio/VOICE/num%d.ogg"
std::string voiceClipFile(int i);    // "Audio/VOICE/voice%d.ogg"

// ---- the whole list, for the kit's checks -------------------------------------
enum class AssetKind {
    Picture,    // PNG, width x height exact (0 = any)
    Animation,  // animated GIF, width x height exact
    Strip,      // PNG cut into cells: columns x rows cells of cellW x cellH
    Music,      // Ogg Vorbis, 30..90 s, loops
    Effect,     // WAV, short
    Voice,      // Ogg Vorbis, short speech
    Font,       // TrueType
};

struct AssetEntry {
    std::string path;
    AssetKind kind;
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    double maxSeconds = 0;     // upper bound on a clip's length (0 = none)
    bool transparent = false;  // drawn with transparency: needs clean edges
};

const std::vector<AssetEntry>& allAssets();

}  // namespace assets

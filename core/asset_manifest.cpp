/*
 * Holds the relative path of every picture, animation, font and sound file, and builds from them
 * one manifest list that gives each file its kind and its size. Pictures carry pixel dimensions,
 * strips a grid of frames, and sounds a longest duration in seconds. allAssets builds that list on
 * its first call and returns the same vector from then on. numberVoiceFile and voiceClipFile form
 * the numbered voice paths, which the list also includes, and entries appear in the order
 * buildList adds them.
 */
#include "core/asset_manifest.h"

namespace assets {

// The order is picture's indices: 0 title, 1 menu, 2 deck editor, 3..7 the five battles, 8 win, 9
// lose, 10 bubble, 11 character, 12 logo; reordering moves every picture the front end draws.
const char* const kFrontPictures[13] = {
    "Graph/BackGround/back001.png",    "Graph/BackGround/メニュー.png",
    "Graph/BackGround/back06.png",     "Graph/BackGround/Battle01.png",
    "Graph/BackGround/Battle02.png",   "Graph/BackGround/Battle03.png",
    "Graph/BackGround/Battle04.png",   "Graph/BackGround/Battle05.png",
    "Graph/BackGround/WIN.png",        "Graph/BackGround/LOSE.png",
    "Graph/BackGround/ふきだし.png",   "Graph/BackGround/Lumiveck.png",
    "Graph/BackGround/るみべっく.png",
};
// The order is button's indices: upper, lower, their lit versions, then the opponent button and
// its lit version; entries 0 and 2 are 256 wide and 1 and 3 are 300 wide.
const char* const kMenuButtons[6] = {
    "Graph/Button/Button01.png", "Graph/Button/Button02.png",   "Graph/Button/Button03.png",
    "Graph/Button/Button04.png", "Graph/Button/ButtonType.png", "Graph/Button/ButtonType2.png",
};
const char* const kEndRoll = "Graph/BackGround/エンドロール.png";
const char* const kTitleShot = "Graph/BackGround/Title_SS.png";
const char* const kIris = "Graph/BackGround/feed_circle10.png";

// Indexed by the digit the card shows, 0..9.
const char* const kCardFaces[10] = {
    "Graph/Card/No0.png", "Graph/Card/No1.png", "Graph/Card/No2.png", "Graph/Card/No3.png",
    "Graph/Card/No4.png", "Graph/Card/No5.png", "Graph/Card/No6.png", "Graph/Card/No7.png",
    "Graph/Card/No8.png", "Graph/Card/No9.png",
};
const char* const kEnterButton[2] = {"Graph/Button/Enter.png", "Graph/Button/Enter2.png"};
const char* const kHotseatButton[2] = {"Graph/Button/Button07.png", "Graph/Button/Button08.png"};
const char* const kAgainButton[2] = {"Graph/Button/Again.png", "Graph/Button/Again2.png"};
const char* const kResetButton[2] = {"Graph/Button/reset.png", "Graph/Button/reset2.png"};

// The order here is plus, minus, times, divide; the voice clips' operator order in asset_ids.h is
// plus, times, minus, divide.
const char* const kOperatorCards[4] = {"Graph/Card/Plus01.png", "Graph/Card/Minus01.png",
                                       "Graph/Card/Cross01.png", "Graph/Card/Divide01.png"};
const char* const kOperatorAnims[4] = {"Graph/Card/Plus01.gif", "Graph/Card/Minus01.gif",
                                       "Graph/Card/Cross01.gif", "Graph/Card/Divide01.gif"};
const char* const kTurnBadges[2] = {"Graph/Button/SimpleTurn1.png", "Graph/Button/SimpleTurn2.png"};
// In this array and the switch arrays below, element 0 is entered as a still picture and element 1
// as an animation.
const char* const kDecideButton[2] = {"Graph/Button/Button05.png", "Graph/Button/Button06.gif"};
const char* const kUsedCard = "Graph/Card/Not.png";
const char* const kAttackSwitch[2] = {"Graph/Button/ATK_01.png", "Graph/Button/sw01.gif"};
const char* const kRecoverSwitch[2] = {"Graph/Button/REC_01.png", "Graph/Button/sw02.gif"};
const char* const kDrawSwitch[2] = {"Graph/Button/Draw_01.png", "Graph/Button/draw01.gif"};
const char* const kHeroPoses[3] = {"Graph/Character/主人公/主人公01.png",
                                   "Graph/Character/主人公/主人公02.png",
                                   "Graph/Character/主人公/主人公03.png"};
// Three poses per personality, grouped in OpponentKind order 1..6, so personality k sits at
// 3*(k-1) through 3*(k-1)+2; OpponentSturdy, 3, takes 6..8.
const char* const kOpponentPoses[18] = {
    "Graph/Character/敵/一般01.png",   "Graph/Character/敵/一般02.png",
    "Graph/Character/敵/一般03.png",   "Graph/Character/敵/特攻01.png",
    "Graph/Character/敵/特攻02.png",   "Graph/Character/敵/特攻03.png",
    "Graph/Character/敵/強固01.png",   "Graph/Character/敵/強固02.png",
    "Graph/Character/敵/強固03.png",   "Graph/Character/敵/超能力01.png",
    "Graph/Character/敵/超能力02.png", "Graph/Character/敵/超能力03.png",
    "Graph/Character/敵/不器用01.png", "Graph/Character/敵/不器用02.png",
    "Graph/Character/敵/不器用03.png", "Graph/Character/敵/器用01.png",
    "Graph/Character/敵/器用02.png",   "Graph/Character/敵/器用03.png",
};
const char* const kPortraitFrame = "Graph/Character/敵/枠(黒).png";
const char* const kLifeBars[2] = {"Graph/Button/Life.png", "Graph/Button/Life2.png"};
const char* const kHpFrame = "Graph/Button/HP外枠.png";
const char* const kHpBack = "Graph/Button/HP背景.png";
const char* const kCardBack = "Graph/Card/BackCard.png";
const char* const kTurnFrames[2] = {"Graph/BackGround/TurnFream.png",
                                    "Graph/BackGround/TurnFream2.png"};
const char* const kAttackStrip = "Graph/efeck/attack.png";
const char* const kRecoverStrip = "Graph/efeck/recover.png";

const char* const kWindowIcon = "Graph/icon.png";
const char* const kDesktopIcon = "Graph/numcard.png";
const char* const kFontFile = "JKG-L_2.ttf";

// The order is track's indices: 0 title, 1 menu, 2 deck editor, 3..13 the eleven battle tracks
// that FirstBattle + random(BattleChoices) reaches, 14 the result screen.
const char* const kMusicFiles[kMusicCount] = {
    "Audio/BGM/AM WHITE.ogg",
    "Audio/BGM/Blue_Ever.ogg",
    "Audio/BGM/おもいでLOFT.ogg",
    "Audio/BGM/Celluloid.ogg",
    "Audio/BGM/Celluloid Splash.Ver.ogg",
    "Audio/BGM/Plastic Sky.ogg",
    "Audio/BGM/折れた翼.ogg",
    "Audio/BGM/薄情連鎖.ogg",
    "Audio/BGM/noise.ogg",
    "Audio/BGM/INeed_demo_ver.ogg",
    "Audio/BGM/Run_through_space.ogg",
    "Audio/BGM/loop_136_long.ogg",
    "Audio/BGM/loop_81.ogg",
    "Audio/BGM/Infatuation.ogg",
    "Audio/BGM/夢騙-Yumekatari-.ogg",
};
// The order is effect's indices 0..4: confirm, back, attack lands, heal, battle decided.
const char* const kEffectFiles[kEffectCount] = {
    "Audio/SE/決定.wav", "Audio/SE/キャンセル.wav", "Audio/SE/攻撃.wav",
    "Audio/SE/回復.wav", "Audio/SE/勝敗.wav",
};
// Entered in the manifest right after the number voices.
const char* const kUnitVoiceFiles[kUnitVoiceCount] = {
    "Audio/VOICE/num100.ogg",
    "Audio/VOICE/num1000.ogg",
    "Audio/VOICE/num10000.ogg",
    "Audio/VOICE/num100000000.ogg",
};

// No padding and no range check: 7 gives "Audio/VOICE/num7.ogg", and buildList asks only for
// 0..kNumberVoiceCount-1.
std::string numberVoiceFile(int i) {
    return "Audio/VOICE/num" + std::to_string(i) + ".ogg";
}
// Numbered like voice's indices: voice::YourTurn, 31, gives "Audio/VOICE/voice31.ogg".
std::string voiceClipFile(int i) {
    return "Audio/VOICE/voice" + std::to_string(i) + ".ogg";
}

namespace {

// Sets only path, kind, size and transparency; columns, rows and maxSeconds stay as a fresh
// AssetEntry has them, which is why strips and sounds are built separately below.
void add(std::vector<AssetEntry>& list, const char* path, AssetKind kind, int w, int h,
         bool transparent = false) {
    AssetEntry e;
    e.path = path;
    e.kind = kind;
    e.width = w;
    e.height = h;
    e.transparent = transparent;
    list.push_back(e);
}

std::vector<AssetEntry> buildList() {
    std::vector<AssetEntry> list;
    const auto pic = AssetKind::Picture;
    const auto gif = AssetKind::Animation;

    // Backgrounds are 800 x 600; the title scrolls 800 pixels, so it is twice as wide.
    add(list, kFrontPictures[0], pic, 1600, 600);
    // Indices 1..9 are the menu, deck editor, five battle, win and lose backgrounds.
    for (int i = 1; i <= 9; ++i) add(list, kFrontPictures[i], pic, 800, 600);
    add(list, kFrontPictures[10], pic, 320, 180, true);  // bubble at (480, 55)
    add(list, kFrontPictures[11], pic, 500, 600, true);  // mascot, drawn at 0.3
    add(list, kFrontPictures[12], pic, 600, 200, true);  // logo, pulses up to 1.2
    add(list, kEndRoll, pic, 800, 6442);
    add(list, kTitleShot, pic, 800, 600);
    add(list, kIris, pic, 800, 600, true);

    add(list, kMenuButtons[0], pic, 256, 64);
    add(list, kMenuButtons[1], pic, 300, 64);
    add(list, kMenuButtons[2], pic, 256, 64);
    add(list, kMenuButtons[3], pic, 300, 64);
    add(list, kMenuButtons[4], pic, 150, 64);
    add(list, kMenuButtons[5], pic, 150, 64);
    for (const char* path : kHotseatButton) add(list, path, pic, 460, 64);
    for (const char* path : kAgainButton) add(list, path, pic, 300, 64, true);
    for (const char* p : kEnterButton) add(list, p, pic, 150, 64);
    for (const char* p : kResetButton) add(list, p, pic, 150, 64);

    for (const char* p : kCardFaces) add(list, p, pic, 100, 150);
    add(list, kCardBack, pic, 100, 150);
    add(list, kUsedCard, pic, 100, 150, true);
    for (const char* p : kOperatorCards) add(list, p, pic, 100, 100);
    // The .gif files are entered as Animation, not Picture.
    for (const char* p : kOperatorAnims) add(list, p, gif, 100, 100);
    add(list, kDecideButton[0], pic, 150, 64);
    add(list, kDecideButton[1], gif, 150, 64);
    add(list, kAttackSwitch[0], pic, 50, 100);
    add(list, kAttackSwitch[1], gif, 50, 100);
    add(list, kRecoverSwitch[0], pic, 50, 100);
    add(list, kRecoverSwitch[1], gif, 50, 100);
    add(list, kDrawSwitch[0], pic, 50, 100);
    add(list, kDrawSwitch[1], gif, 50, 100);
    for (const char* p : kTurnBadges) add(list, p, pic, 200, 100);         // stretched to 100 x 50
    for (const char* p : kTurnFrames) add(list, p, pic, 2400, 360, true);  // drawn at 0.25

    for (const char* p : kHeroPoses) add(list, p, pic, 100, 100);
    for (const char* p : kOpponentPoses) add(list, p, pic, 100, 100);
    add(list, kPortraitFrame, pic, 100, 100, true);
    for (const char* p : kLifeBars) add(list, p, pic, 350, 32);  // stretched
    add(list, kHpFrame, pic, 700, 32, true);
    add(list, kHpBack, pic, 700, 32);

    // The attack strip is five columns by three rows, 15 cells; the recover strip is five by four,
    // 20 cells.
    AssetEntry strip;
    strip.kind = AssetKind::Strip;
    strip.transparent = true;
    strip.path = kAttackStrip;
    strip.width = 58;
    strip.height = 58;
    strip.columns = 5;
    strip.rows = 3;
    list.push_back(strip);
    // The same entry is reused, so kind and transparent carry over while every other field set
    // above is overwritten; push_back stores a copy, which leaves the first entry unchanged.
    strip.path = kRecoverStrip;
    strip.width = 120;
    strip.height = 120;
    strip.columns = 5;
    strip.rows = 4;
    list.push_back(strip);

    add(list, kWindowIcon, pic, 64, 64, true);
    add(list, kDesktopIcon, pic, 256, 256, true);
    // A font has no pixel size, so both dimensions are 0.
    add(list, kFontFile, AssetKind::Font, 0, 0);

    // Sound entries get only path, kind and a longest duration; their width and height stay at the
    // defaults.
    auto sound = [&list](const std::string& path, AssetKind kind, double maxSeconds) {
        AssetEntry e;
        e.path = path;
        e.kind = kind;
        e.maxSeconds = maxSeconds;
        list.push_back(e);
    };
    for (const char* p : kMusicFiles) sound(p, AssetKind::Music, 90.0);
    for (const char* p : kEffectFiles) sound(p, AssetKind::Effect, 2.0);
    // The number voices come first, then the four unit voices, then the numbered clips.
    for (int i = 0; i < kNumberVoiceCount; ++i) sound(numberVoiceFile(i), AssetKind::Voice, 0.75);
    for (const char* p : kUnitVoiceFiles) sound(p, AssetKind::Voice, 0.75);
    // Clips 0..3 are the operator names at voice::FirstOperator, so voice3 is allowed 0.75 s and
    // voice4 1.6 s.
    for (int i = 0; i < kVoiceClipCount; ++i) {
        // Operator names are as short as numbers; the other lines may run longer.
        sound(voiceClipFile(i), AssetKind::Voice, i <= 3 ? 0.75 : 1.6);
    }
    return list;
}

}  // namespace

// A function-local static is built once, on the first call and without a race under C++11, so the
// reference returned stays valid for the rest of the program.
const std::vector<AssetEntry>& allAssets() {
    static const std::vector<AssetEntry> list = buildList();
    return list;
}

}  // namespace assets

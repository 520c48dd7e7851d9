// The game's process-wide state. Everything else lives in GameContext or in
// the record of the subsystem that owns it.
//
// Declared here: the scene code, the chosen opponent, the confirmed deck, the
// mouse snapshot, the sound keys' state and the settings file. More live with
// the code that owns them, named here so they are not forgotten:
//   the sound tables and the playing track (sound/sound.h)
//   netSession     (net/net_session.h)     the network connection
//   the trace sink (core/trace.h)          set by setTraceSink
//   the load queue (core/load_queue.h)     the queue collectLoads collects on
// resetProcessState() (app/state_reset.h) puts all of them back as at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The scene code 0..13 run by the dispatcher in the next frame.
using SceneId = std::int32_t;
extern SceneId currentScene;

enum : SceneId {
    SceneReset = 0,
    SceneTitle = 1,
    SceneMenu = 2,
    SceneDeck = 3,
    SceneMode = 4,
    SceneOpponent = 5,
    SceneComBattle = 6,
    SceneRole = 7,
    SceneConnect = 8,
    SceneWait = 9,
    SceneNetBattle = 10,
    SceneResult = 11,
    SceneEndRoll = 12,
    SceneHotseat = 13,  // two players at one screen
};

// The computer personality 1..6 chosen on the opponent screen; 0 = none.
using OpponentType = std::int32_t;
extern OpponentType selectedOpponent;

// The deck confirmed in the deck editor: card values 0..9 in ascending order,
// then -1 in every empty slot. useEditedDeck = 1 hands it to the next battle.
constexpr int kDeckSize = 25;
extern std::int32_t deckCards[kDeckSize];
extern std::uint8_t useEditedDeck;

// The mouse: where it is and the press this frame acts on; core/input.h
// reads and tests it.
struct PendingPress {
    int button = 0;  // 1 left, 2 right (kit::kMouseLeft, kit::kMouseRight)
    int x = 0, y = 0;
    long long frame = 0;  // the frame on the screen when it was made
};
struct InputSnapshot {
    int mouseX = 0;  // the pointer, or where this frame's press went down
    int mouseY = 0;
    int clickButton = 0;  // this frame's press: 1 left, 2 right, 0 none
    int clickX = 0;       // where it went down
    int clickY = 0;
    // The first frame the current screen is shown in: a press made before it
    // never acts on that screen.
    long long screenSince = 0;
    bool frameTaken = false;  // this frame's press is taken (the top of the frame)
    // Presses not yet acted on, oldest first: one a frame, so those made
    // while a clip or a fade held the game act in order afterwards.
    std::vector<PendingPress> pending;
};
extern InputSnapshot input;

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
// Where the player's settings live; empty (headless runs, tests) keeps them
// neither read nor written.
extern std::string settingsFile;
// The HOST's last typed address (four numbers), kept in the settings.
extern bool hostAddressKnown;
extern std::uint8_t hostAddress[4];

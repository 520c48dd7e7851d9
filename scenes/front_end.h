// The front end: every screen outside a battle, and the machinery they share
// (menu frame, floating character, iris, blocking fades).
#pragma once

#include <cstdint>
#include <vector>

#include "battle/battle_phase.h"
#include "core/asset_ids.h"
#include "core/scene.h"
#include "kit/kit.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end_layout.h"

// Every handle the front end loads at start-up, kept for the whole run: the
// pictures shown once a game give their pixels back at the reset but keep
// their handles. Never reassigned: the loads queued behind the title write
// into it.
struct FrontPictures {
    std::int32_t pictures[picture::Count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t buttons[button::Count] = {-1, -1, -1, -1, -1, -1};
    std::int32_t hotseatButton[2] = {-1, -1};  // normal, hovered
    std::int32_t againButton[2] = {-1, -1};    // normal, hovered
    std::int32_t endRoll = -1;
    std::int32_t iris = -1;
    std::int32_t titleShot = -1;  // the title's still, drawn through the iris
    // Battle pictures only a battle shows (turn plates, poses), held like the
    // battle background: from the mode screen to the next reset.
    std::vector<std::int32_t> battleOnly;
    DeckEditorPictures deck;
};

// Scene 1: the scrolling strip, the pulsing logo, the blinking prompt, and
// the closing begun by a click.
struct TitleScreen {
    std::int32_t scrollX = 0, blinkCounter = 0;
    float logoScale = 1.0f, logoScaleStep = 0.005f;
    std::uint8_t closing = 0;
};

// Scenes 2 and 4: the buttons' click latches.
struct MainMenu {
    std::uint8_t deckClicked = 0, startClicked = 0;
};
struct ModeSelect {
    std::uint8_t comClicked = 0, playerClicked = 0;
};

// Scene 5.
struct OpponentSelect {
    std::uint8_t chosen = 0;
};

// Scenes 7, 8 and 9: the network lobby.
struct Lobby {
    std::uint8_t connectDone = 0, acceptDone = 0;
    // This machine's address as the GUEST screen shows it.
    std::uint8_t ownAddress[4] = {0, 0, 0, 0};
    std::uint8_t addressOctets[4] = {0, 0, 0, 0};
    // Which octets have been typed, apart from their values: 0 is an octet
    // like any other (192.168.0.5).
    std::uint8_t addressTyped[4] = {0, 0, 0, 0};
    // Which boxes show a number: typed in this visit, or offered from the
    // last address (the entry of that box starts with it, editable).
    std::uint8_t octetShown[4] = {0, 0, 0, 0};
    // The player cancelled the entry (a right click or Escape): the HOST
    // screen goes back to the role screen.
    std::uint8_t entryCancelled = 0;
    // Escape was down at the last look: on the HOST and GUEST screens a new
    // press goes back, as a right click does.
    std::uint8_t escapeWasDown = 0;
    // The last whole address the player typed, offered on the next HOST
    // screen (never tried unasked); kept through the way back to the title.
    kit::NetAddress lastAddress{0, 0, 0, 0};
    std::uint8_t lastAddressKnown = 0;
    // The address typed on the HOST screen in this game; 0.0.0.0 until all
    // four octets are in, so no attempt goes to half an address or to the
    // last game's.
    kit::NetAddress typedAddress{0, 0, 0, 0};
    // The connection went before its battle began: the HOST or GUEST screen
    // says so until a click.
    std::uint8_t lost = 0;
    // Another program holds the GUEST's port.
    std::uint8_t portInUse = 0;
    // An attempt of the HOST screen has failed since the address was typed.
    std::uint8_t connectFailed = 0;
    // Frames since the connection came, while the peer's Hello is awaited.
    std::int32_t greetingFrames = 0;
    // The peer greeted with another protocol version (kept here to show it);
    // The match does not start.
    std::uint8_t wrongVersion = 0;
    std::int32_t wrongPeerVersion = 0;
};

// Scenes 6 and 10: the battle background the mode screen picked (an index
// into FrontPictures::pictures).
struct BattleBackdrop {
    std::int32_t backgroundIndex = 0;
};

// Scene 11.
struct ResultScreen {
    std::int32_t kind = ResultNone;
    // Two players at one screen: the winner's letter ('A' or 'B'), 0 otherwise.
    char winner = 0;
    // After a network battle: the もういちど button, whether this player chose
    // it (and waits), and whether the other player's choice has arrived.
    std::uint8_t network = 0, againAsked = 0, peerAgain = 0;
    std::int32_t voiceTimer = 0;
};

// Scene 12: the roll's position and pace. The title moves its start too
// (Space held).
struct EndRoll {
    std::int32_t x = 0, y = 0;
    std::int32_t speed = -1;
    std::uint8_t fast = 0;
};

// The character floating beside the menu screens' bubble.
struct FloatingCharacter {
    std::int32_t x = 600;
    float y = 350.0f, speed = 0.0f, accel = 0.04f;
};

// The iris's circle and window, fully open as constructed.
struct Iris {
    float left = -800.0f, right = 1600.0f, top = -600.0f, bottom = 1200.0f;
    std::int32_t frames = 0;  // closing steps since it was last fully open
    std::int32_t windowX = 0, windowWidth = 800;
    std::int32_t windowY = 0, windowHeight = 600;
};

// How one screen hands over to the next: the iris, the blocking fades' way,
// and how the title is entered next. It crosses the per-game reset (the
// ending roll closes the iris and the title after the reset reopens it);
// resetHandover assigns a fresh one.
struct Handover {
    Iris iris;
    std::uint8_t fadeToBattle = 0;     // runFade's way: into a battle, or out to the result
    std::uint8_t titleIrisActive = 0;  // the title shows its still through the iris
    std::uint8_t endRollDone = 0;      // the roll is at its end; the iris times the pause
    std::uint8_t titleSoundArmed = 1;  // the title's next click sounds
    std::uint8_t titleReopening = 0;   // the title first reopens the iris, taking no click
};

// The front end's record: one record per screen or shared mechanism. It
// lives in GameContext for the whole run; the battle records sit beside it.
struct FrontEnd {
    FrontPictures images;

    // The per-game reset assigns each of these afresh.
    TitleScreen title;
    MainMenu menu;
    ModeSelect mode;
    OpponentSelect opponent;
    Lobby lobby;
    BattleBackdrop backdrop;
    ResultScreen result;
    EndRoll endRoll;
    FloatingCharacter character;

    // Left alone by the reset.
    Handover handover;
    // The deck being edited. Confirming it is the only way out of the
    // editor and puts the counts back to the default, so it needs no reset.
    DeckEditor deck;
    // The running battle's outcome (a BattleOutcome), copied in by the
    // dispatcher every battle frame.
    std::int32_t battleOutcome = OutcomeRunning;
};

// Start-up loaders.
void loadFrontEnd(FrontEnd& fe);
void loadDeckEditor(FrontEnd& fe);

// Scene 0: the per-game reset of the front end's records.
void resetFrontEnd(FrontEnd& fe);

// The drawing and update steps of scenes 1..12. The update runs the common
// prologue (input snapshot, floating character) and returns the next scene.
void drawFrontEnd(FrontEnd& fe, SceneId scene);
SceneId updateFrontEnd(FrontEnd& fe, SceneId scene);

void drawMenuFrame(FrontEnd& fe);
void floatCharacter(FrontEnd& fe);

// A fresh Handover: the iris open, no fade or roll pending, the title entered
// afresh (the way back to the title from the menu, the lobby, and at start).
void resetHandover(FrontEnd& fe);
// Fully open with its frame count at 0, as the reset leaves it; flags untouched.
void irisOpenFully(FrontEnd& fe);
void irisCloseStep(FrontEnd& fe);
void irisOpenStep(FrontEnd& fe);
bool irisClosed(const FrontEnd& fe);
bool irisOpen(const FrontEnd& fe);
void drawThroughIris(FrontEnd& fe, int picture);

// A GUEST's connection that closed before the match said anything: the
// GUEST screen again, listening, with no notice.
SceneId returnToListening(FrontEnd& fe);

// Blocks while it presents its own frames: into a battle (fadeToBattle = 1,
// 102 frames) or into the result picture (fadeToBattle = 0, 306 frames).
void runFade(FrontEnd& fe);

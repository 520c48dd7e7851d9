// The front end: every screen outside a battle, and the machinery they share
// (menu frame, floating character, iris, blocking fades).
#pragma once

#include <cstdint>
#include <vector>

#include "core/asset_ids.h"
#include "core/process_state.h"
#include "kit/kit.h"

struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The front end's record: its pictures and layout, the screens' click
// latches, the result, the ending roll, the iris and the title's animation.
// It lives in GameContext for the whole run; the battle records sit beside it.
struct FrontEnd {
    std::int32_t pictures[picture::Count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t battleBackgroundIndex = 0;
    std::int32_t buttonImages[button::Count] = {-1, -1, -1, -1, -1, -1};
    std::int32_t endRollImage = -1;
    std::int32_t endRollSpeed = -1, endRollX = 0, endRollY = 0;
    std::uint8_t endRollFast = 0;
    IntPoint buttonA{190, 70};
    IntPoint buttonB{210, 340};
    std::int32_t addressBoxX = 200;
    std::int32_t addressBoxY[4] = {120, 240, 360, 480};
    std::int32_t opponentColumnX[2] = {100, 400};
    std::int32_t opponentRowY[3] = {100, 300, 500};
    std::uint8_t titleClosing = 0, menuDeckClicked = 0, menuStartClicked = 0, modeComClicked = 0,
                 modePlayerClicked = 0, opponentChosen = 0, connectDone = 0, acceptDone = 0;
    std::int32_t resultKind = ResultNone;
    std::int32_t resultVoiceTimer = 0;
    // The running battle's outcome (a BattleOutcome), copied in by the dispatcher every battle
    // frame.
    std::int32_t battleOutcome = OutcomeRunning;
    std::int32_t irisImage = -1;
    float irisLeft = -800.0f, irisRight = 1600.0f, irisTop = -600.0f, irisBottom = 1200.0f;
    std::int32_t irisFrames = 0;
    std::int32_t titleScrollX = 0, blinkCounter = 0;
    std::int32_t characterX = 600;
    float characterY = 350.0f, characterSpeed = 0.0f, characterAccel = 0.04f;
    std::int32_t irisWindowX = 0, irisWindowWidth = 800;
    std::int32_t irisWindowY = 0, irisWindowHeight = 600;
    std::int32_t titleShotImage = -1;
    // Battle pictures only a battle shows (turn plates, poses), held like the
    // battle background: from the mode screen to the next reset.
    std::vector<std::int32_t> battleOnlyImages;
    std::uint8_t fadeToBattle = 0, endRollDone = 0, titleSoundArmed = 1, titleReopening = 0,
                 titleIrisActive = 0;
    float logoScale = 1.0f, logoScaleStep = 0.005f;
    std::uint8_t ownAddress[4] = {0, 0, 0, 0};
    std::uint8_t addressOctets[4] = {0, 0, 0, 0};
    // Which octets have been typed, apart from their values: 0 is an octet
    // like any other (192.168.0.5).
    std::uint8_t addressTyped[4] = {0, 0, 0, 0};
    // The address typed on the HOST screen in this game; 0.0.0.0 until all
    // four octets are in, so no attempt goes to half an address or to the
    // last game's.
    kit::NetAddress typedAddress{0, 0, 0, 0};
    // The lobby's connection went before its battle began: the HOST or GUEST
    // screen says so until a click.
    std::uint8_t lobbyLost = 0;
    // Another program holds the GUEST's port.
    std::uint8_t portInUse = 0;
};

// Start-up loaders.
void loadFrontEnd(FrontEnd& fe);
void loadDeckEditor();

// Scene 0: the per-game reset of the front-end fields.
void resetFrontEnd(FrontEnd& fe);

// The drawing and update steps of scenes 1..12. The update runs the common
// prologue (input snapshot, floating character) and returns the next scene.
void drawFrontEnd(FrontEnd& fe, SceneId scene);
SceneId updateFrontEnd(FrontEnd& fe, SceneId scene);

void drawMenuFrame(FrontEnd& fe);
void floatCharacter(FrontEnd& fe);

void irisReset(FrontEnd& fe);
// Fully open with its frame count at 0, as the reset leaves it; flags untouched.
void irisOpenFully(FrontEnd& fe);
void irisCloseStep(FrontEnd& fe);
void irisOpenStep(FrontEnd& fe);
bool irisClosed(const FrontEnd& fe);
bool irisOpen(const FrontEnd& fe);
void drawThroughIris(FrontEnd& fe, int picture);

// Blocks while it presents its own frames: into a battle (fadeToBattle = 1,
// 102 frames) or into the result picture (fadeToBattle = 0, 306 frames).
void runFade(FrontEnd& fe);

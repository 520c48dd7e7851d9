// The record the whole run lives in: the front end's fields, then the two
// battle records. Created by the entry function, passed to every scene.
#pragma once

#include <cstdint>

#include "battle/com_battle.h"
#include "core/globals.h"
#include "net/net_battle.h"

struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct GameContext {
    std::int32_t pictures[13] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t battleBackgroundIndex = 0;
    std::int32_t buttonImages[6] = {-1, -1, -1, -1, -1, -1};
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
    std::int32_t resultKind = 0;  // 0 none, 1 win, 2 lose
    std::int32_t resultVoiceTimer = 0;
    std::int32_t battleOutcome = 0;
    std::int32_t irisImage = -1;
    float irisLeft = -800.0f, irisRight = 1600.0f, irisTop = -600.0f, irisBottom = 1200.0f;
    std::int32_t irisFrames = 0;
    std::int32_t titleScrollX = 0, blinkCounter = 0;
    std::int32_t characterX = 600;
    float characterY = 350.0f, characterSpeed = 0.0f, characterAccel = 0.04f;
    std::int32_t irisWindowX = 0, irisWindowWidth = 800;
    std::int32_t irisWindowY = 0, irisWindowHeight = 600;
    std::int32_t titleShotImage = -1;
    std::uint8_t fadeToBattle = 0, endRollDone = 0, titleSoundArmed = 1, titleReopening = 0,
                 titleIrisActive = 0;
    float logoScale = 1.0f, logoScaleStep = 0.005f;
    std::uint8_t ownAddress[4] = {0, 0, 0, 0};
    std::uint8_t addressOctets[4] = {0, 0, 0, 0};
    ComBattle com;
    NetBattle net;
};

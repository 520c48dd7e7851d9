// The scene codes the dispatcher runs, and the one it runs next. Process-wide
// (core/game_globals.cpp).
#pragma once

#include <cstdint>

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

// Process-wide state shared between the subsystems. Everything else lives in
// GameContext or in the record of the subsystem that owns it.
#pragma once

#include <cstdint>

// The scene code 0..12 run by the dispatcher in the next frame.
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
};

// The computer personality 1..6 chosen on the opponent screen; 0 = none.
using OpponentType = std::int32_t;
extern OpponentType selectedOpponent;

// The deck confirmed in the deck editor: card values 0..9 in ascending order,
// then -1 in every empty slot. useEditedDeck = 1 hands it to the next battle.
constexpr int kDeckSize = 25;
extern std::int32_t deckCards[kDeckSize];
extern std::uint8_t useEditedDeck;

/*
 * Defines scene, opponent and deck globals, zeroed at start-up.
 */
#include "core/globals.h"

SceneId currentScene = 0;
OpponentType selectedOpponent = 0;
std::int32_t deckCards[kDeckSize] = {};
std::uint8_t useEditedDeck = 0;

#include "core/game_globals.h"

SceneId currentScene = 0;
OpponentType selectedOpponent = 0;
std::int32_t deckCards[kDeckSize] = {};
std::uint8_t useEditedDeck = 0;

InputSnapshot input;

SoundMode soundMode = SoundMode::All;
bool captionsOn = false;
int captionsChosen = -1;
SoundOverlay soundOverlay;
std::string settingsFile;
bool hostAddressKnown = false;
std::uint8_t hostAddress[4] = {0, 0, 0, 0};

/*
 * Defines the process-wide globals with their start-up values: no scene or opponent, all sounds
 * on, captions off, and no host address known.
 */
#include "core/game_globals.h"

#include <string>

#include "core/input.h"
#include "core/scene.h"
#include "core/settings.h"
#include "core/sound_state.h"

SceneId currentScene = 0;
OpponentType selectedOpponent = 0;

InputSnapshot input;

SoundMode soundMode = SoundMode::All;
bool captionsOn = false;
int captionsChosen = -1;
SoundOverlay soundOverlay;
std::string settingsFile;
bool hostAddressKnown = false;
std::uint8_t hostAddress[4] = {0, 0, 0, 0};

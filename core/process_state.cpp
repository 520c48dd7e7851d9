/*
 * Defines the process-wide state with its start-up values. This covers the scene, the opponent and
 * the edited deck, the input snapshot, every sound handle table, the speech and caption settings,
 * the settings file and the HOST's address.
 */
#include "core/process_state.h"

SceneId currentScene = 0;
OpponentType selectedOpponent = 0;
std::int32_t deckCards[kDeckSize] = {};
std::uint8_t useEditedDeck = 0;

InputSnapshot input;

// Each table holds one -1 per entry of its manifest count: 15 tracks, 5 effects, 11 number voices,
// 4 unit voices and 41 clips.
int musicTracks[assets::kMusicCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int effects[assets::kEffectCount] = {-1, -1, -1, -1, -1};
int numberVoices[assets::kNumberVoiceCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int unitVoices[assets::kUnitVoiceCount] = {-1, -1, -1, -1};
int voiceClips[assets::kVoiceClipCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int currentMusic = -1;
bool announcementsSkipped = false;
void (*speechStage)() = nullptr;
SoundMode soundMode = SoundMode::All;
bool captionsOn = false;
int captionsChosen = -1;
SoundOverlay soundOverlay;
std::string settingsFile;
bool hostAddressKnown = false;
std::uint8_t hostAddress[4] = {0, 0, 0, 0};

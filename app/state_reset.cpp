/*
 * Returns every process-wide value to its start-up state, including the sound handle tables, the
 * speech stage and the remembered host address, so an earlier test's state cannot reach a later
 * one.
 */
#include "app/state_reset.h"

#include <algorithm>
#include <iterator>

#include "battle/deck_cards.h"
#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "core/scene.h"
#include "core/settings.h"
#include "core/sound_state.h"
#include "core/trace.h"
#include "net/net_session.h"
#include "sound/sound.h"

void resetProcessState() {
    currentScene = SceneReset;
    selectedOpponent = OpponentNone;
    std::fill(std::begin(deckCards), std::end(deckCards), 0);
    useEditedDeck = 0;
    input = InputSnapshot{};
    currentMusic = -1;
    // The sound catalog's handles belong to the kit they were loaded from.
    std::fill(std::begin(musicTracks), std::end(musicTracks), -1);
    std::fill(std::begin(effects), std::end(effects), -1);
    std::fill(std::begin(numberVoices), std::end(numberVoices), -1);
    std::fill(std::begin(unitVoices), std::end(unitVoices), -1);
    std::fill(std::begin(voiceClips), std::end(voiceClips), -1);
    announcementsSkipped = false;
    // With no stage set, nothing calls back into a GameContext that may no longer exist.
    speechStage = nullptr;
    soundMode = SoundMode::All;
    captionsOn = false;
    captionsChosen = -1;
    soundOverlay = SoundOverlay{};
    settingsFile.clear();
    hostAddressKnown = false;
    std::fill(std::begin(hostAddress), std::end(hostAddress), 0);
    // Closed before the assignment, so an open connection is ended rather than lost with the old
    // record.
    netSessionClose(netSession);
    netSession = NetSession{};
    setTraceSink(nullptr);
    collectLoads(nullptr);
}

/*
 * Puts process-wide state back as at start-up: scene, opponent, deck, input, music, sound and
 * caption switches. The old network session is closed before a fresh one replaces it, and the
 * trace sink and load queue are dropped.
 */
#include "app/process_state.h"

#include <algorithm>
#include <iterator>

#include "core/asset_ids.h"
#include "core/load_queue.h"
#include "core/process_state.h"
#include "core/trace.h"
#include "net/net_session.h"

void resetProcessState() {
    currentScene = SceneReset;
    selectedOpponent = OpponentNone;
    std::fill(std::begin(deckCards), std::end(deckCards), 0);
    useEditedDeck = 0;
    input = InputSnapshot{};
    currentMusic = -1;
    announcementsSkipped = false;
    soundMode = SoundMode::All;
    captionsOn = false;
    captionsChosen = -1;
    soundOverlay = SoundOverlay{};
    settingsFile.clear();
    netSessionClose(netSession);
    netSession = NetSession{};
    setTraceSink(nullptr);
    collectLoads(nullptr);
}

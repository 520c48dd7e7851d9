// The game's process-wide state. Everything else lives in GameContext or in
// the record of the subsystem that owns it.
//
// Declared here: the chosen opponent. More live with the code that owns them,
// each in the header its users need, named here so they are not forgotten:
//   the scene code: currentScene (core/scene.h)
//   the mouse snapshot: input (core/input.h)
//   the sound keys' state and the caption on screen (core/sound_state.h)
//   settingsFile, the HOST's last address (core/settings.h)
//   the confirmed deck: deckCards, useEditedDeck (battle/deck_cards.h)
//   the sound tables and the playing track (sound/sound.h)
//   netSession     (net/net_session.h)     the network connection
//   the trace sink (core/trace.h)          set by setTraceSink
//   the load queue (core/load_queue.h)     the queue collectLoads collects on
// resetProcessState() (app/state_reset.h) puts all of them back as at start-up.
#pragma once

#include <cstdint>

// The computer personality 1..6 chosen on the opponent screen; 0 = none.
using OpponentType = std::int32_t;
extern OpponentType selectedOpponent;

// One reset for every piece of process-wide state (listed in
// core/game_globals.h): what a test calls before it starts, so no state of
// an earlier test leaks into it.
#pragma once

// Scene code, chosen opponent, confirmed deck and its flag, the mouse
// snapshot, the playing track and the announcement switch as at start-up;
// the network session closed with its port and role back to the game's; no
// trace sink, and loads run at once again (no queue collecting them). The
// sound tables keep their loaded handles: they are filled once at start-up and
// never change after.
void resetProcessState();

// Two players at one screen, as a record: one network battle record per
// player, A (先攻) and B (後攻), talking to each other through a pair of
// in-process connections. Only the acting player's record runs and is drawn;
// the other waits where it stopped, its peer's messages queued for it. The
// rules that drive it are in net/ (hotseat.h); the screen in battle_view/.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/net_battle_record.h"

enum HotseatSide : std::int32_t { HotseatA = 0, HotseatB = 1 };

// The hit points one record saw at the start of a turn, from its own side.
struct TurnStartHp {
    std::int32_t own = 0;
    std::int32_t other = 0;
};

struct HotseatRecord {
    NetBattle sides[2];
    // The side that moves first (先攻): A in the first battle, then the
    // other one after each もういちど.
    std::int32_t firstSide = HotseatA;
    // The side whose record runs and is drawn.
    std::int32_t acting = HotseatA;
    // The hand-over screen covers the board until the next player clicks;
    // it shows before the first turn too.
    bool handoverShown = false;
    // A right click on the hand-over screen: the players are asked whether
    // they leave for the title (the question is the screen's, in app/).
    bool leaveAsked = false;
    // Each record's phase after its last frame (turn starts are told by it).
    std::int32_t lastPhase[2] = {0, 0};
    // Every turn start each record has passed, in order: the k-th of A and
    // the k-th of B are the same moment, so their points mirror each other.
    std::vector<TurnStartHp> turnStarts[2];
};

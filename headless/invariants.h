// The battle invariants numcard-headless --check verifies after every frame.
#pragma once

#include <string>

#include "app/game_context.h"

// The first broken invariant, described; empty when all hold.
std::string findInvariantBreach(const GameContext& g);
// The same for a battle against another player, its mirror of the peer included.
std::string findNetBattleBreach(const NetBattle& b);

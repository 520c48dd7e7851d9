// Bots that drive the real game through the headless kit's input, one
// decision per frame, the way a person at the mouse would.
#pragma once

#include <cstdint>

#include "app/game_context.h"

struct HeadlessOptions;

// Clicks and presses at random (never Escape).
void botRandomInit(std::uint32_t seed);
void botRandomStep();

// Plays whole games: title, menus, battles, result and ending roll; with
// --net through the network lobby as HOST (typing the address) or GUEST.
void botPlayerInit(const HeadlessOptions& options);
void botPlayerStep(GameContext& g);

// The battle's end of the mouse: what this frame's press was on, found on the
// battle screen's layout and handed to the rules as a command. The rules see
// no mouse and no layout, only the command.
#pragma once

#include "battle/battle_core.h"
#include "battle/player_steps.h"

// What a press of `button` at (x, y) is on. Boxes are strict: a hand card
// 100 x 150 (any card the player holds), an operator 50 x 50, 決定 150 x 64,
// the switch and ドロー 50 x 100; a right press is a take-back wherever it is.
PlayerCommand commandAt(const BattleCore& b, int button, int x, int y);
// The command of this frame's press (core/input.h), None without one; with
// both buttons pressed at once, the left one's.
PlayerCommand frameCommand(const BattleCore& b);

// The battle against the computer as a record: the shared battle core, the
// computer's mind and the pictures, and its lifecycle. The computer's steps of
// the turn machine are in com_steps.h, its personalities in com_opponent.h.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"
#include "battle/effect_strips.h"

// The computer's own mind: what it holds and has decided, beside the line
// the screen shows.
struct ComMind {
    std::int32_t comExprNumberCount = 0;
    std::int32_t comOperatorStock[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                     kStartStock};
    std::int32_t comRefillPending[kOperatorCount] = {};
    std::uint8_t comBigDivideUsed = 0;
    // 1 while the current defence has a second operator and number (type 4
    // only); decided anew at every defence.
    std::uint8_t comDefenseTwoSteps = 0;
};

// The shared parts, the computer's mind, and the pictures and effect strips
// (which no reset touches).
struct ComBattle : BattleCore {
    ComMind mind;
    BattleImages images;
    EffectStrips strips;
};

// ---- lifecycle ----------------------------------------------------------------

// Once at start-up, before the images: every field at its reset value, empty hand and pile.
void comBattleConstruct(ComBattle& b);
// Before every battle: every field back to its reset value (pictures kept), the
// default deck restored, and the 25 cards shuffled into a fresh draw pile.
void comBattleReset(ComBattle& b);
// On the result screen, every frame; repeating it is harmless.
void comBattleRelease(ComBattle& b);

// A network battle for the fuzz targets, as its first frame leaves it: the
// deal made, the opening hand taken, the first attacker's phase begun. With
// dealt false it is left before that frame, in phase 0.
#pragma once

#include <cstdint>
#include <string>

#include "battle_view/battle_input.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "fuzz/fuzz_support.h"
#include "headless/invariants.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "net/net_battle.h"

namespace fuzz {

inline void startNetBattle(NetBattle& b, NetSession& s, std::uint32_t seed, bool host,
                           bool dealt = true) {
    kit::netCloseAll();
    kit::headless::resetAll();
    kit::seedRandom(seed);
    useEditedDeck = 0;
    netBattleConstruct(b);
    netBattleReset(b);
    s = NetSession{};
    s.isHost = host ? 1 : 0;
    if (!dealt) return;
    refreshInput();
    netBattleUpdate(b, s, frameCommand(b));
}

// The --check invariants, and the ranges the screen indexes its pictures with.
inline void checkNetBattle(const NetBattle& b) {
    const std::string breach = findNetBattleBreach(b);
    require(breach.empty(), "invariant breached: " + breach);
    const OpponentLine& o = b.opponent;
    for (int i = 0; i < kMaxAttackNumbers; ++i) {
        if (o.attackShown[2 * i] == 1)
            require(isCardValue(o.attackNumbers[i]), "a shown attack number outside 0..9");
    }
    for (int i = 0; i < kMaxDefenseNumbers; ++i) {
        if (o.defenseShown[2 * i + 1] == 1)
            require(isCardValue(o.defenseNumbers[i]), "a shown defence number outside 0..9");
    }
    for (int i = 0; i < kOperatorCount; ++i) {
        if (o.attackShown[2 * i + 1] == 1)
            require(isOperatorIndex(o.attackOperators[i]), "a shown attack operator outside 0..3");
        if (o.defenseShown[2 * i] == 1)
            require(isOperatorIndex(o.defenseOperators[i]),
                    "a shown defence operator outside 0..3");
        const int mark = b.peer.peerOperatorMark[i];
        require(mark >= 0 && mark <= kFirstOperatorMark, "an operator mark outside 0..4");
    }
    require(b.peer.peerPickedNumberCount >= 0 && b.peer.peerPickedNumberCount <= kMaxAttackNumbers,
            "the peer's picked numbers outside 0..5");
}

}  // namespace fuzz

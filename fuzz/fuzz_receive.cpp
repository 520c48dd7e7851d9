// Both waiting-phase receivers of the network battle on arbitrary messages:
// the first input byte picks the peer's defence (phase 4) or attack (phase 7)
// and the game's seed, the rest arrives as the peer's messages. After every
// message the battle keeps its invariants and the screen draws it.
#include <cstddef>
#include <cstdint>

#include "battle_view/net_battle_view.h"
#include "fuzz/net_battle_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NetBattle b;  // large: kept off the stack
    static NetSession s;
    fuzz::InputReader in(data, size);
    const std::uint8_t head = in.byte();
    const bool defense = (head & 1) != 0;
    fuzz::startNetBattle(b, s, head >> 1, (head & 2) != 0);
    b.rules.battlePhase = defense ? PhaseOpponentDefends : PhaseOpponentAttacks;
    for (const NetMessage& m : fuzz::wholeMessages(in.rest())) {
        if (defense)
            receiveDefenseMessage(b, m);
        else
            receiveAttackMessage(b, m);
        fuzz::checkNetBattle(b);
        kit::clearScreen();
        drawNetBattle(b);
    }
    netBattleReleaseDealt(b);
    return 0;
}

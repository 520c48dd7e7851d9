// The network turn machine fed an arbitrary message stream from an arbitrary
// phase. The input's head sets the scene: which side hosts, the seed of the
// deal and of a random clicker playing the own side, the phase and both hit
// points; the rest is everything the peer sends before it goes (or stays
// silent). Frames run as the game runs them, with --check's invariants
// checked after every one.
#include <cstddef>
#include <cstdint>

#include "battle_view/net_battle_view.h"
#include "fuzz/net_battle_setup.h"
#include "headless/bots.h"

namespace {

constexpr int kFrameLimit = 1500;
// Frames the machine may go on once every message has been read.
constexpr int kQuietFrames = 120;

int hitPoints(std::uint8_t byte) {
    return 1 + byte % 49;  // a battle still running: 1..49
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NetBattle b;  // large: kept off the stack
    static NetSession s;
    fuzz::InputReader in(data, size);
    const std::uint8_t flags = in.byte();
    const std::uint32_t seed = in.word();
    const int phase = in.byte() % kPhaseCount;
    const int playerHp = hitPoints(in.byte());
    const int opponentHp = hitPoints(in.byte());

    // Phase 0 deals: started from there, the battle is not dealt beforehand.
    fuzz::startNetBattle(b, s, seed, (flags & 1) != 0, phase != PhaseStart);
    b.rules.battlePhase = static_cast<BattlePhase>(phase);
    b.rules.playerHp = playerHp;
    b.rules.opponentHp = opponentHp;
    fuzz::checkNetBattle(b);
    s.netConnection = kit::headless::scriptedConnection(in.rest(), (flags & 2) != 0);
    botRandomInit(seed);

    int quiet = 0;
    for (int frame = 0; frame < kFrameLimit && quiet < kQuietFrames; ++frame) {
        // As the game's loop runs a frame; present() polls the network.
        kit::clearScreen();
        botRandomStep();
        refreshInput();
        drawNetBattle(b);
        netBattleUpdate(b, s, frameCommand(b));
        kit::present();
        fuzz::checkNetBattle(b);
        if (b.rules.battleResult != OutcomeRunning || b.leaveRequested) break;
        if (kit::netBytesWaiting(s.netConnection) < kNetMessageBytes) ++quiet;
    }
    netSessionClose(s);
    netBattleReleaseDealt(b);
    return 0;
}

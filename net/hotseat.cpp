// Two players at one screen on the network battle's own machinery: each
// player's record is a NetBattle driven by netBattleUpdate, talking to the
// other's through kit::netLocalPair. Nothing here plays a turn; it only
// decides whose record runs, and when the board is handed over.
#include "net/hotseat.h"

#include <string>

#include "core/input.h"
#include "core/trace.h"
#include "kit/kit.h"
#include "net/net_battle.h"

namespace {

// Turn starts: the attack input or the wait for the peer's attack, entered
// from anything but itself or the draw mode (which returns to the input).
bool turnStarted(std::int32_t before, std::int32_t after) {
    if (after != PhaseAttackInput && after != PhaseOpponentAttacks) return false;
    return before != after && before != PhaseDrawMode;
}

void noteTurnStart(HotseatRecord& r, int side) {
    const NetBattle& b = r.sides[side];
    if (turnStarted(r.lastPhase[side], b.rules.battlePhase))
        r.turnStarts[side].push_back({b.rules.playerHp, b.rules.opponentHp});
    r.lastPhase[side] = b.rules.battlePhase;
}

// Both players' portraits as the network battle draws them: A as the hero,
// B as the rival A's record picked, each from its own side.
void matchAvatars(HotseatRecord& r) {
    NetBattle& a = r.sides[HotseatA];
    NetBattle& b = r.sides[HotseatB];
    a.avatarMode = 0;
    b.avatarMode = 1;
    b.avatarType = a.avatarType;
}

bool waitingOnPeer(const NetBattle& b) {
    return b.rules.battleResult == OutcomeRunning && (b.rules.battlePhase == PhaseOpponentDefends ||
                                                      b.rules.battlePhase == PhaseOpponentAttacks);
}

// The acting record waits on the other player and has read everything it
// was sent, and the other record has something to do.
bool turnPassesOver(const HotseatBattle& h) {
    const int acting = h.rec.acting, other = 1 - acting;
    if (!waitingOnPeer(h.rec.sides[acting])) return false;
    if (kit::netBytesWaiting(h.sessions[acting].netConnection) != 0) return false;
    return h.rec.sides[other].rules.battlePhase == PhaseStart ||
           kit::netBytesWaiting(h.sessions[other].netConnection) > 0;
}

}  // namespace

void hotseatConstruct(HotseatBattle& h) {
    for (NetBattle& b : h.rec.sides) netBattleConstruct(b);
}

void hotseatShareImages(HotseatBattle& h, const BattleImages& images, const EffectStrips& strips) {
    for (NetBattle& b : h.rec.sides) netBattleShareImages(b, images, strips);
}

void hotseatReset(HotseatBattle& h) {
    for (NetBattle& b : h.rec.sides) netBattleReset(b);
    for (NetSession& s : h.sessions) netSessionClose(s);
    h.rec.acting = HotseatA;
    h.rec.handoverShown = false;
    h.rec.leaveRequested = false;
    for (int side = 0; side < 2; ++side) {
        h.rec.lastPhase[side] = PhaseStart;
        h.rec.turnStarts[side].clear();
    }
    int a = -1, b = -1;
    kit::netLocalPair(a, b);
    h.sessions[HotseatA].netConnection = a;
    h.sessions[HotseatA].isHost = 1;
    h.sessions[HotseatB].netConnection = b;
    h.sessions[HotseatB].isHost = 0;
}

void hotseatReleaseDealt(HotseatBattle& h) {
    for (NetBattle& b : h.rec.sides) netBattleReleaseDealt(b);
}

void hotseatUpdate(HotseatBattle& h, const PlayerCommand& command) {
    HotseatRecord& r = h.rec;
    if (r.handoverShown) {
        // The click that shows the next player's view is not a battle click;
        // a right click there is the way out of a battle nobody has lost.
        if (command.left()) {
            r.handoverShown = false;
            screenChanged();  // presses made over the hand-over are not the battle's
        } else if (command.right()) {
            r.leaveRequested = true;
        }
        return;
    }
    const int side = r.acting;
    NetBattle& b = r.sides[side];
    const bool starting = b.rules.battlePhase == PhaseStart;
    netBattleUpdate(b, h.sessions[side], command);
    if (starting && b.rules.battlePhase != PhaseStart) matchAvatars(r);
    noteTurnStart(r, side);
    if (turnPassesOver(h)) {
        r.acting = 1 - side;
        r.handoverShown = true;
        // A press the last player made (during the last clip, say) is theirs:
        // it never reaches the hand-over screen.
        screenChanged();
        traceEvent("handover", {{"to", r.acting == HotseatA ? "A" : "B"}});
    }
}

std::int32_t hotseatOutcome(const HotseatRecord& r) {
    const std::int32_t a = r.sides[HotseatA].rules.battleResult;
    if (a != OutcomeRunning) return a;
    switch (r.sides[HotseatB].rules.battleResult) {
        case OutcomePlayerWon:
            return OutcomePlayerLost;
        case OutcomePlayerLost:
            return OutcomePlayerWon;
        default:
            return OutcomeRunning;
    }
}

std::string hotseatMirrorBreach(const HotseatRecord& r) {
    const auto& a = r.turnStarts[HotseatA];
    const auto& b = r.turnStarts[HotseatB];
    const std::size_t both = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < both; ++k) {
        if (a[k].own != b[k].other || a[k].other != b[k].own) {
            return "hit points not mirrored at turn start " + std::to_string(k + 1) + ": A " +
                   std::to_string(a[k].own) + "/" + std::to_string(a[k].other) + ", B " +
                   std::to_string(b[k].own) + "/" + std::to_string(b[k].other);
        }
    }
    return {};
}

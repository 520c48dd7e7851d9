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
// B as the rival the first player's record picked, each from its own side.
// Called as each record starts (which picks portraits of its own).
void matchAvatars(HotseatRecord& r) {
    NetBattle& a = r.sides[HotseatA];
    NetBattle& b = r.sides[HotseatB];
    a.avatarMode = 0;
    b.avatarMode = 1;
    const int picker = r.firstSide == HotseatB ? HotseatB : HotseatA;
    r.sides[1 - picker].avatarType = r.sides[picker].avatarType;
}

// Which row of picks a message kind belongs to: 1 the defence's, 2 the
// attack's, 0 neither.
int pickRowOf(std::int32_t kind) {
    if (kind >= static_cast<std::int32_t>(NetKind::DefenseOperator1) &&
        kind <= static_cast<std::int32_t>(NetKind::DefenseNumber4))
        return 1;
    if (kind >= static_cast<std::int32_t>(NetKind::AttackNumber1) &&
        kind <= static_cast<std::int32_t>(NetKind::AttackNumber5))
        return 2;
    return 0;
}

// What the acting player sent in its turns, as the next player is to
// replay it: read off the next player's end and written back compacted.
void compactForReplay(HotseatBattle& h, int next) {
    const int from = h.sessions[next].netConnection;
    std::vector<NetMessage> sent;
    NetMessageBytes bytes{};
    while (kit::netBytesWaiting(from) >= kNetMessageBytes &&
           kit::netReceive(from, bytes.data(), kNetMessageBytes) == kNetMessageBytes) {
        sent.push_back(decodeNetMessage(bytes));
    }
    for (const NetMessage& m : replayedMessages(sent)) {
        bytes = encodeNetMessage(m);
        kit::netSend(h.sessions[1 - next].netConnection, bytes.data(), kNetMessageBytes);
    }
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

void hotseatReset(HotseatBattle& h, HotseatSide first) {
    for (NetBattle& b : h.rec.sides) netBattleReset(b);
    for (NetSession& s : h.sessions) netSessionClose(s);
    h.rec.firstSide = first;
    h.rec.acting = first;
    // The first player is called to the screen like every later one.
    h.rec.handoverShown = true;
    h.rec.leaveAsked = false;
    for (int side = 0; side < 2; ++side) {
        h.rec.lastPhase[side] = PhaseStart;
        h.rec.turnStarts[side].clear();
    }
    int a = -1, b = -1;
    kit::netLocalPair(a, b);
    h.sessions[HotseatA].netConnection = a;
    h.sessions[HotseatA].isHost = first == HotseatA ? 1 : 0;
    h.sessions[HotseatB].netConnection = b;
    h.sessions[HotseatB].isHost = first == HotseatB ? 1 : 0;
}

HotseatSide hotseatNextFirst(const HotseatRecord& r) {
    return r.firstSide == HotseatA ? HotseatB : HotseatA;
}

std::vector<NetMessage> replayedMessages(const std::vector<NetMessage>& sent) {
    std::vector<NetMessage> kept;
    for (const NetMessage& m : sent) {
        const int row = pickRowOf(static_cast<std::int32_t>(m.kind));
        if (row != 0) {
            // A second pick of one place replaces the first.
            for (auto it = kept.begin(); it != kept.end(); ++it) {
                if (it->kind == m.kind) {
                    kept.erase(it);
                    break;
                }
            }
            kept.push_back(m);
            continue;
        }
        if (m.kind == NetKind::PickUndone) {
            const int undoneRow = pickRowOf(m.value);
            if (undoneRow != 0) {
                // The picks from the undone place on leave with the undo.
                std::erase_if(kept, [&](const NetMessage& k) {
                    const auto kind = static_cast<std::int32_t>(k.kind);
                    return pickRowOf(kind) == undoneRow && kind >= m.value;
                });
                continue;
            }
        }
        kept.push_back(m);
    }
    return kept;
}

void hotseatReleaseDealt(HotseatBattle& h) {
    for (NetBattle& b : h.rec.sides) netBattleReleaseDealt(b);
}

void hotseatUpdate(HotseatBattle& h, const PlayerCommand& command) {
    HotseatRecord& r = h.rec;
    if (r.handoverShown) {
        // The click that shows the next player's view is not a battle click;
        // a right click there asks whether to leave a battle nobody has lost.
        if (command.left()) {
            r.handoverShown = false;
            screenChanged();  // presses made over the hand-over are not the battle's
        } else if (command.right()) {
            r.leaveAsked = true;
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
        compactForReplay(h, 1 - side);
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

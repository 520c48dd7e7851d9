// The network battle's lifecycle and turn machine. The own side's phases run
// on the shared steps of the battle core, and so do the two announcements of
// the peer's side (turn_steps.h); only the two waiting phases are the network's own.
#include "net/net_battle.h"

#include <algorithm>
#include <utility>

#include "battle/deck.h"
#include "battle/turn_machine.h"
#include "battle/turn_steps.h"
#include "kit/kit.h"
#include "sound/sound.h"

namespace {

constexpr int kAvatarModes = 1;  // kit::random(n) gives 0..n
constexpr int kAvatarTypes = 5;

void send(NetSession& s, NetKind kind, int value) {
    sendNetMessage(s, kind, value);
}

// Phase 0: this game's deal and portraits, then the battle start of every
// kind with the HOST attacking first.
void startNetBattle(NetBattle& b, NetSession& s, const PlayerCommand& command) {
    b.avatarMode = kit::random(kAvatarModes);
    b.avatarType = kit::random(kAvatarTypes);
    shuffleAndDeal(b, kDeckSize);
    b.rules.playerTurn = s.isHost == 1 ? 1 : 0;
    runOwnPhase(b, command);
}

// Phase 4: the peer defends; its picks are shown and spoken as they come.
void waitForDefense(NetBattle& b, NetSession& s) {
    b.rules.attackValue = b.rules.playerResult;
    if (pollNetMessage(s) == NetPollResult::Message) receiveDefenseMessage(b, s.lastNetMessage);
    if (b.peer.arrivedResultKind != static_cast<int>(NetKind::DefenseResult)) return;
    // After a pass the attack goes through whole.
    if (b.rules.opponentDefendedEmpty == 1) b.rules.damageToOpponent = b.rules.playerResult;
    b.peer.arrivedResultKind = 0;
    b.rules.battlePhase = PhaseAnnounceOpponentDefense;
}

// Phase 7: once the peer's banner has passed, the peer attacks.
void waitForAttack(NetBattle& b, NetSession& s) {
    if (!opponentBannerPassed(b)) return;
    if (pollNetMessage(s) == NetPollResult::Message) receiveAttackMessage(b, s.lastNetMessage);
    if (b.peer.arrivedResultKind != static_cast<int>(NetKind::AttackResult)) return;
    b.peer.arrivedResultKind = 0;
    opponentAttackKnown(b);
}

// What the turn ends clear beyond the shared steps: the peer's operator marks.
void clearMarks(NetBattle& b) {
    std::fill(std::begin(b.peer.peerOperatorMark), std::end(b.peer.peerOperatorMark), 0);
}

// The own side's phases on the shared steps, with the messages they owe.
void runNetOwnPhase(NetBattle& b, NetSession& s, const PlayerCommand& command) {
    BattleRules& r = b.rules;
    const BattlePhase before = r.battlePhase;
    // The peer passed its defence: it takes its two cards, once, in the
    // first frame of the change (nothing applied yet, no frame counted).
    if (before == PhaseApplyAttack && r.opponentDefendedEmpty == 1 && r.hpAnimApplied == 0 &&
        r.hpAnimFrame == 0) {
        b.opponent.handCount = std::min(b.opponent.handCount + 2, kHandLimit);
    }
    if (before == PhaseEndOpponentTurn)
        refillStocks(b.peer.peerOperatorStock, b.peer.peerRefillPending);

    // A pick is told the other player as soon as it is taken, before its
    // clip is played.
    PlayerActs acts;
    runOwnPhase(b, command, &acts);
    sendPlayerActs(b, s, acts);

    const BattlePhase after = r.battlePhase;
    if (before == PhaseAttackInput && after == PhaseEvaluateAttack) {
        // No card, or one card and no operator: the value is known now.
        if (r.exprNumberCount == 0) send(s, NetKind::AttackEmpty, 0);
        if (r.exprNumberCount == 1) send(s, NetKind::AttackResult, r.exprNumbers[0]);
    } else if (before == PhaseAnnounceAttack) {
        if (r.exprNumberCount >= 2) send(s, NetKind::AttackResult, r.playerResult);
    } else if (before == PhaseApplyAttack && after == PhaseOpponentAttacks) {
        clearMarks(b);
        send(s, NetKind::RecoverMode, 0);
    } else if (before == PhaseDefenseInput && after == PhaseEvaluateDefense) {
        if (r.playerDefendedEmpty == 1) send(s, NetKind::DefensePass, 1);
    } else if (before == PhaseEvaluateDefense) {
        send(s, NetKind::DefenseResult, r.damageToPlayer);
    } else if (before == PhaseEndOpponentTurn && after == PhaseAttackInput) {
        clearMarks(b);
    }
}

}  // namespace

NetKind pickMessageKind(PickKind pick, int order) {
    switch (pick) {
        case PickKind::AttackNumber:  // 12, 14, ..., 20
            return static_cast<NetKind>(static_cast<int>(NetKind::AttackNumber1) + 2 * (order - 1));
        case PickKind::AttackOperator:  // 13, 15, 17, 19
            return static_cast<NetKind>(static_cast<int>(NetKind::AttackOperator1) +
                                        2 * (order - 1));
        case PickKind::DefenseOperator:  // 1, 3, 5, 7
            return static_cast<NetKind>(static_cast<int>(NetKind::DefenseOperator1) +
                                        2 * (order - 1));
        case PickKind::DefenseNumber:  // 2, 4, 6, 8
        default:
            return static_cast<NetKind>(static_cast<int>(NetKind::DefenseNumber1) +
                                        2 * (order - 1));
    }
}

void sendPlayerActs(NetBattle& b, NetSession& s, const PlayerActs& acts) {
    for (int i = 0; i < acts.count; ++i) {
        const PlayerAct& a = acts.items[i];
        switch (a.what) {
            case PlayerAct::What::Pick:
                send(s, pickMessageKind(a.pick, a.order), a.value);
                break;
            case PlayerAct::What::Undo:
                send(s, NetKind::PickUndone, static_cast<int>(pickMessageKind(a.pick, a.order)));
                break;
            case PlayerAct::What::RecoverSwitch:
                send(s, NetKind::RecoverMode, a.value);
                break;
            case PlayerAct::What::PaidDraw:
                b.peer.lastDrawOperator = a.value;
                send(s, NetKind::CardDrawn, b.peer.lastDrawOperator);
                break;
        }
    }
}

void netBattleConstruct(NetBattle& b) {
    b = NetBattle{};
    netBattleReleaseDealt(b);
}

void netBattleShareImages(NetBattle& b, const BattleImages& images, const EffectStrips& strips) {
    b.images = images;
    std::copy(std::begin(strips.attackCells), std::end(strips.attackCells), b.strips.attackCells);
    std::copy(std::begin(strips.recoverCells), std::end(strips.recoverCells),
              b.strips.recoverCells);
    b.strips.attackFrame = 0;
    b.strips.recoverFrame = 0;
}

void netBattleReset(NetBattle& b) {
    static_cast<BattleCore&>(b) = BattleCore{};
    b.peer = PeerMirror{};
    b.avatarMode = 0;
    b.avatarType = 0;
    b.connectionLost = false;
    b.leaveRequested = false;
    b.peerSilentFrames = 0;
    b.backToListening = false;
    b.rules.hpChangeRules = HpChangeRules::Player;
    // Against a person the attack input never sleeps.
    b.rules.inputCooldown = -1;
    b.rules.inputCooldownReload = -1;
    std::fill(std::begin(b.opponent.attackNumbers), std::end(b.opponent.attackNumbers), -1);
}

void netBattleReleaseDealt(NetBattle& b) {
    // The pile goes too: a later battle deals afresh instead of drawing its
    // opening hand from an old deal.
    releaseCards(b);
}

namespace {

// Phases that cannot end without the other player: its moves are awaited, or
// our own input would be sent to nobody.
bool needsPeer(BattlePhase phase) {
    switch (phase) {
        case PhaseStart:
        case PhaseAttackInput:
        case PhaseOpponentDefends:
        case PhaseOpponentAttacks:
        case PhaseDefenseInput:
        case PhaseDrawMode:
            return true;
        default:
            return false;
    }
}

// The phases that read the peer's messages: what is already buffered is
// still taken before the peer's leaving is told.
bool readsPeer(BattlePhase phase) {
    return phase == PhaseOpponentDefends || phase == PhaseOpponentAttacks;
}

// Whether the peer's leaving stops the battle now. A GUEST whose peer has
// said nothing of the match yet (a port scan, a HOST that went at once)
// just goes back to listening.
void noticeLostPeer(NetBattle& b, NetSession& s) {
    if (b.connectionLost || b.backToListening || !netSessionLost(s)) return;
    if (s.isHost == 0 && netSessionClosedUnspoken(s)) {
        b.backToListening = true;
        return;
    }
    const BattlePhase phase = b.rules.battlePhase;
    b.connectionLost = needsPeer(phase) && !(readsPeer(phase) && netSessionMessageWaiting(s));
}

}  // namespace

bool peerSilentTooLong(const NetBattle& b) {
    return !b.connectionLost && b.peerSilentFrames >= kPeerSilentFrames;
}

namespace {

void netBattleStep(NetBattle& b, NetSession& s, const PlayerCommand& command) {
    // The notice waits while the battle can still go on by itself: a turn both
    // sides already have every number of is counted to its end, and the
    // outcome it may bring is ours even when the peer quit at its own.
    noticeLostPeer(b, s);
    if (b.backToListening) return;
    if (b.connectionLost && command.left()) {
        b.leaveRequested = true;  // the notice's click is not a battle click
        return;
    }
    // A peer silent for long: the player may end the match.
    if (peerSilentTooLong(b) && command.right()) {
        netSessionClose(s);
        b.leaveRequested = true;
        return;
    }
    if (b.rules.battleResult != OutcomeRunning) return;
    const std::int32_t heardBefore = s.matchMessages;
    switch (b.rules.battlePhase) {
        case PhaseStart:
            startNetBattle(b, s, command);
            break;
        case PhaseOpponentDefends:
            waitForDefense(b, s);
            break;
        case PhaseAnnounceOpponentDefense:
            // The peer's picks were read out as they came, and so was the
            // value of a defence that had picks: only a pass's is still unsaid.
            if (b.rules.opponentDefendedEmpty == 1)
                announceOpponentDefense(b);
            else
                b.rules.battlePhase = PhaseApplyAttack;
            break;
        case PhaseOpponentAttacks:
            waitForAttack(b, s);
            break;
        case PhaseAnnounceOpponentAttack:
            announceOpponentAttack(b);
            break;
        default:
            runNetOwnPhase(b, s, command);
            break;
    }
    const bool awaited = readsPeer(b.rules.battlePhase) && !b.connectionLost;
    b.peerSilentFrames = awaited && s.matchMessages == heardBefore ? b.peerSilentFrames + 1 : 0;
}

}  // namespace

void netBattleUpdate(NetBattle& b, NetSession& s, const PlayerCommand& command) {
    netBattleStep(b, s, command);
    // What the rules want said, after the messages the step owed are sent.
    playCues(std::move(b.cues));
}

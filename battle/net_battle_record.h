// The battle against another player, as a record: the shared battle core with
// the other player (the peer) in the opponent's place, what the peer's
// messages tell of its side, and the pictures. The rules that drive it are in
// net/ (net_battle.h); the screen that paints it is in battle_view/.
//
// The peer's side uses the core's opponent fields: peerHp is rules.opponentHp,
// peerHitFlag opponentHitFlag, peerRecoverUses opponentRecoverUses,
// peerRecovering opponentRecovering, peerDefendedEmpty opponentDefendedEmpty,
// damageToPeer damageToOpponent, peerBannerActive and peerBarEnd the
// opponent's banner and bar end, and on the opponent line peerHandCount,
// peerAttackNumbers / Operators / Shown, peerDefenseNumbers / Operators /
// Shown, peerAttackResult (attackResult) and peerShownResult (shownResult).
#pragma once

#include <cstdint>

#include "battle/battle_core.h"
#include "battle/effect_strips.h"

// Operator marks: the peer's first operator of an expression is marked 4,
// the second 3, the third 2, the fourth 1.
constexpr int kFirstOperatorMark = 4;

// What the peer's messages tell of its side beyond the opponent line.
struct PeerMirror {
    // DefenseResult (10) or AttackResult (22) handled and waiting for the turn machine; 0 none.
    std::int32_t arrivedResultKind = 0;
    std::int32_t peerPickedNumberCount = 0;  // numbers in the peer's expression so far
    // By operator position (plus, minus, times, divide).
    std::int32_t peerOperatorStock[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                      kStartStock};
    std::int32_t peerOperatorMark[kOperatorCount] = {};
    std::int32_t peerRefillPending[kOperatorCount] = {};
    std::int32_t lastDrawOperator = -1;  // the position the own last paid draw gave up
};

// 10 s at 60 frames a second.
constexpr std::int32_t kPeerSilentFrames = 600;

struct NetBattle : BattleCore {
    PeerMirror peer;
    // Who is pictured as whom: 0 the player as the hero, 1 as rival avatarType
    // (0..5). Each game picks its own.
    std::int32_t avatarMode = 0;
    std::int32_t avatarType = 0;
    // The connection is gone: the screen says so and a left click leaves.
    bool connectionLost = false;
    bool leaveRequested = false;
    // Frames the peer has been awaited without a word; from kPeerSilentFrames
    // on the screen offers a way out (a right click), and a word ends it.
    std::int32_t peerSilentFrames = 0;
    // The GUEST's connection closed before anything of the match was said:
    // the GUEST goes back to listening, with no notice.
    bool backToListening = false;
    // Loaded once at start-up; no reset touches them.
    BattleImages images;
    EffectStrips strips;
};
